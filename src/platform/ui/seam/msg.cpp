/*
 * Routes every message through one global sink pointer. MessageDlg, MessageAbout, MessageBoxYesNo
 * and ShowMessage build a Message and hand it to the installed sink; with no sink installed, it
 * goes to defaultAnswer. ErrorWatch and RunMessages install themselves when constructed and pass
 * on to the sink they displaced. On destruction each puts the displaced sink back only if it is
 * still the current one, so nested watches must end innermost first.
 */
#include "platform/ui/seam/msg.h"

#include <cstdio>

namespace ui {
namespace {
MessageSink* g_sink = nullptr;

// Yes wins over OK: mbYesNo answers mrYes, mbOKCancel answers mrOk, and a set with neither, such
// as mbAbort | mbRetry, answers mrCancel.
int defaultAnswer(const Message& m)
{
    std::fprintf(stderr, "[message] %s\n", m.text.toLocal8Bit().constData());
    if (m.buttons & mbYes) return mrYes;
    if (m.buttons & mbOK) return mrOk;
    return mrCancel;
}
} // namespace

MessageSink* SetMessageSink(MessageSink* sink)
{
    MessageSink* old = g_sink;
    g_sink = sink;
    return old;
}

MessageSink* CurrentMessageSink() { return g_sink; }

ErrorWatch::ErrorWatch() : previous_(SetMessageSink(this)) {}

ErrorWatch::~ErrorWatch()
{
    // Watches end in the order they began; one that did not is left in place.
    if (g_sink == this) g_sink = previous_;
}

int ErrorWatch::show(const Message& m)
{
    // An error is noted in both lists, a warning only in faults_.
    if (m.type == MsgType::Error) errors_ << m.text;
    if (m.type == MsgType::Error || m.type == MsgType::Warning) faults_ << m.text;
    return previous_ ? previous_->show(m) : defaultAnswer(m);
}

RunMessages::RunMessages() : previous_(SetMessageSink(this)) {}

RunMessages::~RunMessages()
{
    if (g_sink == this) g_sink = previous_;
    // Said however the run ended: what it found before an error stands.
    try {
        for (const Message& m : held_)
            previous_ ? previous_->show(m) : defaultAnswer(m);
    } catch (...) {
    }
}

int RunMessages::show(const Message& m)
{
    // Only a box with OK alone is held; an error with mbOKCancel passes on at once and gets a real
    // answer.
    const bool fault = (m.type == MsgType::Error || m.type == MsgType::Warning) && m.buttons == mbOK;
    if (!fault) return previous_ ? previous_->show(m) : defaultAnswer(m);
    for (Message& h : held_) {
        // A message with an about matches on the about alone; one without it matches a held
        // message that also has no about and the same text. The match is overwritten in place, so
        // it keeps its first position.
        if (m.about.isEmpty() ? h.about.isEmpty() && h.text == m.text : h.about == m.about) {
            h = m;
            return mrOk;
        }
    }
    held_.push_back(m);
    return mrOk;
}

int MessageDlg(const QString& text, MsgType type, MsgButtons buttons, int helpContext)
{
    Message m{type, text, buttons, helpContext, {}, false, {}};
    return g_sink ? g_sink->show(m) : defaultAnswer(m);
}

int MessageAbout(const QString& about, const QString& text, MsgType type)
{
    Message m{type, text, mbOK, 0, {}, false, about};
    return g_sink ? g_sink->show(m) : defaultAnswer(m);
}

int MessageBoxYesNo(const QString& text, const QString& caption)
{
    Message m{MsgType::Confirmation, text, mbYesNo, 0, caption, true, {}};
    return g_sink ? g_sink->show(m) : defaultAnswer(m);
}

void ShowMessage(const QString& text)
{
    MessageDlg(text, MsgType::Information, mbOK);
}

} // namespace ui
