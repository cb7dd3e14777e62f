// Job commands of the main window and the job header fields.
#include "support/jobwindow.h"
#include "support/journey.h"

#include "dialogs/jobs/job_list_dialog.h"
#include "model/job_transfer.h"
#include "dialogs/system/known_flow_dialog.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/notebook.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/statusbar.h"

#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using testsupport::JobWindowTest;

class JobCommandsTest : public JobWindowTest {
protected:
    // Answers the next job list by picking the row shown at `row`.
    void pickJob(int row)
    {
        driver.OnceForm("TJobListForm", [row](ui::Form& f) {
            ui::DBGrid::Of(f.Control<QTableView>("DBGrid1"))->SelectRow(row);
            DialogDriver::Press(f, "OKBitBtn1");
        });
    }
};

TEST_F(JobCommandsTest, NewJobStartsAnEmptyJobWithTheDefaultSystemType)
{
    // Leftovers of an earlier job in the working tables.
    addRow(DMod->WorkProfTable, {{"Station", 0.0}});
    addRow(DMod->WorkProfTable, {{"Station", 500.0}});
    addRow(DMod->WorkPipeTable, {{"JobName", "Old"}, {"SysType", "PUMPED"}});
    addRow(DMod->WorkSuctionTable, {{"SegmentNo", 1}});

    DialogDriver::Press(*form, "NewJobBtn");

    EXPECT_TRUE(driver.FormsShown().isEmpty());   // nothing to save after start
    EXPECT_FALSE(DMod->WorkTablesFree);
    EXPECT_EQ(Tul->SaveState, 0);
    EXPECT_TRUE(Tul->NewJob);
    EXPECT_FALSE(Tul->StoredJob);
    EXPECT_FALSE(Tul->PrevJobLoaded);
    EXPECT_EQ(DMod->WorkProfTable->RecordCount(), 0);
    EXPECT_EQ(DMod->WorkSuctionTable->Active() ? DMod->WorkSuctionTable->RecordCount() : -1, -1);
    ASSERT_EQ(DMod->WorkPipeTable->RecordCount(), 1);
    EXPECT_EQ(DMod->WorkPipeTableJobName->AsString(), "");
    EXPECT_EQ(DMod->WorkPipeTableSysType->AsString(), "GRAVITY");
    EXPECT_EQ(form->SysTypeRadioGroup->ItemIndex(), 0);
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    EXPECT_EQ(Tul->Date, today);
    EXPECT_EQ(DMod->WorkPipeTableDate->AsString(), today);
    EXPECT_FALSE(DMod->WorkPipeTableNoEnd->IsNull());
    EXPECT_FALSE(DMod->WorkPipeTableNoEnd->AsBoolean());
    // The shipped local defaults ask for no detailed minor losses.
    EXPECT_FALSE(Tul->DetailedML);
    EXPECT_FALSE(DMod->WorkPipeTableDetailedML->AsBoolean());
    EXPECT_FALSE(form->DetMLCheckBox->isChecked());
    EXPECT_EQ(DMod->WorkPipeTable->State(), db::DataSetState::Edit);

    EXPECT_TRUE(form->OvcNotebook1->isEnabled());
    EXPECT_EQ(form->OvcNotebook1->PageIndex(), 0);
    EXPECT_TRUE(form->ScrollBox1->isVisible());
    EXPECT_FALSE(form->MersolImage->isVisible());
    EXPECT_FALSE(form->EntranceDataGroupBox->isVisible());
    EXPECT_TRUE(form->SaveJobBtn->isEnabled());
    EXPECT_TRUE(form->SaveJob1->isEnabled());
    EXPECT_TRUE(form->CancelJobBitBtn->isEnabled());
    // Turning the notebook back to the job page leaves its own status.
    EXPECT_EQ(form->MainStatusBar->PanelText(0), "Enter/edit job data");
    EXPECT_EQ(focused(), form->JobNameDBEdit);
}

TEST_F(JobCommandsTest, NewJobWithAnUnknownDefaultSystemTypeLeavesTheChoiceOpen)
{
    setDefaults({{"SysType", "Pressurized lateral, known flow"}, {"MinorLossDetail", true}});
    form->SysTypeRadioGroup->SetItemIndex(2);
    DialogDriver::Press(*form, "NewJobBtn");
    EXPECT_EQ(form->SysTypeRadioGroup->ItemIndex(), -1);
    EXPECT_EQ(DMod->WorkPipeTableSysType->AsString(), "");
    EXPECT_TRUE(Tul->DetailedML);
    EXPECT_TRUE(form->DetMLCheckBox->isChecked());
    EXPECT_TRUE(DMod->WorkPipeTableDetailedML->AsBoolean());

    // Each of the four default texts picks its item and keyword.
    const char* texts[] = {"Gravity system, known flow", "Gravity system, maximum flow", "Pumped system, known flow",
                           "Pressurized system, known flow"};
    const char* keywords[] = {"GRAVITY", "FULLFLOW", "PUMPED", "PRESSURE"};
    for (int i = 0; i < 4; ++i) {
        setDefaults({{"SysType", texts[i]}});
        Tul->SaveState = 2;
        DialogDriver::Press(*form, "NewJobBtn");
        EXPECT_EQ(form->SysTypeRadioGroup->ItemIndex(), i) << texts[i];
        EXPECT_EQ(DMod->WorkPipeTableSysType->AsString(), keywords[i]);
    }
}

TEST_F(JobCommandsTest, NewJobOffersTheSaveOfAJobWithChangesFirst)
{
    storeJob("Jones");
    newNamedJob("Smith");
    EXPECT_EQ(Tul->SaveState, 0);
    addRow(DMod->WorkProfTable, {{"Station", 0.0}});
    form->OvcNotebook1->SetPageIndex(1);
    testsupport::ExpectJobKeptByThePrompt(driver, *form, {{"a calculator", [this] { form->AirVacCalculator1->trigger(); }}});
    EXPECT_EQ(Tul->JobName, "");
}

TEST_F(JobCommandsTest, ANewNameIsAnnouncedAndTheJobWillBeStoredAsNew)
{
    DialogDriver::Press(*form, "NewJobBtn");
    DialogDriver::Type(*form, "JobNameDBEdit", "Smith Ranch");
    EXPECT_TRUE(form->JobNameEntered);
    DialogDriver::Press(*form, "SelSystemEditBtn");   // leaving the name by any way checks it
    EXPECT_EQ(driver.MessageTexts(), QStringList{"Job will be saved as Smith Ranch."});
    EXPECT_EQ(driver.Messages()[0].type, ui::MsgType::Information);
    EXPECT_EQ(Tul->JobName, "Smith Ranch");
    EXPECT_EQ(Tul->SaveState, 0);
    EXPECT_EQ(form->MainStatusBar->PanelText(1), "Job Name: Smith Ranch");
    // The button pressed is the user's choice, as a click on it: the check's
    // move on to the location gives way to it.
    EXPECT_EQ(driver.FormsShown(), QStringList{"TKnownFlowDlg"});
    // The name reached the table.
    DMod->WorkPipeTable->Post();
    EXPECT_EQ(DMod->WorkPipeTableJobName->AsString(), "Smith Ranch");
}

TEST_F(JobCommandsTest, FieldsAfterTheNameRefuseToBeFilledWithoutIt)
{
    DialogDriver::Press(*form, "NewJobBtn");
    Tul->SaveState = 2;   // to see that nothing gets marked
    for (const char* field : {"JobLocationDBSF", "JobDesignerDBSF", "JobClassDBSF"}) {
        driver.ClearLog();
        DialogDriver::Focus(*form, field);
        EXPECT_EQ(driver.MessageTexts(), QStringList{"You must enter a Job Name"}) << field;
        EXPECT_EQ(driver.Messages()[0].type, ui::MsgType::Error);
        // The class field's own exit sends the focus on to the System button.
        EXPECT_EQ(focused(), QString(field) == "JobClassDBSF" ? static_cast<QWidget*>(form->SelSystemEditBtn)
                                                              : form->JobNameDBEdit)
            << field;
        DialogDriver::Focus(*form, "JobNameDBEdit");
        // Coming back to the empty name marks the job; reset for the next field.
        Tul->SaveState = 2;
    }
    // Land user and ID take no name first, and mark the job changed.
    driver.ClearLog();
    DialogDriver::Focus(*form, "LanduserDBSF");
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_EQ(Tul->SaveState, 1);

    driver.ClearLog();
    DialogDriver::Press(*form, "SelSystemEditBtn");
    EXPECT_EQ(driver.MessageTexts(), QStringList{"You must enter a Job Name"});
    EXPECT_EQ(focused(), form->JobNameDBEdit);
    EXPECT_TRUE(driver.FormsShown().isEmpty());
}

TEST_F(JobCommandsTest, ExistingNameAsksTwiceBeforeTheStoredJobIsReplaced)
{
    const int smith = storeJob("Smith", 3);
    const int jones = storeJob("Jones", 2);
    addRow(DMod->JobGatedTable, {{"JobNumber", smith}});
    addRow(DMod->JobGatedTable, {{"JobNumber", jones}});
    DMod->JobPipeTable->Close();

    DialogDriver::Press(*form, "NewJobBtn");
    // A control character is no part of a name: refused where typed.
    DialogDriver::Type(*form, "JobNameDBEdit", "Smi\tth");
    DialogDriver::Focus(*form, "JobLocationDBSF");
    EXPECT_EQ(driver.MessageTexts(), QStringList{"A Job Name cannot hold a tab."});
    EXPECT_EQ(focused(), form->JobNameDBEdit);
    // No: back to the name, which its blanks around are no part of.
    driver.ClearLog();
    driver.Answer(ui::mrNo);
    DialogDriver::Type(*form, "JobNameDBEdit", "Smith ");
    DialogDriver::Focus(*form, "JobLocationDBSF");
    EXPECT_EQ(form->JobNameDBEdit->text(), "Smith");
    EXPECT_EQ(driver.MessageTexts(), QStringList{"The job Smith already exists.  Do you want to replace it?"});
    EXPECT_EQ(driver.Messages()[0].type, ui::MsgType::Confirmation);
    EXPECT_EQ(driver.Messages()[0].buttons, ui::mbYesNo);
    EXPECT_EQ(focused(), form->JobNameDBEdit);

    // Yes, then No: nothing deleted, and the name keeps the focus, as two
    // jobs of one name must not be stored.
    driver.ClearLog();
    driver.Answer(ui::mrYes);
    driver.Answer(ui::mrNo);
    DialogDriver::Focus(*form, "JobDesignerDBSF");
    EXPECT_EQ(driver.MessageTexts(), (QStringList{"The job Smith already exists.  Do you want to replace it?",
                                                  "Are you sure you want to delete Smith ?"}));
    EXPECT_EQ(focused(), form->JobNameDBEdit);
    ASSERT_TRUE(DMod->JobPipeTable->Active());
    EXPECT_EQ(DMod->JobPipeTable->RecordCount(), 2);

    // Yes twice: Smith goes only when this job is stored; Cancel Job keeps it.
    driver.ClearLog();
    DialogDriver::Focus(*form, "JobLocationDBSF");
    ASSERT_EQ(driver.Messages().size(), 2u);
    db::Table* jobs = DMod->JobPipeTable;
    EXPECT_EQ(jobs->RecordCount(), 2);
    EXPECT_EQ(Tul->JobName, "Smith");
    driver.Answer(ui::mrYes);
    DialogDriver::Press(*form, "CancelJobBitBtn");
    if (!jobs->Active()) jobs->Open();
    EXPECT_EQ(jobs->RecordCount(), 2);
    driver.Answer(ui::mrYes);
    driver.Answer(ui::mrYes);
    newNamedJob("Smith");
    driver.OnceForm("TSaveForm", [](ui::Form& s) { DialogDriver::Press(s, "OKBitBtn"); });
    DialogDriver::Press(*form, "SaveJobBtn");
    // Stored: the new Smith in the old one's place, Jones whole.
    QStringList left;
    for (db::Table* t : {DMod->JobPipeTable, DMod->JobProfTable, DMod->JobGatedTable}) {
        if (!t->Active()) t->Open();
        for (t->First(); !t->Eof(); t->Next()) left << t->FieldByName("JobNumber")->AsString();
    }
    const QString j = QString::number(jones), s = QString::number(Tul->JobNumber);
    EXPECT_NE(Tul->JobNumber, smith);
    EXPECT_EQ(left, (QStringList{j, s, j, j, j}));
}

TEST_F(JobCommandsTest, ASaveNeverStoresTheNameOfAnotherJob)
{
    storeJob("Smith", 3);
    DMod->JobPipeTable->Close();
    DialogDriver::Press(*form, "NewJobBtn");
    driver.Answer(ui::mrYes);
    driver.Answer(ui::mrNo);
    DialogDriver::Type(*form, "JobNameDBEdit", "Smith");
    DialogDriver::Focus(*form, "JobLocationDBSF");
    EXPECT_EQ(focused(), form->JobNameDBEdit);

    // Saved anyway from the menu, which leaves the name first as the button
    // does: asked again, and kept by No, the name holds the save back.
    driver.ClearLog();
    driver.Answer(ui::mrNo);
    form->SaveJob1->trigger();
    EXPECT_EQ(driver.MessageTexts(), QStringList{"The job Smith already exists.  Do you want to replace it?"});
    EXPECT_EQ(driver.FormsShown(), QStringList{});
    EXPECT_EQ(focused(), form->JobNameDBEdit);
    db::Table* jobs = DMod->JobPipeTable;
    if (!jobs->Active()) jobs->Open();
    EXPECT_EQ(jobs->RecordCount(), 1);
    jobs->Close();
}

TEST_F(JobCommandsTest, ALoadedJobDeletedFromTheStoreLeavesTheWindowAndIsNotOfferedAgain)
{
    storeJob("Smith");
    storeJob("Jones");
    DMod->JobPipeTable->Close();
    pickJob(1);   // Smith, in name order
    DialogDriver::Press(*form, "PrevJobBtn");
    ASSERT_EQ(DMod->WorkPipeTableJobName->AsString(), "Smith");

    driver.ClearLog();
    driver.OnceForm("TRemoveJobsDlg", [&](ui::Form& f) {
        ui::DBGrid::Of(f.Control<QTableView>("DBGrid1"))->SelectRow(1);
        driver.Answer(ui::mrYes);
        DialogDriver::Press(f, "DeleteBitBtn");
        DialogDriver::Press(f, "ReturnBitBtn");
    });
    form->MaintainJobDatabase1->trigger();
    ASSERT_EQ(driver.MessageTexts(), QStringList{"DELETE: Smith??"});
    // The window shows no job, as after Cancel Job.
    EXPECT_FALSE(form->SaveJobBtn->isEnabled());
    EXPECT_FALSE(form->OvcNotebook1->isEnabled());
    EXPECT_EQ(form->MainStatusBar->PanelText(0), "Please make selection");

    // Exit offers nothing that would bring the job back.
    driver.ClearLog();
    DialogDriver::Press(*form, "ExitBtn");
    EXPECT_EQ(driver.FormsShown(), QStringList{});
    db::Table* jobs = DMod->JobPipeTable;
    if (!jobs->Active()) jobs->Open();
    EXPECT_EQ(jobs->RecordCount(), 1);
    EXPECT_FALSE(jobs->Locate("JobName", "Smith"));
}

TEST_F(JobCommandsTest, TheCurrentStoredJobsOwnNameRaisesNoQuestion)
{
    const int number = storeJob("Smith");
    loadedJob({{"JobName", "Smith"}, {"SysType", "GRAVITY"}}, number);
    form->JobNameEntered = false;
    DialogDriver::Focus(*form, "JobNameDBEdit");
    form->JobNameEntered = false;   // entering sets it; the exit tests it
    DialogDriver::Focus(*form, "LanduserDBSF");
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_EQ(focused(), form->JobLocationDBSF);   // the first pass moves to the location
    EXPECT_TRUE(form->JobNameEntered);
    EXPECT_EQ(Tul->SaveState, 1);
}

TEST_F(JobCommandsTest, RenamingALoadedJobAsksToSaveItUnderTheNewName)
{
    const int number = storeJob("Smith");
    loadedJob({{"JobName", "Smith"}, {"SysType", "GRAVITY"}}, number);
    driver.Answer(ui::mrNo);
    DialogDriver::Type(*form, "JobNameDBEdit", "Smith 2");
    DialogDriver::Focus(*form, "JobLocationDBSF");
    EXPECT_EQ(driver.MessageTexts(), QStringList{"Save job as: Smith 2?"});
    EXPECT_EQ(focused(), form->JobNameDBEdit);
    EXPECT_EQ(Tul->SaveState, 1);

    driver.ClearLog();
    driver.Answer(ui::mrYes);
    DialogDriver::Focus(*form, "JobLocationDBSF");
    EXPECT_EQ(driver.MessageTexts(), QStringList{"Save job as: Smith 2?"});
    EXPECT_EQ(Tul->SaveState, 0);
    EXPECT_EQ(focused(), form->JobLocationDBSF);
    EXPECT_EQ(form->MainStatusBar->PanelText(1), "Job Name: Smith 2");
    // The stored job keeps its name.
    DMod->JobPipeTable->First();
    EXPECT_EQ(DMod->JobPipeTableJobName->AsString(), "Smith");
}

TEST_F(JobCommandsTest, HeaderFieldsPostOnLeavingAndMoveOnAsTheirRowsSay)
{
    newNamedJob("Smith");
    DialogDriver::Focus(*form, "LanduserDBSF");
    Tul->SaveState = 2;   // as for a loaded job
    DialogDriver::Type(*form, "JobLocationDBSF", "North field");
    EXPECT_EQ(Tul->SaveState, 1);
    EXPECT_EQ(DMod->WorkPipeTable->State(), db::DataSetState::Edit);
    DialogDriver::Focus(*form, "JobDesignerDBSF");   // entering it edits the row again
    DMod->WorkPipeTable->Cancel();                     // so only what was posted remains
    EXPECT_EQ(DMod->WorkPipeTableLocation->AsString(), "North field");

    DialogDriver::Type(*form, "JobClassDBSF", "A");
    DialogDriver::Focus(*form, "IDDBDF");
    EXPECT_EQ(focused(), form->SelSystemEditBtn);
    EXPECT_EQ(DMod->WorkPipeTableJobClass->AsString(), "A");

    DialogDriver::Type(*form, "DateDBPF", "03/15/2004");
    DialogDriver::Focus(*form, "IDDBDF");
    EXPECT_EQ(Tul->Date, "03/15/2004");
    EXPECT_EQ(focused(), form->SelSystemEditBtn);

    DialogDriver::Type(*form, "JobNotesDBMemo", "Line one");
    DialogDriver::Focus(*form, "IDDBDF");
    EXPECT_EQ(focused(), form->OKBitBtn2);
    EXPECT_EQ(DMod->WorkPipeTableJobNotes->AsString(), "Line one");
    EXPECT_EQ(DMod->WorkPipeTable->State(), db::DataSetState::Browse);

    // Enter in the notes goes to OK rather than starting a new line.
    DialogDriver::Focus(*form, "JobNotesDBMemo");
    DialogDriver::Enter(*form);
    EXPECT_EQ(focused(), form->OKBitBtn2);
}

TEST_F(JobCommandsTest, DetailedLossesBoxWritesTheHeaderAndTheJob)
{
    newNamedJob("Smith");
    DialogDriver::Check(*form, "DetMLCheckBox", true);
    DialogDriver::Focus(*form, "IDDBDF");
    EXPECT_TRUE(Tul->DetailedML);
    EXPECT_EQ(focused(), form->SelSystemEditBtn);
    DMod->WorkPipeTable->Cancel();
    EXPECT_TRUE(DMod->WorkPipeTableDetailedML->AsBoolean());   // posted
    Tul->SaveState = 2;   // as saved: the box's change is one to save
    DialogDriver::Check(*form, "DetMLCheckBox", false);
    DialogDriver::Focus(*form, "SelSystemEditBtn");
    EXPECT_EQ(Tul->SaveState, 1);
    EXPECT_FALSE(Tul->DetailedML);
    DMod->WorkPipeTable->Cancel();
    EXPECT_FALSE(DMod->WorkPipeTableDetailedML->AsBoolean());
}

// A command called by its Alt letter or its menu first leaves the control
// being worked in, as a click on its button does: the change is offered.
TEST_F(JobCommandsTest, ACommandByItsKeysLeavesTheControlWorkedInAndOffersItsChange)
{
    storeJob("Smith");
    const struct { const char *control, *typed, *keys, *field, *stored; } rows[] = {
        {"DetMLCheckBox", "", "N", "DetailedML", "True"},   // ticked over a stored 0
        {"DetMLCheckBox", "", "FN", "DetailedML", "False"},  // and the tick taken away
        {"JobNotesDBMemo", "Dry year", "FN", "JobNotes", "Dry year"},
    };
    for (const auto& r : rows) {
        pickJob(0);
        DialogDriver::Press(*form, "PrevJobBtn");
        form->OvcNotebook1->SetPageIndex(0);
        QTest::mouseClick(DialogDriver::Find(*form, r.control), Qt::LeftButton, {}, QPoint(4, 4));
        testsupport::TypeKeys(*form, r.typed);
        driver.ClearLog();
        driver.OnceForm("TSaveForm", [](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn"); });
        testsupport::AltKeys(*form, r.keys);
        DMod->JobPipeTable->Open();
        DMod->JobPipeTable->Locate("JobName", "Smith");
        EXPECT_EQ(driver.FormsShown() + QStringList{DMod->JobPipeTable->FieldByName(r.field)->AsString()},
                  QStringList({"TSaveForm", r.stored})) << r.control << r.keys;
        DMod->JobPipeTable->Close();
    }
}

TEST_F(JobCommandsTest, SaveJobPostsTheHeaderAndAlwaysOpensTheSaveDialog)
{
    newNamedJob("Smith");
    DialogDriver::Type(*form, "JobDesignerDBSF", "Lee");
    Tul->JobName.clear();
    DialogDriver::Press(*form, "SaveJobBtn");
    EXPECT_EQ(driver.FormsShown(), QStringList{"TSaveForm"});
    EXPECT_EQ(Tul->JobName, "Smith");
    EXPECT_NE(DMod->WorkPipeTable->State(), db::DataSetState::Edit);
    EXPECT_EQ(DMod->WorkPipeTableDesigner->AsString(), "Lee");

    driver.ClearLog();
    Tul->SaveState = 2;
    form->SaveJob1->trigger();
    EXPECT_EQ(driver.FormsShown(), QStringList{"TSaveForm"});
}

TEST_F(JobCommandsTest, PreviousJobWithAnEmptyStoreSaysSoAndDisablesItself)
{
    newNamedJob("Smith");
    driver.OnceForm("TSaveForm", [](ui::Form& s) { DialogDriver::Press(s, "NoBitBtn"); });
    DialogDriver::Press(*form, "PrevJobBtn");
    EXPECT_EQ(driver.MessageTexts(), QStringList{"There are no previous jobs available in database."});
    EXPECT_EQ(driver.Messages()[0].type, ui::MsgType::Information);
    EXPECT_FALSE(form->PrevJobBtn->isEnabled());
    EXPECT_FALSE(DMod->JobPipeTable->Active());
    // The command goes on: the unsaved job is offered for saving and
    // declined, and the empty list comes back as cancelled.
    EXPECT_EQ(driver.FormsShown(), (QStringList{"TSaveForm", "TJobListForm"}));
    EXPECT_FALSE(form->CancelJobBitBtn->isEnabled());
    EXPECT_FALSE(form->OvcNotebook1->isEnabled());
}

TEST_F(JobCommandsTest, SavedJobComesBackWithPreviousJob)
{
    newNamedJob("Smith");
    DialogDriver::Type(*form, "JobDesignerDBSF", "Lee");
    driver.OnceForm("TKnownFlowDlg", [](ui::Form& d) {
        DialogDriver::Type(d, "FlowDBNF", "500");
        DialogDriver::Type(d, "OvcDbNumericField2", "4512.5");
        DialogDriver::Press(d, "OKBitBtn1");
    });
    DialogDriver::Press(*form, "SelSystemEditBtn");
    driver.OnceForm("TSaveForm", [](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn"); });
    // The notes send the focus to OK on leaving, which would swallow the press.
    DialogDriver::Focus(*form, "LanduserDBSF");
    DialogDriver::Press(*form, "SaveJobBtn");
    ASSERT_EQ(Tul->SaveState, 2);
    DialogDriver::Press(*form, "CancelJobBitBtn");

    driver.ClearLog();
    pickJob(0);
    DialogDriver::Press(*form, "PrevJobBtn");
    EXPECT_EQ(driver.FormsShown(), QStringList{"TJobListForm"});   // nothing to save first
    // The job has only its entrance: the output page sends it back to the profile.
    EXPECT_EQ(driver.MessageTexts(), QStringList{"There must be an end node to compute. Please enter one."});
    EXPECT_EQ(DMod->WorkPipeTableJobName->AsString(), "Smith");
    EXPECT_EQ(DMod->WorkPipeTableDesigner->AsString(), "Lee");
    EXPECT_DOUBLE_EQ(DMod->WorkPipeTableDesignFlow->AsFloat(), 500.0);
    EXPECT_DOUBLE_EQ(DMod->WorkPipeTableWSElev->AsFloat(), 4512.5);
    EXPECT_EQ(DMod->WorkProfTable->RecordCount(), 1);
    EXPECT_EQ(DMod->WorkProfTableReachType->AsString(), "GRAVBEG");
    EXPECT_EQ(DMod->WorkPipeTableNumNodes->AsInteger(), 1);   // the entrance row the system type started
    EXPECT_FALSE(Tul->NewJob);
    EXPECT_TRUE(Tul->StoredJob);
    EXPECT_TRUE(Tul->PrevJobLoaded);
    EXPECT_EQ(Tul->SaveState, 2);
    EXPECT_EQ(DMod->JobFilterMode, 2);
    EXPECT_EQ(form->OvcNotebook1->PageIndex(), 1);
    EXPECT_TRUE(form->SaveJobBtn->isEnabled());
    EXPECT_TRUE(form->CancelJobBitBtn->isEnabled());
    EXPECT_EQ(form->MainStatusBar->PanelText(0), "Edit node data");   // the profile page's, entered last
    EXPECT_EQ(form->MainStatusBar->PanelText(1), "Job Name: Smith");
    EXPECT_EQ(form->EntranceDataGroupBox->title(),
              "Known Flow Gravity System Data (Click on 'System' button to edit)");
    EXPECT_EQ(form->Qcfs->text(), "1.11");
    EXPECT_EQ(ui::ScreenCursor(), ui::Cursor::Default);

    // The header's detailed-losses choice comes back with the job.
    DMod->WorkPipeTable->Edit();
    DMod->WorkPipeTableDetailedML->SetAsBoolean(true);
    DMod->WorkPipeTable->Post();
    Tul->SaveState = 1;
    driver.OnceForm("TSaveForm", [](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn"); });
    pickJob(0);
    DialogDriver::Press(*form, "PrevJobBtn");
    EXPECT_TRUE(Tul->DetailedML);
    EXPECT_TRUE(form->DetMLCheckBox->isChecked());

    // Loaded right after New Job, which hid the panel, the job shows it; the new job, given nothing,
    // is not offered for saving. One given a landowner, unnamed, is.
    DialogDriver::Press(*form, "NewJobBtn");
    driver.ClearLog();
    pickJob(0);
    DialogDriver::Press(*form, "PrevJobBtn");
    EXPECT_FALSE(form->EntranceDataGroupBox->isHidden());
    DialogDriver::Press(*form, "NewJobBtn");
    DialogDriver::Focus(*form, "LanduserDBSF");
    QTest::keyClicks(form->Control<QLineEdit>("LanduserDBSF"), "Lee");
    testsupport::AltKeys(*form, "N");   // the field is not left
    EXPECT_EQ(driver.FormsShown(), (QStringList{"TJobListForm", "TSaveForm"}));
}

// A job just saved is not offered for saving again on its way out, by the
// keys of the menus either: the menu bar takes the keyboard from the field
// worked in and gives it back, which neither leaves nor enters the field.
TEST_F(JobCommandsTest, ASavedJobIsNotOfferedForSavingAgainOnItsWayOut)
{
    // Escape closes the menu, then leaves the menu bar: the job stays open.
    newNamedJob("Smith");
    testsupport::AltKeys(*form, "T");
    for (int i = 0; i < 2; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : QApplication::focusWidget(), Qt::Key_Escape);
    }
    EXPECT_EQ(DMod->WorkPipeTableJobName->AsString(), "Smith");
    EXPECT_TRUE(form->CancelJobBitBtn->isEnabled());
    for (const char* keys : {"TS", "TA", "FN", "FR", "FX"}) {
        newNamedJob(QStringLiteral("Smith ") + keys);
        driver.OnceForm("TSaveForm", [](ui::Form& f) { DialogDriver::Enter(f); });
        testsupport::AltKeys(*form, "S");
        driver.ClearLog();
        testsupport::AltKeys(*form, keys);
        EXPECT_FALSE(driver.FormsShown().contains("TSaveForm")) << keys;
    }
}

TEST_F(JobCommandsTest, ChangesToALoadedJobAreOfferedForSavingAtTheExit)
{
    storeJob("Smith");
    pickJob(0);
    DialogDriver::Press(*form, "PrevJobBtn");
    ASSERT_EQ(DMod->WorkPipeTableJobName->AsString(), "Smith");
    form->OvcNotebook1->SetPageIndex(0);
    DialogDriver::Type(*form, "JobLocationDBSF", "North field");
    DialogDriver::Focus(*form, "JobDesignerDBSF");
    ASSERT_EQ(Tul->SaveState, 1);
    QString note;
    driver.OnceForm("TSaveForm", [&note](ui::Form& f) {
        note = f.Control<QPlainTextEdit>("Memo1")->toPlainText();
        DialogDriver::Press(f, "OKBitBtn");
    });
    driver.ClearLog();
    DialogDriver::Press(*form, "ExitBtn");
    EXPECT_EQ(driver.FormsShown(), QStringList{"TSaveForm"});
    EXPECT_EQ(note, "To save changes to current job, press the YES button.");
    db::Table* jobs = DMod->JobPipeTable;
    jobs->Open();
    ASSERT_TRUE(jobs->Locate("JobName", "Smith"));
    EXPECT_EQ(DMod->JobPipeTableLocation->AsString(), "North field");
    jobs->Close();
}

TEST_F(JobCommandsTest, DateTypedAndSavedFromTheMenuIsKept)
{
    newNamedJob("Smith");
    DialogDriver::Type(*form, "DateDBPF", "03/15/2027");
    driver.OnceForm("TSaveForm", [](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn"); });
    form->SaveJob1->trigger();   // the menu leaves the focus in the date
    EXPECT_EQ(form->DateDBPF->text(), "03/15/2027");
    db::Table* jobs = DMod->JobPipeTable;
    jobs->Open();
    ASSERT_TRUE(jobs->Locate("JobName", "Smith"));
    EXPECT_EQ(DMod->JobPipeTableDate->AsString(), "03/15/2027");
    jobs->Close();
}

TEST_F(JobCommandsTest, AnImportedJobIsOfferedForSavingAtTheExit)
{
    newNamedJob("Imported");
    ASSERT_TRUE(JobTrans->ExportWorkingJob());
    DialogDriver::Press(*form, "CancelJobBitBtn");
    // Back to the state of a window just shown.
    DMod->WorkTablesFree = true;
    driver.OnceForm("TJobListForm", [](ui::Form& f) { DialogDriver::Press(f, "ImportJobBtn"); });
    DialogDriver::Press(*form, "PrevJobBtn");
    ASSERT_EQ(DMod->WorkPipeTableJobName->AsString(), "Imported");
    ASSERT_EQ(Tul->SaveState, 0);
    driver.ClearLog();
    driver.OnceForm("TSaveForm", [](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn"); });
    DialogDriver::Press(*form, "ExitBtn");
    EXPECT_EQ(driver.FormsShown(), QStringList{"TSaveForm"});
    DMod->JobPipeTable->Open();
    EXPECT_TRUE(DMod->JobPipeTable->Locate("JobName", "Imported"));
    DMod->JobPipeTable->Close();
}

TEST_F(JobCommandsTest, PreviousJobCancelledInTheListLeavesNoJob)
{
    storeJob("Smith");
    newNamedJob("Jones");
    driver.OnceForm("TSaveForm", [](ui::Form& f) { DialogDriver::Press(f, "NoBitBtn"); });
    driver.OnceForm("TJobListForm", [](ui::Form& f) { DialogDriver::Press(f, "CancelBitBtn2"); });
    DialogDriver::Press(*form, "PrevJobBtn");
    EXPECT_EQ(driver.FormsShown(), (QStringList{"TSaveForm", "TJobListForm"}));
    EXPECT_FALSE(Tul->JobListCancelled);   // Cancel Job clears it again
    EXPECT_FALSE(form->OvcNotebook1->isEnabled());
    EXPECT_FALSE(form->SaveJobBtn->isEnabled());
    EXPECT_TRUE(form->MersolImage->isVisible());
    EXPECT_EQ(form->MainStatusBar->PanelText(0), "Please make selection");
    EXPECT_EQ(Tul->SaveState, 2);
}

TEST_F(JobCommandsTest, CancelJobOfANewJobGivenNothingReturnsToTheNoJobStateWithoutAsking)
{
    DialogDriver::Press(*form, "NewJobBtn");
    driver.ClearLog();
    DialogDriver::Press(*form, "CancelJobBitBtn");
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_TRUE(driver.FormsShown().isEmpty());
    EXPECT_EQ(form->SysTypeRadioGroup->ItemIndex(), -1);
    EXPECT_FALSE(form->ScrollBox1->isVisible());
    EXPECT_TRUE(form->MersolImage->isVisible());
    EXPECT_FALSE(form->SaveJobBtn->isEnabled());
    EXPECT_EQ(form->MainStatusBar->PanelText(0), "Please make selection");
    EXPECT_EQ(Tul->SaveState, 2);
    // The working header keeps its row until the next job empties it.
    EXPECT_TRUE(DMod->WorkPipeTable->Active());
    EXPECT_EQ(DMod->WorkPipeTable->RecordCount(), 1);
}

// Escape is the Cancel Job key; neither route drops unsaved work without a Yes.
TEST_F(JobCommandsTest, CancelJobAndEscapeDropAnUnsavedJobOnlyAfterAYes)
{
    for (const bool byKey : {true, false}) {
        newNamedJob("Smith");
        ASSERT_NE(Tul->SaveState, 2);
        auto cancel = [&] { byKey ? DialogDriver::Escape(*form) : DialogDriver::Press(*form, "CancelJobBitBtn"); };
        driver.Answer(ui::mrNo);
        cancel();
        EXPECT_EQ(driver.MessageTexts(), QStringList{"Cancel this job?  The changes not saved will be lost."});
        EXPECT_TRUE(form->ScrollBox1->isVisible());

        driver.ClearLog();
        driver.Answer(ui::mrYes);
        cancel();
        EXPECT_EQ(driver.MessageTexts().size(), 1);   // asked once
        EXPECT_FALSE(form->CancelJobBitBtn->isEnabled());
        EXPECT_EQ(form->MainStatusBar->PanelText(0), "Please make selection");
    }
}

} // namespace

namespace {

// A saved job's system type changed on the job page is stored by Save and
// offered by New Job. Water at 100 ft, 1000 ft of 6 in PVC (5.995 in, C 150)
// from 0+00 (ground 100) to the outlet at 10+00 (ground 90) at 0 psi: the 10
// ft go to friction and velocity head, 9.7011 + 0.2970 ft at 384.8 gpm by
// hand; the search stops at 384.7, the first flow within 0.01 ft.
class SavedJobChangesTest : public testsupport::RunsJobWindowTest {};

TEST_F(SavedJobChangesTest, ASystemTypeChangeOfASavedJobIsStoredAndOfferedForSaving)
{
    using testsupport::AltKeys;
    newNamedJob("Smith");
    driver.OnceForm("TKnownFlowDlg", [](ui::Form& d) {
        DialogDriver::KeyIn(d, "FlowDBNF", "300");
        DialogDriver::KeyIn(d, "OvcDbNumericField2", "100");
        DialogDriver::Press(d, "OKBitBtn1");
    });
    DialogDriver::Press(*form, "SelSystemEditBtn");
    driver.OnceForm("TProfEntryDlg", [](ui::Form& f) {
        const testsupport::WorkNode entrance{
            .invert = 97, .pipeQ = 300, .diaIn = 5.995, .cfac = 150, .reachType = "GRAVBEG", .nodeType = 0};
        testsupport::WorkNode end = entrance;
        end.station = 1000, end.invert = 87, end.reachType = "GRAVEND", end.nodeType = 4;
        testsupport::WriteEnteredProfile({entrance, end}, 90.0);
        DialogDriver::Press(f, "OKBtn");
    });
    auto output = [this] {
        DialogDriver::Press(*form, "OKBitBtn2");
        DialogDriver::Press(*form, "OKBitBtn3");
        return testsupport::ProfValue(0, "PipeQ");
    };
    EXPECT_DOUBLE_EQ(output(), 300.0);
    driver.OnceForm("TSaveForm", [](ui::Form& f) { DialogDriver::Enter(f); });
    AltKeys(*form, "S");
    AltKeys(*form, "G");
    driver.OnceForm("TFullFlowDlg", [](ui::Form& d) { DialogDriver::Press(d, "OKBitBtn1"); });
    DialogDriver::Choose(*form, "SysTypeRadioGroup", "Gravity system, maximum flow");
    EXPECT_DOUBLE_EQ(output(), 384.7);
    driver.ClearLog();
    driver.OnceForm("TSaveForm", [](ui::Form& f) { DialogDriver::Enter(f); });
    driver.Answer(ui::mrYes);   // the stored known-flow job replaced
    AltKeys(*form, "N");
    EXPECT_EQ(driver.FormsShown(), QStringList{"TSaveForm"});
    driver.OnceForm("TJobListForm", [](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn1"); });
    AltKeys(*form, "P");
    EXPECT_EQ(testsupport::PipeText("SysType"), "FULLFLOW");
    EXPECT_DOUBLE_EQ(testsupport::ProfValue(0, "PipeQ"), 384.7);

    // Loaded, the choice is the same step: Cancel puts all back, OK changes the job.
    driver.OnceForm("TPumpSelDlg", [](ui::Form& f) { DialogDriver::Choose(f, "PumpSelRadioGroup", "Turbine Pump"); });
    driver.OnceForm("TPumpTurbineDlg", [](ui::Form& d) {
        EXPECT_EQ(d.Control<QLineEdit>("OvcDbNumericField6")->text(), "75.0");
        DialogDriver::Press(d, "CancelBitBtn2");
    });
    DialogDriver::Choose(*form, "SysTypeRadioGroup", "Pumped system, known flow");
    EXPECT_EQ(testsupport::PipeText("SysType"), "FULLFLOW");
    EXPECT_EQ(form->SysTypeRadioGroup->ItemIndex(), 1);
    EXPECT_EQ(Tul->SaveState, 2);
    driver.OnceForm("TKnownFlowDlg", [](ui::Form& d) { DialogDriver::Press(d, "OKBitBtn1"); });
    DialogDriver::Choose(*form, "SysTypeRadioGroup", "Gravity system, known flow");
    EXPECT_EQ(testsupport::PipeText("SysType"), "GRAVITY");
    EXPECT_EQ(Tul->SaveState, 1);
}

} // namespace
