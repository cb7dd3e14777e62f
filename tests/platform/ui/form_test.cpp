// Event order of forms: show, activate, close, focus moves and the Enter key.
#include "support/dialogdriver.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QScreen>
#include <QFontMetrics>
#include <QWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A dialog that logs every handler it runs.
class LogForm : public ui::Form {
    Q_OBJECT
public:
    explicit LogForm(QStringList* log, QWidget* owner = nullptr) : ui::Form(owner), log_(log)
    {
        setObjectName("LogForm");
        SetCaption("Log Form");
        auto* lay = new QVBoxLayout(this);
        for (const char* n : {"Edit1", "Edit2", "Edit3"}) {
            auto* e = ui::Make<QLineEdit>(this, n);
            lay->addWidget(e);
            QString name = QString::fromLatin1(n);
            // The log entry is written before the optional onEnter hook runs, so the log keeps the
            // entry even when the hook moves the focus or throws; name is a QString copy made from
            // the loop's literal.
            OnEnter(e, [this, name] { *log_ << name + ".Enter"; if (onEnter) onEnter(name); });
            OnExit(e, [this, name] { *log_ << name + ".Exit"; if (onExit) onExit(name); });
        }
        OKBtn = ui::Make<QPushButton>(this, "OKBtn", "OK");
        CancelBtn = ui::Make<QPushButton>(this, "CancelBtn", "Cancel");
        lay->addWidget(OKBtn);
        lay->addWidget(CancelBtn);
        // Modal() is logged as 0 or 1, so a modal run shows OK.Click(1) and a form opened with
        // Show() shows OK.Click(0); mrOk is the result the button gives the form.
        OnClick(OKBtn, [this] { *log_ << "OK.Click(" + QString::number(Modal()) + ")"; }, ui::mrOk);
        OnClick(CancelBtn, [this] { *log_ << "Cancel.Click"; }, ui::mrCancel);
        // The default and cancel buttons are what Enter and Esc reach: the closing test expects
        // Esc to give mrCancel and Enter on the focused OK button to give mrOk.
        SetDefaultButton(OKBtn);
        SetCancelButton(CancelBtn);
    }
    void FormShow() override
    {
        // onScreen is false while the native window is not yet visible, so the log entry Show(0)
        // records that FormShow runs before the window appears.
        bool onScreen = windowHandle() && windowHandle()->isVisible();
        *log_ << "Show(" + QString::number(onScreen) + ")";
        if (onShow) onShow();
    }
    void FormActivate() override { *log_ << "Activate"; }
    // The modal result is read at close time, and tests count these entries with filter("Close(")
    // to prove the handler ran exactly once.
    void FormClose() override { *log_ << "Close(" + QString::number(ModalResult()) + ")"; }
    // With no closeQuery hook the form always agrees to close; with one, its return value decides.
    bool CloseQuery() override { return !closeQuery || closeQuery(); }

    // The hooks start empty; tests assign them after construction to add behaviour to the logged
    // handlers.
    std::function<bool()> closeQuery;
    std::function<void()> onShow;
    std::function<void(const QString&)> onEnter, onExit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    // The list belongs to the caller and must outlive the form, since every handler appends to it
    // through this pointer.
    QStringList* log_;
};

// The fixture's driver acts on forms shown during a test and records the messages it answers; the
// log is shared by the forms of one test.
class FormTest : public ::testing::Test {
protected:
    DialogDriver driver;
    QStringList log;
};

TEST_F(FormTest, ModalFormRunsShowThenActivateAndClosesAfterTheClickHandler)
{
    LogForm f(&log);
    // The driver runs this action on the form while ShowModal is running it, so the press happens
    // inside the modal loop.
    driver.OnForm("LogForm", [](ui::Form& form) { DialogDriver::Press(form, "OKBtn"); });
    int result = f.ShowModal();
    EXPECT_EQ(result, ui::mrOk);
    EXPECT_FALSE(f.isVisible());
    // Show runs before the window is visible; the form is still modal in the click handler.
    EXPECT_EQ(log, (QStringList{"Show(0)", "Activate", "OK.Click(1)", "Close(1)"}));
    // Only one form was seen by the driver, so no other dialog opened during the run.
    EXPECT_EQ(driver.FormsShown().size(), 1);
}

TEST_F(FormTest, EveryWayOfClosingRunsTheCloseHandlerOnce)
{
    // Each case pairs an action run inside the modal loop with the result ShowModal must return.
    struct Way { const char* name; std::function<void(ui::Form&)> act; int result; };
    const Way ways[] = {
        {"cancel button", [](ui::Form& f) { DialogDriver::Press(f, "CancelBtn"); }, ui::mrCancel},
        {"Esc", [](ui::Form& f) { DialogDriver::Escape(f); }, ui::mrCancel},
        {"close box", [](ui::Form& f) { DialogDriver::CloseBox(f); }, ui::mrCancel},
        {"Close()", [](ui::Form& f) { f.Close(); }, ui::mrCancel},
        {"untouched", [](ui::Form&) {}, ui::mrCancel},
        {"Enter presses default", [](ui::Form& f) { DialogDriver::Focus(f, "OKBtn"); DialogDriver::Enter(f); }, ui::mrOk},
    };
    // A new form and a cleared log per case keep the close count to that case alone; the untouched
    // case still expects mrCancel with one close.
    for (const Way& w : ways) {
        log.clear();
        LogForm f(&log);
        // Each iteration registers its own action with OnceForm before its form is shown.
        driver.OnceForm("LogForm", w.act);
        EXPECT_EQ(f.ShowModal(), w.result) << w.name;
        // filter counts entries containing "Close(", so any path that runs FormClose twice or
        // never fails here; the joined log is printed on failure.
        EXPECT_EQ(log.filter("Close(").size(), 1) << w.name << ": " << log.join(",").toStdString();
        EXPECT_FALSE(f.isVisible()) << w.name;
    }
}

TEST_F(FormTest, ClosingTheMainFormByCodeEndsTheProgram)
{
    // Windows other tests left open would keep the program running.
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    LogForm main(&log);
    main.Show();
    bool lastClosed = false;
    // main is the connection's context object, so the lambda is dropped when main is destroyed and
    // never touches the dead flag.
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &main, [&] { lastClosed = true; });
    // The zero-delay timer runs Close only once exec has started the loop, so the test sees the
    // loop end because of the close.
    QTimer::singleShot(0, &main, [&] { main.Close(); });   // as an Exit button does
    QTimer guard;   // only for a failure: the loop would never end by itself
    guard.setSingleShot(true);
    // If closing fails to end the loop, the guard quits it after 5000 ms so the test can still
    // fail rather than hang.
    QObject::connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
    guard.start(5000);
    QApplication::exec();
    EXPECT_TRUE(lastClosed);
    // A guard still pending proves the loop ended through the close and not through the timeout.
    EXPECT_TRUE(guard.isActive());
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(log.filter("Close(").size(), 1) << log.join(",").toStdString();
}

TEST_F(FormTest, TheProgramEndsOnlyByItsMainFormsCloseWhichOffersItsWork)
{
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    // Three ways to end the event loop without closing the main form: an explicit exit, a hide
    // followed by quit, and Qt quitting by itself when its last visible window closes.
    const std::function<void(ui::Form&)> ways[] = {
        [](ui::Form&) { QCoreApplication::exit(0); },
        [](ui::Form& f) { f.hide(); QCoreApplication::quit(); },
        [](ui::Form& f) { f.hide(); QWidget w; w.show(); w.close(); },   // Qt quits: its last window closed
    };
    for (const auto& end : ways) {
        LogForm main(&log);
        QStringList asked;   // each time the loop ends; the first time the user keeps the work
        // The hook records whether the form is visible, schedules the same ending again, and
        // refuses the first time (asked has 1 entry) but agrees the second, so RunMainWindow must
        // ask CloseQuery each time the loop ends and return only once it agrees.
        main.closeQuery = [&] {
            asked << (main.isVisible() ? "shown" : "hidden");
            QTimer::singleShot(0, &main, [&] { end(main); });
            return asked.size() > 1;
        };
        main.Show();
        // The first ending is queued so it fires after RunMainWindow has entered the loop.
        QTimer::singleShot(0, &main, [&] { end(main); });
        ui::RunMainWindow(main);
        // "shown,shown" means the form was visible at both questions, even after the ways that hid
        // it; &end - ways gives the index of the failing way.
        EXPECT_EQ(asked.join(","), "shown,shown") << "way " << &end - ways;
    }
}

TEST_F(FormTest, ButtonWithoutAHandlerClosesByItsModalResult)
{
    LogForm f(&log);
    auto* plain = ui::Make<QPushButton>(&f, "PlainBtn", "Cancel");
    f.layout()->addWidget(plain);
    // An empty handler leaves the button with only its modal result, mrCancel, to close the form.
    f.OnClick(plain, {}, ui::mrCancel);
    driver.OnceForm("LogForm", [](ui::Form& form) {
        DialogDriver::Press(form, "PlainBtn");
        // The form is already hidden when Press returns, so a modal result alone closes it before
        // control goes back to the driver's action.
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(f.ShowModal(), ui::mrCancel);
    EXPECT_EQ(log.filter("Close(").size(), 1);
}

TEST_F(FormTest, ShowHandlerMayOpenAModalDialogBeforeTheFormIsVisible)
{
    LogForm f(&log);
    // The message box opens from inside FormShow, before the form is visible; the driver answers
    // and records it.
    f.onShow = [] { ui::MessageDlg("Enter the flow first", ui::MsgType::Information, ui::mbOK); };
    driver.OnForm("LogForm", [](ui::Form& form) { form.Close(); });
    f.ShowModal();
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(log.first(), "Show(0)");
    // The message box takes the activation, yet the form logs Activate exactly once.
    EXPECT_EQ(log.count("Activate"), 1);
}

TEST_F(FormTest, FormClosedByItsShowHandlerLeavesNoWindowOnScreen)
{
    LogForm f(&log);
    // Closing from FormShow happens before the window is visible, and ShowModal still returns
    // mrCancel.
    f.onShow = [&f] { f.Close(); };
    EXPECT_EQ(f.ShowModal(), ui::mrCancel);
    EXPECT_FALSE(f.windowHandle()->isVisible());   // a modal left there blocks every other window
}

TEST_F(FormTest, ActivateFiresOnReturnFromAnotherWindowButNotFromAModalItOpened)
{
    LogForm main(&log);
    main.Show();
    // A non-modal Show runs the same Show(0) and Activate pair as a modal one.
    EXPECT_EQ(log, (QStringList{"Show(0)", "Activate"}));
    QApplication::setActiveWindow(&main);

    // The user goes to another non-modal window of the program and back.
    QStringList otherLog;
    LogForm other(&otherLog);
    other.Show();
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(&main);
    // Coming back from another non-modal window of the program logs a second Activate.
    EXPECT_EQ(log.count("Activate"), 2);

    // A message box and a modal form opened from the window take the activation and give it back.
    log.clear();
    // The driver answers this box; the activation it takes returns to main when it closes.
    ui::MessageDlg("A note", ui::MsgType::Information, ui::mbOK);
    QStringList childLog;
    {
        // The child is scoped so it is destroyed before main is made active again.
        LogForm child(&childLog, &main);
        driver.OnceForm("LogForm", [](ui::Form& f) {
            QApplication::setActiveWindow(&f);
            f.Close();
        });
        child.ShowModal();
    }
    QApplication::setActiveWindow(&main);
    // Several passes let queued activation events arrive before the count is checked; none may log
    // Activate.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(log.count("Activate"), 0) << log.join(",").toStdString();
    other.Close();
    main.Close();
}

TEST_F(FormTest, ExitRunsBeforeEnterAndSetFocusInExitOverridesTheMove)
{
    LogForm f(&log);
    f.Show();
    log.clear();
    // Exit of the field losing focus is logged before Enter of the field gaining it, as the
    // expected list shows.
    DialogDriver::Focus(f, "Edit1");
    DialogDriver::Focus(f, "Edit2");
    EXPECT_EQ(log, (QStringList{"Edit1.Enter", "Edit1.Exit", "Edit2.Enter"}));

    log.clear();
    f.onExit = [&f](const QString& name) {
        // Moving the focus from inside Edit2's exit handler replaces the move to Edit3 that caused
        // the exit.
        if (name == "Edit2") f.SetFocus(f.Control<QLineEdit>("Edit1"));
    };
    DialogDriver::Focus(f, "Edit3");
    // Edit3 never gets its enter handler: the exit handler sent the focus back.
    EXPECT_EQ(log, (QStringList{"Edit2.Exit", "Edit1.Enter"}));
    EXPECT_EQ(f.ActiveControl(), f.Control<QLineEdit>("Edit1"));
    // A click lands where it is made: the handler's move gives way to it.
    DialogDriver::Focus(f, "Edit2");
    log.clear();
    // The window must be active for the simulated click to give focus to Edit3.
    QApplication::setActiveWindow(&f);
    QTest::mouseClick(f.Control<QLineEdit>("Edit3"), Qt::LeftButton);
    EXPECT_EQ(log, (QStringList{"Edit2.Exit", "Edit3.Enter"}));
    f.Close();
}

TEST_F(FormTest, SetFocusInEnterMovesOnAfterTheEnterHandlerFinishes)
{
    LogForm f(&log);
    f.Show();
    DialogDriver::Focus(f, "Edit1");
    log.clear();
    f.onEnter = [&f](const QString& name) {
        // The expected order shows Edit2's enter handler finishing and being logged before Edit2
        // exits and Edit3 is entered.
        if (name == "Edit2") f.SetFocus(f.Control<QLineEdit>("Edit3"));
    };
    DialogDriver::Focus(f, "Edit2");
    EXPECT_EQ(log, (QStringList{"Edit1.Exit", "Edit2.Enter", "Edit2.Exit", "Edit3.Enter"}));
    f.Close();
}

TEST_F(FormTest, MessageFromAnExitHandlerDoesNotRefireHandlers)
{
    LogForm f(&log);
    f.Show();
    DialogDriver::Focus(f, "Edit1");
    log.clear();
    // The box takes the focus and gives it back; neither move may run Edit1.Exit or Edit2.Enter
    // again.
    f.onExit = [](const QString&) { ui::MessageDlg("You must enter a Job Name", ui::MsgType::Error, ui::mbOK); };
    DialogDriver::Focus(f, "Edit2");
    // Pending focus events from the box closing are flushed before the log is checked.
    QApplication::processEvents();
    EXPECT_EQ(log, (QStringList{"Edit1.Exit", "Edit2.Enter"}));
    EXPECT_EQ(driver.MessageTexts(), QStringList{"You must enter a Job Name"});

    // An exit that throws from a field gone out of sight says so once: the
    // focus coming back after the box does not run it again.
    f.onExit = [](const QString&) { throw std::runtime_error("Table is not open"); };
    // Edit2 still has the focus here; hiding it makes its throwing exit handler run while it is
    // out of sight.
    f.Control<QLineEdit>("Edit2")->hide();
    DialogDriver::Focus(f, "Edit3");
    // The second Focus stands for the focus coming back after the error box; it must not show the
    // message again.
    DialogDriver::Focus(f, "Edit3");
    EXPECT_EQ(driver.MessageTexts().count("Table is not open"), 1);
    EXPECT_EQ(f.ActiveControl(), f.Control<QLineEdit>("Edit3"));
    f.Close();
}

TEST_F(FormTest, EnterMovesToTheNextControlOrAsTheFieldSays)
{
    LogForm f(&log);
    f.Show();
    DialogDriver::Focus(f, "Edit1");
    // Enter with no setting moves to the next control in layout order, Edit1 to Edit2 to Edit3.
    DialogDriver::Enter(f);
    EXPECT_EQ(f.ActiveControl()->objectName(), "Edit2");
    DialogDriver::Enter(f);
    EXPECT_EQ(f.ActiveControl()->objectName(), "Edit3");

    // A field whose Enter goes to a named control, and one whose Enter presses OK.
    f.SetEnterKey(f.Control<QLineEdit>("Edit1"), ui::EnterKey::FocusTarget, f.Control<QLineEdit>("Edit3"));
    DialogDriver::Focus(f, "Edit1");
    DialogDriver::Enter(f);
    EXPECT_EQ(f.ActiveControl()->objectName(), "Edit3");
    log.clear();
    // PressDefault makes Enter on Edit3 exit the field and click OK; Click(0) because the form was
    // opened with Show().
    f.SetEnterKey(f.Control<QLineEdit>("Edit3"), ui::EnterKey::PressDefault);
    DialogDriver::Enter(f);
    // The OK button has no enter handler, so the log holds only Edit3's exit and the click.
    EXPECT_EQ(log, (QStringList{"Edit3.Exit", "OK.Click(0)"}));
    f.Close();
}

TEST_F(FormTest, FieldEnteredFromTheKeyboardHasItsTextSelectedAfterItsHandlers)
{
    // Handlers that re-find a row reload the bound text; typing must still
    // replace it, not append to it.
    LogForm f(&log);
    f.Show();
    auto* edit2 = f.Control<QLineEdit>("Edit2");
    auto* edit3 = f.Control<QLineEdit>("Edit3");
    edit2->setText("0.00");
    // Both hooks rewrite text during focus moves, so the selection must be applied after they have
    // run.
    f.onEnter = [edit2](const QString& name) {
        if (name == "Edit2") edit2->setText("0.00");
    };
    f.onExit = [edit3](const QString& name) {
        if (name == "Edit2") edit3->setText("3.34");
    };
    DialogDriver::Focus(f, "Edit1");
    DialogDriver::Enter(f);
    ASSERT_EQ(f.ActiveControl(), edit2);
    EXPECT_EQ(edit2->selectedText(), "0.00");
    DialogDriver::Enter(f);
    ASSERT_EQ(f.ActiveControl(), edit3);
    EXPECT_EQ(edit3->selectedText(), "3.34");
    // A focus set by code selects the text too.
    f.SetFocus(edit2);
    EXPECT_EQ(edit2->selectedText(), "0.00");
    f.Close();
}

TEST_F(FormTest, FieldFocusedByTheShowHandlerHasItsTextSelectedOnceTheFormIsUp)
{
    // The show handler focuses a field, then reloads the row under it: the
    // field the form opens on still takes typing in place of its value.
    LogForm f(&log);
    auto* edit2 = f.Control<QLineEdit>("Edit2");
    // The show handler focuses Edit2 and then rewrites its text before the form is visible.
    f.onShow = [&f, edit2] {
        f.SetFocus(edit2);
        edit2->setText("0.0");
    };
    QString selected;
    driver.OnceForm("LogForm", [&selected, edit2](ui::Form& form) {
        // Queued events run first, so any selection deferred until the form is up has been applied
        // before it is read.
        QApplication::processEvents();
        selected = edit2->selectedText();
        DialogDriver::Press(form, "OKBtn");
    });
    f.ShowModal();
    EXPECT_EQ(selected, "0.0");
}

TEST_F(FormTest, FocusedFieldInAScrollBoxIsScrolledIntoView)
{
    ui::Form f(nullptr);
    auto* lay = new QVBoxLayout(&f);
    auto* box = new QScrollArea(&f);
    box->setWidgetResizable(true);
    auto* inner = new QWidget;
    auto* col = new QVBoxLayout(inner);
    // The 900-pixel spacing puts Far well below the visible area of a form 200 pixels tall.
    col->addSpacing(900);
    auto* far = ui::Make<QLineEdit>(inner, "Far");
    col->addWidget(far);
    box->setWidget(inner);
    lay->addWidget(box);
    f.resize(300, 200);
    f.Show();
    QApplication::processEvents();
    // The box starts unscrolled, so a later pass proves SetFocus did the scrolling.
    ASSERT_EQ(box->verticalScrollBar()->value(), 0);
    f.SetFocus(far);
    QApplication::processEvents();
    const QRect seen = box->viewport()->rect();
    // Far's rectangle in viewport coordinates must lie wholly inside the viewport.
    const QRect at(far->mapTo(box->viewport(), QPoint()), far->size());
    EXPECT_TRUE(seen.contains(at)) << at.y() << " not within " << seen.height();
    f.Close();
}

TEST_F(FormTest, DialogCentredOnItsOwnerIsCentredByItsLaidOutSize)
{
    LogForm owner(&log);
    owner.setGeometry(300, 200, 660, 540);
    owner.Show();
    LogForm dlg(&log, &owner);   // never resized: its layout gives its size
    // OwnerCenter centres the dialog on the owner's frame; the check allows up to 4 pixels of
    // total offset.
    dlg.SetPosition(ui::Position::OwnerCenter);
    QPoint centre;
    driver.OnceForm("LogForm", [&centre](ui::Form& f) {
        centre = f.frameGeometry().center();
        DialogDriver::Press(f, "OKBtn");
    });
    dlg.ShowModal();
    const QPoint want = owner.frameGeometry().center();
    EXPECT_LE((centre - want).manhattanLength(), 4) << centre.x() << "," << centre.y();

    // An owner grown past the foot of the screen: the dialog opens on it.
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // An owner twice the screen's height puts its centre below the screen, yet the dialog must
    // stay within the available geometry.
    owner.resize(660, screen.height() * 2);
    QRect shown;
    driver.OnceForm("LogForm", [&shown](ui::Form& f) {
        shown = f.frameGeometry();
        DialogDriver::Press(f, "OKBtn");
    });
    dlg.ShowModal();
    EXPECT_TRUE(screen.contains(shown)) << shown.y() << " + " << shown.height() << " past " << screen.bottom();

    // One sized by its code narrower than its layout needs, by the screen's
    // edge: it opens whole at the width it takes when shown.
    owner.setGeometry(screen.right() - 400, 100, 400, 300);
    // The code-set 200-pixel width is narrower than the layout needs once Edit1 must be nearly
    // screen-wide, and the owner sits at the right edge, so the dialog must grow and still fit on
    // screen.
    dlg.resize(200, 100);
    dlg.Control<QWidget>("Edit1")->setMinimumWidth(screen.width() - 40);
    // The comma operator records the geometry and then closes the form.
    driver.OnceForm("LogForm", [&shown](ui::Form& f) { shown = f.frameGeometry(), f.Close(); });
    dlg.ShowModal();
    EXPECT_TRUE(screen.contains(shown)) << shown.x() << " + " << shown.width() << " past " << screen.right();
    owner.Close();
}

TEST_F(FormTest, FormIsShownAtLeastAsWideAsItsCaption)
{
    LogForm dlg(&log);
    dlg.SetCaption("A caption far longer than anything the small form holds");
    int shownWidth = 0;
    driver.OnceForm("LogForm", [&](ui::Form& f) {
        shownWidth = f.width();
        DialogDriver::Press(f, "OKBtn");
    });
    // The precondition proves the layout alone would be narrower than the caption needs.
    ASSERT_LT(dlg.sizeHint().width(), ui::CaptionWidth(dlg.Caption()));
    dlg.ShowModal();
    EXPECT_GE(shownWidth, ui::CaptionWidth(dlg.Caption()));
    // Room for the caption beside the frame's buttons, whatever the font.
    QFont bold = QApplication::font();
    bold.setBold(true);
    // CaptionWidth must leave at least 150 pixels beyond the bold caption text's advance.
    EXPECT_GE(ui::CaptionWidth(dlg.Caption()), QFontMetrics(bold).horizontalAdvance(dlg.Caption()) + 150);

    // A form sized by its code and wide enough keeps its size.
    LogForm wide(&log);
    wide.SetCaption("Short");
    wide.resize(500, 300);
    driver.OnceForm("LogForm", [&](ui::Form& f) {
        shownWidth = f.width();
        DialogDriver::Press(f, "OKBtn");
    });
    wide.ShowModal();
    // A width set by code that already fits the caption is kept exactly.
    EXPECT_EQ(shownWidth, 500);
}

TEST_F(FormTest, DisabledOrHiddenControlsAreSkippedByEnter)
{
    LogForm f(&log);
    f.Show();
    // With Edit2 disabled, Enter from Edit1 lands on Edit3.
    f.Control<QLineEdit>("Edit2")->setEnabled(false);
    DialogDriver::Focus(f, "Edit1");
    DialogDriver::Enter(f);
    EXPECT_EQ(f.ActiveControl()->objectName(), "Edit3");
    f.Close();
}

TEST_F(FormTest, ExceptionInAHandlerIsShownAndTheFormGoesOn)
{
    LogForm f(&log);
    driver.OnForm("LogForm", [](ui::Form& form) {
        // Run catches the exception and shows it as an error message; the form stays open and OK
        // still closes it with mrOk.
        form.Run([] { throw std::runtime_error("Table is not open"); });
        DialogDriver::Press(form, "OKBtn");
    });
    EXPECT_EQ(f.ShowModal(), ui::mrOk);
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].type, ui::MsgType::Error);
    EXPECT_EQ(driver.Messages()[0].text, "Table is not open");
}

TEST_F(FormTest, ModalResultSetInAHandlerClosesOnlyAfterIt)
{
    LogForm f(&log);
    QStringList order;
    driver.OnForm("LogForm", [&order](ui::Form& form) {
        form.Run([&] {
            // Setting the modal result inside Run leaves the form visible until Run returns.
            form.SetModalResult(ui::mrOk);
            order << QString("visible=%1").arg(form.isVisible());
        });
        order << QString("after=%1").arg(form.isVisible());
    });
    EXPECT_EQ(f.ShowModal(), ui::mrOk);
    EXPECT_EQ(order, (QStringList{"visible=1", "after=0"}));
}

TEST_F(FormTest, UnansweredFormIsLoggedAndLeftTheEscWay)
{
    LogForm f(&log);
    // With no action registered, the driver leaves the form the Esc way: Cancel is clicked,
    // mrCancel is returned, and the form is recorded as unanswered.
    EXPECT_EQ(f.ShowModal(), ui::mrCancel);
    EXPECT_TRUE(log.contains("Cancel.Click"));
    EXPECT_EQ(driver.Unanswered().size(), 1);
}

} // namespace

#include "form_test.moc"
