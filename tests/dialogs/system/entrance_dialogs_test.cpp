// The maximum-flow and pressurised-main entrance dialogs, opened from the
// system type choice of a new job and the System button of a loaded one.
#include "support/jobwindow.h"

#include "dialogs/system/full_flow_dialog.h"
#include "dialogs/system/pressure_main_dialog.h"
#include "platform/ui/radiogroup.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using testsupport::JobWindowTest;

// Fixture over the job-window base whose two helpers read back what the dialogs wrote into the
// work pipe header and which entrance widgets the main form shows.
class EntranceDialogsTest : public JobWindowTest {
protected:
    // Reads a field of the pipe table's current row as a float, so a check sees what a dialog
    // stored without going through its controls.
    static double header(const char* field) { return DMod->WorkPipeTable->FieldByName(field)->AsFloat(); }
    // Visibility is judged against the entrance data group box, so a widget counts as shown
    // whenever that box would show it, even while the box or window is off screen.
    bool shown(QWidget* w) const { return w->isVisibleTo(form->EntranceDataGroupBox); }
};

// The handler is queued before the system type is chosen, because that choice opens the dialog and
// the handler runs while it is up.
TEST_F(EntranceDialogsTest, MaximumFlowOfANewJobRefusesAZeroFlowAndKeepsTheGpmAndCfsInStep)
{
    newNamedJob("Smith");
    driver.OnceForm("TFullFlowDlg", [&](ui::Form& d) {
        // By the time the dialog is up, the main form's entrance caption has already switched to
        // the maximum-flow wording.
        EXPECT_EQ(d.Caption(), "Maximum Flow Gravity System Data");
        EXPECT_EQ(form->EntranceDataGroupBox->title(),
                  "Maximum Flow Gravity System Data (Click on 'System' button to edit)");
        EXPECT_FALSE(shown(form->PumpEyeLbl));
        EXPECT_EQ(form->PumpEyeLbl->text(), "");
        // OK with no flow keeps the dialog open and logs the one flow-rate message checked after
        // the choice.
        DialogDriver::Press(d, "OKBitBtn1");
        EXPECT_TRUE(d.isVisible());
        DialogDriver::Type(d, "FlowDBNF", "500");
        // Leaving the flow field refreshes the cfs field: 500 / 448.83 = 1.114, shown to two
        // places as 1.11.
        DialogDriver::Focus(d, "cfsField");
        EXPECT_EQ(d.Control<QLineEdit>("cfsField")->text(), "1.11");
        DialogDriver::Type(d, "cfsField", "2");
        // Leaving the cfs field is what converts the typed cfs back into the header's gpm.
        DialogDriver::Focus(d, "OvcDbNumericField2");
        EXPECT_DOUBLE_EQ(header("DesignFlow"), 898.0);   // 897.66 to the field's whole gpm
        DialogDriver::Type(d, "OvcDbNumericField2", "120");
        DialogDriver::Type(d, "DBMemo1", "Spring box");
        DialogDriver::Enter(d);   // Enter in the notes accepts
        EXPECT_FALSE(d.isVisible());
    });
    DialogDriver::Choose(*form, "SysTypeRadioGroup", "Gravity system, maximum flow");
    // Only the first OK is refused; the last one, with a flow typed, passes without a message.
    EXPECT_EQ(driver.MessageTexts(), QStringList{"You must enter a flow rate!"});
    EXPECT_FALSE(Tul->WasCancelled);
    EXPECT_EQ(DMod->WorkPipeTableSysType->AsString(), "FULLFLOW");
    EXPECT_DOUBLE_EQ(header("WSElev"), 120.0);
    EXPECT_EQ(DMod->WorkPipeTableEntranceNotes->AsString(), "Spring box");
    // The main window's cfs readout follows the 2 cfs typed in the dialog.
    EXPECT_EQ(form->Qcfs->text(), "2.00");
}

TEST_F(EntranceDialogsTest, MaximumFlowOfALoadedJobChangesItsFlowWithoutAWarningAndHelpIs138)
{
    loadedJob({{"JobName", "Smith"}, {"SysType", "FULLFLOW"}, {"DesignFlow", 500.0}});
    // Two profile nodes: 500 gpm leaves the first, and 100 gpm taken out at station 100 leaves
    // 400.
    addRow(DMod->WorkProfTable, {{"Station", 0.0}, {"PipeQ", 500.0}});
    addRow(DMod->WorkProfTable, {{"Station", 100.0}, {"OutQ", 100.0}, {"PipeQ", 400.0}});
    // Preset as a loaded job carries it, so the dialog opens on 500 / 448.83 = 1.11.
    Tul->DesignFlowCfs = 500.0 / 448.83;
    driver.OnceForm("TFullFlowDlg", [&](ui::Form& d) {
        EXPECT_EQ(d.Control<QLineEdit>("cfsField")->text(), "1.11");
        // BitBtn3 is the help button; help context 138 is expected to be logged once.
        DialogDriver::Press(d, "BitBtn3");
        DialogDriver::Type(d, "FlowDBNF", "700");
        DialogDriver::Focus(d, "cfsField");
        // Leaving the flow field updates Tul->DesignFlow at once, before OK.
        EXPECT_DOUBLE_EQ(Tul->DesignFlow, 700.0);
        DialogDriver::Press(d, "OKBitBtn1");
    });
    DialogDriver::Press(*form, "SelSystemEditBtn");
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_EQ(driver.HelpContexts(), std::vector<int>{138});
    QList<double> flows;
    db::Table* prof = DMod->WorkProfTable;
    for (prof->First(); !prof->Eof(); prof->Next()) flows << DMod->WorkProfTablePipeQ->AsFloat();
    // The 200 gpm rise is added at every node, 500 to 700 and 400 to 600, so the 100 gpm outlet
    // keeps its share.
    EXPECT_EQ(flows, (QList<double>{700, 600}));
}

TEST_F(EntranceDialogsTest, PressurisedMainOfANewJobTakesTheClearanceDefaultAndRefusesAnIncompleteOk)
{
    // The default is set before the job is created so the new job's header takes it.
    setDefaults({{"ClearHead", 5.0}});
    newNamedJob("Smith");
    driver.OnceForm("TPressureFrmMainDlg", [&](ui::Form& d) {
        auto& dlg = static_cast<TPressureFrmMainDlg&>(d);
        EXPECT_EQ(d.Caption(), "Pressurized From Main Line Data");
        EXPECT_DOUBLE_EQ(header("ClearHead"), 5.0);
        // No status is chosen yet, and the pressure entry stays disabled until one is.
        EXPECT_EQ(dlg.PressureSelectRadioGroup->ItemIndex(), -1);
        EXPECT_FALSE(dlg.PsiInDBNF->isEnabled());
        EXPECT_EQ(form->EntranceDataGroupBox->title(),
                  "Pressurized From Mainline Data (Click on 'System' button to edit)");
        EXPECT_EQ(form->PumpEffLbl->text(), "Pressure Status");
        // Neither a status nor a flow: refused, one thing at a time.
        DialogDriver::Press(d, "OKBitBtn1");
        // The known status enables the pressure field and relabels the main entrance panel for a
        // pressure in psi instead of a water surface.
        DialogDriver::Choose(d, "PressureSelectRadioGroup", "Known Pressure at main");
        EXPECT_TRUE(dlg.PsiInDBNF->isEnabled());
        EXPECT_EQ(form->pctLbl1->text(), "Known Required Pressure");
        EXPECT_TRUE(shown(form->PsiInDBTxt));
        EXPECT_FALSE(shown(form->WSElevDBTxt));
        EXPECT_EQ(form->feetLbl1->text(), "psi");
        // A status alone is not enough: OK is refused again for the missing flow.
        DialogDriver::Press(d, "OKBitBtn1");
        EXPECT_TRUE(d.isVisible());
        DialogDriver::Type(d, "PsiInDBNF", "40");
        DialogDriver::Type(d, "OvcDbNumericField1", "300");
        DialogDriver::Focus(d, "cfsField");
        // 300 gpm / 448.83 = 0.668, shown as 0.67.
        EXPECT_EQ(dlg.cfsField->text(), "0.67");
        DialogDriver::Press(d, "OKBitBtn1");
    });
    DialogDriver::Choose(*form, "SysTypeRadioGroup", "Pressurized lateral, known flow");
    // The two messages come in the order of the refused OKs, status first and then flow.
    EXPECT_EQ(driver.MessageTexts(), (QStringList{"You must select a pressure status!", "You must enter a flow rate!"}));
    EXPECT_FALSE(Tul->WasCancelled);
    EXPECT_EQ(DMod->WorkPipeTablePumpType->AsString(), "PRESSKNOWN");
    // PRESSKNOWN gives pump code 6; the loaded-job case below expects PRESSFIND to give 5.
    EXPECT_EQ(Tul->PumpTypeCode, 6);
    EXPECT_DOUBLE_EQ(header("PsiIn"), 40.0);
    EXPECT_DOUBLE_EQ(header("WSElev"), -100.0);   // a main has no water surface
    EXPECT_EQ(form->Qcfs->text(), "0.67");

    // The System button of the still new job: the clearance typed now is
    // not put back to the default at the next opening.
    driver.OnceForm("TPressureFrmMainDlg", [](ui::Form& d) {
        DialogDriver::Choose(d, "PressureSelectRadioGroup", "Find pressure at main");
        DialogDriver::Type(d, "OvcDbNumericField4", "8");
        DialogDriver::Press(d, "OKBitBtn1");
    });
    DialogDriver::Press(*form, "SelSystemEditBtn");
    driver.OnceForm("TPressureFrmMainDlg", [](ui::Form& d) {
        // The 8 typed at the earlier opening survives, so a new job's clearance default is not
        // applied a second time.
        EXPECT_DOUBLE_EQ(header("ClearHead"), 8.0);
        DialogDriver::Choose(d, "PressureSelectRadioGroup", "Find pressure at main");
        DialogDriver::Press(d, "OKBitBtn1");
    });
    DialogDriver::Press(*form, "SelSystemEditBtn");
    EXPECT_DOUBLE_EQ(header("ClearHead"), 8.0);
    EXPECT_EQ(DMod->WorkPipeTablePumpType->AsString(), "PRESSFIND");
}

TEST_F(EntranceDialogsTest, PressurisedMainClosedByItsFrameWithoutAStatusIsTakenAsCancel)
{
    newNamedJob("Smith");
    driver.OnceForm("TPressureFrmMainDlg", [](ui::Form& d) {
        DialogDriver::Type(d, "OvcDbNumericField1", "300");
        // Closed by the frame after typing a flow but before any status is chosen.
        DialogDriver::CloseBox(d);
    });
    DialogDriver::Choose(*form, "SysTypeRadioGroup", "Pressurized lateral, known flow");
    EXPECT_TRUE(Tul->WasCancelled);
    // The cancelled choice does not leave the job's system type set to pressurised.
    EXPECT_NE(DMod->WorkPipeTableSysType->AsString(), "PRESSURE");
}

TEST_F(EntranceDialogsTest, PressurisedMainOfALoadedJobShowsItsStatusAndSwitchingToFindHidesThePressure)
{
    // 448.83 gpm is exactly 1 cfs, which matches the DesignFlowCfs preset below.
    loadedJob({{"JobName", "Smith"}, {"SysType", "PRESSURE"}, {"PumpType", "PRESSKNOWN"}, {"DesignFlow", 448.83},
               {"PsiIn", 35.0}, {"ClearHead", 3.0}});
    Tul->DesignFlowCfs = 1.0;
    driver.OnceForm("TPressureFrmMainDlg", [&](ui::Form& d) {
        auto& dlg = static_cast<TPressureFrmMainDlg&>(d);
        // Index 1 is the known-pressure item, chosen from the stored PRESSKNOWN.
        EXPECT_EQ(dlg.PressureSelectRadioGroup->ItemIndex(), 1);
        EXPECT_TRUE(dlg.PsiInDBNF->isEnabled());
        EXPECT_EQ(dlg.cfsField->text(), "1.00");
        EXPECT_DOUBLE_EQ(header("ClearHead"), 3.0);   // no defaults for a loaded job
        // Switching to find disables the pressure entry and hides the water surface and pressure
        // readouts on the main form.
        DialogDriver::Choose(d, "PressureSelectRadioGroup", "Find pressure at main");
        EXPECT_FALSE(dlg.PsiInDBNF->isEnabled());
        EXPECT_EQ(form->pctLbl1->text(), "Find Required Pressure");
        // The object name is streamed so that a failure names the widget still shown.
        for (QWidget* w : {static_cast<QWidget*>(form->WaterSElevLbl), static_cast<QWidget*>(form->PsiInDBTxt),
                           static_cast<QWidget*>(form->WSElevDBTxt), static_cast<QWidget*>(form->feetLbl1)})
            EXPECT_FALSE(shown(w)) << w->objectName().toStdString();
        DialogDriver::Press(d, "BitBtn3");
        DialogDriver::Press(d, "OKBitBtn1");
    });
    DialogDriver::Press(*form, "SelSystemEditBtn");
    EXPECT_EQ(DMod->WorkPipeTablePumpType->AsString(), "PRESSFIND");
    EXPECT_EQ(Tul->PumpTypeCode, 5);
    EXPECT_TRUE(DMod->WorkPipeTablePsiIn->IsNull());   // no entered pressure passes for a found one
    EXPECT_EQ(driver.HelpContexts(), std::vector<int>{140});
}

} // namespace
