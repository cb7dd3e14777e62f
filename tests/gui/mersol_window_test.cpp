// The main window frame: start state, menus, help buttons, close, calculators.
#include "support/dialogdriver.h"
#include "support/tempdb.h"

#include "dialogs/editors/pipe_data_editor.h"
#include "dialogs/jobs/save_job_dialog.h"
#include "designer/about_box.h"
#include "mainwindow/mersol_window.h"
#include "model/database_setup.h"
#include "model/data_module.h"
#include "engine/single_objects.h"
#include "model/job.h"
#include "platform/chart/series.h"
#include "platform/ui/cursor.h"
#include "platform/ui/help.h"
#include "platform/ui/notebook.h"
#include "platform/ui/statusbar.h"
#include "platform/report/preview.h"
#include "reports/job_list_report.h"

#include <QFrame>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include <QSignalBlocker>

#include <gtest/gtest.h>

namespace {

class MersolFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The single objects are created before the data module and the window, so Tul already
        // exists when the window is built and shown; the start-state test reads Tul->SaveState
        // right after Show.
        CreateSingleObjects();
        // The data module is created before the window, because the window's start state opens its
        // default tables (DefLocTable and DefSysTable are expected active).
        DMod = new TDMod();
        form = new TMersolForm();
        // The global MersolForm is pointed at the window under test, alongside the local `form`
        // the tests use.
        MersolForm = form;
        form->Show();
    }
    void TearDown() override
    {
        // The observer is cleared first because a test may have installed a lambda that captures
        // its own locals by reference; any single-object deletion during the close below would
        // otherwise call into a finished test's stack.
        SetSingleObjectObserver({});
        // Tests that press Exit or call Close themselves leave the window hidden, so only a window
        // still shown is closed here.
        if (form->isVisible()) form->Close();
        // The window is deleted before the data module, the reverse of the order SetUp built them
        // in.
        delete form;
        delete DMod;
        DMod = nullptr;
        CreateSingleObjects();   // the close deleted them
    }
    // A designer job in the working tables: a header and two profile rows.
    void openJob()
    {
        // The header gets one appended row carrying only a job name, posted before the profile
        // table is touched.
        db::Table* pipe = DMod->WorkPipeTable;
        pipe->Open();
        pipe->Append();
        DMod->WorkPipeTableJobName->SetAsString("Smith");
        pipe->Post();
        db::Table* prof = DMod->WorkProfTable;
        prof->Open();
        // Two profile rows at stations 0 and 1200, so a later RecordCount of 2 shows the profile
        // was left alone and 0 shows it was emptied.
        for (double st : {0.0, 1200.0}) {
            prof->Append();
            DMod->WorkProfTableStation->SetAsFloat(st);
            prof->Post();
        }
        // These two flags mark an open, unsaved job: the start state has WorkTablesFree true and
        // SaveState 2, and the close tests expect a save offer only with these values.
        DMod->WorkTablesFree = false;
        Tul->SaveState = 1;
        // The window is put into its job look by hand (notebook on, job panel shown, picture
        // hidden), the inverse of the start state checked in StartsInTheNoJobState.
        form->OvcNotebook1->setEnabled(true);
        form->ScrollBox1->show();
        form->MersolImage->hide();
    }
    // Returns the menu's item texts in order, with each separator as "-", so an expected list
    // shows the separators where they sit.
    static QStringList menuTexts(QMenu* m)
    {
        QStringList out;
        for (QAction* a : m->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }

    // The driver records every form shown, message box, help request and help context, and answers
    // forms through handlers registered with OnForm and OnceForm.
    DialogDriver driver;
    // The temporary database is built from both create scripts as part of the fixture's
    // construction, which gtest finishes before SetUp runs.
    testsupport::TempDb temp{MersolCreateScript(), TransferCreateScript()};
    TMersolForm* form = nullptr;
};

// Checks the window as it stands right after Show with no job: captions, status panels, which job
// controls are disabled, the visible picture, the data module flags and the help file.
TEST_F(MersolFormTest, StartsInTheNoJobState)
{
    EXPECT_EQ(form->Caption(), "Mersol Serial Pipeline Design     (Version 1.2)");
    EXPECT_EQ(form->size(), QSize(657, 545));
    EXPECT_EQ(form->MainStatusBar->PanelText(0), "Please make selection");
    EXPECT_EQ(form->MainStatusBar->PanelText(1), "Welcome to Mersol!");
    EXPECT_FALSE(form->OvcNotebook1->isEnabled());
    EXPECT_FALSE(form->SaveJobBtn->isEnabled());
    EXPECT_FALSE(form->CancelJobBitBtn->isEnabled());
    EXPECT_FALSE(form->SaveJob1->isEnabled());
    EXPECT_TRUE(form->ExitBtn->isEnabled());
    EXPECT_TRUE(form->MersolImage->isVisible());
    EXPECT_FALSE(form->ScrollBox1->isVisible());
    EXPECT_TRUE(DMod->WorkTablesFree);
    EXPECT_EQ(Tul->SaveState, 2);
    EXPECT_TRUE(DMod->DefLocTable->Active());
    EXPECT_TRUE(DMod->DefSysTable->Active());
    EXPECT_TRUE(form->PointSeries1->HandCursor);
    EXPECT_EQ(ui::HelpFile(), "Mersol.HLP");
    EXPECT_EQ(form->OvcNotebook1->tabText(0), "&General Job Data");
    EXPECT_EQ(form->OvcNotebook1->tabText(2), "&Output");
    EXPECT_EQ(form->NewJobBtn->toolTip(), "Start a new pipeline job");
}

TEST_F(MersolFormTest, MenusCarryTheirItemsAndSeparators)
{
    QStringList bar;
    QList<QMenu*> menus;
    // Each bar action yields its text and its submenu, so menus[i] below is the submenu of the
    // i-th bar entry in bar order.
    for (QAction* a : form->MainMenu1->actions()) {
        bar << a->text();
        menus << a->menu();
    }
    EXPECT_EQ(bar, (QStringList{"&File", "&Tools", "&Reports", "&Defaults", "P&ipe Database", "&Help"}));
    EXPECT_EQ(menuTexts(menus[0]), (QStringList{"&New Job", "&Review or Edit Job...", "&Save Job", "-", "&Delete Job", "-", "E&xit"}));
    EXPECT_EQ(menuTexts(menus[1]), (QStringList{"&Stockwater Requirement Calculator", "&Manifold Calculator",
                                                "&AirVac Calculator", "&Gated Pipe Calculator"}));
    EXPECT_EQ(menuTexts(menus[2]), (QStringList{"&List of Jobs"}));
    EXPECT_EQ(menuTexts(menus[3]), (QStringList{"&System Defaults", "&Local Defaults"}));
    EXPECT_EQ(menuTexts(menus[4]), (QStringList{"Pipe &Size/Rating Database", "Pipe &Types Database", "-",
                                                "&Minor Loss Database", "-", "&Unit Cost Database"}));
    EXPECT_EQ(menuTexts(menus[5]), (QStringList{"&Contents", "&Search for Help on...", "Learning to use Mersol and Dunstrow",
                                                "-", "&About"}));
}

TEST_F(MersolFormTest, NoTwoItemsOfTheWindowShareAnAltKey)
{
    // The menu bar, the notebook's tabs and the job buttons are all reachable at once.
    QStringList texts;
    // The key owners are gathered from the menu bar, every notebook tab and the five job buttons,
    // since all of them can be reached at the same moment.
    for (QAction* a : form->MainMenu1->actions()) texts << a->text();
    for (int i = 0; i < form->OvcNotebook1->count(); ++i) texts << form->OvcNotebook1->tabText(i);
    for (QPushButton* b : {form->ExitBtn, form->NewJobBtn, form->PrevJobBtn, form->SaveJobBtn, form->CancelJobBitBtn})
        texts << b->text();
    QMap<QChar, QString> owner;
    for (const QString& t : texts) {
        // Only the first ampersand picks the Alt key: "P&ipe Database" claims 'i'. A text with no
        // ampersand, or one ending in it, claims nothing.
        const int amp = t.indexOf(QLatin1Char('&'));
        if (amp < 0 || amp + 1 >= t.size()) continue;
        // The key is lowercased so "&F" and "&f" count as the same key.
        const QChar key = t.at(amp + 1).toLower();
        // The map keeps the first text to claim each key, so the failure message names both texts
        // that share it.
        EXPECT_FALSE(owner.contains(key)) << "Alt+" << QString(key).toStdString() << ": "
                                          << owner.value(key).toStdString() << " and " << t.toStdString();
        owner.insert(key, t);
    }
}

TEST_F(MersolFormTest, ClosingRightAfterStartOffersNoSaveAndDeletesTheSingleObjectsInOrder)
{
    QStringList order;
    // The observer appends each single object's name as it is deleted; the expected list fixes the
    // order in which the close deletes them.
    SetSingleObjectObserver([&](const char* name) { order << name; });
    Tul->Cancelled = true;
    DialogDriver::Press(*form, "ExitBtn");
    EXPECT_FALSE(form->isVisible());
    // No job is open right after start, so the exit shows no form at all, not even the save offer.
    EXPECT_TRUE(driver.FormsShown().isEmpty());
    EXPECT_FALSE(DMod->DefLocTable->Active());
    EXPECT_EQ(order, (QStringList{"JobTrans", "Tul", "Cost", "FFlow", "Gated", "Grav", "Hyd", "Pump"}));
}

TEST_F(MersolFormTest, CloseOffersTheSaveOnlyForAnUnsavedDesignerJob)
{
    // openJob leaves SaveState 1 and the tables in use, which is what makes the close show
    // TSaveForm.
    openJob();
    driver.OnForm("TSaveForm", [](ui::Form& f) { DialogDriver::Press(f, "NoBitBtn"); });
    DialogDriver::CloseBox(*form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(driver.FormsShown(), QStringList{"TSaveForm"});
    // After No the save form is gone and its global pointer is back to nullptr.
    EXPECT_EQ(SaveForm, nullptr);
}

TEST_F(MersolFormTest, CloseAfterACalculatorOffersNoSave)
{
    // The launcher already offered the save when it left the job.
    openJob();
    // CalculatorOpened is set by hand to the state a calculator launch leaves behind.
    form->CalculatorOpened = true;
    // The log is cleared so only forms shown by the close itself are counted.
    driver.ClearLog();
    form->Close();
    EXPECT_TRUE(driver.FormsShown().isEmpty());
}

TEST_F(MersolFormTest, HelpButtonsAndMenuOpenTheirTopics)
{
    // The notebook is enabled and the job panel shown so the help buttons on the pages can be
    // pressed.
    form->OvcNotebook1->setEnabled(true);
    form->ScrollBox1->show();
    DialogDriver::Press(*form, "BitBtn1");
    DialogDriver::Press(*form, "SysTypeHelpBtn");
    form->OvcNotebook1->SetPageIndex(1);
    DialogDriver::Press(*form, "ProfInHlpSpeedButton5");
    {
        QSignalBlocker noCompute(form->OvcNotebook1);   // no job to compute here
        // Page 2 is entered with the notebook's signals blocked, while page 1 above is entered
        // normally.
        form->OvcNotebook1->SetPageIndex(2);
    }
    DialogDriver::Press(*form, "Help2SpdBtn");
    form->LearningtouseMersolandDunstrow1->trigger();
    // Five context requests in press order: two general-page buttons, the profile-page button, the
    // output-page button, then the learning menu item; they fill HelpRequests 0 to 4.
    EXPECT_EQ(driver.HelpContexts(), (std::vector<int>{19, 108, 41, 46, 160}));
    form->Contents1->trigger();
    form->SearchforHelpon1->trigger();
    // Contents and Search add two more requests after the five context requests, so they sit at
    // indexes 5 and 6 of seven.
    ASSERT_EQ(driver.HelpRequests().size(), 7u);
    EXPECT_EQ(driver.HelpRequests()[5].command, ui::HelpCommand::Contents);
    EXPECT_EQ(driver.HelpRequests()[6].command, ui::HelpCommand::Search);
    EXPECT_EQ(driver.HelpRequests()[6].keyword, "");
    EXPECT_EQ(driver.HelpRequests()[0].helpFile, "Mersol.HLP");
}

TEST_F(MersolFormTest, EveryHelpContextOfTheProgramHasATopicInTheShippedHelpFile)
{
    auto book = ui::HelpBook::Load(QStringLiteral(MERSOL_SOURCE_DIR "/src/app/Mersol.HLP"));
    ASSERT_TRUE(book.has_value());
    // Every listed context must resolve to a topic in the help file loaded from the source tree;
    // each failure prints the context that has no topic.
    for (int ctx : {18, 19, 26, 27, 28, 29, 33, 34, 36, 37, 38, 40, 41, 46, 67, 69, 72, 74, 75, 76, 81, 82, 83, 84, 85, 86,
                    87, 89, 96, 97, 100, 103, 108, 110, 111, 112, 113, 114, 115, 116, 118, 119, 121, 123, 124, 133, 134, 137,
                    138, 139, 140, 141, 142, 152, 157, 160, 15448, 19022, 19023, 19024, 19026})
        EXPECT_NE(book->Topic(ctx), nullptr) << ctx;
}

TEST_F(MersolFormTest, AboutBoxShowsItsLinesAndClosesWithOK)
{
    QStringList texts;
    // The handler collects the caption and four labels while the box is up, then presses OK to
    // close it.
    driver.OnForm("TAboutBox", [&](ui::Form& f) {
        texts << f.Caption();
        for (const char* n : {"ProductName", "Comments", "Version"}) texts << f.Control<QLabel>(n)->text();
        texts << f.Control<QLabel>("FaultReports")->text();
        DialogDriver::Press(f, "BitBtn1");
    });
    // The job panel is shown first so the last check can tell that returning from the modal box
    // did not hide it.
    form->ScrollBox1->show();
    form->About1->trigger();
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts.mid(0, 4), (QStringList{"About Mersol", "Mersol Serial Pipeline Design",
                                            "Agricultural pipeline design program", "Version 1.2, December 1, 2005"}));
    EXPECT_TRUE(texts[4].contains("*.QRP"));
    // After OK the box is freed and its global is reset.
    EXPECT_EQ(AboutBox, nullptr);
    EXPECT_TRUE(driver.Unanswered().isEmpty());
    // The return from the modal box is no new activation: the job panel stays.
    EXPECT_TRUE(form->ScrollBox1->isVisible());
}

TEST_F(MersolFormTest, MenuEditorsOpenModallyAndAreDeleted)
{
    const std::pair<QAction*, const char*> items[] = {
        {form->MaintainJobDatabase1, "TRemoveJobsDlg"}, {form->SystemDefaults1, "TDefSysDlg"},
        {form->LocalDefaults1, "TDefLocDlg"},           {form->PipeMaterialDatabase1, "TPipeDataForm"},
        {form->PipeTypeDatabase1, "TPipeTypeForm"},     {form->MinorLossDatabase1, "TMinorLossForm"},
        {form->UintCostDatabase1, "TUnitCostInFrm"},
    };
    // The expected list is built in trigger order, so FormsShown must hold each editor once and in
    // exactly that order.
    QStringList expected;
    for (const auto& [action, cls] : items) {
        action->trigger();
        expected << cls;
    }
    EXPECT_EQ(driver.FormsShown(), expected);
    // No dialog stays behind as a child of the window once its menu command returns.
    EXPECT_EQ(form->findChildren<ui::Form*>().size(), 0);   // every dialog deleted
}

TEST_F(MersolFormTest, PipeEditorsAboutCommandShowsTheAboutBox)
{
    // OnceForm handles only the first TPipeDataForm; it triggers the editor's own About item, so
    // the box opens nested inside the editor and is logged after it.
    driver.OnceForm("TPipeDataForm", [](ui::Form& f) { static_cast<TPipeDataForm&>(f).About1->trigger(); });
    form->PipeMaterialDatabase1->trigger();
    EXPECT_EQ(driver.FormsShown(), (QStringList{"TPipeDataForm", "TAboutBox"}));
    EXPECT_EQ(AboutBox, nullptr);
}

TEST_F(MersolFormTest, CalculatorWithoutAJobOffersNoSave)
{
    // With no job open the calculator opens directly, with no TSaveForm before it.
    form->StockwaterRequirementCalculator1->trigger();
    EXPECT_EQ(driver.FormsShown(), QStringList{"TStockCalcDlg"});
    // CalculatorOpened is set even when no job was left.
    EXPECT_TRUE(form->CalculatorOpened);
    EXPECT_FALSE(form->CancelJobBitBtn->isEnabled());   // Cancel Job ran and disabled it again
    EXPECT_EQ(form->MainStatusBar->PanelText(0), "Please make selection");
}

TEST_F(MersolFormTest, CalculatorLeavesAnOpenJobAfterOfferingItsSave)
{
    openJob();
    // The save offer is answered No once; the job had SaveState 1, so leaving it must offer the
    // save first.
    driver.OnceForm("TSaveForm", [](ui::Form& s) { DialogDriver::Press(s, "NoBitBtn"); });
    // The save offer is logged before the calculator, so the job is left before the calculator
    // opens.
    form->TrickleManifoledCalculator1->trigger();
    EXPECT_EQ(driver.FormsShown(), (QStringList{"TSaveForm", "TManifoldDlg"}));
    // The calculator's working tables hold its own job when it closes.
    EXPECT_FALSE(DMod->WorkTablesFree);
    // The open job was left: SaveState is back to 2, the notebook is on page 0 and disabled, and
    // the profile table holds no rows.
    EXPECT_EQ(Tul->SaveState, 2);
    EXPECT_EQ(form->OvcNotebook1->PageIndex(), 0);
    EXPECT_FALSE(form->OvcNotebook1->isEnabled());
    DMod->WorkProfTable->Open();
    EXPECT_EQ(DMod->WorkProfTable->RecordCount(), 0);

    // Closing now offers no save, even though the job had changes.
    driver.ClearLog();
    form->Close();
    EXPECT_TRUE(driver.FormsShown().isEmpty());
}

TEST_F(MersolFormTest, GatedPipeCalculatorLeavesTheJobEvenWhenNoneIsOpen)
{
    openJob();
    DMod->WorkTablesFree = true;   // as if the window thought no job was open
    // Unlike the other calculators, the gated pipe one still offers the save and empties the
    // profile here, even though WorkTablesFree says no job is open.
    driver.OnceForm("TSaveForm", [](ui::Form& s) { DialogDriver::Press(s, "NoBitBtn"); });
    form->GatedPipeCalculator1->trigger();
    EXPECT_EQ(driver.FormsShown(), (QStringList{"TSaveForm", "TGatedToolDlg"}));
    DMod->WorkProfTable->Open();
    EXPECT_EQ(DMod->WorkProfTable->RecordCount(), 0);

    // The other calculators leave the tables alone when no job is open.
    openJob();
    DMod->WorkTablesFree = true;
    driver.ClearLog();
    // With the same flag set, the air vac calculator shows no save offer and the profile keeps its
    // two rows from openJob.
    form->AirVacCalculator1->trigger();
    EXPECT_EQ(driver.FormsShown(), QStringList{"TAirVacDlg"});
    DMod->WorkProfTable->Open();
    EXPECT_EQ(DMod->WorkProfTable->RecordCount(), 2);
}

TEST_F(MersolFormTest, LeavingTheJobTurnsThePageBeforeTheHeaderIsClosed)
{
    openJob();
    {
        QSignalBlocker noCompute(form->OvcNotebook1);   // no job to compute here
        form->OvcNotebook1->SetPageIndex(2);
    }
    bool headerThere = false;
    int pageEntered = -1;
    // The slot runs at the moment the page turns and notes whether the header is still open with
    // its one row and the tables still held, which proves the page turns before the header is
    // closed.
    QObject::connect(form->OvcNotebook1, &ui::Notebook::PageChanged, [&](int page) {
        pageEntered = page;
        headerThere = DMod->WorkPipeTable->Active() && DMod->WorkPipeTable->RecordCount() == 1 && !DMod->WorkTablesFree;
    });
    driver.OnForm("TSaveForm", [](ui::Form& f) { DialogDriver::Press(f, "NoBitBtn"); });
    // LeaveCurrentJob returns true after the save offer is answered No.
    EXPECT_TRUE(LeaveCurrentJob(form));
    EXPECT_EQ(pageEntered, 0);
    EXPECT_TRUE(headerThere);
    EXPECT_TRUE(driver.Messages().empty());   // no failure reached the exception display
    DMod->WorkPipeTable->Open();
    // Reopening the header table finds no rows, so leaving the job did not leave an empty header
    // behind.
    EXPECT_EQ(DMod->WorkPipeTable->RecordCount(), 0);   // no blank header row
    EXPECT_EQ(form->MainStatusBar->PanelText(0), "");
    EXPECT_EQ(form->MainStatusBar->PanelText(1), "");
    EXPECT_FALSE(form->SaveJob1->isEnabled());
    EXPECT_TRUE(form->MersolImage->isVisible());
}

TEST_F(MersolFormTest, ListOfJobsPreviewsAllJobsAndRestoresTheCursor)
{
    int modeSeen = -1;
    bool tableOpen = false;
    ui::Cursor cursorSeen = ui::Cursor::Default;
    QString title;
    const ui::Cursor before = ui::ScreenCursor();
    // The hook replaces the real preview and records, at the moment of preview, the filter mode,
    // whether the job table is open, the screen cursor and the title; it also checks the report's
    // parent is the window.
    const auto old = report::SetPreviewHook([&](report::Document& d, QWidget* parent) {
        modeSeen = DMod->JobFilterMode;
        tableOpen = DMod->JobPipeTable->Active();
        cursorSeen = ui::ScreenCursor();
        title = d.Title;
        EXPECT_EQ(parent, form);
    });
    form->ListofJobs1->trigger();
    // The previous hook is put back before the checks so later tests preview through it again.
    report::SetPreviewHook(old);
    EXPECT_EQ(modeSeen, 2);
    EXPECT_TRUE(tableOpen);
    EXPECT_EQ(cursorSeen, ui::Cursor::HourGlass);
    EXPECT_EQ(title, "List of Jobs");
    // After the preview the job table is closed, the report's global is reset and the cursor is
    // what it was before.
    EXPECT_FALSE(DMod->JobPipeTable->Active());
    EXPECT_EQ(QRJobList, nullptr);
    EXPECT_EQ(ui::ScreenCursor(), before);
}

TEST_F(MersolFormTest, OutputPageButtonsPreviewTheirReports)
{
    openJob();
    QStringList titles;
    const auto old = report::SetPreviewHook([&](report::Document& d, QWidget*) { titles << d.Title; });
    // Every question is answered No, so the cost report's offer to edit unit costs opens no
    // editor.
    driver.SetDefaultAnswer(ui::mrNo);   // no unit-cost editing
    for (QPushButton* b : {form->QRDetailedSpdBtn, form->QRSummarySpdBtn, form->QRCostSpdBtn, form->QRGraphBitBtn})
        b->click();
    report::SetPreviewHook(old);
    EXPECT_EQ(titles, (QStringList{"Detailed Pipeline Hydraulic Report", "Summary Hydraulic Report",
                                   "Pipeline Cost Estimate", "Output Graph Report"}));
    // The cost estimate then names the job's unpriced materials.
    ASSERT_FALSE(driver.MessageTexts().isEmpty());
    // The unit-cost question comes first; each message after it is a missing-cost notice, one per
    // unpriced material in the job.
    EXPECT_EQ(driver.MessageTexts().at(0), "Do you want to view or edit unit costs?");
    for (const QString& text : driver.MessageTexts().mid(1))
        EXPECT_TRUE(text.startsWith("No cost per pound found")) << text.toStdString();
}

} // namespace
