// The gravity designer's main window: start-up, close, job commands and the
// entrance flow fields.
#include "support/dialogdriver.h"
#include "support/journey.h"
#include "support/tempdb.h"

#include "dialogs/jobs/job_list_dialog.h"
#include "gravity/dunstrow_window.h"
#include "mainwindow/mersol_window.h"
#include "engine/maximum_flow_run.h"
#include "engine/pumped_run.h"
#include "model/job_transfer.h"
#include "model/database_setup.h"
#include "model/data_module.h"
#include "engine/single_objects.h"
#include "model/job.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/notebook.h"
#include "platform/ui/statusbar.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Flattens a menu into the captions of its actions, in order, writing each separator as "-", so
// that a whole menu can be checked against one list literal.
QStringList menuTexts(QMenu* m)
{
    QStringList out;
    for (QAction* a : m->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Each test gets a fresh set of gravity single objects, a new global data module and a shown
// window. The temporary database member is built by the constructor, so it exists before SetUp
// makes the data module that opens its tables.
class DunstrowFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Deleting first means the gravity set is created from nothing, whatever objects a
        // previous test left behind.
        DeleteSingleObjects();
        CreateGravitySingleObjects();
        // The window and every helper below reach the data through the global DMod, so it is in
        // place before the window is shown; start-up already opens the defaults table with it.
        DMod = new TDMod();
        openDunstrow();
    }
    void TearDown() override
    {
        // The observer is cleared before anything is deleted, because an observer set by a test
        // captures that test's locals by reference, and those are gone once the test body has
        // ended.
        SetSingleObjectObserver({});
        closeDunstrow();
        delete MersolForm;
        delete DMod;
        DMod = nullptr;
        DeleteSingleObjects();
    }
    // The window is also published through the global DunstrowForm, so code that reaches the
    // designer through that global finds this instance.
    void openDunstrow()
    {
        form = new TDunstrowForm();
        DunstrowForm = form;
        form->Show();
    }
    // A second call, such as the one from TearDown after a test has closed the window itself, does
    // nothing because form has been reset to null; an already hidden window is deleted without
    // another Close.
    void closeDunstrow()
    {
        if (!form) return;
        if (form->isVisible()) form->Close();
        delete form;
        form = nullptr;
    }
    // Writes one field of the first row of the defaults table, opening the table if needed. The
    // new-job command reads some of these defaults, so this must run before NewJobBtn is pressed.
    static void setDefaults(const QString& field, const QVariant& value)
    {
        db::Table* t = DMod->DefLocTable;
        if (!t->Active()) t->Open();
        t->First();
        t->Edit();
        t->FieldByName(field)->SetValue(value);
        t->Post();
    }
    // Appends a stored job with only its name and system type set. The lists filter on the system
    // type. Callers that change another field just after this rely on the appended row still being
    // the current one.
    static void storeJob(const QString& name, const QString& sysType)
    {
        db::Table* jobs = DMod->JobPipeTable;
        if (!jobs->Active()) jobs->Open();
        jobs->Append();
        DMod->JobPipeTableJobName->SetAsString(name);
        jobs->FieldByName("SysType")->SetAsString(sysType);
        jobs->Post();
    }
    // Moving the focus off the name field runs the name check that the window does on leaving it.
    // Clearing the log afterwards leaves only the messages of the steps that follow.
    void newNamedJob(ui::Form& f, const QString& name)
    {
        DialogDriver::Press(f, "NewJobBtn");
        DialogDriver::Type(f, "JobNameDBEdit", name);
        DialogDriver::Focus(f, "JobLocationDBSF");
        driver.ClearLog();
    }
    // Answers the next job list with the names it shows, picking `row`.
    void pickJob(int row, QStringList* shown = nullptr)
    {
        // The handler answers only the next job list, so it must be set before the command that
        // opens the list. The names come from the stored job table while the list is open, so they
        // are the ones its filter lets through at that moment, not the grid's text.
        driver.OnceForm("TJobListForm", [row, shown](ui::Form& f) {
            auto* grid = ui::DBGrid::Of(f.Control<QTableView>("DBGrid1"));
            if (shown) {
                db::Table* jobs = DMod->JobPipeTable;
                for (jobs->First(); !jobs->Eof(); jobs->Next()) *shown << DMod->JobPipeTableJobName->AsString();
            }
            grid->SelectRow(row);
            DialogDriver::Press(f, "OKBitBtn1");
        });
    }
    // The job names the delete-job list shows, in its order.
    QStringList deleteListNames(bool cancel)
    {
        // The grid's second column gives the job names, row by row. Cancel or Return then closes
        // the list, and the Delete Job menu action is what opens it.
        QStringList names;
        driver.OnceForm("TRemoveJobsDlg", [&names, cancel](ui::Form& f) {
            auto* grid = ui::DBGrid::Of(f.Control<QTableView>("DBGrid1"));
            for (int r = 0; r < grid->RowCount(); ++r) names << grid->CellText(r, 1);
            DialogDriver::Press(f, cancel ? "CancelBitBtn" : "ReturnBitBtn");
        });
        form->MaintainJobDatabase1->trigger();
        return names;
    }
    void saveJob(ui::Form& f)
    {
        // The handler is registered before the press because the save form is shown from inside
        // it, and its OK stores the job.
        driver.OnceForm("TSaveForm", [](ui::Form& s) { DialogDriver::Press(s, "OKBitBtn"); });
        DialogDriver::Press(f, "SaveJobBtn");
    }

    // Records the messages, forms and help contexts the window shows, and gives the queued answers
    // to its questions, in order.
    DialogDriver driver;
    // Built from both designers' create scripts, so the jobs tables serve the gravity window and
    // the Mersol window alike.
    testsupport::TempDb temp{MersolCreateScript(), TransferCreateScript()};
    TDunstrowForm* form = nullptr;
};

TEST_F(DunstrowFormTest, StartsWithItsOwnCaptionGreetingAndMenus)
{
    EXPECT_EQ(form->Caption(), "Dunstrow Gravity Pipeline Design (Vession 1.2)");
    EXPECT_EQ(form->MainStatusBar->PanelText(0), "Please make selection");
    EXPECT_EQ(form->MainStatusBar->PanelText(1), "Welcome to Dunstrow!");
    EXPECT_TRUE(form->DunstrowImage->isVisible());
    EXPECT_FALSE(form->ScrollBox1->isVisible());
    EXPECT_FALSE(form->OvcNotebook1->isEnabled());
    EXPECT_FALSE(form->SaveJobBtn->isEnabled());
    EXPECT_FALSE(form->SaveJob1->isEnabled());
    EXPECT_FALSE(form->CancelJobBitBtn->isEnabled());
    // A SaveState of 2 is what a save leaves and a new job starts at 0, so the window starts with
    // nothing waiting to be saved.
    EXPECT_EQ(Tul->SaveState, 2);
    EXPECT_TRUE(DMod->DefLocTable->Active());

    QStringList bar;
    QList<QMenu*> menus;
    for (QAction* a : form->MainMenu1->actions()) {
        bar << a->text();
        menus << a->menu();
    }
    ASSERT_EQ(bar, (QStringList{"&File", "&Reports", "&Help"}));
    EXPECT_EQ(menuTexts(menus[0]),
              (QStringList{"&New Job", "&Review or Edit Job...", "&Save Job", "-", "&Delete Job", "-", "E&xit"}));
    EXPECT_EQ(menuTexts(menus[1]), QStringList{"&List of Jobs"});
    EXPECT_EQ(menuTexts(menus[2]), (QStringList{"&Contents", "&Search for Help on...",
                                                "Learning to use Mersol and Dunstrow", "-", "&About"}));
    // The help button is only reachable with a job page open, and exactly one help context is
    // recorded for it.
    DialogDriver::Press(*form, "NewJobBtn");
    DialogDriver::Press(*form, "BitBtn1");
    EXPECT_EQ(driver.HelpContexts(), std::vector<int>{15448});
}

TEST_F(DunstrowFormTest, TitlePictureKeepsItsColoursWhileNoJobIsOpen)
{
    // The notebook is disabled while no job is open; the check is that this does not change the
    // colours of the picture.
    ASSERT_FALSE(form->OvcNotebook1->isEnabled());
    form->DunstrowImage->resize(640, 420);
    // The widget as painted is compared with its own pixmap at a pixel inside the 640 by 420 size
    // set above.
    const QImage shown = form->DunstrowImage->grab().toImage();
    const QImage picture = form->DunstrowImage->pixmap().toImage();
    // A corner of the field, away from the lettering and the pipeline.
    EXPECT_EQ(shown.pixelColor(5, 400).name(), picture.pixelColor(5, 400).name());
}

TEST_F(DunstrowFormTest, ReturningFromTheHelpWindowKeepsTheOpenJobOnThePage)
{
    newNamedJob(*form, "Smith");
    // The job page is shown, the help viewer is then activated, and activation comes back to the
    // main window. After that the job page must still be shown, not the title picture.
    QApplication::setActiveWindow(form);
    QWidget helpWindow;   // the help viewer is a window of the program itself
    helpWindow.show();
    QApplication::setActiveWindow(&helpWindow);
    QApplication::setActiveWindow(form);
    EXPECT_TRUE(form->ScrollBox1->isVisible());
    EXPECT_FALSE(form->DunstrowImage->isVisible());
    helpWindow.close();
}

TEST_F(DunstrowFormTest, CloseDeletesOnlyTheGravityDesignersObjectsInOrder)
{
    EXPECT_EQ(FFlow, nullptr);
    EXPECT_EQ(Pump, nullptr);
    QStringList order;
    // The observer logs each single object by name as it is deleted, so the list gives the order
    // of deletion. FFlow and Pump are null from the start because the gravity set does not create
    // them.
    SetSingleObjectObserver([&](const char* name) { order << name; });
    DialogDriver::Press(*form, "ExitBtn");
    EXPECT_FALSE(form->isVisible());
    // Nothing was typed, so the exit shows no save form.
    EXPECT_TRUE(driver.FormsShown().isEmpty());   // nothing to save
    EXPECT_FALSE(DMod->DefLocTable->Active());
    EXPECT_EQ(order, (QStringList{"JobTrans", "Tul", "Cost", "Gated", "Grav", "Hyd"}));
    EXPECT_EQ(Tul, nullptr);
}

TEST_F(DunstrowFormTest, EachCommandLeavingAnUnsavedJobOffersItAndAnExportKeepsIt)
{
    // A stored gravity job gives the job commands something to list while the new job is still
    // unsaved.
    storeJob("Gravy", "GRAVITY");
    newNamedJob(*form, "Smith");
    testsupport::ExpectFrameKeepsARefusedEntry(driver, *form, "FlowDBNF", "5x");
    testsupport::ExpectJobKeptByThePrompt(driver, *form);
}

TEST_F(DunstrowFormTest, NewJobIsAGravityJobWhateverTheDefaultsSay)
{
    // The default system type asks for a pumped system and detailed minor losses. The new job
    // takes the minor-loss setting but stays GRAVITY, and SysTypeCode 0 goes with that.
    setDefaults("SysType", "Pumped system, known flow");
    setDefaults("GravMinorLossDetail", true);
    DialogDriver::Press(*form, "NewJobBtn");
    EXPECT_EQ(DMod->WorkPipeTableSysType->AsString(), "GRAVITY");
    EXPECT_EQ(Tul->SysTypeCode, 0);
    EXPECT_TRUE(DMod->WorkPipeTableDetailedML->AsBoolean());
    EXPECT_TRUE(form->DetMLCheckBox->isChecked());
    EXPECT_TRUE(form->ScrollBox1->isVisible());
    EXPECT_FALSE(form->DunstrowImage->isVisible());
    EXPECT_TRUE(form->SaveJobBtn->isEnabled());
    EXPECT_EQ(Tul->SaveState, 0);
    // The job has no name yet, so the status panel shows the label alone.
    EXPECT_EQ(form->MainStatusBar->PanelText(1), "Job Name: ");

    // Saved, it is one of the jobs the designer lists and loads.
    DialogDriver::Type(*form, "JobNameDBEdit", "Smith");
    DialogDriver::Focus(*form, "JobLocationDBSF");
    saveJob(*form);
    ASSERT_EQ(Tul->SaveState, 2);
    // The job is cancelled first, so the list opened next loads the stored copy rather than the
    // one still on screen.
    DialogDriver::Press(*form, "CancelJobBitBtn");
    QStringList shown;
    pickJob(0, &shown);
    DialogDriver::Press(*form, "PrevJobBtn");
    EXPECT_EQ(shown, QStringList{"Smith"});
    EXPECT_EQ(DMod->WorkPipeTableJobName->AsString(), "Smith");
}

TEST_F(DunstrowFormTest, EscapeDropsAnUnsavedJobOnlyAfterAYes)
{
    DialogDriver::Press(*form, "NewJobBtn");
    DialogDriver::Type(*form, "JobNameDBEdit", "Smith");
    DialogDriver::Focus(*form, "JobLocationDBSF");
    driver.ClearLog();
    // The queued No answers the cancel question, so the job stays on the page.
    driver.Answer(ui::mrNo);
    DialogDriver::Escape(*form);
    EXPECT_EQ(driver.MessageTexts(), QStringList{"Cancel this job?  The changes not saved will be lost."});
    EXPECT_TRUE(form->ScrollBox1->isVisible());

    // Once saved there is nothing to lose, and Escape asks nothing.
    saveJob(*form);
    // Only once SaveState is 2 does Escape close the job without asking anything.
    ASSERT_EQ(Tul->SaveState, 2);
    driver.ClearLog();
    DialogDriver::Escape(*form);
    EXPECT_TRUE(driver.MessageTexts().isEmpty());
    EXPECT_FALSE(form->CancelJobBitBtn->isEnabled());
}

TEST_F(DunstrowFormTest, PreviousJobWithAnEmptyStoreIsEnabledAgainByASave)
{
    // With no stored job, the list is still shown, the message is given, and the button is then
    // disabled.
    DialogDriver::Press(*form, "PrevJobBtn");
    EXPECT_EQ(driver.MessageTexts(), QStringList{"There are no previous jobs available in database."});
    EXPECT_EQ(driver.FormsShown(), QStringList{"TJobListForm"});
    EXPECT_FALSE(form->PrevJobBtn->isEnabled());
    EXPECT_FALSE(form->OvcNotebook1->isEnabled());   // the empty list comes back cancelled

    newNamedJob(*form, "Smith");
    saveJob(*form);
    ASSERT_EQ(Tul->SaveState, 2);
    // Saving the first job enables the previous-job button again.
    EXPECT_TRUE(form->PrevJobBtn->isEnabled());
}

TEST_F(DunstrowFormTest, JobListShowsGravityJobsOnly)
{
    storeJob("Pumpy", "PUMPED");
    storeJob("Gravy", "GRAVITY");
    storeJob("Booster", "GRAVITY");
    // Booster is the row that was just appended, so its pump type is edited in place. It stays a
    // GRAVITY job but must be left out of the list.
    DMod->JobPipeTable->Edit();
    DMod->JobPipeTablePumpType->SetAsString("INLINE BOOSTER");
    DMod->JobPipeTable->Post();
    QStringList shown;
    pickJob(0, &shown);
    DialogDriver::Press(*form, "PrevJobBtn");
    EXPECT_EQ(shown, QStringList{"Gravy"});
    EXPECT_EQ(DMod->WorkPipeTableJobName->AsString(), "Gravy");
    // The output page finds no profile to compute and sends the user to it.
    EXPECT_EQ(driver.MessageTexts(), QStringList{"There must be an end node to compute. Please enter one."});
    EXPECT_EQ(form->OvcNotebook1->PageIndex(), 1);
    EXPECT_EQ(form->MainStatusBar->PanelText(1), "Job Name: Gravy");
}

TEST_F(DunstrowFormTest, NamesOfOtherStoredJobsAreReplacedOnlyAfterTwoYes)
{
    storeJob("Smith", "GRAVITY");
    storeJob("Pumpy", "PUMPED");
    newNamedJob(*form, "Jones");
    // A new name is announced.
    DialogDriver::Type(*form, "JobNameDBEdit", "Brown");
    driver.ClearLog();
    DialogDriver::Focus(*form, "JobLocationDBSF");
    EXPECT_EQ(driver.MessageTexts(), QStringList{"Job will be saved as Brown."});

    driver.ClearLog();
    // A No to the replace question leaves the focus on the name field so that another name can be
    // entered.
    driver.Answer(ui::mrNo);
    DialogDriver::Type(*form, "JobNameDBEdit", "Smith");
    DialogDriver::Focus(*form, "JobLocationDBSF");
    EXPECT_EQ(driver.MessageTexts(), QStringList{"The job Smith already exists.  Do you want to replace it?"});
    EXPECT_EQ(form->ActiveControl(), form->JobNameDBEdit);

    // A job this program does not open is not offered: the name is refused.
    driver.ClearLog();
    DialogDriver::Type(*form, "JobNameDBEdit", "Pumpy");
    DialogDriver::Focus(*form, "JobLocationDBSF");
    EXPECT_EQ(driver.MessageTexts(), QStringList{"The job Pumpy already exists as a pumped job, which this program "
                                                 "does not open.  Please enter another Job Name."});
    EXPECT_EQ(form->ActiveControl(), form->JobNameDBEdit);

    // Two Yes: Smith goes when this job is stored, in its place.
    driver.ClearLog();
    // Both answers are queued: the first for the replace question, the second for the delete
    // confirmation that follows it.
    driver.Answer(ui::mrYes);
    driver.Answer(ui::mrYes);
    DialogDriver::Type(*form, "JobNameDBEdit", "Smith");
    DialogDriver::Focus(*form, "JobLocationDBSF");
    EXPECT_EQ(driver.MessageTexts(), (QStringList{"The job Smith already exists.  Do you want to replace it?",
                                                  "Are you sure you want to delete Smith ?"}));
    DMod->JobPipeTable->Open();
    // The number of the old Smith is kept. After the save no stored row carries it, so the old row
    // has gone and a new row holds the name.
    const int old = DMod->JobPipeTable->Locate("JobName", "Smith") ? DMod->JobPipeTableJobNumber->AsInteger() : 0;
    EXPECT_NE(old, 0);
    saveJob(*form);
    DMod->JobPipeTable->Open();
    QStringList stored;
    for (DMod->JobPipeTable->First(); !DMod->JobPipeTable->Eof(); DMod->JobPipeTable->Next())
        stored << DMod->JobPipeTableJobName->AsString() + (DMod->JobPipeTableJobNumber->AsInteger() == old ? "@old" : "");
    EXPECT_EQ(stored, (QStringList{"Pumpy", "Smith"}));
}

TEST_F(DunstrowFormTest, DeleteJobLeavesNoFilterToHideJobsFromTheNameCheck)
{
    storeJob("Pumpy", "PUMPED");
    // The handler leaves the stored job table filtered in mode 4 and closes the list. The delete
    // command itself must clear the filter afterwards.
    driver.OnceForm("TRemoveJobsDlg", [](ui::Form& f) {
        // A filtered stored job table, as a gravity-only delete list would leave it.
        DMod->JobFilterMode = 4;
        DMod->JobPipeTable->SetFiltered(true);
        f.Close();
    });
    form->MaintainJobDatabase1Click();
    EXPECT_FALSE(DMod->JobPipeTable->Filtered());
    newNamedJob(*form, "Jones");
    // This No is queued for a question that must not come. The pumped job is refused outright,
    // which shows that the name check sees it once the filter is off.
    driver.Answer(ui::mrNo);
    DialogDriver::Type(*form, "JobNameDBEdit", "Pumpy");
    DialogDriver::Focus(*form, "JobLocationDBSF");
    EXPECT_EQ(driver.MessageTexts(), QStringList{"The job Pumpy already exists as a pumped job, which this program "
                                                 "does not open.  Please enter another Job Name."});
}

TEST_F(DunstrowFormTest, FlowInGpmAndCfs)
{
    newNamedJob(*form, "Smith");
    DialogDriver::Type(*form, "FlowDBNF", "449");
    DialogDriver::Focus(*form, "WSDBNF");
    // 449 gpm / 448.83 = 1.000379 cfs, shown as "1.00"; Tul keeps the unrounded value.
    EXPECT_EQ(form->cfsField->text().trimmed(), "1.00");
    EXPECT_DOUBLE_EQ(Tul->DesignFlowCfs, 449 / 448.83);

    DialogDriver::Type(*form, "cfsField", "1");
    DialogDriver::Focus(*form, "WSDBNF");
    // 1 cfs * 448.83 = 448.83 gpm is stored as a whole 449, while Tul keeps 448.83.
    EXPECT_DOUBLE_EQ(DMod->WorkPipeTableDesignFlow->AsFloat(), 449.0);   // whole gpm
    EXPECT_DOUBLE_EQ(Tul->DesignFlow, 448.83);

    DialogDriver::Type(*form, "cfsField", "2.5");
    DialogDriver::Focus(*form, "WSDBNF");
    // 2.5 * 448.83 = 1122.075, stored as 1122.
    EXPECT_DOUBLE_EQ(DMod->WorkPipeTableDesignFlow->AsFloat(), 1122.0);
}

TEST_F(DunstrowFormTest, PassingThroughTheCfsFieldKeepsTheFlowInGpm)
{
    newNamedJob(*form, "Smith");
    DialogDriver::Type(*form, "FlowDBNF", "1200");
    DialogDriver::Enter(*form);
    ASSERT_EQ(form->ActiveControl(), form->cfsField);
    // 1200 / 448.83 = 2.6736 cfs, shown as "2.67".
    EXPECT_EQ(form->cfsField->text().trimmed(), "2.67");
    DialogDriver::Enter(*form);
    // Leaving the cfs field unchanged must not write back 2.67 * 448.83 = 1198.38, which would
    // store 1198; the flow stays 1200.
    EXPECT_DOUBLE_EQ(DMod->WorkPipeTableDesignFlow->AsFloat(), 1200.0);
    EXPECT_DOUBLE_EQ(Tul->DesignFlow, 1200.0);
    EXPECT_EQ(form->FlowDBNF->text(), "1200");
}

TEST_F(DunstrowFormTest, GravityJobsTravelBetweenTheTwoDesigners)
{
    newNamedJob(*form, "Gravy");
    DialogDriver::Type(*form, "FlowDBNF", "500");
    DialogDriver::Type(*form, "WSDBNF", "4512.5");
    DialogDriver::Focus(*form, "JobDesignerDBSF");
    saveJob(*form);
    ASSERT_EQ(Tul->SaveState, 2);
    closeDunstrow();

    // Mersol lists and loads it.
    CreateSingleObjects();
    MersolForm = new TMersolForm();
    MersolForm->Show();
    QStringList shown;
    pickJob(0, &shown);
    DialogDriver::Press(*MersolForm, "PrevJobBtn");
    EXPECT_EQ(shown, QStringList{"Gravy"});
    EXPECT_EQ(DMod->WorkPipeTableJobName->AsString(), "Gravy");
    EXPECT_EQ(DMod->WorkPipeTableSysType->AsString(), "GRAVITY");
    EXPECT_DOUBLE_EQ(DMod->WorkPipeTableDesignFlow->AsFloat(), 500.0);

    // Renamed and saved there as a second job, it comes back to Dunstrow2.
    MersolForm->OvcNotebook1->SetPageIndex(0);
    driver.ClearLog();
    // The Yes is queued for the "Save job as" question that renaming the loaded job raises.
    driver.Answer(ui::mrYes);
    DialogDriver::Type(*MersolForm, "JobNameDBEdit", "Gravy2");
    DialogDriver::Focus(*MersolForm, "JobLocationDBSF");
    EXPECT_EQ(driver.MessageTexts(), QStringList{"Save job as: Gravy2?"});
    saveJob(*MersolForm);
    ASSERT_EQ(Tul->SaveState, 2);
    MersolForm->Close();
    delete MersolForm;
    DeleteSingleObjects();

    CreateGravitySingleObjects();
    openDunstrow();
    shown.clear();
    pickJob(1, &shown);
    DialogDriver::Press(*form, "PrevJobBtn");
    EXPECT_EQ(shown, (QStringList{"Gravy", "Gravy2"}));
    EXPECT_EQ(DMod->WorkPipeTableJobName->AsString(), "Gravy2");
    EXPECT_DOUBLE_EQ(DMod->WorkPipeTableWSElev->AsFloat(), 4512.5);
    // 500 / 448.83 = 1.114 cfs, shown as "1.11" in the reloaded job.
    EXPECT_EQ(form->cfsField->text().trimmed(), "1.11");
}

TEST_F(DunstrowFormTest, PreviousJobPutsBackTheCursorShownBeforeTheListInBothDesigners)
{
    storeJob("Gravy", "GRAVITY");
    // Previous Job in a main window; the list leaves the arrow behind it, as
    // its report preview does. Gives the cursors seen while the header loaded
    // and afterwards.
    auto previousJob = [&](ui::Form& window) {
        ui::SetScreenCursor(ui::Cursor::HandPoint);
        driver.OnceForm("TJobListForm", [](ui::Form& f) {
            ui::SetScreenCursor(ui::Cursor::Arrow);
            ui::DBGrid::Of(f.Control<QTableView>("DBGrid1"))->SelectRow(0);
            DialogDriver::Press(f, "OKBitBtn1");
        });
        std::vector<ui::Cursor> whileLoading;
        DMod->WorkPipeTable->AfterPost = [&](db::Table&) { whileLoading.push_back(ui::ScreenCursor()); };
        DialogDriver::Press(window, "PrevJobBtn");
        // The hook is removed before the vector it captures by reference goes out of scope.
        DMod->WorkPipeTable->AfterPost = nullptr;
        EXPECT_EQ(DMod->WorkPipeTableJobName->AsString(), "Gravy");
        EXPECT_FALSE(whileLoading.empty());
        // The fallback avoids calling front() on an empty vector when the check above has already
        // failed.
        EXPECT_EQ(whileLoading.empty() ? ui::Cursor::Default : whileLoading.front(), ui::Cursor::HourGlass);
        EXPECT_EQ(ui::ScreenCursor(), ui::Cursor::HandPoint);
        // The cursor is reset so that the second window's run starts from the cursor this lambda
        // sets itself.
        ui::SetScreenCursor(ui::Cursor::Default);
    };
    previousJob(*form);
    closeDunstrow();

    CreateSingleObjects();
    MersolForm = new TMersolForm();
    MersolForm->Show();
    previousJob(*MersolForm);
    MersolForm->Close();
    delete MersolForm;
    MersolForm = nullptr;
}

TEST_F(DunstrowFormTest, DeleteJobListsTheGravityJobsAndLeavesNoFilterOn)
{
    storeJob("Pumpy", "PUMPED");
    storeJob("Lateral", "MANIFOLD");
    storeJob("Gravy", "GRAVITY");
    storeJob("Booster", "GRAVITY");
    DMod->JobPipeTable->Edit();
    DMod->JobPipeTablePumpType->SetAsString("INLINE BOOSTER");
    DMod->JobPipeTable->Post();
    // The table is closed so that the delete list opens it itself each time.
    DMod->JobPipeTable->Close();

    // Both ways out of the delete list, Return and Cancel, must leave the table unfiltered. Only
    // then does RecordCount count all 4 stored jobs, pumped and manifold ones included.
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "Cancel" : "Done");
        EXPECT_EQ(deleteListNames(cancel), QStringList{"Gravy"});
        EXPECT_FALSE(DMod->JobPipeTable->Filtered());
        // Every stored job is seen again by the look-ups by name.
        DMod->JobPipeTable->Open();
        EXPECT_EQ(DMod->JobPipeTable->RecordCount(), 4);
        DMod->JobPipeTable->Close();
    }
}

TEST_F(DunstrowFormTest, DeletingTheJobOnTheScreenLeavesNothingToSave)
{
    newNamedJob(*form, "Gravy");
    saveJob(*form);
    ASSERT_NE(Tul->JobNumber, 0);
    driver.ClearLog();
    driver.OnceForm("TRemoveJobsDlg", [&](ui::Form& f) {
        // The Yes is queued inside the handler, before Delete, for the confirmation that Delete
        // asks.
        driver.Answer(ui::mrYes);
        DialogDriver::Press(f, "DeleteBitBtn");
        DialogDriver::Press(f, "ReturnBitBtn");
    });
    form->MaintainJobDatabase1->trigger();
    EXPECT_EQ(driver.MessageTexts(), QStringList{"DELETE: Gravy??"});
    EXPECT_FALSE(form->SaveJobBtn->isEnabled());
    EXPECT_EQ(form->MainStatusBar->PanelText(0), "Please make selection");
    driver.ClearLog();
    // The job on screen has been deleted, so closing the window offers no save form.
    DialogDriver::CloseBox(*form);
    EXPECT_EQ(driver.FormsShown(), QStringList{});
    DMod->JobPipeTable->Open();
    EXPECT_TRUE(DMod->JobPipeTable->IsEmpty());
}

TEST_F(DunstrowFormTest, ImportFromTheJobListShowsTheJobOnTheJobPage)
{
    // A gravity job in the transfer directory, then nothing in the working tables.
    newNamedJob(*form, "Imported");
    DialogDriver::Type(*form, "FlowDBNF", "449");
    DialogDriver::Type(*form, "WSDBNF", "4512.5");
    DialogDriver::Type(*form, "DBMemo1", "Canal turnout");
    DialogDriver::Focus(*form, "JobDesignerDBSF");
    DMod->WorkPipeTable->Edit();
    DMod->WorkPipeTableDetailedML->SetAsBoolean(true);
    DMod->WorkPipeTable->Post();
    // The job is exported to the transfer directory, then each working table is closed and
    // emptied. SaveState, the cfs field and the box are reset so that everything checked after the
    // import can only come from the imported job.
    ASSERT_TRUE(JobTrans->ExportWorkingJob());
    for (db::Table* t : {DMod->WorkPipeTable, DMod->WorkProfTable, DMod->WorkGatedTable, DMod->WorkTrickleTable}) {
        if (t->Active()) t->Close();
        t->EmptyTable();
    }
    Tul->SaveState = 2;
    form->cfsField->clear();
    form->DetMLCheckBox->setChecked(false);
    storeJob("Pumpy", "PUMPED");
    storeJob("Gravy", "GRAVITY");
    DMod->JobPipeTable->Close();
    driver.ClearLog();

    // The import button of the job list brings the job in instead of loading a stored one.
    driver.OnceForm("TJobListForm", [](ui::Form& f) { DialogDriver::Press(f, "ImportJobBtn"); });
    DialogDriver::Press(*form, "PrevJobBtn");

    EXPECT_EQ(driver.FormsShown(), QStringList{"TJobListForm"});
    EXPECT_TRUE(form->JobImported);
    EXPECT_EQ(DMod->WorkPipeTableJobName->AsString(), "Imported");
    EXPECT_EQ(DMod->WorkPipeTableSysType->AsString(), "GRAVITY");
    EXPECT_EQ(Tul->SysTypeCode, 0);
    EXPECT_TRUE(Tul->NewJob);
    // The imported job counts as new and unsaved, like a job typed in.
    EXPECT_EQ(Tul->SaveState, 0);
    EXPECT_EQ(form->OvcNotebook1->PageIndex(), 0);
    EXPECT_TRUE(form->OvcNotebook1->isEnabled());
    EXPECT_TRUE(form->ScrollBox1->isVisible());
    EXPECT_FALSE(form->DunstrowImage->isVisible());
    EXPECT_EQ(form->MainStatusBar->PanelText(0), "Edit job data");
    EXPECT_EQ(form->MainStatusBar->PanelText(1), "Job Name: Imported");
    EXPECT_EQ(form->JobNameDBEdit->text(), "Imported");
    EXPECT_DOUBLE_EQ(form->FlowDBNF->text().toDouble(), 449.0);
    EXPECT_EQ(form->cfsField->text().trimmed(), "1.00");
    EXPECT_DOUBLE_EQ(form->WSDBNF->text().toDouble(), 4512.5);
    EXPECT_EQ(form->DBMemo1->toPlainText(), "Canal turnout");
    EXPECT_TRUE(form->DetMLCheckBox->isChecked());
    // The imported job can be saved and cancelled at once, as a loaded one.
    EXPECT_TRUE(form->SaveJobBtn->isEnabled());
    EXPECT_TRUE(form->SaveJob1->isEnabled());
    EXPECT_TRUE(form->CancelJobBitBtn->isEnabled());

    // The import chose every job for the lists, the delete list included.
    EXPECT_EQ(DMod->JobFilterMode, 2);
    EXPECT_EQ(deleteListNames(false), (QStringList{"Gravy", "Pumpy"}));

    // Saving then stores the imported job with its elevation and its minor-loss setting.
    saveJob(*form);
    EXPECT_EQ(Tul->SaveState, 2);
    DMod->JobPipeTable->Open();
    ASSERT_TRUE(DMod->JobPipeTable->Locate("JobName", "Imported"));
    EXPECT_DOUBLE_EQ(DMod->JobPipeTable->FieldByName("WSElev")->AsFloat(), 4512.5);
    EXPECT_TRUE(DMod->JobPipeTable->FieldByName("DetailedML")->AsBoolean());
}

TEST_F(DunstrowFormTest, EnterWalksFromTheJobNotesThroughTheEntranceData)
{
    newNamedJob(*form, "Smith");
    DialogDriver::Type(*form, "JobNotesDBMemo", "North field");
    DialogDriver::Enter(*form);
    EXPECT_EQ(form->ActiveControl(), form->DetMLCheckBox);
    // After the box, each Enter moves the focus to the next entrance control in this order.
    const std::vector<QWidget*> next{form->FlowDBNF, form->cfsField, form->WSDBNF, form->DBMemo1};
    for (QWidget* w : next) {
        DialogDriver::Enter(*form);
        EXPECT_EQ(form->ActiveControl(), w) << w->objectName().toStdString();
    }
}

TEST_F(DunstrowFormTest, EntranceNumbersRefuseLettersAndStayStored)
{
    newNamedJob(*form, "Smith");
    // The second Type of each pair contains a letter and is refused, so the value from the first
    // Type stays. 2.5 cfs gives 1122 gpm, and later 500 gpm is shown as 1.11 cfs.
    DialogDriver::Type(*form, "cfsField", "2.5");
    DialogDriver::Type(*form, "cfsField", "2.5x");
    DialogDriver::Focus(*form, "WSDBNF");
    EXPECT_DOUBLE_EQ(DMod->WorkPipeTableDesignFlow->AsFloat(), 1122.0);
    DialogDriver::Type(*form, "FlowDBNF", "500");
    DialogDriver::Type(*form, "FlowDBNF", "5x0");
    DialogDriver::Type(*form, "WSDBNF", "4512.5");
    DialogDriver::Type(*form, "WSDBNF", "12a5.5");
    DialogDriver::Focus(*form, "JobDesignerDBSF");
    EXPECT_TRUE(driver.MessageTexts().isEmpty()) << driver.MessageTexts().join("|").toStdString();
    EXPECT_EQ(form->WSDBNF->text(), "4512.5");
    EXPECT_DOUBLE_EQ(DMod->WorkPipeTableWSElev->AsFloat(), 4512.5);
    EXPECT_DOUBLE_EQ(DMod->WorkPipeTableDesignFlow->AsFloat(), 500.0);
    EXPECT_EQ(form->cfsField->text().trimmed(), "1.11");
}

TEST_F(DunstrowFormTest, DetailedMinorLossBoxIsKeptWhateverWayTheJobIsSaved)
{
    // Finds the stored row by name and closes the table again, so each later save or load opens it
    // afresh. The check inside fails the test if the job is missing.
    auto storedDetailedML = [](const QString& name) {
        db::Table* jobs = DMod->JobPipeTable;
        if (!jobs->Active()) jobs->Open();
        EXPECT_TRUE(jobs->Locate("JobName", name));
        const bool on = jobs->FieldByName("DetailedML")->AsBoolean();
        jobs->Close();
        return on;
    };
    // Ticked, then saved from the menu, which takes no focus from the box.
    newNamedJob(*form, "Smith");
    DialogDriver::Check(*form, "DetMLCheckBox", true);
    driver.OnceForm("TSaveForm", [](ui::Form& s) { DialogDriver::Press(s, "OKBitBtn"); });
    // Saving from the menu leaves the focus in the box, so the tick must reach the job without a
    // focus change.
    form->SaveJob1->trigger();
    EXPECT_TRUE(storedDetailedML("Smith"));

    // Cleared on the loaded job: the change is offered for saving at the exit.
    DialogDriver::Press(*form, "CancelJobBitBtn");
    DMod->WorkTablesFree = true;   // as when the window was shown
    pickJob(0);
    DialogDriver::Press(*form, "PrevJobBtn");
    ASSERT_TRUE(form->DetMLCheckBox->isChecked());
    form->OvcNotebook1->SetPageIndex(0);
    // The cleared box alone has to mark the job as changed, so that Exit offers the save form.
    DialogDriver::Check(*form, "DetMLCheckBox", false);
    driver.ClearLog();
    QString note;
    driver.OnceForm("TSaveForm", [&note](ui::Form& s) {
        note = s.Control<QPlainTextEdit>("Memo1")->toPlainText();
        DialogDriver::Press(s, "OKBitBtn");
    });
    form->Exit1->trigger();
    EXPECT_EQ(driver.FormsShown(), QStringList{"TSaveForm"});
    EXPECT_EQ(note, "To save changes to current job, press the YES button.");   // no word of tools
    EXPECT_FALSE(storedDetailedML("Smith"));
}

TEST_F(DunstrowFormTest, DateTypedAndSavedFromTheMenuIsKept)
{
    newNamedJob(*form, "Smith");
    DialogDriver::Type(*form, "DateDBPF", "03/15/2027");
    driver.OnceForm("TSaveForm", [](ui::Form& s) { DialogDriver::Press(s, "OKBitBtn"); });
    form->SaveJob1->trigger();   // the menu leaves the focus in the date
    EXPECT_EQ(form->DateDBPF->text(), "03/15/2027");
    db::Table* jobs = DMod->JobPipeTable;
    jobs->Open();
    ASSERT_TRUE(jobs->Locate("JobName", "Smith"));
    EXPECT_EQ(DMod->JobPipeTableDate->AsString(), "03/15/2027");
    jobs->Close();
}

TEST_F(DunstrowFormTest, FlowTypedInCfsReachesTheJobSavedFromTheMenu)
{
    newNamedJob(*form, "Smith");
    // 3 cfs * 448.83 = 1346.49 gpm, stored as 1346.
    DialogDriver::Type(*form, "cfsField", "3");
    driver.OnceForm("TSaveForm", [](ui::Form& s) { DialogDriver::Press(s, "OKBitBtn"); });
    form->SaveJob1->trigger();
    db::Table* jobs = DMod->JobPipeTable;
    jobs->Open();
    ASSERT_TRUE(jobs->Locate("JobName", "Smith"));
    EXPECT_DOUBLE_EQ(DMod->JobPipeTableDesignFlow->AsFloat(), 1346.0);
    jobs->Close();

    // Exit from the menu likewise.
    DialogDriver::Type(*form, "cfsField", "2");
    driver.OnceForm("TSaveForm", [](ui::Form& s) { DialogDriver::Press(s, "OKBitBtn"); });
    form->Exit1->trigger();
    jobs->Open();
    ASSERT_TRUE(jobs->Locate("JobName", "Smith"));
    // 2 cfs * 448.83 = 897.66 gpm, stored as 898 on the save offered at exit.
    EXPECT_DOUBLE_EQ(DMod->JobPipeTableDesignFlow->AsFloat(), 898.0);
    jobs->Close();
}

TEST_F(DunstrowFormTest, NewJobStartsWithoutTheLastJobsFlow)
{
    newNamedJob(*form, "Smith");
    DialogDriver::Type(*form, "FlowDBNF", "449");
    DialogDriver::Focus(*form, "WSDBNF");
    ASSERT_EQ(form->cfsField->text().trimmed(), "1.00");
    saveJob(*form);

    // In the first round the new job follows the saved one directly; in the second it follows a
    // cancel. In both, the cfs field starts empty.
    for (const char* before : {"", "CancelJobBitBtn"}) {
        SCOPED_TRACE(before);
        if (*before) DialogDriver::Press(*form, before);
        newNamedJob(*form, "Jones");
        EXPECT_EQ(form->cfsField->text().trimmed(), "");
        // Passing through the cfs field writes no flow of the last job.
        DialogDriver::Focus(*form, "cfsField");
        DialogDriver::Focus(*form, "WSDBNF");
        EXPECT_DOUBLE_EQ(DMod->WorkPipeTableDesignFlow->AsFloat(), 0.0);
        EXPECT_DOUBLE_EQ(Tul->DesignFlow, 0.0);
    }
}

TEST_F(DunstrowFormTest, TurningThePageWithoutAJobNameLeavesTheFocusOnTheName)
{
    DialogDriver::Press(*form, "NewJobBtn");
    // Setting the index stands for a click on the tab. With no job name, the page turns back to 0
    // and the focus returns to the name.
    form->OvcNotebook1->setCurrentIndex(1);   // the user's click on the tab
    EXPECT_EQ(driver.MessageTexts(), QStringList{"Please enter a Job Name"});
    EXPECT_EQ(form->OvcNotebook1->PageIndex(), 0);
    EXPECT_EQ(form->ActiveControl(), form->JobNameDBEdit);

    DialogDriver::Type(*form, "JobNameDBEdit", "Smith");
    DialogDriver::Focus(*form, "JobLocationDBSF");
    driver.ClearLog();
    // Once a name is set, turning to page 1 and back raises no message, and the focus lands on
    // OKBitBtn2.
    form->OvcNotebook1->setCurrentIndex(1);
    form->OvcNotebook1->setCurrentIndex(0);
    EXPECT_TRUE(driver.MessageTexts().isEmpty());
    EXPECT_EQ(form->ActiveControl(), form->OKBitBtn2);
}

TEST_F(DunstrowFormTest, TabLeavesTheMemosInsteadOfTypingIntoThem)
{
    newNamedJob(*form, "Smith");
    QApplication::setActiveWindow(form);   // Tab moves the focus of an active window
    DialogDriver::Type(*form, "JobNotesDBMemo", "North field");
    // The Tab key is sent straight to the memo. It must move the focus on and add no tab character
    // to the text.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(form->JobNotesDBMemo, &tab);
    EXPECT_EQ(form->JobNotesDBMemo->toPlainText(), "North field");
    EXPECT_NE(form->ActiveControl(), form->JobNotesDBMemo);
}

TEST_F(DunstrowFormTest, EnterInTheMemosMovesOn)
{
    newNamedJob(*form, "Smith");
    DialogDriver::Type(*form, "JobNotesDBMemo", "North field");
    DialogDriver::Enter(*form);
    EXPECT_EQ(form->ActiveControl(), form->DetMLCheckBox);
    EXPECT_EQ(form->JobNotesDBMemo->toPlainText(), "North field");

    // Enter in the last entrance memo moves to OKBitBtn2 and adds no line break. Both memos reach
    // their working table fields.
    DialogDriver::Type(*form, "DBMemo1", "Canal turnout");
    DialogDriver::Enter(*form);
    EXPECT_EQ(form->ActiveControl(), form->OKBitBtn2);
    EXPECT_EQ(form->DBMemo1->toPlainText(), "Canal turnout");
    EXPECT_EQ(DMod->WorkPipeTableJobNotes->AsString(), "North field");
    EXPECT_EQ(DMod->WorkPipeTable->FieldByName("EntranceNotes")->AsString(), "Canal turnout");
}

} // namespace
