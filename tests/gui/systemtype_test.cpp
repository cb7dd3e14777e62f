// System type choice, the known-flow dialog and the system data panel.
#include "support/jobwindow.h"
#include "support/journey.h"

#include "dialogs/system/known_flow_dialog.h"
#include "platform/ui/notebook.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/statusbar.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using testsupport::JobWindowTest;

// Fixture for the system-type tests. Its helpers read dialog fields, the posted design flow and
// which widgets of the entrance-data group box are shown, so each test can compare against plain
// values.
class SystemTypeTest : public JobWindowTest {
protected:
    // Answers the next known-flow dialog with `act`.
    void onKnownFlow(std::function<void(TKnownFlowDlg&)> act)
    {
        // The handler is registered before the button press that opens the dialog, and it runs
        // while the dialog is showing. The cast is valid because the handler only fires for forms
        // of that class name.
        driver.OnceForm("TKnownFlowDlg", [act](ui::Form& f) { act(static_cast<TKnownFlowDlg&>(f)); });
    }
    // Reads the cfs text as the dialog displays it, so checks see the rounding the field applies,
    // for example "1.11" rather than the unrounded quotient.
    static QString cfs(ui::Form& f) { return f.Control<QLineEdit>("cfsField")->text(); }
    // Reads the posted DesignFlow field of the work pipe table, not the dialog text, so it shows
    // what a focus change or OK has actually stored.
    static double flow() { return DMod->WorkPipeTableDesignFlow->AsFloat(); }
    // Visibility is taken relative to the group box, so the result depends only on the panel's own
    // layout and not on whether the main window itself is on screen.
    bool shown(QWidget* w) const { return w->isVisibleTo(form->EntranceDataGroupBox); }
    QStringList shownPanel() const
    {
        QStringList out;
        // Only direct children are listed, so widgets nested inside a child, such as cells of a
        // grid, do not appear in the result.
        for (QWidget* w : form->EntranceDataGroupBox->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (shown(w)) out << w->objectName();
        // Sorting makes the comparison independent of the order in which the widgets were created.
        out.sort();
        return out;
    }
};

// Walks a new job through the known-flow dialog. It checks a refused empty flow, the gpm-to-cfs
// display, a refused decimal point in the flow field, and what OK posts to the job.
TEST_F(SystemTypeTest, SystemButtonOfANewJobOpensTheKnownFlowDialogOfTheDefaultType)
{
    newNamedJob("Smith");
    // Set inside the handler and checked after the dialog closes. This proves the empty-flow OK
    // happened while the dialog was open.
    bool zeroRefused = false;
    onKnownFlow([&](TKnownFlowDlg& d) {
        EXPECT_EQ(d.Caption(), "Known Flow Gravity System Data");
        EXPECT_EQ(d.ActiveControl(), static_cast<QWidget*>(d.FlowDBNF));
        EXPECT_EQ(cfs(d), "");   // the gravity dialogs leave the cfs field empty
        // The panel already shows the known-flow layout.
        EXPECT_EQ(form->EntranceDataGroupBox->title(),
                  "Known Flow Gravity System Data (Click on 'System' button to edit)");
        DialogDriver::Press(d, "OKBitBtn1");
        // A refused OK keeps the dialog visible and logs exactly one message, the flow-rate error.
        zeroRefused = d.isVisible() && driver.MessageTexts() == QStringList{"You must enter a flow rate!"};
        DialogDriver::Type(d, "FlowDBNF", "500");
        DialogDriver::Focus(d, "cfsField");
        // 500 gpm divided by 448.83 is about 1.114, which the field shows to two decimals as
        // "1.11".
        EXPECT_EQ(cfs(d), "1.11");
        DialogDriver::Type(d, "OvcDbNumericField2", "4512.5");
        DialogDriver::Type(d, "DBMemo1", "Canal turnout");
        // 500.6 keyed into the whole-number field: the point is refused with
        // its tip, and the 500 the field shows is what OK takes.
        DialogDriver::Focus(d, "FlowDBNF");
        // Selecting all first makes the typed keys replace the existing "500" rather than append
        // to it.
        d.FlowDBNF->selectAll();
        testsupport::TypeKeys(d, "500.6");
        EXPECT_EQ(d.FlowDBNF->text(), "500");
        DialogDriver::Press(d, "OKBitBtn1");
    });
    DialogDriver::Press(*form, "SelSystemEditBtn");

    EXPECT_TRUE(zeroRefused);
    EXPECT_EQ(driver.FormsShown(), QStringList{"TKnownFlowDlg"});
    // The only message so far is the empty-flow refusal, and it is logged as an error.
    EXPECT_EQ(driver.Messages()[0].type, ui::MsgType::Error);
    EXPECT_EQ(KnownFlowDlg, nullptr);
    EXPECT_FALSE(Tul->WasCancelled);
    // Gravity maps to code 0. The other choices in the radio-group test map to 1 to 3 in item
    // order.
    EXPECT_EQ(Tul->SysTypeCode, 0);
    EXPECT_EQ(DMod->WorkPipeTableSysType->AsString(), "GRAVITY");
    EXPECT_DOUBLE_EQ(flow(), 500.0);
    EXPECT_DOUBLE_EQ(DMod->WorkPipeTableWSElev->AsFloat(), 4512.5);
    EXPECT_EQ(DMod->WorkPipeTableEntranceNotes->AsString(), "Canal turnout");
    // The entrance row is started with its reach keyword.
    ASSERT_EQ(DMod->WorkProfTable->RecordCount(), 1);
    EXPECT_EQ(DMod->WorkProfTableReachType->AsString(), "GRAVBEG");
    EXPECT_EQ(form->Qcfs->text(), "1.11");
    EXPECT_TRUE(form->EntranceDataGroupBox->isVisible());
    // After OK, focus goes to the job notes memo and not back to the System button.
    EXPECT_EQ(focused(), form->JobNotesDBMemo);
    // The next click lands where it is made, not on OK, where the notes move on to.
    DialogDriver::KeyIn(*form, "JobLocationDBSF", "North field");
    EXPECT_EQ(DMod->WorkPipeTableLocation->AsString(), "North field");
    EXPECT_EQ(form->DesignFlowDBTxt->text(), "500");
    EXPECT_EQ(form->WSElevDBTxt->text(), "4512.5");
    // A new job has no stored profile to adjust, and no flow to warn about.
    EXPECT_EQ(driver.MessageTexts(), QStringList{"You must enter a flow rate!"});
}

// Guards against the rounded cfs text being converted back. That conversion would give 1.11 ×
// 448.83 ≈ 498 gpm in place of 500.
TEST_F(SystemTypeTest, TabbingThroughTheCfsFieldKeepsTheFlowInGallons)
{
    loadedJob({{"JobName", "Smith"}, {"SysType", "GRAVITY"}, {"DesignFlow", 500.0}});
    // Sets the unrounded cfs value the way a loaded job carries it, so leaving the cfs field has
    // an exact value to compare with.
    Tul->DesignFlowCfs = 500.0 / 448.8;   // as the job loader leaves it
    onKnownFlow([&](TKnownFlowDlg& d) {
        DialogDriver::Focus(d, "cfsField");
        EXPECT_EQ(cfs(d), "1.11");
        DialogDriver::Focus(d, "OvcDbNumericField2");
        EXPECT_DOUBLE_EQ(flow(), 500.0);
        // A second pass through both fields, and Enter from the cfs field.
        DialogDriver::Focus(d, "FlowDBNF");
        DialogDriver::Focus(d, "cfsField");
        // Enter in the cfs field moves focus to the next field instead of accepting the dialog, as
        // the active-control check shows.
        DialogDriver::Enter(d);
        EXPECT_EQ(d.ActiveControl(), static_cast<QWidget*>(d.OvcDbNumericField2));
        DialogDriver::Press(d, "OKBitBtn1");
    });
    DialogDriver::Press(*form, "SelSystemEditBtn");
    EXPECT_DOUBLE_EQ(flow(), 500.0);
    EXPECT_TRUE(driver.Messages().empty());   // an unchanged flow warns of nothing
    EXPECT_EQ(form->Qcfs->text(), "1.11");
}

// Checks the two-way conversion. Leaving the gpm field computes cfs, and leaving the cfs field
// computes gpm.
TEST_F(SystemTypeTest, GallonsAndCfsStayInStep)
{
    loadedJob({{"JobName", "Smith"}, {"SysType", "GRAVITY"}, {"DesignFlow", 448.83}});
    onKnownFlow([&](TKnownFlowDlg& d) {
        DialogDriver::Focus(d, "cfsField");   // leaves the gpm field
        // 448.83 gpm is exactly 1 cfs, so the stored cfs is 1.0 and the text is "1.00".
        EXPECT_EQ(cfs(d), "1.00");
        EXPECT_DOUBLE_EQ(Tul->DesignFlow, 448.83);
        EXPECT_DOUBLE_EQ(Tul->DesignFlowCfs, 1.0);
        // A cfs value typed in becomes the flow in whole gallons the field shows.
        DialogDriver::Type(d, "cfsField", "2.5");
        DialogDriver::Focus(d, "OvcDbNumericField2");
        // 2.5 cfs × 448.83 = 1122.075 gpm, which is stored as whole gallons: 1122.
        EXPECT_DOUBLE_EQ(flow(), 1122.0);
        EXPECT_DOUBLE_EQ(Tul->DesignFlowCfs, 2.5);
        EXPECT_EQ(d.FlowDBNF->text(), "1122");
        DialogDriver::Press(d, "OKBitBtn1");
    });
    DialogDriver::Press(*form, "SelSystemEditBtn");
    EXPECT_DOUBLE_EQ(flow(), 1122.0);
    EXPECT_EQ(form->DesignFlowDBTxt->text(), "1122");
    // The main form shows cfs to two decimals, so 2.5 appears as "2.50".
    EXPECT_EQ(form->Qcfs->text(), "2.50");
}

// The pipe row makes the job one with sized pipes, which is where a change of flow is warned
// about.
TEST_F(SystemTypeTest, ChangedFlowOfALoadedJobWarnsUntilItIsBackWhereItWas)
{
    const QString warning = "Design flow rate has changed. Check all pipes for for optimum size.";
    loadedJob({{"JobName", "Smith"}, {"SysType", "GRAVITY"}, {"DesignFlow", 500.0}});
    addRow(DMod->WorkProfTable, {{"Station", 0.0}, {"DiaIn", 5.995}});   // a pipe sized for 500 gpm
    onKnownFlow([&](TKnownFlowDlg& d) {
        DialogDriver::Type(d, "FlowDBNF", "600");
        DialogDriver::Focus(d, "cfsField");
        // ASSERT guarantees a message exists before back() reads it.
        ASSERT_EQ(driver.MessageTexts(), QStringList{warning});
        EXPECT_EQ(driver.Messages().back().type, ui::MsgType::Warning);
        // Once for each new flow: leaving the next field is no change.
        DialogDriver::Focus(d, "OvcDbNumericField2");
        EXPECT_EQ(driver.Messages().size(), 1u);
        DialogDriver::Type(d, "FlowDBNF", "500");
        DialogDriver::Focus(d, "cfsField");
        // Returning the flow to its loaded 500 adds no second warning, so the count stays at one.
        EXPECT_EQ(driver.Messages().size(), 1u);
        DialogDriver::Press(d, "OKBitBtn1");
    });
    DialogDriver::Press(*form, "SelSystemEditBtn");
    EXPECT_DOUBLE_EQ(flow(), 500.0);
}

// Checks that a change of design flow is carried down every profile row's PipeQ, and that a flow
// below the line's outflows is refused.
TEST_F(SystemTypeTest, ALoadedJobsFlowCarriesDownItsProfile)
{
    loadedJob({{"JobName", "Smith"}, {"SysType", "GRAVITY"}, {"DesignFlow", 500.0}});
    addRow(DMod->WorkProfTable, {{"Station", 0.0}, {"PipeQ", 500.0}});
    addRow(DMod->WorkProfTable, {{"Station", 100.0}, {"OutQ", 50.0}, {"PipeQ", 450.0}});
    addRow(DMod->WorkProfTable, {{"Station", 300.0}, {"PipeQ", 450.0}});
    // Any confirmation box shown during the test is answered with OK.
    driver.SetDefaultAnswer(ui::mrOk);
    // Walks the profile from first to last row and collects each PipeQ in table order.
    auto flows = [] {
        QList<double> all;
        db::Table* prof = DMod->WorkProfTable;
        for (prof->First(); !prof->Eof(); prof->Next()) all << DMod->WorkProfTablePipeQ->AsFloat();
        return all;
    };
    onKnownFlow([&](TKnownFlowDlg& d) {
        // Less than the outflow takes would leave the reach below it negative.
        DialogDriver::Type(d, "FlowDBNF", "40");
        DialogDriver::Focus(d, "cfsField");
        EXPECT_EQ(driver.MessageTexts().value(0).toStdString(),
                  "With a design flow of 40 gpm the outflows along the line take more than it carries: below Sta "
                  "1+00 the flow would be -10 gpm. Enter a design flow of at least 50 gpm, or lower the outflows first.");
        // The refused flow leaves every row's PipeQ unchanged.
        EXPECT_EQ(flows(), (QList<double>{500, 450, 450}));
        DialogDriver::Type(d, "FlowDBNF", "600");
        DialogDriver::Focus(d, "cfsField");
        DialogDriver::Press(d, "OKBitBtn1");
    });
    DialogDriver::Press(*form, "SelSystemEditBtn");
    // Raising the flow from 500 to 600 adds 100 to every row: 500→600, 450→550, 450→550.
    EXPECT_EQ(flows(), (QList<double>{600, 550, 550}));
}

TEST_F(SystemTypeTest, CancelOnALoadedJobLeavesTheJobAsTheDialogFoundIt)
{
    loadedJob({{"JobName", "Smith"}, {"SysType", "GRAVITY"}, {"DesignFlow", 500.0}, {"WSElev", 100.0}});
    addRow(DMod->WorkProfTable, {{"Station", 0.0}, {"PipeQ", 500.0}});
    addRow(DMod->WorkProfTable, {{"Station", 100.0}, {"OutQ", 50.0}, {"PipeQ", 450.0}});
    // The in-memory flow and cfs are set to the loaded values, so the cancel has a known state to
    // restore.
    Tul->DesignFlow = 500.0;
    Tul->DesignFlowCfs = 500.0 / 448.83;
    driver.SetDefaultAnswer(ui::mrOk);
    // −1 can never equal a message count, so the later comparison fails if the handler never ran.
    int warnings = -1;
    onKnownFlow([&](TKnownFlowDlg& d) {
        DialogDriver::Type(d, "FlowDBNF", "600");
        DialogDriver::Focus(d, "cfsField");   // posts the flow, carries it down the profile, warns
        DialogDriver::Focus(d, "OvcDbNumericField2");
        DialogDriver::Type(d, "OvcDbNumericField2", "250");
        DialogDriver::Focus(d, "cfsField");
        warnings = int(driver.Messages().size());
        DialogDriver::Press(d, "CancelBitBtn2");
    });
    DialogDriver::Press(*form, "SelSystemEditBtn");
    // Every message logged during the run came from the dialog; the cancel added none.
    EXPECT_EQ(int(driver.Messages().size()), warnings);   // the cancel itself warns of nothing
    EXPECT_TRUE(Tul->WasCancelled);
    EXPECT_TRUE(Tul->Cancelled);
    // Re-reads the record so the checks see the stored values after the cancel, not the values the
    // dialog posted.
    DMod->WorkPipeTable->Refresh();
    EXPECT_DOUBLE_EQ(flow(), 500.0);
    EXPECT_DOUBLE_EQ(DMod->WorkPipeTableWSElev->AsFloat(), 100.0);
    EXPECT_DOUBLE_EQ(Tul->DesignFlow, 500.0);
    QList<double> flows;
    db::Table* prof = DMod->WorkProfTable;
    for (prof->First(); !prof->Eof(); prof->Next()) flows << DMod->WorkProfTablePipeQ->AsFloat();
    // The profile flows carried down by the 600 gpm edit are back to their original 500 and 450.
    EXPECT_EQ(flows, (QList<double>{500, 450}));
    EXPECT_FALSE(Tul->NewNode);   // the System button marks no new node for a loaded job

    // Cancelled, it leaves nothing to save, whatever the system.
    for (auto [sys, pump, dialog] : {std::tuple{"GRAVITY", "", "TKnownFlowDlg"}, {"PUMPED", "TURBINE", "TPumpTurbineDlg"},
                                     {"PRESSURE", "PRESSKNOWN", "TPressureFrmMainDlg"},
                                     {"PUMPED", "AUTOPUMP", "TPumpAutoPresDlg"}}) {
        // Each pass reloads the job with the next system and pump type, so its System button opens
        // the matching dialog.
        loadedJob({{"JobName", "Smith"}, {"SysType", sys}, {"PumpType", pump}, {"DesignFlow", 500.0}});
        DialogDriver::Focus(*form, "OKBitBtn2");
        driver.OnceForm(dialog, [](ui::Form& d) { DialogDriver::Press(d, "CancelBitBtn2"); });
        DialogDriver::Press(*form, "SelSystemEditBtn");
        // Streaming the dialog name into the failure message shows which system failed.
        EXPECT_FALSE(form->JobToOffer()) << dialog;
    }
}

TEST_F(SystemTypeTest, CancelledDialogOfANewJobUndoesTheSystemChoice)
{
    // The default system is pumped, so the new job starts as PUMPED and the gravity choice is a
    // real change.
    setDefaults({{"SysType", "Pumped system, known flow"}});
    newNamedJob("Smith");
    ASSERT_EQ(DMod->WorkPipeTableSysType->AsString(), "PUMPED");
    // Records whether these tables are open, so the test can check that cancelling restores each
    // one.
    const bool gatedOpen = DMod->WorkGatedTable->Active(), trickleOpen = DMod->WorkTrickleTable->Active();
    onKnownFlow([&](TKnownFlowDlg& d) {
        // While the dialog is open the new choice is already written to the job.
        EXPECT_EQ(DMod->WorkPipeTableSysType->AsString(), "GRAVITY");
        DialogDriver::Type(d, "FlowDBNF", "700");
        DialogDriver::Focus(d, "cfsField");
        DialogDriver::Press(d, "CancelBitBtn2");
    });
    DialogDriver::Choose(*form, "SysTypeRadioGroup", "Gravity system, known flow");
    EXPECT_EQ(driver.FormsShown(), QStringList{"TKnownFlowDlg"});
    EXPECT_TRUE(Tul->WasCancelled);
    EXPECT_EQ(DMod->WorkPipeTableSysType->AsString(), "PUMPED");
    // The 700 gpm posted by leaving the flow field is discarded along with the choice.
    EXPECT_TRUE(DMod->WorkPipeTableDesignFlow->IsNull());
    EXPECT_EQ(DMod->WorkPipeTableJobName->AsString(), "Smith");
    EXPECT_EQ(DMod->WorkProfTable->RecordCount(), 0);   // no entrance row either
    EXPECT_TRUE(DMod->WorkPipeTable->Active());
    EXPECT_EQ(DMod->WorkGatedTable->Active(), gatedOpen);   // each table open or closed as it was
    EXPECT_EQ(DMod->WorkTrickleTable->Active(), trickleOpen);
}

// Each remaining radio item opens its own dialog with its keyword and code already set. Cancel
// restores the earlier system.
TEST_F(SystemTypeTest, OtherSystemTypesOfANewJobOpenTheirDialogsWhoseCancelUndoesTheChoice)
{
    newNamedJob("Smith");
    const QString before = DMod->WorkPipeTableSysType->AsString();
    const char* items[] = {"Gravity system, maximum flow", "Pumped system, known flow",
                           "Pressurized lateral, known flow"};
    const char* dialogs[] = {"TFullFlowDlg", "TPumpSelDlg", "TPressureFrmMainDlg"};
    const char* keywords[] = {"FULLFLOW", "PUMPED", "PRESSURE"};
    // The pump selection dialog has no flow field, so its focus check is skipped.
    const char* flows[] = {"FlowDBNF", nullptr, "OvcDbNumericField1"};   // where typing starts
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value, so the handler checks the entries for its own pass.
        driver.OnceForm(dialogs[i], [&, i](ui::Form& d) {
            if (flows[i]) EXPECT_EQ(d.focusWidget(), d.Control<QWidget>(flows[i])) << dialogs[i];
            EXPECT_EQ(DMod->WorkPipeTableSysType->AsString(), keywords[i]);
            // Item order gives the codes: gravity 0, then 1, 2 and 3 for the three items here.
            EXPECT_EQ(Tul->SysTypeCode, i + 1);
            DialogDriver::Press(d, "CancelBitBtn2");
        });
        DialogDriver::Choose(*form, "SysTypeRadioGroup", items[i]);
        EXPECT_EQ(driver.FormsShown().last(), dialogs[i]);
        EXPECT_TRUE(Tul->WasCancelled);
        EXPECT_EQ(DMod->WorkPipeTableSysType->AsString(), before);
        EXPECT_EQ(DMod->WorkProfTable->RecordCount(), 0);
        // After each cancel, focus returns to the main form's OK button.
        EXPECT_EQ(focused(), form->OKBitBtn2);
    }
}

// A loaded job still opens the chosen system's dialog, but the choice itself writes nothing. A new
// job without a name gets no dialog and no write.
TEST_F(SystemTypeTest, TheChoiceWritesNothingForAStoredJobItsDialogLeavesOrAJobWithoutAName)
{
    loadedJob({{"JobName", "Smith"}, {"SysType", "GRAVITY"}});
    DialogDriver::Choose(*form, "SysTypeRadioGroup", "Pumped system, known flow");
    EXPECT_EQ(DMod->WorkPipeTableSysType->AsString(), "GRAVITY");
    EXPECT_EQ(driver.FormsShown(), QStringList{"TPumpSelDlg"});

    DialogDriver::Press(*form, "NewJobBtn");
    // Clears the log, so the checks below cover only the choice made on the unnamed job.
    driver.ClearLog();
    DialogDriver::Choose(*form, "SysTypeRadioGroup", "Pumped system, known flow");
    EXPECT_EQ(DMod->WorkPipeTableSysType->AsString(), "GRAVITY");
    EXPECT_EQ(focused(), form->JobNameDBEdit);
    EXPECT_TRUE(driver.Messages().empty());   // the radio group goes quietly to the name
}

TEST_F(SystemTypeTest, PanelOfAGravityJob)
{
    loadedJob({{"JobName", "Smith"}, {"SysType", "GRAVITY"}, {"DesignFlow", 897.66}, {"WSElev", 4500.0},
               {"EntranceNotes", "Headgate"}});
    // Stale index and code values that ShowSystemData must overwrite from the job's GRAVITY
    // keyword.
    form->SysTypeRadioGroup->SetItemIndex(-1);
    Tul->SysTypeCode = 3;
    // Stale text that ShowSystemData must recompute from the job's own flow.
    form->Qcfs->setText("9.99");   // left by a dialog of another job
    ShowSystemData(form);
    EXPECT_EQ(form->EntranceDataGroupBox->title(), "Known Flow Gravity System Data (Click on 'System' button to edit)");
    EXPECT_EQ(form->SysTypeRadioGroup->ItemIndex(), 0);
    EXPECT_EQ(Tul->SysTypeCode, 0);
    EXPECT_EQ(shownPanel(), (QStringList{"DesignFlowDBTxt", "DesignFlowLbl", "EntNotesLbl", "EntNotesMemo", "Qcfs",
                                         "WSElevDBTxt", "WaterSElevLbl", "cfsLbl", "feetLbl1", "gpmLbl1"}));
    EXPECT_EQ(form->WaterSElevLbl->text(), "Water Surface Elevation");
    EXPECT_EQ(form->feetLbl1->text(), "feet");
    EXPECT_EQ(form->gpmLbl1->text(), "gpm");
    EXPECT_EQ(form->EntNotesLbl->text(), "Entrance Notes");
    EXPECT_EQ(form->DesignFlowDBTxt->text(), "897.66");
    EXPECT_EQ(form->WSElevDBTxt->text(), "4500");
    EXPECT_EQ(form->EntNotesMemo->toPlainText(), "Headgate");
    // 897.66 gpm ÷ 448.83 = 2.00 cfs, shown to two decimals.
    EXPECT_EQ(form->Qcfs->text(), "2.00");
    EXPECT_EQ(form->MainStatusBar->PanelText(1), "Job Name: Smith");
    EXPECT_TRUE(form->ScrollBox1->isVisible());
    EXPECT_FALSE(form->MersolImage->isVisible());
    EXPECT_TRUE(form->OvcNotebook1->isEnabled());
}

TEST_F(SystemTypeTest, PanelOfPumpAndPressureJobs)
{
    // Each loadedJob call redraws the panel for that job's system and pump type. The checks after
    // each load cover labels, visibility and placement.
    loadedJob({{"JobName", "Smith"}, {"SysType", "PUMPED"}, {"PumpType", "AUTOPUMP"}});
    EXPECT_EQ(form->EntranceDataGroupBox->title(),
              "Automatic Pressure Tank System Data (Click on 'System' button to edit)");
    // AUTOPUMP maps to pump code 7 and selects radio item 2.
    EXPECT_EQ(Tul->PumpTypeCode, 7);
    EXPECT_EQ(form->SysTypeRadioGroup->ItemIndex(), 2);
    EXPECT_EQ(form->AltitudeLbl->text(), "Clearance Head");
    EXPECT_TRUE(shown(form->ClearHeadDBTxt));
    EXPECT_FALSE(shown(form->AltitudeDBTxt));
    EXPECT_EQ(form->ClearHeadDBTxt->pos(), QPoint(8, 152));
    EXPECT_EQ(form->TankRangeDBTxt->pos(), QPoint(168, 152));
    EXPECT_EQ(form->degLblx->pos(), QPoint(208, 152));
    EXPECT_EQ(form->degLblx->text(), "psi");
    EXPECT_EQ(form->pctLbl1->x(), 208);

    loadedJob({{"JobName", "Smith"}, {"SysType", "PRESSURE"}, {"PumpType", "PRESSFIND"}});
    EXPECT_EQ(Tul->SysTypeCode, 3);
    EXPECT_EQ(form->pctLbl1->text(), "Find Required Pressure");
    // The same label sits at x 208 for the automatic pressure tank and at x 168 here.
    EXPECT_EQ(form->pctLbl1->x(), 168);
    EXPECT_FALSE(shown(form->cfsLbl));
    EXPECT_TRUE(shown(form->Qcfs));
    EXPECT_FALSE(shown(form->WaterSElevLbl));
    EXPECT_FALSE(shown(form->PumpEfficDBTxt));
    EXPECT_EQ(form->PumpEffLbl->text(), "Pressure Status");

    loadedJob({{"JobName", "Smith"}, {"SysType", "PRESSURE"}, {"PumpType", "PRESSKNOWN"}});
    EXPECT_EQ(form->pctLbl1->text(), "Known Required Pressure");
    EXPECT_EQ(form->WaterSElevLbl->text(), "Lateral Entrance Pressure");
    EXPECT_TRUE(shown(form->PsiInDBTxt));
    EXPECT_EQ(form->PsiInDBTxt->pos(), QPoint(8, 72));
    EXPECT_EQ(form->feetLbl1->text(), "psi");

    loadedJob({{"JobName", "Smith"}, {"SysType", "PUMPED"}, {"PumpType", "CENTRIF"}});
    EXPECT_EQ(Tul->PumpTypeCode, 1);
    EXPECT_TRUE(shown(form->CentPumpGrid));
    EXPECT_TRUE(shown(form->TDSHDBTxt));
    // A centrifugal job opens the suction table that its grid reads from.
    EXPECT_TRUE(DMod->WorkSuctionTable->Active());

    // An unknown system keyword leaves the panel as it was.
    const QStringList before = shownPanel();
    // An unknown keyword redraws nothing, but the status bar still shows the job name.
    loadedJob({{"JobName", "Smith"}, {"SysType", "OTHER"}, {"PumpType", ""}});
    EXPECT_EQ(shownPanel(), before);
    EXPECT_EQ(form->MainStatusBar->PanelText(1), "Job Name: Smith");
}

TEST_F(SystemTypeTest, SystemButtonOfALoadedCentrifugalJobOpensItsDialogWithoutATableError)
{
    loadedJob({{"JobName", "Well"}, {"SysType", "PUMPED"}, {"PumpType", "CENTRIF"}, {"DesignFlow", 500.0}});
    addRow(DMod->WorkProfTable, {{"Station", 0.0}, {"PipeQ", 500.0}});
    // The suction row gives the centrifugal dialog suction data to load.
    addRow(DMod->WorkSuctionTable, {{"SegmentNo", 1}, {"PipeQ", 500.0}});
    // As after a restart: the reference tables are not open yet.
    for (db::Table* t : {DMod->PipeTable, DMod->TypeTable})
        if (t->Active()) t->Close();
    // The handler runs after the dialog's show handling has finished, so this records where that
    // handling leaves focus.
    QString first;   // where its showing, run to the end, leaves the focus
    driver.OnceForm("TPumpCentrifDlg", [&](ui::Form& d) {
        first = d.ActiveControl()->objectName();
        DialogDriver::Press(d, "CancelBitBtn2");
    });
    DialogDriver::Press(*form, "SelSystemEditBtn");
    // An empty log shows that opening the dialog with the reference tables closed raised no error.
    EXPECT_EQ(driver.MessageTexts(), QStringList{});
    EXPECT_EQ(first, "FlowRateDBNF");
}

// The known-flow dialog must redraw the panel for gravity even when a booster pump layout was
// showing.
TEST_F(SystemTypeTest, KnownFlowDialogRewritesThePanelOfAnotherSystem)
{
    loadedJob({{"JobName", "Smith"}, {"SysType", "PUMPED"}, {"PumpType", "BOOSTER"}});
    ASSERT_TRUE(shown(form->PsiInDBTxt));
    ASSERT_TRUE(shown(form->PumpEyeLbl));
    // A gravity header shown through the System button of a loaded job.
    DMod->WorkPipeTable->Edit();
    DMod->WorkPipeTableSysType->SetAsString("GRAVITY");
    DMod->WorkPipeTableDesignFlow->SetAsFloat(100);
    DMod->WorkPipeTable->Post();
    onKnownFlow([&](TKnownFlowDlg& d) { DialogDriver::Press(d, "OKBitBtn1"); });
    DialogDriver::Press(*form, "SelSystemEditBtn");
    EXPECT_EQ(form->EntranceDataGroupBox->title(), "Known Flow Gravity System Data (Click on 'System' button to edit)");
    EXPECT_EQ(form->WaterSElevLbl->text(), "Water Surface Elevation");
    EXPECT_EQ(form->feetLbl1->text(), "feet");
    // The label is hidden below, but its text is still reset to the gravity wording.
    EXPECT_EQ(form->PumpEyeLbl->text(), "Pump Head Discharge Elevation");
    EXPECT_TRUE(shown(form->WSElevDBTxt));
    for (QWidget* w : {static_cast<QWidget*>(form->PsiInDBTxt), static_cast<QWidget*>(form->PumpEyeLbl),
                       static_cast<QWidget*>(form->PumpEyeElevDBTxt), static_cast<QWidget*>(form->PumpEffLbl),
                       static_cast<QWidget*>(form->pctLbl1), static_cast<QWidget*>(form->PumpEfficDBTxt)})
        EXPECT_FALSE(shown(w)) << w->objectName().toStdString();
}

// Covers the help button, Enter moving between fields, and Enter accepting from the notes memo.
TEST_F(SystemTypeTest, DialogKeysAndHelp)
{
    loadedJob({{"JobName", "Smith"}, {"SysType", "GRAVITY"}, {"DesignFlow", 300.0}});
    onKnownFlow([&](TKnownFlowDlg& d) {
        // The help button's context number is checked after the dialog closes.
        DialogDriver::Press(d, "BitBtn3");
        DialogDriver::Focus(d, "FlowDBNF");
        DialogDriver::Enter(d);
        // Enter in the flow field moves to the cfs field.
        EXPECT_EQ(d.ActiveControl(), static_cast<QWidget*>(d.cfsField));
        DialogDriver::Type(d, "DBMemo1", "Notes");
        DialogDriver::Enter(d);   // the notes take no line breaks: Enter accepts
        EXPECT_FALSE(d.isVisible());
    });
    DialogDriver::Press(*form, "SelSystemEditBtn");
    // Exactly one help request was made, with the context number the dialog passes.
    EXPECT_EQ(driver.HelpContexts(), std::vector<int>{139});
    EXPECT_FALSE(Tul->WasCancelled);
    EXPECT_EQ(DMod->WorkPipeTableEntranceNotes->AsString(), "Notes");
}

} // namespace
