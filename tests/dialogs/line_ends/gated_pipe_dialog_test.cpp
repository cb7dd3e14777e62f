// The gated pipe dialog and the entrance condition dialog on a working job:
// the gate layout, the entrance velocity, the defaults of a new gated pipe
// and the pressure / water-surface pair.
#include "support/profiledlg_fixture.h"

#include "dialogs/calculators/entrance_condition_dialog.h"
#include "dialogs/calculators/gated_pipe_calculator.h"
#include "dialogs/line_ends/gated_pipe_dialog.h"
#include "dialogs/line_ends/gated_pipe_rules.h"
#include "engine/single_objects.h"
#include "platform/ui/notebook.h"
#include "platform/ui/radiogroup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

// ---- the rules alone ---------------------------------------------------------

class GatedRules : public ::testing::Test {
protected:
    // The rule functions are called after the program's single objects have been created.
    void SetUp() override { CreateSingleObjects(); }
    // The driver only records messages here: the rules report through their result text, and the
    // test checks that no message box appeared.
    DialogDriver driver;
};

TEST_F(GatedRules, GateLayoutFitsOverlapsOrHasTooManyGates)
{
    // Gate flow 40 with 4 per gate gives 10 gates. The first segment ends at 100 + 25 = 125 and
    // the last starts at 300 - 25 = 275. The range text's first bound, 1+25, is station 125.
    GateLayoutResult r = CheckGateLayout(40, 4, 30, 100, 300);
    EXPECT_EQ(r.check, GateLayoutCheck::Fits);
    EXPECT_EQ(r.layout.gates, 10);
    EXPECT_DOUBLE_EQ(r.layout.openLength, 25.0);
    EXPECT_DOUBLE_EQ(r.layout.firstEnd, 125.0);
    EXPECT_DOUBLE_EQ(r.layout.lastStart, 275.0);
    EXPECT_EQ(r.text, "Intermediate start station must be between stations1+25 and 2+50.");

    // The same flow at 2 per gate on a 40-long pipe is too many gates. At length 80 the end
    // segments overlap instead. Both texts give a flow of 2.50.
    r = CheckGateLayout(40, 2, 30, 0, 40);
    EXPECT_EQ(r.check, GateLayoutCheck::TooManyGates);
    EXPECT_EQ(r.text, "Review design. Too many gates for length of pipe. Minimum flow required = 2.50");

    r = CheckGateLayout(40, 2, 30, 0, 80);
    EXPECT_EQ(r.check, GateLayoutCheck::Overlap);
    EXPECT_EQ(r.text, "Review design. Begin and end segments overlap. Flow for abutting segments = 2.50");

    // Whole gates only, and first and last segments that just meet are fine.
    EXPECT_EQ(CheckGateLayout(59.9, 20, 30, 0, 1000).layout.gates, 2);
    EXPECT_EQ(CheckGateLayout(40, 4, 30, 0, 50).check, GateLayoutCheck::Fits);
    EXPECT_TRUE(driver.Messages().empty());
}

TEST_F(GatedRules, NoGateFlowOrNoLengthIsRefusedWithoutDividingByZero)
{
    // A gate flow of zero is reported as NoGateFlow, with text holding no inf or nan from a
    // division.
    const GateLayoutResult noFlow = CheckGateLayout(40, 0, 30, 0, 100);
    EXPECT_EQ(noFlow.check, GateLayoutCheck::NoGateFlow);
    EXPECT_FALSE(noFlow.text.contains("inf") || noFlow.text.contains("nan"));
    // An end station equal to or before the start gives NoLength, and the layout fields stay
    // finite.
    for (double end : {100.0, 50.0}) {
        const GateLayoutResult r = CheckGateLayout(40, 4, 30, 100, end);
        EXPECT_EQ(r.check, GateLayoutCheck::NoLength) << end;
        EXPECT_TRUE(std::isfinite(r.layout.firstEnd));
    }
}

TEST_F(GatedRules, EntranceVelocityAndThePressureSurfacePair)
{
    EXPECT_EQ(QString::number(*EntranceVelocity(40, 6), 'f', 2), "0.45");
    EXPECT_EQ(QString::number(*EntranceVelocity(500, 8), 'f', 2), "3.19");
    // EntranceVelocity returns an empty optional for a zero or negative diameter; otherwise it is
    // dereferenced.
    EXPECT_FALSE(EntranceVelocity(500, 0));
    EXPECT_FALSE(EntranceVelocity(500, -1));
    EXPECT_NEAR(WaterSurfaceFromPsi(-26.9, 21.67), 23.095386, 1e-6);
    // 100 + 2.3071244 × 10 = 123.071244. PsiFromWaterSurface goes the other way: (23.1 + 26.9) ×
    // 0.43344 = 21.672.
    EXPECT_NEAR(WaterSurfaceFromPsi(100, 10), 123.071244, 1e-6);
    EXPECT_NEAR(PsiFromWaterSurface(-26.9, 23.1), 21.672, 1e-9);
}

// ---- the dialog on a pipeline job -------------------------------------------------

class GatedDialogTest : public ProfileDialogTest {
protected:
    void SetUp() override
    {
        ProfileDialogTest::SetUp();
        CreateSingleObjects();
        // Stores defaults of gate flow 4, spacing 30 and pipe type "Alum Gated" in the first
        // default row, for a new gated pipe to pick up.
        db::Table* def = DMod->DefLocTable;
        def->First();
        def->Edit();
        DMod->DefLocTableGateGpm->SetAsFloat(4);
        DMod->DefLocTableGateSpace->SetAsFloat(30);
        DMod->DefLocTableGatedPipeType->SetAsString("Alum Gated");
        def->Post();
        // A two-node profile. The node at station 100 is the gated pipe's end node, with ground
        // elevation 95, flow 40, a 6 in diameter and PVC pipe. GoTo(100) makes it current before
        // each dialog opens.
        AddNode({{"Station", 0}, {"RecordNo", 1}, {"GroundElev", 110}, {"NodeType", 0}, {"PipeQ", 40},
                 {"DiaIn", 6}});
        AddNode({{"Station", 100}, {"RecordNo", 2}, {"GroundElev", 95}, {"NodeType", 5}, {"PipeQ", 40},
                 {"DiaIn", 6}, {"PipeType", "PVC"}, {"DownStreamPipeDescription", "6 in PVC"}});
        Tul->SysTypeCode = 0;
        Tul->NewJob = true;
        GoTo(100);
    }
    static QVariant G(const char* field)
    {
        db::Table* g = DMod->WorkGatedTable;
        // Posts any pending edit so the first gated row is read as stored.
        g->CheckBrowseMode();
        g->First();
        return g->FieldByName(QString::fromLatin1(field))->Value();
    }
    void run(std::function<void(TGatedPipeDlg&)> act)
    {
        // The driver's form is cast to the dialog type so the action can reach its named controls.
        // The dialog is built on the stack with no parent.
        driver.OnceForm("TGatedPipeDlg", [act](ui::Form& f) { act(static_cast<TGatedPipeDlg&>(f)); });
        TGatedPipeDlg dlg(nullptr);
        dlg.ShowModal();
    }
};

TEST_F(GatedDialogTest, NewGatedPipeTakesItsEndNodeAndTheDefaultsOnce)
{
    run([](TGatedPipeDlg& d) {
        EXPECT_FALSE(d.BeginStaDBNF->isEnabled());
        EXPECT_EQ(d.ActiveControl(), static_cast<QWidget*>(d.GndElevDBNF));
        EXPECT_FALSE(d.ReqPresDBNF->isEnabled());
        // Focus is moved away after typing so the last typed field is committed before OK.
        DialogDriver::Type(d, "EndGatedStaDBNF", "300");
        DialogDriver::Type(d, "DesFlowDBNF", "5");
        DialogDriver::Focus(d, "EndGatedElDBNF");
        DialogDriver::Press(d, "OKBtn");
    });
    EXPECT_FALSE(Tul->Cancelled);
    EXPECT_EQ(Tul->SysHas, 1);
    // The start station and elevation come from the current node, the gate flow from the typed 5,
    // and the spacing from the default 30. The pipe type and description come from the node (PVC),
    // not from the default type.
    EXPECT_DOUBLE_EQ(G("StartSta").toDouble(), 100);
    EXPECT_DOUBLE_EQ(G("StartElev").toDouble(), 95);
    EXPECT_DOUBLE_EQ(G("EndSta").toDouble(), 300);
    EXPECT_DOUBLE_EQ(G("GateFlow").toDouble(), 5);
    EXPECT_DOUBLE_EQ(G("GateSpace").toDouble(), 30);
    EXPECT_EQ(G("PipeType").toString(), "PVC");
    EXPECT_EQ(G("PipeDescription").toString(), "6 in PVC");
    // Velocity 0.45 matches EntranceVelocity(40, 6) in the rules test.
    EXPECT_EQ(G("PipeVel").toString(), "0.45");
    EXPECT_EQ(G("K1State").toString(), "N");
    EXPECT_EQ(G("K2State").toString(), "N");

    // Opening it again in the same new job keeps what the user entered.
    run([](TGatedPipeDlg& d) {
        DialogDriver::Type(d, "GndElevDBNF", "94.5");
        DialogDriver::Focus(d, "EndGatedStaDBNF");
        DialogDriver::Press(d, "OKBtn");
    });
    // The third opening changes nothing: the gate flow typed earlier stays 5 and is not reset to
    // the default 4, and the edited elevation 94.5 is kept.
    run([](TGatedPipeDlg& d) { DialogDriver::Press(d, "OKBtn"); });
    EXPECT_DOUBLE_EQ(G("GateFlow").toDouble(), 5);
    EXPECT_DOUBLE_EQ(G("StartElev").toDouble(), 94.5);
    EXPECT_TRUE(driver.Messages().empty()) << driver.MessageTexts().join("|").toStdString();
}

TEST_F(GatedDialogTest, IntermediateSegmentShowsItsRangeOrIsSwitchedOff)
{
    QString range;
    bool boxShown = false;
    run([&](TGatedPipeDlg& d) {
        DialogDriver::Type(d, "EndGatedStaDBNF", "300");
        DialogDriver::Focus(d, "DesFlowDBNF");
        DialogDriver::Check(d, "MidChkBox", true);
        // With start 100, end 300, flow 4 and spacing 30 this is the same layout as the first
        // rules case, so the dialog shows the same range text.
        range = d.StaRangeLbl->text();
        boxShown = d.MidSegGpBox->isVisibleTo(&d);
        EXPECT_EQ(d.ActiveControl(), static_cast<QWidget*>(d.MidStaDBNF));
        DialogDriver::Press(d, "OKBtn");
    });
    EXPECT_EQ(range, "Intermediate start station must be between stations1+25 and 2+50.");
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(G("IsMidSeg").toBool());

    // A shorter pipe: the two end segments overlap, and the segment goes off
    // as the end station is left.
    bool checked = true;
    run([&](TGatedPipeDlg& d) {
        EXPECT_TRUE(d.MidChkBox->isChecked());
        // With the end moved to 140, leaving the end station reports the overlap as an Error and
        // unchecks the intermediate segment, which is then stored as off.
        DialogDriver::Type(d, "EndGatedStaDBNF", "140");
        DialogDriver::Focus(d, "DesFlowDBNF");
        checked = d.MidChkBox->isChecked() || d.MidSegGpBox->isVisibleTo(&d);
        DialogDriver::Press(d, "OKBtn");
    });
    EXPECT_FALSE(checked);
    EXPECT_EQ(driver.MessageTexts().join("|"),
              "Review design. Begin and end segments overlap. Flow for abutting segments = 5.00");
    EXPECT_EQ(driver.Messages()[0].type, ui::MsgType::Error);
    EXPECT_FALSE(G("IsMidSeg").toBool());
}

TEST_F(GatedDialogTest, ZeroGateFlowIsExplainedAndNothingIsLaidOut)
{
    run([&](TGatedPipeDlg& d) {
        DialogDriver::Type(d, "EndGatedStaDBNF", "300");
        DialogDriver::Type(d, "DesFlowDBNF", "0");
        DialogDriver::Focus(d, "GateSpacingDBNF");
        // With flow 0 the check box refuses to turn on, and only the single design-flow message
        // appears.
        DialogDriver::Check(d, "MidChkBox", true);
        EXPECT_FALSE(d.MidChkBox->isChecked());
        DialogDriver::Press(d, "OKBtn");
    });
    ASSERT_EQ(driver.MessageTexts().size(), 1);
    EXPECT_TRUE(driver.MessageTexts()[0].startsWith("Enter the design flow per gate"));
    EXPECT_FALSE(G("IsMidSeg").toBool());
}

TEST_F(GatedDialogTest, LossMethodsAndTheClearButtons)
{
    run([](TGatedPipeDlg& d) {
        DialogDriver::Type(d, "EndGatedStaDBNF", "300");
        d.OvcNotebook1->SetPageIndex(1);
        // Head loss is stored as K1State "H" with the typed ML1, and K factor as K2State "K". Each
        // choice enables a different control.
        DialogDriver::Choose(d, "AltRadioGp1", "Enter Head Loss directly for control device");
        EXPECT_TRUE(d.KLossDBNF1->isEnabled());
        EXPECT_FALSE(d.Loss1SpdBtn->isEnabled());
        DialogDriver::Type(d, "KLossDBNF1", "1.5");
        DialogDriver::Focus(d, "ML1DescDBSF");
        DialogDriver::Choose(d, "AltRadioGp2", "Enter K factor for control device");
        EXPECT_TRUE(d.Loss2SpdBtn->isEnabled());
        EXPECT_FALSE(d.KLossDBNF2->isEnabled());
        DialogDriver::Press(d, "OKBtn");
    });
    EXPECT_EQ(G("K1State").toString(), "H");
    EXPECT_DOUBLE_EQ(G("ML1").toDouble(), 1.5);
    EXPECT_EQ(G("K2State").toString(), "K");

    // Reopened: the stored states select their items; Clear keeps the head loss.
    db::Table* g = DMod->WorkGatedTable;
    // Writes K factor values straight into the gated row. NewJob is set false so the dialog loads
    // the stored states rather than new-pipe defaults.
    g->Edit();
    DMod->WorkGatedTableK2->SetAsFloat(0.8);
    DMod->WorkGatedTableKid2->SetAsFloat(6);
    DMod->WorkGatedTableKLocate2->SetAsString("US");
    g->Post();
    Tul->NewJob = false;
    run([](TGatedPipeDlg& d) {
        d.OvcNotebook1->SetPageIndex(1);
        // Item 2 shows the stored "H" and item 1 the stored "K". ClearEntBtn sets item 0, which is
        // saved as "N" but leaves ML1 at 1.5. ClearIntBtn zeroes K2 and empties KLocate2.
        EXPECT_EQ(d.AltRadioGp1->ItemIndex(), 2);
        EXPECT_EQ(d.AltRadioGp2->ItemIndex(), 1);
        EXPECT_EQ(d.K2Lbl->text(), "0.8");
        EXPECT_EQ(d.Kid2Lbl->text(), "6");
        DialogDriver::Press(d, "ClearEntBtn");
        EXPECT_EQ(d.AltRadioGp1->ItemIndex(), 0);
        DialogDriver::Press(d, "ClearIntBtn");
        DialogDriver::Press(d, "OKBtn");
    });
    EXPECT_EQ(G("K1State").toString(), "N");
    EXPECT_DOUBLE_EQ(G("ML1").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(G("K2").toDouble(), 0);
    EXPECT_EQ(G("KLocate2").toString(), "");
}

TEST_F(GatedDialogTest, CancelGivesBackEveryFieldAsItOpened)
{
    run([](TGatedPipeDlg& d) {
        d.OvcNotebook1->SetPageIndex(1);
        // The radio choice is written to the table at once, yet Esc restores it along with the
        // typed elevation.
        DialogDriver::Choose(d, "AltRadioGp1", "Enter Head Loss directly for control device");   // posted
        DialogDriver::Type(d, "GndElevDBNF", "80");
        DialogDriver::Escape(d);
    });
    EXPECT_TRUE(Tul->Cancelled);
    EXPECT_DOUBLE_EQ(G("StartElev").toDouble(), 95);
    EXPECT_EQ(G("K1State").toString(), "N");
}

TEST_F(GatedDialogTest, APipeWithoutDiameterGetsNoVelocityAndAMessage)
{
    db::Table* prof = DMod->WorkProfTable;
    GoTo(100);
    // Clears the end node's diameter so that no velocity can be worked out.
    DMod->WorkProfTableDiaIn->SetAsFloat(0);
    prof->Post();
    GoTo(100);
    Tul->NewNode = false;
    // OnForm escapes every pipe picker that opens during the test.
    driver.OnForm("TGetPipeDlg", [](ui::Form& f) { DialogDriver::Escape(f); });
    run([](TGatedPipeDlg& d) {
        DialogDriver::Type(d, "EndGatedStaDBNF", "300");
        DialogDriver::Press(d, "GatedPipeSelecSpdBtn");
        DialogDriver::Press(d, "OKBtn");
    });
    EXPECT_TRUE(G("PipeVel").isNull() || G("PipeVel").toString().isEmpty());
    // The picker found no pipe to show (its own message); the dialog says why there is no velocity.
    ASSERT_FALSE(driver.MessageTexts().isEmpty());
    // The dialog's own message, which comes last, says the velocity is missing because there is no
    // inside diameter.
    EXPECT_TRUE(driver.MessageTexts().last().contains("no inside diameter"));
}

// ---- a calculator job ----------------------------------------------------------

class GatedCalculatorJobTest : public GatedDialogTest {
protected:
    void SetUp() override
    {
        GatedDialogTest::SetUp();
        // Turns the job into a calculator job. The calculator is published through the
        // GatedToolDlg global, and its gated row is written directly: start 50, elevation -26.9,
        // flow 500, diameter 8.
        Tul->SysTypeCode = 5;
        Tul->SysHas = 8;
        calc = new TGatedToolDlg(nullptr);
        GatedToolDlg = calc;
        testsupport::WorkJob::AddRow(DMod->WorkGatedTable, {{"StartSta", 50.0}, {"StartElev", -26.9},
                                                            {"EndSta", 650.0}, {"PipeQ", 500.0}, {"DiaIn", 8.0},
                                                            {"GateFlow", 10.0}, {"GateSpace", 30.0},
                                                            {"K1State", "N"}, {"K2State", "N"}});
    }
    void TearDown() override
    {
        // The global is cleared before the calculator is deleted, so nothing can reach it after
        // deletion.
        GatedToolDlg = nullptr;
        delete calc;
    }
    TGatedToolDlg* calc = nullptr;
};

TEST_F(GatedCalculatorJobTest, StartStationStaysAndTheEntrancePairFollowsIt)
{
    Tul->NewJob = false;
    // With EntrancePsiGiven true, the stored pressure drives the water surface whenever the dialog
    // closes with OK.
    calc->EntrancePsiGiven = true;
    job.SetHeader({{"PsiIn", 21.67}});
    run([](TGatedPipeDlg& d) {
        EXPECT_TRUE(d.BeginStaDBNF->isEnabled());
        // In a calculator job the start station is enabled and focused, but a change is refused
        // with a message and 50 is kept.
        EXPECT_EQ(d.ActiveControl(), static_cast<QWidget*>(d.BeginStaDBNF));
        DialogDriver::Type(d, "BeginStaDBNF", "70");
        DialogDriver::Focus(d, "GndElevDBNF");
        DialogDriver::Press(d, "OKBtn");
    });
    EXPECT_EQ(driver.MessageTexts(), QStringList{"You can't edit the starting station here!"});
    EXPECT_DOUBLE_EQ(G("StartSta").toDouble(), 50);
    EXPECT_DOUBLE_EQ(G("StartElev").toDouble(), -26.9);
    // 3.19 matches EntranceVelocity(500, 8) in the rules test.
    EXPECT_EQ(G("PipeVel").toString(), "3.19");
    EXPECT_NEAR(Header("WSElev").toDouble(), 23.095386, 1e-6);   // -26.9 + 2.3071244 x 21.67, unrounded

    // The elevation changes: the water surface follows.
    run([](TGatedPipeDlg& d) {
        DialogDriver::Type(d, "GndElevDBNF", "10");
        DialogDriver::Focus(d, "EndGatedStaDBNF");
        DialogDriver::Press(d, "OKBtn");
    });
    EXPECT_NEAR(Header("WSElev").toDouble(), 59.995386, 1e-6);   // 10 + 2.3071244 x 21.67
    // The pressure stays 21.67; only the water surface is recomputed from the new elevation.
    EXPECT_DOUBLE_EQ(Header("PsiIn").toDouble(), 21.67);
}

// The gravity designer has no gated-pipe calculator: its gated dialog leaves
// the entrance of such a job as it is.
TEST_F(GatedCalculatorJobTest, GravityDesignerLeavesTheEntrancePairAlone)
{
    // Running as the gravity designer: the elevation is saved, but the stored pressure and water
    // surface are left as given.
    testsupport::RunningAs gravity(Program::Dunstrow);
    Tul->NewJob = false;
    calc->EntrancePsiGiven = true;
    job.SetHeader({{"PsiIn", 21.67}, {"WSElev", 23.1}});
    run([](TGatedPipeDlg& d) {
        DialogDriver::Type(d, "GndElevDBNF", "10");
        DialogDriver::Focus(d, "EndGatedStaDBNF");
        DialogDriver::Press(d, "OKBtn");
    });
    EXPECT_DOUBLE_EQ(G("StartElev").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(Header("WSElev").toDouble(), 23.1);
    EXPECT_DOUBLE_EQ(Header("PsiIn").toDouble(), 21.67);
}

TEST_F(GatedCalculatorJobTest, EntranceDialogKeepsThePairInStep)
{
    driver.OnceForm("TSetWSDlg", [](ui::Form& f) {
        auto& d = static_cast<TSetWSDlg&>(f);
        // Neither entry field is visible until a choice is made in the radio group.
        EXPECT_FALSE(d.PressureDBNF->isVisibleTo(&d));
        EXPECT_FALSE(d.ElevDBNF->isVisibleTo(&d));
        DialogDriver::Choose(d, "RadioGroup1", "Set Entrance Available Water Pressure");
        EXPECT_TRUE(d.PressureDBNF->isVisibleTo(&d));
        DialogDriver::Type(d, "PressureDBNF", "21.7");
        DialogDriver::Press(d, "OKBitBtn");
    });
    TSetWSDlg dlg(calc);
    dlg.ShowModal();
    // Choosing pressure sets EntrancePsiGiven and shows the inlet pressure on the calculator.
    // Choosing elevation clears the flag, shows the inlet water surface, and derives the pressure
    // from it.
    EXPECT_TRUE(calc->EntrancePsiGiven);
    EXPECT_DOUBLE_EQ(Header("PsiIn").toDouble(), 21.7);
    EXPECT_NEAR(Header("WSElev").toDouble(), 23.164599, 1e-6);   // -26.9 + 2.3071244 x 21.7
    EXPECT_TRUE(calc->InletPresDBTxt->isVisibleTo(calc));
    EXPECT_FALSE(calc->InletWSDBTxt->isVisibleTo(calc));

    driver.OnceForm("TSetWSDlg", [](ui::Form& f) {
        DialogDriver::Choose(f, "RadioGroup1", "Set Entrance Water Surface Elevation");
        DialogDriver::Type(f, "ElevDBNF", "23.1");
        DialogDriver::Press(f, "OKBitBtn");
    });
    TSetWSDlg again(calc);
    again.ShowModal();
    EXPECT_FALSE(calc->EntrancePsiGiven);
    EXPECT_DOUBLE_EQ(Header("PsiIn").toDouble(), 21.672);   // (23.1 + 26.9) x 0.43344
    EXPECT_TRUE(calc->InletWSDBTxt->isVisibleTo(calc));

    // Cancel keeps the stored pair.
    driver.OnceForm("TSetWSDlg", [](ui::Form& f) {
        DialogDriver::Choose(f, "RadioGroup1", "Set Entrance Water Surface Elevation");
        DialogDriver::Type(f, "ElevDBNF", "40");
        DialogDriver::Press(f, "CancelBitBtn");
    });
    TSetWSDlg cancelled(calc);
    cancelled.ShowModal();
    EXPECT_DOUBLE_EQ(Header("WSElev").toDouble(), 23.1);
    EXPECT_DOUBLE_EQ(Header("PsiIn").toDouble(), 21.672);
}

} // namespace
