#include "platform/ui/form.h"

#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/db/db.h"
#include "platform/ui/help.h"
#include "platform/ui/uiseam.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTextEdit>

#include <algorithm>

namespace ui {
namespace {
// The data-aware binding of a control, if it has one (a child object that is a data link).
db::DataLink* bindingOf(QWidget* w)
{
    if (!w) return nullptr;
    // A binding is attached to its control; a navigator placed inside a
    // panel does not make the panel a data-aware control.
    for (QObject* c : w->children())
        if (!c->isWidgetType())
            if (auto* l = dynamic_cast<db::DataLink*>(c)) return l;
    return nullptr;
}

struct DepthGuard {
    int& d;
    explicit DepthGuard(int& depth) : d(depth) { ++d; }
    ~DepthGuard() { --d; }
};
} // namespace

Form::Form(QWidget* owner) : QWidget(owner, owner ? Qt::Dialog : Qt::Window)
{
    EnsureApplication();
    connect(qApp, &QApplication::focusChanged, this, &Form::focusChanged);
    qApp->installEventFilter(this);
}

Form::~Form()
{
    // Qt would keep the connection until QObject's own destructor: the focus
    // moving while the widgets go would call the slot on a form already
    // half destroyed.
    if (qApp) {
        qApp->removeEventFilter(this);
        disconnect(qApp, &QApplication::focusChanged, this, &Form::focusChanged);
    }
}

Form* Form::Of(QWidget* control)
{
    return control ? qobject_cast<Form*>(control->window()) : nullptr;
}

// ---- lifecycle --------------------------------------------------------------

int CaptionWidth(const QString& caption)
{
    // Window managers draw the caption bold, beside the icon and three
    // buttons; common desktops make those about 200 px together.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    return fm.horizontalAdvance(caption) + 8 * fm.height() + 88;
}

void Form::place()
{
    // A form never sized by its code takes its layout's size only when shown;
    // centre it by that size, not by the small default a hidden window has.
    // One sized by its code smaller than its layout needs grows to it as
    // it is shown: it is placed by the size it will have.
    if (!testAttribute(Qt::WA_Resized)) adjustSize();
    else if (layout()) layout()->activate();
    // A frame too narrow for the caption shows it cut ("Known Flow G...").
    const int captionWidth = CaptionWidth(windowTitle());
    if (width() < captionWidth && maximumWidth() >= captionWidth) resize(captionWidth, height());
    QScreen* screen = parentWidget() ? parentWidget()->window()->screen() : QApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // A form taller or wider than the screen is cut to it.
    const QSize frame = frameGeometry().size() - size();
    if (width() + frame.width() > room.width() || height() + frame.height() > room.height())
        resize(std::min(width(), room.width() - frame.width()), std::min(height(), room.height() - frame.height()));
    QRect r = frameGeometry();
    if (position_ == Position::ScreenCenter) r.moveCenter(room.center());
    else if (position_ == Position::OwnerCenter && parentWidget())
        r.moveCenter(parentWidget()->window()->frameGeometry().center());
    else if (!testAttribute(Qt::WA_Moved)) return;   // the window system places it
    // Every form opens whole on the screen, beside an owner that is not.
    r.moveLeft(std::clamp(r.left(), room.left(), std::max(room.left(), room.right() - r.width() + 1)));
    r.moveTop(std::clamp(r.top(), room.top(), std::max(room.top(), room.bottom() - r.height() + 1)));
    move(r.topLeft());
}

void Form::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (e->spontaneous()) return;
    closing_ = false;
    inShow_ = true;
    Run([this] { FormShow(); });
    inShow_ = false;
}

void Form::hideIfClosedInShow()
{
    if (!closing_ || !isVisible()) return;
    if (!Modal()) QWidget::close();
    else hide();
}

void Form::fireActivate()
{
    active_ = true;
    seenModalSerial_ = ModalSerial();
    Run([this] { FormActivate(); });
}

void Form::Show()
{
    place();
    show();
    hideIfClosedInShow();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
    activateWindow();
    if (!active_ && isVisible()) fireActivate();
}

int Form::ShowModal()
{
    modalResult_ = mrNone;
    ModalScope scope;
    KeyboardReturns keyboard(this);
    modalRunning_ = true;
    setWindowModality(Qt::ApplicationModal);
    place();
    show();   // FormShow runs here, before the window is mapped
    hideIfClosedInShow();
    if (!isVisible() || closing_) {   // closed by its own show handler
        modalRunning_ = false;
        return modalResult_;
    }
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
    activateWindow();
    if (!active_) fireActivate();
    if (UiDriver* d = CurrentUiDriver()) {
        if (isVisible() && !closing_) d->FormShown(*this);
        if (isVisible() && !closing_) {
            // Nobody pressed anything: leave the way Esc does; a form that
            // Esc leaves open is left by its Cancel, or else by its frame.
            if (EscapeAllowed()) {
                if (!escapeKey()) Close();
            } else if (cancel_ && cancel_->isEnabled() && cancel_->isVisible()) {
                cancel_->click();
            } else {
                Close();
            }
        }
    } else if (isVisible() && !closing_) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
        loop_ = nullptr;
    }
    modalRunning_ = false;
    active_ = false;
    return modalResult_;
}

void Form::SetModalResult(int result)
{
    modalResult_ = result;
    if (result != mrNone && Modal() && handlerDepth_ == 0) Close();
}

namespace {
// CloseQuery run as a handler is: a failure is shown, and keeps the form.
bool closeAllowed(const std::function<bool()>& query)
{
    try {
        return query();
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}
} // namespace

void Form::Close()
{
    if (closing_ && !isVisible()) return;
    if (!closing_ && !closeAllowed([this] { return CloseQuery(); })) return;
    closeNow();
}

void Form::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (!closing_) {
        // The frame of a window that keeps its work is a command: the
        // control being worked in is left first, and one that refuses to
        // be left keeps the window open with its entry.
        if (FrameKeepsWork() && !LeaveControl()) {
            e->ignore();
            return;
        }
        if (!closeAllowed([this] { return CloseQuery(); })) {
            e->ignore();
            return;
        }
        closeNow();
    }
}

void Form::closeNow()
{
    if (!closing_) {
        closing_ = true;
        // A window closed with a refused entry abandons that entry.
        if (auto* e = qobject_cast<QLineEdit*>(current_.data())) DropRefusedEntry(e);
        if (Modal() && modalResult_ == mrNone) modalResult_ = mrCancel;
        Run([this] { FormClose(); });
    }
    // Qt maps the window after its show handler: hidden in there it would be
    // mapped all the same, and as a modal form go on blocking the mouse in
    // every other window. It is hidden once shown.
    if (inShow_) return;
    // A window that is only hidden is not closed for the application: after
    // the main form's Exit the program would run on without a window. Modal
    // forms end their own loop.
    if (isWindow() && isVisible() && !Modal())
        QWidget::close();
    else
        hide();
    active_ = false;
    if (loop_) loop_->quit();
}

void Form::Run(const Handler& handler)
{
    // A button without a handler still closes the form by its modal result.
    if (handler) {
        try {
            DepthGuard g(handlerDepth_);
            handler();
        } catch (...) {
            HandleException(std::current_exception());
        }
    }
    if (handlerDepth_ == 0 && modalResult_ != mrNone && Modal() && !closing_) closeNow();
}

bool Form::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (!active_ && isVisible()) {
            if (seenModalSerial_ != ModalSerial() || !lostToForm_) {
                // Back from a modal form or message box opened meanwhile, or from
                // another program or the help viewer: not a new activation.
                seenModalSerial_ = ModalSerial();
                active_ = true;
            } else {
                fireActivate();
            }
        }
        break;
    case QEvent::WindowDeactivate: {
        active_ = false;
        QWidget* next = QApplication::activeWindow();
        lostToForm_ = next && next != this && qobject_cast<Form*>(next);
        break;
    }
    default:
        break;
    }
    return QWidget::event(e);
}

// ---- buttons ----------------------------------------------------------------

void Form::OnClick(QAbstractButton* button, Handler handler, int modalResult)
{
    connect(button, &QAbstractButton::clicked, this, [this, button, h = std::move(handler), modalResult] {
        if (takeShownEntry(button)) {
            // The focus the press was refused goes to the button now; a
            // field that still cannot be left keeps it.
            refused_ = nullptr;
            if (button->focusPolicy() & Qt::ClickFocus) {
                SetFocus(button);
                if (current_ != button) return;
            }
        }
        if (refused_ == button && button != cancel_) {
            refused_ = nullptr;
            RemindRefusedEntry(current_);
            return;
        }
        // Called by its Alt letter or shortcut, the command leaves the
        // control being worked in first, as a click on the button does.
        if (button != cancel_ && !LeaveControl(button)) return;
        // A button that takes no focus goes no further past a refused entry.
        if (button != cancel_ && current_ && HoldsRefusedEntry(current_)) {
            restoreQtFocus(current_);
            RemindRefusedEntry(current_);
            QApplication::beep();
            return;
        }
        if (modalResult != mrNone) modalResult_ = modalResult;
        Run(h);
    });
}

bool Form::takeShownEntry(QAbstractButton* button)
{
    return button != cancel_ && current_ && TakeRefusedEntry(current_);
}

void Form::Press(QAbstractButton* button)
{
    if (!button || !button->isEnabled() || !button->isVisible()) return;
    takeShownEntry(button);
    if (button->focusPolicy() & Qt::ClickFocus) {
        // The user's choice, as a click on it is: the exit's own moves give way.
        commanded_ = true;
        SetFocus(button);
        commanded_ = false;
    }
    if (current_ == button || !(button->focusPolicy() & Qt::ClickFocus)) button->click();
}

// ---- focus ------------------------------------------------------------------

void Form::OnEnter(QWidget* control, Handler handler) { controls_[control].enter = std::move(handler); }
void Form::OnExit(QWidget* control, Handler handler) { controls_[control].exit = std::move(handler); }

void Form::SetEnterKey(QWidget* control, EnterKey action, QWidget* target)
{
    controls_[control].enterKey = action;
    controls_[control].target = target;
}

void Form::SetControlHelpContext(QWidget* control, int context) { controls_[control].helpContext = context; }

QWidget* Form::logical(QWidget* w) const
{
    for (QWidget* p = w; p && p != this; p = p->parentWidget()) {
        if (controls_.contains(p) || bindingOf(p)) return p;
        if (p->isWindow()) break;
    }
    // Inner editors of compound controls (spin boxes, editable combos) count as the compound.
    for (QWidget* p = w ? w->parentWidget() : nullptr; p && p != this; p = p->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)) return p;
    return w;
}

void Form::focusChanged(QWidget*, QWidget* now)
{
    if (!now || now->window() != this) return;
    // The menu bar takes the keyboard while its keys are used and gives it
    // back after: the control being worked in is neither left nor entered.
    if (qobject_cast<QMenuBar*>(now)) return;
    QWidget* control = logical(now);
    // The control the form had comes back to it (the form shown or active
    // again): no handlers run, but its text is selected as on any entry. One
    // left for a command stays left.
    const bool back = control == current_ && !inExit_ && !inEnter_;
    if (!back || !currentLeft_) focusArrived(control);
    if (back) {
        autoSelect(control);
        scrollIntoView(control);
    }
}

void Form::restoreQtFocus(QWidget* w)
{
    if (w && QApplication::focusWidget() != w && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

// A text field reached by Tab, Enter or the program shows its text selected,
// so that typing replaces it; the exit and enter handlers may have rewritten
// the text (a re-found row reloads its fields), which drops Qt's own
// selection. A click places the caret where it was clicked; a masked field
// keeps its caret.
void Form::autoSelect(QWidget* w)
{
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e || e->isReadOnly() || !e->inputMask().isEmpty() || e->window()->focusWidget() != e) return;
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) return;
    e->selectAll();
}

// The focused control of a scroll box is brought into view, by every scroll
// box it sits in, however the focus got there.
void Form::scrollIntoView(QWidget* w)
{
    if (!w || w->window()->focusWidget() == nullptr) return;
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* box = qobject_cast<QScrollArea*>(p))
            if (box->widget() && box->widget()->isAncestorOf(w)) box->ensureWidgetVisible(w);
}

void Form::SetFocus(QWidget* control)
{
    if (!control) return;
    if (!control->isVisible() || !control->isEnabled()) {
        // The class library refused this with an exception; a hidden target just keeps the focus.
        return;
    }
    // An exit handler moving the focus on gives way to a control the user
    // clicked into; one keeping the focus where it was still may.
    if (inExit_ && exitToChoice_ && logical(control) != current_) return;
    // In the active window Qt reports the move at once, and the handlers it
    // ran may have sent the focus on elsewhere: that stands.
    const unsigned arrivals = arrivals_;
    control->setFocus(Qt::OtherFocusReason);
    if (arrivals == arrivals_) focusArrived(logical(control));
}

void Form::focusArrived(QWidget* now)
{
    ++arrivals_;
    if (inExit_) { pending_ = now; return; }
    if (inEnter_) { deferred_ = now; hasDeferred_ = true; return; }
    const bool clicked = clickedInto_ && logical(clickedInto_) == now;
    clickedInto_ = nullptr;
    if (now == current_ && !currentLeft_) return;
    if (current_ && now != current_ && !currentLeft_) {
        const QPointer<QWidget> left = current_, clickedAt = now;
        QPointer<QWidget> next;
        if (!leaveCurrent(now, clicked || commanded_, clicked, next)) return;
        if (!next) return;   // the target went away meanwhile
        now = next;
        if (clicked && now == left && clickedAt != cancel_) {
            // The exit kept the focus where it was: the click is refused.
            enterControl(now);
            clickRefused_ = clickedAt;
            return;
        }
    }
    enterControl(now);
}

bool Form::leaveCurrent(QWidget* target, bool chosen, bool clicked, QPointer<QWidget>& next)
{
    QPointer<QWidget> old = current_;
    // A click on Cancel is never refused: it abandons the form anyway.
    auto refuseClick = [&] {
        if (clicked && target && target != cancel_) clickRefused_ = target;
    };
    if (HoldsRefusedEntry(old)) {
        // Left by any route, a field whose refusal only cut decimals it does
        // not hold keeps the number it shows. Any other refused entry keeps
        // the focus until it is corrected; a press of Cancel abandons it, and
        // so does the field going out of sight.
        if ((!target || target != cancel_) && !TakeRefusedEntry(old) && old->isVisible() && old->isEnabled()) {
            refused_ = target;
            refuseClick();
            if (clicked) keysHeld_ = old;
            restoreQtFocus(old);
            RemindRefusedEntry(old);
            return false;
        }
        if (auto* e = qobject_cast<QLineEdit*>(old.data())) DropRefusedEntry(e);
    }
    inExit_ = true;
    exitToChoice_ = chosen;
    pending_ = target;
    const QPointer<QWidget> to = target;
    bool failed = false;
    try {
        DepthGuard g(handlerDepth_);
        if (db::DataLink* b = bindingOf(old)) b->UpdateRecord();
        auto it = controls_.find(old);
        if (it != controls_.end() && it->exit) {
            Handler h = it->exit;
            h();
        }
    } catch (...) {
        failed = true;
        inExit_ = false;
        restoreQtFocus(old);
        HandleException(std::current_exception());
        restoreQtFocus(old);
    }
    if (failed) {
        // The move is refused: the focus stays where it was. A control
        // that cannot have it back (out of sight, disabled or gone) is
        // left all the same, or the focus coming back after the box
        // would run its exit again, box after box.
        if (old && old->isVisible() && old->isEnabled()) {
            refused_ = target;
            refuseClick();
            return false;
        }
        next = to;
        return true;
    }
    inExit_ = false;
    next = pending_;
    return true;
}

void Form::enterControl(QWidget* now)
{
    current_ = now;
    currentLeft_ = false;
    refused_ = nullptr;
    clickRefused_ = nullptr;
    keysHeld_ = nullptr;
    restoreQtFocus(now);
    inEnter_ = true;
    hasDeferred_ = false;
    auto it = controls_.find(now);
    if (it != controls_.end() && it->enter) {
        Handler h = it->enter;
        inEnter_ = true;
        const bool clicked = QGuiApplication::mouseButtons() & Qt::LeftButton;
        const unsigned modals = ModalSerial();
        Run(h);
        if (clicked && ModalSerial() != modals) pressTaken_ = now;
    }
    inEnter_ = false;
    if (hasDeferred_) {
        hasDeferred_ = false;
        QWidget* d = deferred_;
        if (d && d != current_) focusArrived(d);
        else restoreQtFocus(current_);
    }
    autoSelect(current_);
    scrollIntoView(current_);
    if (handlerDepth_ == 0 && modalResult_ != mrNone && Modal() && !closing_) closeNow();
}

bool Form::LeaveControl(QAbstractButton* towards)
{
    QWidget* old = current_;
    if (!old || currentLeft_ || inExit_ || inEnter_ || old == towards) return true;
    if (towards) {
        // As its click does: a button that takes no focus leaves nothing.
        if (!(towards->focusPolicy() & Qt::ClickFocus) || !towards->isVisible() || !towards->isEnabled())
            return true;
        commanded_ = true;
        SetFocus(towards);
        commanded_ = false;
        return current_ != old;
    }
    QPointer<QWidget> next;
    if (!leaveCurrent(nullptr, true, false, next)) {
        // The menu closing, or its key released, hides every tip: the
        // field's shows again once the menu is gone.
        remindAfterMenu_ = true;
        return false;
    }
    if (next == old) {
        // The exit kept the focus there (SetFocus on itself): the control
        // is entered again, as after any refused move, and the command waits.
        enterControl(old);
        return false;
    }
    currentLeft_ = current_ == old;
    return true;
}

void Form::takeUpLeftControl(QObject* watched, QEvent* e)
{
    if (!currentLeft_ || !current_ || !watched->isWidgetType()) return;
    auto* w = static_cast<QWidget*>(watched);
    if (w != current_ && !current_->isAncestorOf(w)) return;
    if (e->type() == QEvent::KeyPress) {
        // Keys that move on or cancel leave it as it is.
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Escape: case Qt::Key_Return: case Qt::Key_Enter:
        case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
            return;
        default:
            if (k->modifiers() & Qt::AltModifier) return;
        }
    }
    focusArrived(current_);
}

static bool takesTab(QWidget* w, QWidget* form)
{
    if (w->window() != form || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() ||
        !w->isVisibleTo(form))
        return false;
    if (w->focusProxy()) return false;
    if (auto* r = qobject_cast<QRadioButton*>(w); r && r->autoExclusive() && !r->isChecked()) {
        // In a group of radio buttons only the checked one (or the first, when none) is a stop.
        const auto sibs = r->parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
        for (QRadioButton* s : sibs)
            if (s->isChecked()) return false;
        for (QRadioButton* s : sibs)
            if (s->isEnabled() && s->isVisibleTo(form)) return s == r;
    }
    return true;
}

void Form::SelectNext(QWidget* from)
{
    if (!from) from = current_ ? current_.data() : focusWidget();
    if (!from) from = this;
    QWidget* start = from;
    // Skip the inner widgets of the control we leave.
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (from != this && from->isAncestorOf(w)) continue;
        if (takesTab(w, this)) {
            SetFocus(w);
            return;
        }
    }
}

// ---- keys -------------------------------------------------------------------

bool Form::escapeKey()
{
    if (cancel_ && cancel_->isEnabled() && cancel_->isVisible()) {
        if (EscapeAllowed()) cancel_->click();
        return true;
    }
    if (Modal()) {
        if (EscapeAllowed()) Close();
        return true;
    }
    return false;
}

bool Form::enterKey(QWidget* w)
{
    QWidget* c = logical(w);
    ControlInfo info;
    if (auto it = controls_.find(c); it != controls_.end()) info = *it;
    switch (info.enterKey) {
    case EnterKey::Ignore:
        return false;
    case EnterKey::NextControl:
        SelectNext(c);
        return true;
    case EnterKey::PressDefault:
        if (default_) Press(default_);
        return true;
    case EnterKey::FocusTarget:
        if (info.target) SetFocus(info.target);
        return true;
    case EnterKey::PressTarget:
        if (auto* b = qobject_cast<QAbstractButton*>(info.target.data())) Press(b);
        return true;
    case EnterKey::Standard:
        break;
    }
    if (qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QTextEdit*>(c) ||
        qobject_cast<QAbstractItemView*>(c))
        return false;
    if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
        SelectNext(c);
        return true;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        b->click();
        return true;
    }
    if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c)) {
        SelectNext(c);
        return true;
    }
    if (default_ && default_->isEnabled()) {
        Press(default_);
        return true;
    }
    return false;
}

bool Form::FocusChosen() const
{
    return inExit_ && (exitToChoice_ || (pending_ && (qobject_cast<QAbstractButton*>(pending_.data()) ||
                                                      (QGuiApplication::mouseButtons() & Qt::LeftButton))));
}

bool Form::eventFilter(QObject* watched, QEvent* e)
{
    // Qt gives the focus before it delivers the press: the click is known
    // by the focus it brings.
    if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this)
        clickedInto_ = static_cast<QWidget*>(watched);
    const bool press = e->type() == QEvent::MouseButtonPress;
    if ((press || e->type() == QEvent::MouseButtonDblClick) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        auto* w = static_cast<QWidget*>(watched);
        auto within = [w](QWidget* c) { return c && (w == c || c->isAncestorOf(w)); };
        if (within(clickRefused_)) {
            // The click whose move was refused goes no further, nor does its
            // double click; its release, which hides every tip, brings the
            // field's back.
            if (press) {
                remindOnRelease_ = true;
                QApplication::beep();
            }
            return true;
        }
        if (press) {
            clickRefused_ = nullptr;
            if (within(keysHeld_)) keysHeld_ = nullptr;   // the field chosen again
            takeUpLeftControl(w, e);
        }
    }
    if (e->type() == QEvent::MouseButtonRelease && remindOnRelease_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        remindOnRelease_ = false;
        if (current_) RemindRefusedEntry(current_);
        return true;
    }
    if (remindAfterMenu_ && !QApplication::activePopupWidget() && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this &&
        (e->type() == QEvent::KeyRelease || e->type() == QEvent::Enter || e->type() == QEvent::FocusIn)) {
        remindAfterMenu_ = false;
        if (current_) RemindRefusedEntry(current_);
    }
    if (e->type() == QEvent::MouseButtonPress && pressTaken_) {
        // The press that brought the focus, delivered after the form its
        // control opened; any other ends the wait.
        const bool taken = watched == pressTaken_ ||
                           (watched->isWidgetType() && pressTaken_->isAncestorOf(static_cast<QWidget*>(watched)));
        pressTaken_ = nullptr;
        if (taken) return true;
    }
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() != this) return false;
    // Only the first delivery of a key, to the focused control (not its parents).
    QWidget* fw = focusWidget();
    if (fw ? w != fw : w != this) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (keysHeld_ && !HoldsRefusedEntry(keysHeld_)) keysHeld_ = nullptr;
    if (keysHeld_ && logical(fw) == keysHeld_) {
        // The user clicked elsewhere: what is typed now is not for this
        // field. Escape still takes its entry back; Tab and the Alt keys
        // are refused as every move past it is.
        if (k->key() == Qt::Key_Escape) {
            keysHeld_ = nullptr;
        } else if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab && !(k->modifiers() & Qt::AltModifier)) {
            QApplication::beep();
            RemindRefusedEntry(keysHeld_);
            return true;
        }
    }
    takeUpLeftControl(w, e);
    // Typing after a refused move corrects the field: a click that comes
    // after it is the user's own again.
    refused_ = nullptr;
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    // The menu bar worked by keys takes its own Escape and Enter: they close
    // or open its menus, not the window's commands.
    if (qobject_cast<QMenuBar*>(fw)) return false;
    switch (k->key()) {
    case Qt::Key_Escape:
        // The first Escape takes back a refused entry; the next one cancels.
        if (auto* e = qobject_cast<QLineEdit*>(fw); e && DropRefusedEntry(e)) return true;
        return escapeKey();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return enterKey(w);
    case Qt::Key_F1: {
        QWidget* c = logical(w);
        int ctx = controls_.contains(c) ? controls_[c].helpContext : 0;
        if (!ctx) ctx = helpContext_;
        if (ctx) ui::HelpContext(ctx);
        return ctx != 0;
    }
    default:
        return false;
    }
}

} // namespace ui

#include "moc_form.cpp"
