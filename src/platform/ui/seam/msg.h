#pragma once
// The message seam. Everything that shows a message dialog goes through
// MessageDlg, so tests can answer dialogs and read what was said. This header
// knows no widgets: the engine and the model report through it too.
#include <QString>
#include <QStringList>

#include <vector>

namespace ui {

enum class MsgType { Warning, Error, Information, Confirmation, Custom };

// Button set flags, combined with |.
enum MsgButton : unsigned {
    mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3,
    mbAbort = 1u << 4, mbRetry = 1u << 5, mbIgnore = 1u << 6, mbAll = 1u << 7,
    mbHelp = 1u << 8,
};
using MsgButtons = unsigned;
constexpr MsgButtons mbYesNo = mbYes | mbNo;
constexpr MsgButtons mbOKCancel = mbOK | mbCancel;
constexpr MsgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;

// What a closed dialog answers.
enum ModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8,
};

struct Message {
    MsgType type = MsgType::Information;
    QString text;
    MsgButtons buttons = mbOK;
    int helpContext = 0;
    QString caption;   // empty: the application title
    bool plainBox = false; // the one plain Yes/No message box of the pipe editor
    // What a run's fault is about (a station and a cause), when the text
    // alone does not say: while a RunMessages holds a run's faults, a later
    // fault about the same thing takes the earlier one's place.
    QString about;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual int show(const Message& m) = 0;   // returns a ModalResult
};

// Shows a message dialog with the given type and buttons; returns the ModalResult.
int MessageDlg(const QString& text, MsgType type, MsgButtons buttons, int helpContext = 0);
// The plain Yes/No message box (caption given); returns mrYes or mrNo.
int MessageBoxYesNo(const QString& text, const QString& caption);
// A run's fault about one thing (`about`: a station and a cause), OK button.
int MessageAbout(const QString& about, const QString& text, MsgType type);
// Short form: information dialog with OK.
void ShowMessage(const QString& text);

// Installs the sink every dialog goes through; returns the previous one.
// With no sink installed, messages are written to stderr and answered with
// the first of Yes, OK.
MessageSink* SetMessageSink(MessageSink* sink);
MessageSink* CurrentMessageSink();

// Notes the error and warning messages shown while it lives and passes every message on
// as before: a caller can tell from them whether what it ran went wrong.
class ErrorWatch : public MessageSink {
public:
    ErrorWatch();
    ~ErrorWatch() override;
    ErrorWatch(const ErrorWatch&) = delete;
    ErrorWatch& operator=(const ErrorWatch&) = delete;
    int show(const Message& m) override;
    // The texts of the error messages shown, in order.
    const QStringList& Errors() const { return errors_; }
    // The texts of the error and warning messages shown, in order.
    const QStringList& Faults() const { return faults_; }

private:
    MessageSink* previous_;
    QStringList errors_;
    QStringList faults_;
};

// A run's faults, said once each when the run ends. While it lives it holds
// every error and warning message with an OK button alone: a text said again
// is held once, and a fault about what an earlier one was about takes that
// one's place with its own text, so a later pass's figure stands. When it
// ends it says what it holds, in the order first held, to the sink before
// it (an enclosing run's holds them in turn). Other messages pass at once.
class RunMessages : public MessageSink {
public:
    RunMessages();
    ~RunMessages() override;
    RunMessages(const RunMessages&) = delete;
    RunMessages& operator=(const RunMessages&) = delete;
    int show(const Message& m) override;
    // What it holds came from a pass that does not stand: forgotten unsaid.
    void Drop() { held_.clear(); }

private:
    MessageSink* previous_;
    std::vector<Message> held_;
};

} // namespace ui
