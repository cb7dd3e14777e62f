// The reach data dialog: what its show takes over and hands on, the pipe and
// minor-loss commands, the page guard and the outcome.
#include "support/journey.h"
#include "support/profiledlg_fixture.h"

#include "dialogs/dialog_helpers.h"
#include "dialogs/profile/minor_loss_dialog.h"
#include "dialogs/profile/reach_dialog.h"
#include "platform/ui/notebook.h"
#include "platform/ui/seam/msg.h"
#include "platform/ui/statusbar.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A shipped pipe, so that the pipe dialog finds the recorded description.
const QString kPipe8 = QStringLiteral("PVC SDR 21, 8 in, 200 psi");
constexpr double kDia8 = 7.803;

// Fixture for the reach dialog: a three-node profile at stations 0, 500 and 900 with detailed
// minor losses on, where only station 0 carries a full pipe record, so the nodes after it can show
// what the dialog takes over and hands on.
class ProfInDlgTest : public ProfileDialogTest {
protected:
    void SetUp() override
    {
        ProfileDialogTest::SetUp();
        // DetailedML decides whether the loss page offers the K slots or the single head loss; the
        // test that needs it off sets it false after SetUp.
        Tul->DetailedML = true;
        // Station 0 holds the complete pipe (description, bore, C, n, e, wall, rating, weight)
        // that the later nodes take over.
        AddNode({{"Station", 0}, {"RecordNo", 1}, {"GroundElev", 120}, {"NodeType", 0}, {"PipeQ", 500},
                 {"PipeType", "PVC SDR"}, {"DownStreamPipeDescription", kPipe8}, {"DiaIn", kDia8},
                 {"WallThick", 0.3}, {"Cfac", 150}, {"Nfac", 0.009}, {"Efac", 0.000005}, {"PressurRating", 160},
                 {"WtPerFt", 3.1}, {"InvElMethod", 1}, {"InvertElev", 116}});
        // Station 500 has node values (outflow 50, fitting, soil, invert method 2) but no pipe
        // fields, so a test can tell the pipe taken over from the node values that must stay.
        AddNode({{"Station", 500}, {"RecordNo", 2}, {"GroundElev", 110}, {"NodeType", 1}, {"PipeQ", 450},
                 {"InQ", 0}, {"OutQ", 50}, {"Fitting", "None"}, {"Soil", "Muck"}, {"ThBlkSoil", 1},
                 {"InvElMethod", 2}, {"InvertElev", 110}});
        // Station 900 is NodeType 4, which the end-node test shows labelled "End of line
        // (normal)"; it has no pipe fields either.
        AddNode({{"Station", 900}, {"RecordNo", 3}, {"GroundElev", 100}, {"NodeType", 4}, {"PipeQ", 450},
                 {"InvElMethod", 1}, {"InvertElev", 95}});
        Tul->Station = 0;   // the node loaded last
    }

    // The action is queued before ShowModal because ShowModal only returns once the dialog is
    // closed, so the action runs while it is up and must close it with OK or Cancel.
    void Run(DialogDriver::FormAction action)
    {
        driver.OnceForm("TProfInDlg", std::move(action));
        TProfInDlg dlg(nullptr);
        dlg.ShowModal();
    }
};

// Station 500 lacks a pipe, so the dialog must fill it from station 0; the node dialog opened from
// inside must not undo that.
TEST_F(ProfInDlgTest, NodeWithoutAPipeTakesOverOnlyThePipeOfTheNodeLoadedLast)
{
    GoTo(500);
    // This answers the node dialog that BasicNodeBtn opens in the first pass of the loop below.
    driver.OnceForm("TBasicNodeDlg", [](ui::Form& n) { DialogDriver::Press(n, "OKBitBtn1"); });
    Run([](ui::Form& f) {
        auto& d = static_cast<TProfInDlg&>(f);
        EXPECT_EQ(d.NodeTypeLbl->text(), "In line (normal)");
        EXPECT_EQ(d.StaLbl->text(), "5+00");
        EXPECT_TRUE(d.PipeDesGpBox->isVisibleTo(&d));
        EXPECT_FALSE(d.PipeGatedGpBox->isVisibleTo(&d));
        // An in-line node gets a disabled outlet group; the end-node test below checks the enabled
        // case.
        EXPECT_FALSE(d.OutletGroupBox->isEnabled());
        // 450 gpm in the 7.803 in bore of C 150, and again after the node's own dialog.
        for (int shown = 0; shown < 2; ++shown) {
            // Both figures go in one string so that a failure shows them together; the streamed
            // pass number tells which show failed.
            EXPECT_EQ(d.VelocityTxt->text() + ' ' + d.FrictionTxt->text(), "3.02 0.36") << shown;
            // Only the first pass opens the node dialog, so the second pass reads the figures
            // after it has returned.
            if (shown == 0) DialogDriver::Press(f, "BasicNodeBtn");
        }
        DialogDriver::Press(f, "OKBitBtn");
    });
    // The pipe taken from station 0 is written to station 500 on OK.
    EXPECT_EQ(TextAt(500, "DownStreamPipeDescription"), kPipe8);
    EXPECT_DOUBLE_EQ(NumAt(500, "DiaIn"), kDia8);
    EXPECT_DOUBLE_EQ(NumAt(500, "Cfac"), 150.0);
    EXPECT_DOUBLE_EQ(NumAt(500, "PressurRating"), 160.0);
    // What the node dialog stored stays.
    EXPECT_DOUBLE_EQ(NumAt(500, "OutQ"), 50.0);
    EXPECT_DOUBLE_EQ(NumAt(500, "PipeQ"), 450.0);
    EXPECT_EQ(TextAt(500, "Fitting"), "None");
    EXPECT_EQ(TextAt(500, "Soil"), "Muck");
    EXPECT_EQ(NumAt(500, "InvElMethod"), 2);
    EXPECT_EQ(NumAt(500, "NodeType"), 1);
    // OK leaves the cancel flag clear; the page-guard test shows it set after Cancel.
    EXPECT_FALSE(Tul->WasCancelled);
}

// The pipe list rests on some pipe when the reach has none: no figures of it.
TEST_F(ProfInDlgTest, ReachWithoutAPipeShowsNoVelocityOrFriction)
{
    GoTo(0);
    // Only the description is cleared; bore, C and the rest of station 0's pipe stay, yet no
    // velocity or friction may be shown.
    DMod->WorkProfTableDownStreamPipeDescription->SetAsString(QString());
    Run([](ui::Form& f) {
        auto& d = static_cast<TProfInDlg&>(f);
        // The two texts are joined, so the single check fails if either one is not empty.
        EXPECT_EQ(d.VelocityTxt->text() + d.FrictionTxt->text(), "");
        DialogDriver::Press(f, "CancelBitBtn");
    });
}

// OK at the node before the end copies bore, wall and weight into station 900.
TEST_F(ProfInDlgTest, NodeBeforeTheEndHandsItsPipeToTheEndNode)
{
    GoTo(500);
    Run([](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn"); });
    EXPECT_DOUBLE_EQ(NumAt(900, "DiaIn"), kDia8);
    EXPECT_DOUBLE_EQ(NumAt(900, "WallThick"), 0.3);
    EXPECT_DOUBLE_EQ(NumAt(900, "WtPerFt"), 3.1);
    EXPECT_TRUE(TextAt(900, "DownStreamPipeDescription").isEmpty());   // an end node takes no pipe of its own
}

TEST_F(ProfInDlgTest, EndNodeShowsTheOutletGroupAndANewOneTakesItsGround)
{
    // With NewNode set the end node is treated as new, which is what makes its outlet elevation
    // take the ground elevation.
    Tul->NewNode = true;
    GoTo(900);
    Run([](ui::Form& f) {
        auto& d = static_cast<TProfInDlg&>(f);
        EXPECT_EQ(d.NodeTypeLbl->text(), "End of line (normal)");
        EXPECT_TRUE(d.OutletGroupBox->isEnabled());
        EXPECT_TRUE(CaptionActive(d.OutletGroupBox));
        EXPECT_FALSE(d.SetPresDBNF->isEnabled());
        EXPECT_FALSE(CaptionActive(d.PressureGpBox));
        EXPECT_FALSE(d.PipeDesGpBox->isVisibleTo(&d));
        // Focus must start in the outlet elevation field of an end node.
        EXPECT_EQ(d.ActiveControl(), d.OutletElevDBNF);
        DialogDriver::Press(f, "OKBitBtn");
    });
    // 100 is the GroundElev given to station 900 in SetUp.
    EXPECT_DOUBLE_EQ(Header("OutletElev").toDouble(), 100.0);
    // An invert given directly over no pipe leaves no depth to top of pipe.
    At(900, "PipeDepth");
    EXPECT_TRUE(DMod->WorkProfTablePipeDepth->IsNull());
}

TEST_F(ProfInDlgTest, MinorLossPageNeedsAPipeFirst)
{
    GoTo(900);
    // Station 900 has no pipe of its own, so the guard has nothing to accept.
    DMod->WorkProfTableNodeType->SetAsInteger(5);
    Run([](ui::Form& f) {
        auto& d = static_cast<TProfInDlg&>(f);
        // The page is set first and the click handler is then called by hand, so the guard runs as
        // it would after a tab click and must put the notebook back on page 0.
        d.OvcNotebook1->SetPageIndex(1);
        d.OvcNotebook1Click();
        EXPECT_EQ(d.OvcNotebook1->PageIndex(), 0);
        DialogDriver::Press(f, "CancelBitBtn");
    });
    // Exactly one message is shown, and it is the guard's.
    EXPECT_EQ(driver.MessageTexts(), QStringList{"Please enter Gated Pipe Data before entering minor loss data."});
    EXPECT_TRUE(Tul->WasCancelled);
}

// The Get K dialog is answered by locating a shipped loss item and double-clicking its row, as a
// user would pick it.
TEST_F(ProfInDlgTest, MinorLossButtonFillsItsSlotAndTheStatus)
{
    GoTo(500);
    driver.OnceForm("TGetKMDlg", [](ui::Form& f) {
        // ASSERT_TRUE returns from the lambda only, so a missing item skips the pick and the OK
        // press.
        ASSERT_TRUE(DMod->MinorLossTable->Locate("Loss Item Description", "Gate valve, fully open"));
        // Calling the double-click handler directly takes the located row as the chosen item.
        static_cast<TGetKMDlg&>(f).DBGrid1DblClick();
        DialogDriver::Press(f, "OKBitBtn1");
    });
    Run([](ui::Form& f) {
        auto& d = static_cast<TProfInDlg&>(f);
        EXPECT_EQ(d.StatusBar1->PanelText(1), "No Minor Losses");
        d.OvcNotebook1->SetPageIndex(1);
        DialogDriver::Press(f, "Loss2SpdBtn");
        EXPECT_EQ(d.StatusBar1->PanelText(1), "Minor Losses = ; Gate valve, fully open");
        // Slot 2's diameter is the downstream pipe's bore, here the 7.803 in taken over from
        // station 0.
        EXPECT_EQ(d.Kid2Lbl->text(), "7.803");  // downstream: the 8 in pipe taken over
        EXPECT_EQ(d.K2Lbl->text(), "0.112");    // K8 column of the shipped item
        DialogDriver::Press(f, "OKBitBtn");
    });
    EXPECT_EQ(TextAt(500, "KDescription2"), "Gate valve, fully open");
    // The button stores its item in slot 2 with location "DS", which matches the downstream bore
    // shown for it.
    EXPECT_EQ(TextAt(500, "KLocate2"), "DS");
}

TEST_F(ProfInDlgTest, StatusTextNamesTheLossesOrTheEstimate)
{
    GoTo(500);
    Run([](ui::Form& f) {
        auto& d = static_cast<TProfInDlg&>(f);
        // Kloss is written while the dialog is up, and MinorLossStatus reflects it at once, so the
        // status reads the field on each call.
        DMod->WorkProfTableKloss->SetAsFloat(1.5);
        EXPECT_EQ(d.MinorLossStatus(false), "Estimated minor head loss (feet)= 1.5");
        // With the flag true and no descriptions there is nothing to report, so the text is empty.
        EXPECT_TRUE(d.MinorLossStatus(true).isEmpty());
        DMod->WorkProfTableKDescription1->SetAsString("A");
        DMod->WorkProfTableKDescription3->SetAsString("C");
        // Once any description is set the estimate gives way to the list; slots 1 and 3 give "A;
        // C" with the empty slot 2 left out.
        EXPECT_EQ(d.MinorLossStatus(false), "Minor Losses = A; C");
        DialogDriver::Press(f, "CancelBitBtn");
    });
}

// Without detailed losses the one head loss shown is the last run's: typing
// into it stores nothing that no run would read.
TEST_F(ProfInDlgTest, WithoutDetailedLossesTheHeadLossIsShownAndTakesNoEntry)
{
    // This overrides the fixture's setting before the dialog is shown.
    Tul->DetailedML = false;
    GoTo(500);
    // This stands for the head loss left by the last run, which the dialog shows.
    DMod->WorkProfTableKloss->SetAsFloat(0.015);
    Run([](ui::Form& f) {
        auto& d = static_cast<TProfInDlg&>(f);
        d.OvcNotebook1->SetPageIndex(1);
        // KeyIn types into the shown field; the OK that follows must still not store the typed
        // 1.5.
        DialogDriver::KeyIn(f, "KLossDBNF", "1.5");
        DialogDriver::Press(f, "OKBitBtn");
    });
    EXPECT_DOUBLE_EQ(NumAt(500, "Kloss"), 0.015);
}

// K1 code -2 goes with a gradual contraction and -1 with a sudden one; re-picking the pipe with
// the pipe dialog cancelled leaves the diameter equal, which clears only the gradual entry.
TEST_F(ProfInDlgTest, EqualDiameterAgainDropsAGradualSizeChangeButNotASuddenOne)
{
    // Both passes share one fixture, so each pass rewrites station 500's pipe and slot 1 before
    // the dialog opens.
    for (double code : {-2.0, -1.0}) {
        GoTo(500);
        DMod->WorkProfTableDownStreamPipeDescription->SetAsString(kPipe8);
        DMod->WorkProfTableDiaIn->SetAsFloat(kDia8);
        DMod->WorkProfTableK1->SetAsFloat(code);
        DMod->WorkProfTableKLocate1->SetAsString("NA");
        DMod->WorkProfTableKDescription1->SetAsString(code == -2.0 ? "Contraction, Gradual 45 degree"
                                                                   : "Contraction, Sudden");
        // Cancelling the pipe dialog leaves station 500 on the same 8 in bore, so the diameter is
        // equal again.
        driver.OnceForm("TGetPipeDlg", [](ui::Form& f) { DialogDriver::Press(f, "CancelBitBtn2"); });
        Run([](ui::Form& f) {
            DialogDriver::Press(f, "PipeRchSpdBtn");
            DialogDriver::Press(f, "OKBitBtn");
        });
        if (code == -2.0) {
            EXPECT_DOUBLE_EQ(NumAt(500, "K1"), 0.0);
            EXPECT_TRUE(TextAt(500, "KDescription1").isEmpty());
        } else {
            EXPECT_DOUBLE_EQ(NumAt(500, "K1"), -1.0);
        }
    }
    // These flags stay set after the second pass: a pipe pick for the reach, inserted at 900, the
    // station after 500.
    EXPECT_TRUE(Tul->PipeRchPick);
    EXPECT_DOUBLE_EQ(Tul->InsertPointStation, 900.0);
}

TEST_F(ProfInDlgTest, EndNodeDiameterFollowsThePipeAndAsksAboutItsLosses)
{
    GoTo(900);
    // The end node gets a loss description once, before the loop; the question is asked about the
    // losses it names.
    DMod->WorkProfTableKDescription1->SetAsString("Pipe exit to open water");
    struct Case { double endDia; bool asked; };
    for (const Case c : {Case{0.75, false}, Case{6.0, true}}) {
        GoTo(500);
        // The log is cleared each pass, so the message count below covers only that pass.
        driver.ClearLog();
        // No is queued as the answer to that question.
        driver.Answer(ui::mrNo);
        driver.OnceForm("TGetPipeDlg", [](ui::Form& f) { DialogDriver::Press(f, "CancelBitBtn2"); });
        Run([&](ui::Form& f) {
            // The end node's diameter changed after the dialog handed the pipe on.
            db::Table* t = DMod->WorkProfTable;
            // The table is brought to browse state first, so Last and Edit act on a posted row;
            // the end row gets the new diameter and is posted.
            t->CheckBrowseMode();
            t->Last();
            t->Edit();
            DMod->WorkProfTableDiaIn->SetAsFloat(c.endDia);
            t->Post();
            // The cursor goes back to the dialog's station, so the buttons pressed next act on 500
            // and not on the end row.
            Tul->LocateProfStation();
            DialogDriver::Press(f, "PipeRchSpdBtn");
            DialogDriver::Press(f, "OKBitBtn");
        });
        // Whatever the end node was given, OK hands it the reach's 8 in bore again.
        EXPECT_DOUBLE_EQ(NumAt(900, "DiaIn"), kDia8) << c.endDia;
        EXPECT_EQ(driver.Messages().size(), c.asked ? 1u : 0u) << c.endDia << driver.MessageTexts().join("|").toStdString();
    }
    // This reads the text from the 6.0 pass, the only pass with a message.
    EXPECT_TRUE(driver.MessageTexts()[0].startsWith("The next to the last node pipe diameter has changed.\r"));
}

// A 6 in pipe picked for the 8 in reach into a plain end: the end takes all
// of its sizes and gains no size change, as no reach leaves it; while the
// question about its losses is up, the dialog shows its own node.
TEST_F(ProfInDlgTest, PipeIntoTheEndGoesToItWholeAndGivesItNoSizeChange)
{
    GoTo(900);
    DMod->WorkProfTableKDescription1->SetAsString("Pipe exit to open water");
    // The end node starts with the same bore as the reach, so any change comes from the pick
    // below.
    DMod->WorkProfTableDiaIn->SetAsFloat(kDia8);
    GoTo(500);
    DMod->WorkProfTablePipeType->SetAsString("PVC SDR");
    DMod->WorkProfTableDownStreamPipeDescription->SetAsString(kPipe8);
    DMod->WorkProfTableDiaIn->SetAsFloat(kDia8);
    // The sink installs itself on construction and puts the previous one back on destruction, so
    // it must live across Run; show records the cursor's station, then the comma passes the
    // message on.
    struct StationAsked : ui::MessageSink {   // the node under the dialog as it asks
        ui::MessageSink* next = ui::SetMessageSink(this);
        QStringList at;
        ~StationAsked() override { ui::SetMessageSink(next); }
        int show(const ui::Message& m) override { return at << DMod->WorkProfTableStation->AsString(), next->show(m); }
    } asked;
    driver.Answer(ui::mrNo);
    // PickPipe chooses the 6 in PVC pipe in the pipe dialog, so the reach goes from 8 in to 6 in.
    driver.OnceForm("TGetPipeDlg", [](ui::Form& f) { testsupport::PickPipe(f, testsupport::kSixInchPvc); });
    Run([](ui::Form& f) {
        DialogDriver::Press(f, "PipeRchSpdBtn");
        DialogDriver::Press(f, "OKBitBtn");
    });
    // One message was asked, with the cursor on station 500 while it was up.
    EXPECT_EQ(asked.at, QStringList{"500"});
    // The 8 to 6 in change is recorded at station 500 as code -2.
    EXPECT_DOUBLE_EQ(NumAt(500, "K1"), -2.0);
    EXPECT_DOUBLE_EQ(NumAt(900, "WallThick"), 0.315);
    EXPECT_DOUBLE_EQ(NumAt(900, "WtPerFt"), 3.792);
    // The three K slots of the end node sum to zero.
    EXPECT_DOUBLE_EQ(NumAt(900, "K1") + NumAt(900, "K2") + NumAt(900, "K3"), 0.0);
}

TEST_F(ProfInDlgTest, ManifoldEndShowsTheRatingMethodOfItsPipe)
{
    // The header's material is PVC SDR, and the label and MaterialText are checked against its
    // rating method.
    job.SetHeader({{"TriclPType", "PVC SDR"}});
    GoTo(900);
    DMod->WorkProfTableNodeType->SetAsInteger(6);
    // Another material picked in "Edit Manifold Data" and cancelled: the pipe and its label stay.
    driver.OnceForm("TManifoldEndDlg", [](ui::Form& m) {
        DialogDriver::Choose(m, "TypeDBLookupComboBox", "PVC Sch");
        DialogDriver::Press(m, "CancelBtn");
    });
    Run([](ui::Form& f) {
        auto& d = static_cast<TProfInDlg&>(f);
        EXPECT_EQ(d.TriclRatingMethodLbl->text(), "Standard Dimension Ratio (SDR)");
        EXPECT_TRUE(d.PipeTrickleGpBox->isVisibleTo(&d));
        EXPECT_FALSE(d.PipeDesGpBox->isVisibleTo(&d));
        DialogDriver::Press(f, "TrickleSpeedBtn");
        // Material and label are joined, so one check covers both after the cancelled edit.
        EXPECT_EQ(DMod->WorkPipeTableTriclPType->AsString() + '|' + d.TriclRatingMethodLbl->text(),
                  "PVC SDR|Standard Dimension Ratio (SDR)");
        DialogDriver::Press(f, "CancelBitBtn");
    });
    // MaterialText keeps the rating method label even though the reach dialog was cancelled.
    EXPECT_EQ(Tul->MaterialText, "Standard Dimension Ratio (SDR)");
}

TEST_F(ProfInDlgTest, ReducerPressureIsEnteredForAReducerNodeOnly)
{
    GoTo(500);
    // Station 500 is made NodeType 3, which enables the reducer pressure field.
    DMod->WorkProfTableNodeType->SetAsInteger(3);
    Run([](ui::Form& f) {
        auto& d = static_cast<TProfInDlg&>(f);
        EXPECT_TRUE(d.SetPresDBNF->isEnabled());
        DialogDriver::Type(f, "SetPresDBNF", "-20");
        // The field either stays empty or holds text that does not start with a minus.
        EXPECT_TRUE(d.SetPresDBNF->text().isEmpty() || !d.SetPresDBNF->text().startsWith('-'));
        DialogDriver::Type(f, "SetPresDBNF", "35.5");
        DialogDriver::Press(f, "OKBitBtn");
    });
    EXPECT_DOUBLE_EQ(NumAt(500, "PsiSet"), 35.5);
    EXPECT_EQ(DMod->WorkPipeTable->State(), db::DataSetState::Browse);   // posted on OK
}

} // namespace
