// The node data dialog on a working profile: the first node of a new job,
// station edits that re-sort the profile, the invert methods, end nodes,
// lateral flows and the outcome flags.
#include "support/profiledlg_fixture.h"

#include "dialogs/profile/node_data_dialog.h"
#include "dialogs/dialog_helpers.h"
#include "platform/ui/statusbar.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class BasicNodeDlgTest : public ProfileDialogTest {
protected:
    // Every test starts out editing a node that is already stored; the tests that create a node
    // set these three flags again themselves.
    void SetUp() override
    {
        ProfileDialogTest::SetUp();
        Tul->NewJob = false;
        Tul->NewNode = false;
        Tul->EditingNode = true;
    }

    // Lays out a three-node line. It has an entrance at station 0 (ground 120, a 10 in pipe with
    // 0.4 in wall), an in-line node at 500 (ground 110, 8 in, 0.3 in wall) and an end node at 900
    // (ground 100). Each node carries 500 gpm and takes its invert typed in directly. Each
    // PipeLength is the distance from the node before, so 500 - 0 = 500 and 900 - 500 = 400.
    void AddProfile()
    {
        AddNode({{"Station", 0}, {"RecordNo", 1}, {"GroundElev", 120}, {"NodeType", 0},
                 {"NodeTypeDesc", "Pipe entrance (any type)"}, {"InvElMethod", 1},
                 {"InvElMethDesc", "Enter invert elevation directly"}, {"PipeQ", 500}, {"DiaIn", 10.0},
                 {"WallThick", 0.4}});
        AddNode({{"Station", 500}, {"RecordNo", 2}, {"GroundElev", 110}, {"NodeType", 1},
                 {"NodeTypeDesc", "In line (normal)"}, {"InvElMethod", 1},
                 {"InvElMethDesc", "Enter invert elevation directly"}, {"PipeQ", 500}, {"DiaIn", 8.0},
                 {"WallThick", 0.3}, {"PipeLength", 500}});
        AddNode({{"Station", 900}, {"RecordNo", 3}, {"GroundElev", 100}, {"NodeType", 4},
                 {"NodeTypeDesc", "End of line (normal)"}, {"InvElMethod", 1},
                 {"InvElMethDesc", "Enter invert elevation directly"}, {"PipeQ", 500}, {"PipeLength", 400}});
    }

    // Holds both status bar panels as they read when the dialog first showed, so a test can check
    // them after the dialog has closed.
    QStringList status;
    // The handler is registered for the next TBasicNodeDlg only. It records the status bar before
    // the action runs, so the panels show the mode the dialog opened in, not anything the action
    // changed. The action plays the user and ends by closing the dialog, which lets ShowModal
    // return.
    void Run(DialogDriver::FormAction action)
    {
        driver.OnceForm("TBasicNodeDlg", [this, action](ui::Form& f) {
            auto* sb = f.Control<ui::StatusBar>("StatusBar1");
            status = {sb->PanelText(0), sb->PanelText(1)};
            action(f);
        });
        TBasicNodeDlg dlg(nullptr);
        dlg.ShowModal();
    }
};

// A new job whose only record is blank. The dialog has to fill the entrance in from the job's
// defaults.
TEST_F(BasicNodeDlgTest, FirstNodeOfANewJobIsTheEntranceAtStationZero)
{
    // The pump type is put in the header before the dialog opens.
    job.SetHeader({{"PumpType", "AUTOPUMP"}});
    AddNode({{"RecordNo", 1}});
    Tul->NewJob = true;
    Tul->NewNode = true;
    Tul->EditingNode = false;
    Tul->NewStation = 0;
    // The blank record must be found at station 0 before the dialog opens, because the dialog
    // edits the current record.
    ASSERT_TRUE(Tul->LocateProfStation());
    Run([](ui::Form& f) {
        DialogDriver::Type(f, "GrondElDBNF", "98");
        DialogDriver::Press(f, "OKBitBtn1");
    });
    // The first status panel names the mode the dialog was opened in.
    EXPECT_EQ(status[0], "New first node");
    EXPECT_DOUBLE_EQ(NumAt(0, "Station"), 0.0);
    EXPECT_EQ(NumAt(0, "NodeType"), 0);
    EXPECT_EQ(TextAt(0, "NodeTypeDesc"), "Pipe entrance (any type)");
    EXPECT_EQ(NumAt(0, "RecordNo"), 1);
    EXPECT_DOUBLE_EQ(NumAt(0, "PipeQ"), 500.0);
    EXPECT_DOUBLE_EQ(NumAt(0, "InQ"), 0.0);
    EXPECT_EQ(NumAt(0, "InvElMethod"), 1);
    EXPECT_EQ(TextAt(0, "InvElMethDesc"), "Enter invert elevation directly");
    EXPECT_EQ(TextAt(0, "PipeType"), "PE SDR (SIDR)");   // the pressure pipe type of the defaults
    EXPECT_EQ(TextAt(0, "Soil"), "Medium clay - can be spaded");
    EXPECT_DOUBLE_EQ(NumAt(0, "ThBlkSoil"), 2000.0);
    EXPECT_DOUBLE_EQ(NumAt(0, "PipeLength"), 0.0);
    // The header's node count follows the one node that was written.
    EXPECT_EQ(Header("NumNodes").toInt(), 1);
    EXPECT_FALSE(Tul->WasCancelled);
}

// Between the entrance and the end: a station past the end is refused, the
// node keeping its own.
TEST_F(BasicNodeDlgTest, EditedStationResortsTheProfileBetweenItsEnds)
{
    // An extra node at 700 lies between the node being edited (500) and the end node (900). Moving
    // 500 past 700 therefore forces the profile to re-sort.
    AddProfile();
    AddNode({{"Station", 700}, {"GroundElev", 105}, {"NodeType", 1}, {"InvElMethod", 1}, {"PipeQ", 500}});
    GoTo(500);
    Run([](ui::Form& f) {
        DialogDriver::Type(f, "StationNF", "1234");
        DialogDriver::Focus(f, "GrondElDBNF");
        // The refused station leaves the node's station of record at 500.
        EXPECT_DOUBLE_EQ(Tul->NewStation, 500.0);
        DialogDriver::Type(f, "StationNF", "834");
        DialogDriver::Focus(f, "GrondElDBNF");
        // Stations are shown as hundreds of feet, then the remainder: 834 reads "8+34", and 1234
        // in the message reads "12+34".
        EXPECT_EQ(static_cast<TBasicNodeDlg&>(f).StatusBar1->PanelText(1), "Station = 8+34");
        DialogDriver::Press(f, "OKBitBtn1");
    });
    EXPECT_EQ(driver.MessageTexts(), QStringList{"Station 12+34 is past the end node at station 9+00. The end node "
                                                 "is the last node of the profile."});
    EXPECT_EQ(status[0], "Edit node");
    // After the move, 700 comes second and 834 third. The reach to 834 is measured from 700, so
    // 834 - 700 = 134, and the moved node keeps its ground of 110.
    EXPECT_EQ(NumAt(700, "RecordNo"), 2);
    EXPECT_EQ(NumAt(834, "RecordNo"), 3);
    EXPECT_DOUBLE_EQ(NumAt(834, "PipeLength"), 134.0);
    EXPECT_DOUBLE_EQ(NumAt(834, "GroundElev"), 110.0);
}

TEST_F(BasicNodeDlgTest, StationOfAnotherNodeIsRefused)
{
    AddProfile();
    GoTo(500);
    // Station 900 belongs to the end node, so it is refused and the current record stays at 500.
    // The ground typed afterwards still lands on the node at 500.
    Run([](ui::Form& f) {
        DialogDriver::Type(f, "StationNF", "900");
        DialogDriver::Focus(f, "GrondElDBNF");
        EXPECT_DOUBLE_EQ(DMod->WorkProfTableStation->AsFloat(), 500.0);
        DialogDriver::Type(f, "GrondElDBNF", "97");
        DialogDriver::Press(f, "OKBitBtn1");
    });
    EXPECT_EQ(driver.MessageTexts(), QStringList{"Station 9+00 is already in the profile."});
    EXPECT_DOUBLE_EQ(NumAt(500, "GroundElev"), 97.0);
    // The end node is left as it was: ground 100, still third.
    EXPECT_DOUBLE_EQ(NumAt(900, "GroundElev"), 100.0);
    EXPECT_EQ(NumAt(900, "RecordNo"), 3);
}

TEST_F(BasicNodeDlgTest, NegativeValuesCannotBeTyped)
{
    AddProfile();
    GoTo(500);
    // Each numeric field drops a typed minus, so the text reads the same after "-5" as before. OK
    // then stores nothing new and shows no message.
    Run([](ui::Form& f) {
        for (const char* field : {"StationNF", "GrondElDBNF", "OutflowDBNF", "InflowDBNF"}) {
            auto* e = f.Control<QLineEdit>(field);
            const QString before = e->text();
            DialogDriver::Type(f, field, "-5");
            EXPECT_EQ(e->text(), before) << field;
        }
        DialogDriver::Press(f, "OKBitBtn1");
    });
    EXPECT_DOUBLE_EQ(NumAt(500, "GroundElev"), 110.0);
    EXPECT_TRUE(driver.Messages().empty());
}

TEST_F(BasicNodeDlgTest, LateralOutflowIsCarriedDownTheProfile)
{
    AddProfile();
    GoTo(500);
    // An in-line node offers the lateral flow group.
    Run([](ui::Form& f) {
        EXPECT_TRUE(f.Control<QGroupBox>("InOutFlowGpBox")->isEnabled());
        DialogDriver::Type(f, "OutflowDBNF", "100");
        DialogDriver::Focus(f, "InflowDBNF");
        DialogDriver::Press(f, "OKBitBtn1");
    });
    // The 100 gpm taken out at 500 comes off that node and every node after it (500 - 100 = 400).
    // The entrance upstream keeps 500.
    EXPECT_DOUBLE_EQ(NumAt(0, "PipeQ"), 500.0);
    EXPECT_DOUBLE_EQ(NumAt(500, "PipeQ"), 400.0);
    EXPECT_DOUBLE_EQ(NumAt(900, "PipeQ"), 400.0);
}

TEST_F(BasicNodeDlgTest, GatedEndUsesTheUpstreamPipeAndSetsTheOutlet)
{
    AddProfile();
    GoTo(900);
    // The end node becomes a gated-pipe end that sets its invert from 30 in of cover. Its own 6 in
    // pipe and 0.2 in wall are ignored; the worked figure below uses the 8 in pipe arriving from
    // 500.
    DMod->WorkProfTableNodeType->SetAsInteger(5);
    DMod->WorkProfTableNodeTypeDesc->SetAsString("End of line, start gated pipe");
    DMod->WorkProfTableInvElMethod->SetAsInteger(0);
    DMod->WorkProfTableInvElMethDesc->SetAsString("Give depth to top of pipe (pipe cover)");
    DMod->WorkProfTablePipeDepth->SetAsFloat(30);
    DMod->WorkProfTableDiaIn->SetAsFloat(6);
    DMod->WorkProfTableWallThick->SetAsFloat(0.2);
    DMod->WorkProfTableInvertElev->SetAsFloat(96);
    // Zeroing the job object's copies shows that the invert is not taken from them.
    Tul->DiaIn = Tul->WallThick = 0;   // a job just loaded: no node read yet
    Run([](ui::Form& f) {
        EXPECT_DOUBLE_EQ(DMod->WorkProfTableInvertElev->AsFloat(), 96);   // as stored
        EXPECT_TRUE(f.Control<QPushButton>("EditGatedBtn")->isEnabled());
        EXPECT_TRUE(CaptionActive(f.Control<QGroupBox>("GatedGpBox")));
        EXPECT_FALSE(CaptionActive(f.Control<QGroupBox>("TrickleGpBox")));
        EXPECT_FALSE(f.Control<QPushButton>("TrickleEditBtn")->isEnabled());
        // A gated end takes no lateral flow, and its manifold controls stay off.
        EXPECT_FALSE(f.Control<QGroupBox>("InOutFlowGpBox")->isEnabled());
        DialogDriver::Press(f, "EditGatedBtn");
        Tul->DiaIn = 0;   // the job object's copy is whatever was read last
        DialogDriver::Press(f, "OKBitBtn1");
    });
    EXPECT_EQ(driver.FormsShown(), (QStringList{"TBasicNodeDlg", "TGatedPipeDlg"}));
    // Choosing a gated end sets SysHas to 1. The outlet elevation in the header takes the end
    // node's ground.
    EXPECT_EQ(Tul->SysHas, 1);
    // 100 - (30 + 0.3 + 8) / 12 with the 8 in reach arriving from station 500.
    EXPECT_DOUBLE_EQ(NumAt(900, "InvertElev"), 96.81);
    EXPECT_DOUBLE_EQ(Header("OutletElev").toDouble(), 100.0);
}

TEST_F(BasicNodeDlgTest, EndOfLineChoiceClearsNoEnd)
{
    AddProfile();
    // The header starts out saying the line has no end. Choosing an end kind has to clear that.
    job.SetHeader({{"NoEnd", true}});
    GoTo(900);
    DMod->WorkProfTableNodeType->SetAsInteger(1);
    DMod->WorkProfTableNodeTypeDesc->SetAsString("In line (normal)");
    Run([](ui::Form& f) {
        DialogDriver::Choose(f, "NodeComboBox", "End of line (normal)");
        DialogDriver::Press(f, "OKBitBtn1");
    });
    EXPECT_FALSE(Header("NoEnd").toBool());
    EXPECT_EQ(NumAt(900, "NodeType"), 4);
    // Code 4 and reach type GRAVEND are written for "End of line (normal)", and the job object
    // notes that an end node was chosen.
    EXPECT_EQ(TextAt(900, "ReachType"), "GRAVEND");
    EXPECT_TRUE(Tul->EndNodeChosen);
}

// The gravity designer has no in-line booster pumps: its list offers the six
// other kinds, each still written with its own code, and there is no booster
// group, also on a booster node brought in by an import.
TEST_F(BasicNodeDlgTest, GravityDesignerOffersNoBooster)
{
    // The first block runs under the program that is running when no RunningAs is in force. Its
    // list has seven kinds, with the booster in third place, and it has the booster group.
    AddProfile();
    const QStringList gravityKinds = {"Pipe entrance (any type)",      "In line (normal)",
                                      "In line w/pressure reducer",    "End of line (normal)",
                                      "End of line, start gated pipe", "End of line, start manifold segment"};
    auto items = [](ui::Form& f) {
        QStringList out;
        auto* combo = f.Control<QComboBox>("NodeComboBox");
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    };
    {
        QStringList mersolKinds;
        bool boosterGroup = false;
        GoTo(500);
        Run([&](ui::Form& f) {
            mersolKinds = items(f);
            boosterGroup = f.findChild<QGroupBox*>("LineBoosterGpBox") != nullptr;
            DialogDriver::Press(f, "CancelBitBtn2");
        });
        EXPECT_EQ(mersolKinds.size(), 7);
        EXPECT_EQ(mersolKinds.value(2), "In line w/booster pump");
        EXPECT_TRUE(boosterGroup);
    }

    // Every check from here on runs as the gravity designer, for as long as this scope lasts.
    testsupport::RunningAs gravity(Program::Dunstrow);
    QStringList shown;
    bool boosterGroup = true;
    GoTo(500);
    Run([&](ui::Form& f) {
        shown = items(f);
        boosterGroup = f.findChild<QGroupBox*>("LineBoosterGpBox") || f.findChild<QPushButton*>("EditBtnLineBooster");
        DialogDriver::Choose(f, "NodeComboBox", "In line w/pressure reducer");
        DialogDriver::Press(f, "OKBitBtn1");
    });
    EXPECT_EQ(shown, gravityKinds);
    EXPECT_FALSE(boosterGroup);
    // In the gravity list the pressure reducer sits third, at index 2, yet code 3 is stored. The
    // stored code follows the kind, not its place in the list.
    EXPECT_EQ(NumAt(500, "NodeType"), 3);

    GoTo(500);
    // A booster node brought in by an import, stored with code 2.
    DMod->WorkProfTableNodeType->SetAsInteger(2);
    DMod->WorkProfTableNodeTypeDesc->SetAsString("In line w/booster pump");
    DMod->WorkProfTable->Post();
    GoTo(500);
    driver.ClearLog();
    Run([](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn1"); });
    // OK opens no booster dialog and keeps code 2 as it was.
    EXPECT_EQ(driver.FormsShown(), QStringList{"TBasicNodeDlg"});
    EXPECT_EQ(NumAt(500, "NodeType"), 2);
}

// Leaving the kind box of a booster job's node keeps its set pressure unless
// a booster is made another kind.
TEST_F(BasicNodeDlgTest, KindLeftUnchangedKeepsTheSetPressure)
{
    AddProfile();
    // Stores a kind and a set pressure on the node at 500, then positions on it again.
    auto setNode = [this](int type, const char* text, double psi) {
        GoTo(500);
        DMod->WorkProfTableNodeType->SetAsInteger(type);
        DMod->WorkProfTableNodeTypeDesc->SetAsString(text);
        DMod->WorkProfTablePsiSet->SetAsFloat(psi);
        DMod->WorkProfTable->Post();
        GoTo(500);
    };
    // A pump type code of 8 is set before each opening. The action chooses a kind, then moves the
    // focus to OK so that the kind box is left before OK is pressed.
    auto leaveKind = [this](const char* kind) {
        Tul->PumpTypeCode = 8;
        Run([kind](ui::Form& f) {
            DialogDriver::Choose(f, "NodeComboBox", kind);
            DialogDriver::Focus(f, "OKBitBtn1");
            DialogDriver::Press(f, "OKBitBtn1");
        });
    };
    // A booster keeps its set pressure of -1 and a reducer keeps its 20 when the kind box is left
    // without a change. A booster made an in-line node has its set pressure cleared to 0.
    setNode(2, "In line w/booster pump", -1);
    leaveKind("In line w/booster pump");
    EXPECT_DOUBLE_EQ(NumAt(500, "PsiSet"), -1);
    setNode(3, "In line w/pressure reducer", 20);
    leaveKind("In line w/pressure reducer");
    EXPECT_DOUBLE_EQ(NumAt(500, "PsiSet"), 20);
    setNode(2, "In line w/booster pump", -1);
    leaveKind("In line (normal)");
    EXPECT_DOUBLE_EQ(NumAt(500, "PsiSet"), 0);
}

TEST_F(BasicNodeDlgTest, EndKindsAreRefusedAtANodeInMidProfile)
{
    AddProfile();
    const double outlet = Header("OutletElev").toDouble();
    // The three end kinds are tried in turn at the middle node. The log is cleared each time, so
    // only that kind's message is checked.
    for (const QString kind : {"End of line (normal)", "End of line, start gated pipe",
                               "End of line, start manifold segment"}) {
        driver.ClearLog();
        GoTo(500);
        Run([kind](ui::Form& f) {
            DialogDriver::Choose(f, "NodeComboBox", kind);
            DialogDriver::Focus(f, "OKBitBtn1");
            // Leaving the box puts "In line (normal)" back before OK is pressed.
            EXPECT_EQ(f.Control<QComboBox>("NodeComboBox")->currentText(), "In line (normal)");
            DialogDriver::Press(f, "OKBitBtn1");
        });
        EXPECT_EQ(driver.MessageTexts(), QStringList{"Only the last node of the profile can be an end node."})
            << kind.toStdString();
        // Nothing an end kind would set is left behind: the node kind, the end flag, SysHas and
        // the outlet elevation all stay as they were.
        EXPECT_EQ(NumAt(500, "NodeType"), 1);
        EXPECT_EQ(TextAt(500, "NodeTypeDesc"), "In line (normal)");
        EXPECT_FALSE(Tul->EndNodeChosen);
        EXPECT_EQ(Tul->SysHas, 0);
        EXPECT_DOUBLE_EQ(Header("OutletElev").toDouble(), outlet);
    }
}

TEST_F(BasicNodeDlgTest, GroundLevelMethodPutsTheInvertAtTheGround)
{
    AddProfile();
    GoTo(500);
    // The invert of 105 and depth of 40 that were stored are replaced: the invert goes to the
    // ground (110) and the depth to 0.
    DMod->WorkProfTableInvertElev->SetAsFloat(105);
    DMod->WorkProfTablePipeDepth->SetAsFloat(40);
    // OnForm presses OK in every invert dialog that opens, not just the first one.
    driver.OnForm("TInvertIndlg", [](ui::Form& f) { DialogDriver::Press(f, "OKBtn"); });
    Run([](ui::Form& f) {
        DialogDriver::Choose(f, "InvMethComboBox", "Set invert at ground level");
        DialogDriver::Press(f, "OKBitBtn1");
    });
    EXPECT_EQ(NumAt(500, "InvElMethod"), 2);
    EXPECT_EQ(TextAt(500, "InvElMethDesc"), "Set invert at ground level");
    EXPECT_DOUBLE_EQ(NumAt(500, "InvertElev"), 110.0);
    EXPECT_DOUBLE_EQ(NumAt(500, "PipeDepth"), 0.0);
    // Entering the list while it showed the invert method opened the invert
    // dialog; choosing ground level opened nothing more.
    EXPECT_EQ(driver.FormsShown(), (QStringList{"TBasicNodeDlg", "TInvertIndlg"}));
}

TEST_F(BasicNodeDlgTest, ClosingWhileTheListShowsGroundLevelStoresThatMethod)
{
    AddProfile();
    GoTo(500);
    driver.OnForm("TInvertIndlg", [](ui::Form& f) { DialogDriver::Press(f, "OKBtn"); });
    Run([](ui::Form& f) {
        DialogDriver::Choose(f, "InvMethComboBox", "Set invert at ground level");
        // The choice shows in the list, but the record still has method 1.
        EXPECT_EQ(DMod->WorkProfTableInvElMethod->AsInteger(), 1);   // not left yet
        // Closing by the box stores the method the list is showing, as OK would.
        DialogDriver::CloseBox(f);
    });
    EXPECT_EQ(NumAt(500, "InvElMethod"), 2);
    EXPECT_DOUBLE_EQ(NumAt(500, "InvertElev"), 110.0);
}

TEST_F(BasicNodeDlgTest, TabbingIntoTheMethodListOpensItsDialog)
{
    AddProfile();
    GoTo(500);
    DMod->WorkProfTableInvElMethDesc->SetAsString("Give depth to top of pipe (pipe cover)");
    DMod->WorkProfTableInvElMethod->SetAsInteger(0);
    // The depth dialog is answered with 36 in every time it opens. The form list below shows it
    // opening twice.
    driver.OnForm("TDepthInDlg", [](ui::Form& f) {
        DialogDriver::Type(f, "OvcDbNumericField1", "36");
        DialogDriver::Press(f, "OKBtn");
    });
    Run([](ui::Form& f) {
        // Focus entering the list opens the depth dialog the first time.
        DialogDriver::Focus(f, "InvMethComboBox");
        // Clicked into, the list opens the dialog in place of dropping:
        // after it, a click into the ground lands there.
        DialogDriver::Focus(f, "StationNF");
        // The form is made the active window, so the mouse click reaches the list as a user's
        // click would.
        QApplication::setActiveWindow(&f);
        QTest::mouseClick(f.Control<QComboBox>("InvMethComboBox"), Qt::LeftButton);
        EXPECT_FALSE(QApplication::activePopupWidget());
        DialogDriver::KeyIn(f, "GrondElDBNF", "85");
        EXPECT_DOUBLE_EQ(DMod->WorkProfTableGroundElev->AsFloat(), 85.0);
        DialogDriver::Press(f, "OKBitBtn1");
    });
    EXPECT_EQ(driver.FormsShown(), (QStringList{"TBasicNodeDlg", "TDepthInDlg", "TDepthInDlg"}));
    // 85 - (36 + 0.3 + 8) / 12 = 81.308: what the depth dialog showed is
    // what OK keeps, under the ground typed after it.
    EXPECT_DOUBLE_EQ(NumAt(500, "InvertElev"), 81.31);
}

TEST_F(BasicNodeDlgTest, DepthTypedForANewNodeSurvivesLeavingTheList)
{
    // Adding a node after one laid at 30 in: the depth dialog offers 30, the
    // user types 40, and leaving the list must not put 30 back.
    AddProfile();
    GoTo(900);
    DMod->WorkProfTableInvElMethDesc->SetAsString("Give depth to top of pipe (pipe cover)");
    DMod->WorkProfTableInvElMethod->SetAsInteger(0);
    DMod->WorkProfTableDiaIn->SetAsFloat(8.0);
    DMod->WorkProfTableWallThick->SetAsFloat(0.3);
    // The dialog now adds a node after the one at 900. The job object remembers the depth method
    // and 30 in from that node, and the depth dialog offers those values.
    Tul->EditingNode = false;
    Tul->AddingNode = true;
    Tul->NewNode = true;
    Tul->InvElMethod = 0;
    Tul->PipeDepth = 30;
    driver.OnceForm("TDepthInDlg", [](ui::Form& f) {
        DialogDriver::Type(f, "OvcDbNumericField1", "40");
        DialogDriver::Press(f, "OKBtn");
    });
    Run([](ui::Form& f) {
        DialogDriver::Focus(f, "InvMethComboBox");
        DialogDriver::Enter(f);   // leaves the list
        EXPECT_DOUBLE_EQ(DMod->WorkProfTablePipeDepth->AsFloat(), 40.0);
        DialogDriver::Press(f, "OKBitBtn1");
    });
    EXPECT_DOUBLE_EQ(NumAt(900, "PipeDepth"), 40.0);
    EXPECT_DOUBLE_EQ(NumAt(900, "InvertElev"), 95.98);   // 100 - (40 + 0.3 + 8) / 12 = 95.975
}

TEST_F(BasicNodeDlgTest, CancelMarksTheDialogCancelled)
{
    AddProfile();
    GoTo(500);
    // Escape leaves the dialog as Cancel does.
    Run([](ui::Form& f) { DialogDriver::Escape(f); });
    EXPECT_TRUE(Tul->WasCancelled);
    // Cancelling sets NewNode again, although the fixture had cleared it, and the pipe record is
    // left in Edit.
    EXPECT_TRUE(Tul->NewNode);
    EXPECT_EQ(DMod->WorkPipeTable->State(), db::DataSetState::Edit);
}

TEST_F(BasicNodeDlgTest, EditingTheEntranceKeepsItsReachLengthZero)
{
    AddProfile();
    // A station left over from an earlier node must not give the entrance a reach of 500 - 0.
    Tul->Station = 500;   // left by an earlier node
    GoTo(0);
    Run([](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn1"); });
    // The entrance's reach stays 0, and the node at 500 keeps its 500 ft reach.
    EXPECT_DOUBLE_EQ(NumAt(0, "PipeLength"), 0.0);
    EXPECT_DOUBLE_EQ(NumAt(500, "PipeLength"), 500.0);
}

} // namespace

