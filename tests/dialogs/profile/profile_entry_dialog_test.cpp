// The initial profile entry dialog: the entrance of a new job, adding,
// inserting and deleting nodes, the invert methods, the text-file import and
// the outcome of OK and Cancel.
#include "platform/ui/dbgrid.h"
#include "support/profiledlg_fixture.h"

#include "dialogs/profile/profile_entry_dialog.h"
#include "model/node_rules.h"
#include "support/journey.h"
#include "support/workprofile.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using testsupport::ProfIsNull;
using testsupport::ProfText;
using testsupport::ProfValue;

namespace {

// Node kind texts as the node combo box lists them; Node picks one by type code: 0 gives the
// entrance, 4 the end, and any other code the in-line text.
const char* kEntrance = "Pipe entrance (any type)";
const char* kInLine = "In line (normal)";
const char* kEnd = "End of line (normal)";

// Fixture that builds working profiles row by row and shows TProfEntryDlg modally; each test's
// action runs on the form while it is up, and the results are then read back from the working
// tables and the job header.
class ProfEntryDlgTest : public ProfileDialogTest {
protected:
    void SetUp() override
    {
        ProfileDialogTest::SetUp();
        // Tests default to editing an existing job's profile; those about a new job's entry set
        // NewJob to true themselves before Run.
        Tul->NewJob = false;
    }

    // Writes the station increment into the first defaults row; Add and Insert step by it, e.g. an
    // increment of 100 after the node at 500 gives 600.
    static void SetIncrement(double feet)
    {
        db::Table* t = DMod->DefLocTable;
        t->First();
        t->Edit();
        DMod->DefLocTableStaIncrement->SetAsFloat(feet);
        t->Post();
    }

    // Adds a complete node: ground 100, flow 500, the depth-to-top method with 30 in of cover, and
    // an 8 in pipe. Entries in more override these after the row exists.
    void Node(double station, int type, testsupport::FieldValues more = {})
    {
        const char* desc = type == 0 ? kEntrance : type == 4 ? kEnd : kInLine;
        AddNode({{"Station", station}, {"NodeType", type}, {"NodeTypeDesc", desc}, {"GroundElev", 100.0},
                 {"PipeQ", 500.0}, {"InvElMethod", 0}, {"InvElMethDesc", "Give depth to top of pipe (pipe cover)"},
                 {"PipeDepth", 30.0}, {"DiaIn", 8.0}, {"WallThick", 0.3},
                 {"DownStreamPipeDescription", "8 in PVC"}});
        if (more.size() > 0) {
            db::Table* t = DMod->WorkProfTable;
            // The row is found again by station, so the overrides land on the first row at that
            // station.
            t->Locate(QStringLiteral("Station"), station);
            t->Edit();
            for (const auto& [name, value] : more) t->FieldByName(name)->SetValue(value);
            t->Post();
        }
        // Renumbering after every add keeps RecordNo running 1..n in the table's order, which the
        // dialog's own numbering is checked against.
        renumber();
    }
    // Walks the whole table from First and numbers each row by its place, so three rows get 1, 2
    // and 3 whatever numbers they held before.
    static void renumber()
    {
        db::Table* t = DMod->WorkProfTable;
        int n = 1;
        for (t->First(); !t->Eof(); t->Next(), ++n) {
            t->Edit();
            DMod->WorkProfTableRecordNo->SetAsInteger(n);
            t->Post();
        }
    }
    // The table is closed before it is emptied and then reopened, so each loop pass starts from an
    // open, empty profile.
    static void clearProfile()
    {
        db::Table* t = DMod->WorkProfTable;
        t->Close();
        t->EmptyTable();
        t->Open();
    }
    // Cancel leaves the working profile closed, so the table is opened again before it is counted.
    static int Rows()
    {
        db::Table* t = DMod->WorkProfTable;
        if (!t->Active()) t->Open();
        return t->RecordCount();
    }
    // Makes the node at the station the grid's current row.
    static void Select(double station) { ASSERT_TRUE(DMod->WorkProfTable->Locate(QStringLiteral("Station"), station)); }

    // Queues the action for the next TProfEntryDlg shown, then shows a stack-built dialog modally;
    // the action runs inside ShowModal and the dialog is gone when Run returns.
    void Run(DialogDriver::FormAction action)
    {
        driver.OnceForm("TProfEntryDlg", std::move(action));
        TProfEntryDlg dlg(nullptr);
        // While it exists, the dialog is also reachable through the ProfEntryDlg global.
        EXPECT_EQ(ProfEntryDlg, &dlg);
        dlg.ShowModal();
    }
    static void Ok(ui::Form& f) { DialogDriver::Press(f, "OKBtn"); }
};

// Runs once for each pump type, because the entrance's pipe material depends on it: AUTOPUMP takes
// the pressure default and CENTRIF the default for other pumps.
TEST_F(ProfEntryDlgTest, NewJobStartsFromItsEntranceRow)
{
    for (const char* pump : {"AUTOPUMP", "CENTRIF"}) {
        SCOPED_TRACE(pump);
        clearProfile();
        // Each pass starts from an empty profile with the pump type written into the header.
        job.SetHeader({{"PumpType", pump}});
        Tul->NewJob = true;
        Run([](ui::Form& f) {
            auto& dlg = static_cast<TProfEntryDlg&>(f);
            // The entrance row offers no NFIn or NFOut entry.
            EXPECT_FALSE(dlg.NFIn->isEnabled());
            EXPECT_FALSE(dlg.NFOut->isEnabled());
            EXPECT_TRUE(dlg.TextFileBtn->isVisible());
            EXPECT_TRUE(Tul->ProfileEntryActive);
            // The station field starts empty while the grid already lists the entrance at station
            // 0.
            EXPECT_TRUE(dlg.NFStation->text().isEmpty());
            EXPECT_EQ(ui::DBGrid::Of(dlg.DBGrid1)->CellText(0, 1), "0");   // the entrance's station in the list
            Ok(f);
        });
        ASSERT_EQ(Rows(), 1);
        EXPECT_EQ(int(ProfValue(0, "RecordNo")), 1);
        EXPECT_EQ(ProfValue(0, "Station"), 0.0);
        EXPECT_EQ(int(ProfValue(0, "NodeType")), 0);
        EXPECT_EQ(ProfText(0, "NodeTypeDesc"), kEntrance);
        // The entrance defaults to the direct invert method, with its cover depth taken from the
        // defaults' depth of cover.
        EXPECT_EQ(int(ProfValue(0, "InvElMethod")), 1);
        EXPECT_EQ(ProfText(0, "InvElMethDesc"), "Enter invert elevation directly");
        EXPECT_DOUBLE_EQ(ProfValue(0, "PipeDepth"), DMod->DefLocTableDepthOfCover->AsFloat());
        EXPECT_DOUBLE_EQ(ProfValue(0, "PipeQ"), 500.0);
        EXPECT_DOUBLE_EQ(ProfValue(0, "PipeLength"), 0.0);
        EXPECT_EQ(ProfText(0, "PipeType"), QLatin1String(pump) == "AUTOPUMP"
                                               ? DMod->DefLocTablePipeTypePressure->AsString()
                                               : DMod->DefLocTablePipeTypeOthers->AsString());
        // OK clears both flags: the entry is no longer active and was not cancelled.
        EXPECT_FALSE(Tul->ProfileEntryActive);
        EXPECT_FALSE(Tul->ProfEntryCancelled);
    }
    // Without this the two pump types could not be told apart by the pipe type they get.
    EXPECT_NE(DMod->DefLocTablePipeTypePressure->AsString(), DMod->DefLocTablePipeTypeOthers->AsString());
}

// A new job that already has rows keeps them and hides the text-file import.
TEST_F(ProfEntryDlgTest, ShownAgainOnANewJobsProfileItEditsItInPlace)
{
    Node(0, 0);
    Node(500, 4, {{"GroundElev", 90.0}});
    Tul->NewJob = true;
    Run([](ui::Form& f) {
        EXPECT_FALSE(static_cast<TProfEntryDlg&>(f).TextFileBtn->isVisible());
        Ok(f);
    });
    ASSERT_EQ(Rows(), 2);
    EXPECT_DOUBLE_EQ(ProfValue(1, "GroundElev"), 90.0);
    EXPECT_EQ(int(ProfValue(1, "NodeType")), 4);
}

// With an increment of 100 the new node follows 500 at 600, its reach is 600 - 500 = 100 ft long,
// and it takes the previous node's ground and pipe.
TEST_F(ProfEntryDlgTest, AddFollowsTheLastNodeByTheIncrement)
{
    SetIncrement(100);
    Node(0, 0);
    Node(500, 1, {{"GroundElev", 87.5}});
    Run([](ui::Form& f) {
        DialogDriver::Press(f, "AddNodeBtn");
        EXPECT_DOUBLE_EQ(DMod->WorkProfTableStation->AsFloat(), 600.0);
        // The new in-line node accepts NFIn, and focus starts on its station.
        EXPECT_TRUE(f.Control<QLineEdit>("NFIn")->isEnabled());
        EXPECT_EQ(f.ActiveControl(), f.Control<QLineEdit>("NFStation"));
        Ok(f);
    });
    EXPECT_TRUE(driver.MessageTexts().isEmpty());
    ASSERT_EQ(Rows(), 3);
    EXPECT_DOUBLE_EQ(NumAt(600, "RecordNo"), 3);
    EXPECT_DOUBLE_EQ(NumAt(600, "GroundElev"), 87.5);
    EXPECT_DOUBLE_EQ(NumAt(600, "PipeLength"), 100.0);
    EXPECT_EQ(TextAt(600, "NodeTypeDesc"), kInLine);
    EXPECT_EQ(TextAt(600, "DownStreamPipeDescription"), "8 in PVC");   // carried from the node before
    EXPECT_DOUBLE_EQ(NumAt(600, "DiaIn"), 8.0);
    EXPECT_FALSE(Tul->WasCancelled);
}

// An increment of zero still gives a new station: after 500 the added node lands at 510.
TEST_F(ProfEntryDlgTest, AddWithoutAnIncrementStillMovesOn)
{
    SetIncrement(0);
    Node(0, 0);
    Node(500, 1);
    Run([](ui::Form& f) {
        DialogDriver::Press(f, "AddNodeBtn");
        Ok(f);
    });
    EXPECT_TRUE(driver.MessageTexts().isEmpty());
    ASSERT_EQ(Rows(), 3);
    EXPECT_DOUBLE_EQ(ProfValue(2, "Station"), 510.0);
}

// The refused Add shows its message, counts as cancelled and leaves the two rows as they were.
TEST_F(ProfEntryDlgTest, AddAfterAnEndNodeIsRefused)
{
    Node(0, 0);
    Node(500, 4);
    Run([](ui::Form& f) {
        DialogDriver::Press(f, "AddNodeBtn");
        Ok(f);
    });
    EXPECT_EQ(driver.MessageTexts(), QStringList{"Can't add a node.  There is already an end node."});
    EXPECT_TRUE(Tul->WasCancelled);
    EXPECT_EQ(Rows(), 2);
}

// Each case names the node before the insert point, the insert point itself (an end node) and the
// increment, with the station the new node should get.
TEST_F(ProfEntryDlgTest, InsertedStationLiesBetweenItsNeighbours)
{
    struct Case {
        double previous, insertPoint, increment;
        std::optional<double> expected;
    };
    // 100 to 150 at an increment of 100 gives 110; 100 to 105 gives 101; 100 to 200 at 20 gives
    // 120; 100 to 101 leaves no station between them, so the insert is refused.
    const Case cases[] = {
        {100, 150, 100, 110}, {100, 105, 100, 101}, {100, 200, 20, 120}, {100, 101, 100, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.insertPoint);
        clearProfile();
        // Clearing the log lets each case's message check see only its own messages.
        driver.ClearLog();
        SetIncrement(c.increment);
        Node(0, 0);
        Node(c.previous, 1);
        Node(c.insertPoint, 4);
        const double insertPoint = c.insertPoint;
        Run([insertPoint](ui::Form& f) {
            // The new node goes before the selected row, between it and the node before.
            Select(insertPoint);
            DialogDriver::Press(f, "InsertNodeSpdBtn");
            Ok(f);
        });
        // A refused insert shows the no-room message, counts as cancelled and leaves three rows.
        if (!c.expected) {
            EXPECT_EQ(driver.MessageTexts(), QStringList{NoRoomToInsertText(c.previous, c.insertPoint)});
            EXPECT_TRUE(Tul->WasCancelled);
            EXPECT_EQ(Rows(), 3);
            continue;
        }
        EXPECT_TRUE(driver.MessageTexts().isEmpty());
        ASSERT_EQ(Rows(), 4);
        const double s = *c.expected;
        EXPECT_EQ(TextAt(s, "NodeTypeDesc"), kInLine);
        // The new node is numbered 3 and the insert point becomes 4; the reach splits, e.g. 110 -
        // 100 = 10 ft and 150 - 110 = 40 ft.
        EXPECT_DOUBLE_EQ(NumAt(s, "RecordNo"), 3);
        EXPECT_DOUBLE_EQ(NumAt(c.insertPoint, "RecordNo"), 4);
        EXPECT_DOUBLE_EQ(NumAt(s, "PipeLength"), s - c.previous);
        EXPECT_DOUBLE_EQ(NumAt(c.insertPoint, "PipeLength"), c.insertPoint - s);
    }
}

// With only the entrance, Insert adds a node after it at station 1; once an end node exists,
// inserting at the entrance is refused.
TEST_F(ProfEntryDlgTest, InsertAtTheEntranceOnlyWhileItIsAlone)
{
    Node(0, 0);
    Run([](ui::Form& f) {
        Select(0);
        DialogDriver::Press(f, "InsertNodeSpdBtn");
        Ok(f);
    });
    EXPECT_TRUE(driver.MessageTexts().isEmpty());
    ASSERT_EQ(Rows(), 2);
    EXPECT_DOUBLE_EQ(ProfValue(1, "Station"), 1.0);
    EXPECT_EQ(int(ProfValue(1, "RecordNo")), 2);

    Node(500, 4);
    Run([](ui::Form& f) {
        Select(0);
        DialogDriver::Press(f, "InsertNodeSpdBtn");
        Ok(f);
    });
    EXPECT_EQ(driver.MessageTexts(), QStringList{"Can't insert a station prior to the entrance."});
    EXPECT_TRUE(Tul->WasCancelled);
    // The refusal leaves the entrance, the node at 1 and the end at 500.
    EXPECT_EQ(Rows(), 3);
}

// The node at 300 adds 10 gpm, so every reach below it carries 510; deleting it takes the 10 back
// off, leaving 500, and the next node's reach then runs 600 ft from the entrance.
TEST_F(ProfEntryDlgTest, DeleteAsksThenCarriesTheFlowsDown)
{
    Node(0, 0);
    Node(300, 1, {{"InQ", 10.0}, {"PipeQ", 510.0}});
    Node(600, 1, {{"PipeQ", 510.0}});
    Node(900, 4, {{"PipeQ", 510.0}});
    Run([this](ui::Form& f) {
        Select(0);
        DialogDriver::Press(f, "DeleteNodeBtn");
        // The entrance refusal is cleared from the log so the final check lists only the delete
        // questions.
        EXPECT_EQ(driver.MessageTexts(),
                  QStringList{"Can't delete entrance station 0+00.  It is OK to edit an entrance node."});
        driver.ClearLog();
        Select(300);
        // Answering No keeps the node and its flows; Yes, asked again on the next press, deletes
        // it.
        driver.Answer(ui::mrNo);
        DialogDriver::Press(f, "DeleteNodeBtn");
        EXPECT_EQ(Rows(), 4);
        EXPECT_DOUBLE_EQ(NumAt(600, "PipeQ"), 510.0);
        Select(300);
        driver.Answer(ui::mrYes);
        DialogDriver::Press(f, "DeleteNodeBtn");
        Ok(f);
    });
    // The question appears once per press, followed by the confirmation, and each message names
    // the station in the 3+00 form.
    EXPECT_EQ(driver.MessageTexts(), (QStringList{"Do you really want to DELETE Station 3+00?",
                                                  "Do you really want to DELETE Station 3+00?",
                                                  "Station 3+00 is now deleted!"}));
    ASSERT_EQ(Rows(), 3);
    EXPECT_DOUBLE_EQ(NumAt(0, "PipeQ"), 500.0);
    EXPECT_DOUBLE_EQ(NumAt(600, "PipeQ"), 500.0);
    EXPECT_DOUBLE_EQ(NumAt(900, "PipeQ"), 500.0);
    EXPECT_DOUBLE_EQ(NumAt(600, "RecordNo"), 2);
    EXPECT_DOUBLE_EQ(NumAt(900, "RecordNo"), 3);
    EXPECT_DOUBLE_EQ(NumAt(600, "PipeLength"), 600.0);
    // The header's node count follows the deletion.
    EXPECT_EQ(Header("NumNodes").toInt(), 3);
}

TEST_F(ProfEntryDlgTest, DeletingAGatedEndEmptiesTheGatedPipe)
{
    // SysHas 1 in both the header and Tul marks a job ending in gated pipe; the gated row below
    // starts at the gated end's station, 400.
    job.SetHeader({{"SysHas", 1}});
    Tul->SysHas = 1;
    Node(0, 0);
    Node(400, 5, {{"NodeTypeDesc", "End of line, start gated pipe"}});
    testsupport::WorkJob::AddRow(DMod->WorkGatedTable, {{"StartSta", 400.0}, {"GateFlow", 20.0}});
    Run([this](ui::Form& f) {
        Select(400);
        driver.Answer(ui::mrYes);
        DialogDriver::Press(f, "DeleteNodeBtn");
        Ok(f);
    });
    EXPECT_EQ(Rows(), 1);
    // The gated table stays open but loses its rows along with the end node.
    ASSERT_TRUE(DMod->WorkGatedTable->Active());
    EXPECT_TRUE(DMod->WorkGatedTable->IsEmpty());
    EXPECT_EQ(Header("SysHas").toInt(), 0);   // the job no longer ends in gated pipe
    EXPECT_EQ(Tul->SysHas, 0);
}

// The header's missing-end flag follows the end node: the profile page
// offers Add Node by it.
TEST_F(ProfEntryDlgTest, DeletingTheEndNodeMarksTheEndMissing)
{
    // Node 900 is first turned into an end node, which clears the missing-end flag, and is then
    // deleted.
    Node(0, 0);
    Node(500, 1);
    Node(900, 1);
    Run([this](ui::Form& f) {
        Select(900);
        // Leaving the combo box for NFElev completes the kind chosen in it.
        DialogDriver::Focus(f, "NFElev");
        DialogDriver::Choose(f, "NodeComboBox", kEnd);
        DialogDriver::Focus(f, "NFElev");
        // The flag is read from the working pipe table while the dialog is up; the header shows it
        // after OK.
        EXPECT_FALSE(DMod->WorkPipeTableNoEnd->AsBoolean());
        Select(900);
        driver.Answer(ui::mrYes);
        DialogDriver::Press(f, "DeleteNodeBtn");
        Ok(f);
    });
    EXPECT_EQ(Rows(), 2);
    EXPECT_TRUE(Header("NoEnd").toBool());
}

TEST_F(ProfEntryDlgTest, DeletingTheBoosterTakesItsPumpOffTheJob)
{
    // Node type 2 is the booster here; the header names the INLINE BOOSTER pump and Tul holds pump
    // code 8 until the booster node is deleted.
    job.SetHeader({{"PumpType", "INLINE BOOSTER"}});
    Tul->PumpTypeCode = 8;
    Node(0, 0);
    Node(500, 2);
    Node(900, 4);
    Run([this](ui::Form& f) {
        Select(500);
        driver.Answer(ui::mrYes);
        DialogDriver::Press(f, "DeleteNodeBtn");
        Ok(f);
    });
    EXPECT_EQ(Rows(), 2);
    EXPECT_TRUE(Header("PumpType").toString().isEmpty());
    EXPECT_EQ(Tul->PumpTypeCode, 0);
}

// Retyping 500 as 1000 moves the row between 900 and 1200, and the reaches are measured again when
// the field is left.
TEST_F(ProfEntryDlgTest, StationTypedOverMovesTheRowAndItsReaches)
{
    Node(0, 0);
    Node(500, 1);
    Node(900, 1);
    Node(1200, 4);
    Run([](ui::Form& f) {
        Select(500);
        DialogDriver::Type(f, "NFStation", "1000");
        DialogDriver::Focus(f, "NFElev");
        // 1200 - 1000 = 200 already holds before OK.
        EXPECT_DOUBLE_EQ(NumAt(1200, "PipeLength"), 200.0);
        DialogDriver::Press(f, "HelpBitBtn");
        Ok(f);
    });
    EXPECT_EQ(driver.HelpContexts(), std::vector<int>{124});
    // Final order and reach lengths: 0; 900 - 0 = 900; 1000 - 900 = 100; 1200 - 1000 = 200.
    const double station[] = {0, 900, 1000, 1200}, length[] = {0, 900, 100, 200};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(ProfValue(k, "Station"), station[k]);
        EXPECT_EQ(int(ProfValue(k, "RecordNo")), k + 1);
        EXPECT_DOUBLE_EQ(ProfValue(k, "PipeLength"), length[k]);
    }
}

// After Add the new row is being entered; a row picked in the grid
// afterwards is an existing node and keeps its invert data, whichever of its
// fields the user goes to first.
TEST_F(ProfEntryDlgTest, RowPickedInTheGridAfterAddKeepsItsInvert)
{
    // The defaults use the depth method with 36 in of cover, so a picked row treated as new would
    // lose its own method and cover to them; nodes 500 and 900 use the direct and ground-level
    // methods instead.
    db::Table* defaults = DMod->DefLocTable;
    defaults->First();
    defaults->Edit();
    DMod->DefLocTableInvElMethod->SetAsInteger(0);
    DMod->DefLocTableDepthOfCover->SetAsFloat(36.0);
    defaults->Post();
    SetIncrement(100);
    Node(0, 0);
    Node(500, 1, {{"InvElMethod", 1}, {"InvElMethDesc", "Enter invert elevation directly"}, {"InvertElev", 95.0},
                  {"PipeDepth", 45.0}});
    Node(900, 1, {{"InvElMethod", 2}, {"InvElMethDesc", "Set invert at ground level"}, {"InvertElev", 100.0},
                  {"PipeDepth", 0.0}});
    Run([](ui::Form& f) {
        auto& dlg = static_cast<TProfEntryDlg&>(f);
        DialogDriver::Press(f, "AddNodeBtn");
        DialogDriver::Focus(f, "DBGrid1");
        Select(500);
        // Select moves the row in code, so a mouse release on the grid is sent as a real click
        // would end.
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(dlg.DBGrid1->viewport(), &up);
        // Focus passes through station, ground and kind in turn, each step a chance to reset the
        // row's invert data.
        DialogDriver::Focus(f, "NFStation");
        DialogDriver::Focus(f, "NFElev");
        DialogDriver::Focus(f, "NodeComboBox");
        DialogDriver::Focus(f, "NFElev");
        // Straight to the node type of another row.
        DialogDriver::Press(f, "AddNodeBtn");
        DialogDriver::Focus(f, "DBGrid1");
        Select(900);
        DialogDriver::Focus(f, "NodeComboBox");
        DialogDriver::Focus(f, "NFElev");
        Ok(f);
    });
    // The two Adds make five rows; the first follows 900 at 1000, 100 ft along.
    ASSERT_EQ(Rows(), 5);
    EXPECT_EQ(NumAt(500, "InvElMethod"), 1);
    EXPECT_EQ(TextAt(500, "InvElMethDesc"), "Enter invert elevation directly");
    EXPECT_DOUBLE_EQ(NumAt(500, "InvertElev"), 95.0);
    EXPECT_DOUBLE_EQ(NumAt(500, "PipeDepth"), 45.0);
    EXPECT_EQ(NumAt(900, "InvElMethod"), 2);
    EXPECT_DOUBLE_EQ(NumAt(900, "InvertElev"), 100.0);
    EXPECT_DOUBLE_EQ(NumAt(1000, "PipeLength"), 100.0);
}

// A click on another row past a refused ground elevation is refused: the
// highlight stays with the row the fields show. Taken back by Escape, the
// click moves both.
TEST_F(ProfEntryDlgTest, ARowClickedPastARefusedEntryKeepsTheGridAndTheFieldsTogether)
{
    // Nodes at 0, 500 and 900, in line between an entrance and an end.
    for (auto [station, type] : {std::pair{0, 0}, {500, 1}, {900, 4}}) Node(station, type);
    Run([](ui::Form& f) {
        auto& dlg = static_cast<TProfEntryDlg&>(f);
        Select(500);
        DialogDriver::Focus(f, "NFElev");
        // Selecting all makes the typed keys replace the ground elevation; the result is an entry
        // the field refuses.
        dlg.NFElev->selectAll();
        testsupport::TypeKeys(f, "9a5");
        // Clicks the third row and reports the current row, the single highlighted row (or -1 when
        // there is not exactly one) and the station and ground shown.
        auto clickLastRow = [&dlg] {   // the current row, the highlighted one, station and ground shown
            QTest::mouseClick(dlg.DBGrid1->viewport(), Qt::LeftButton, {},
                              dlg.DBGrid1->visualRect(dlg.DBGrid1->model()->index(2, 1)).center());
            const QModelIndexList lit = dlg.DBGrid1->selectionModel()->selectedRows();
            return QStringList({QString::number(dlg.DBGrid1->currentIndex().row()),
                                QString::number(lit.size() == 1 ? lit[0].row() : -1), dlg.NFStation->text(),
                                dlg.NFElev->text()}).join(' ');
        };
        // The click is refused: both the current and the highlighted row stay at 500, and the
        // field still shows the 9 that was typed.
        EXPECT_EQ(clickLastRow(), "1 1 500 9");
        testsupport::PressKey(f, Qt::Key_Escape);
        // After Escape the click lands: row 2 with station 900 and its ground of 100.00.
        EXPECT_EQ(clickLastRow(), "2 2 900 100.00");
        Ok(f);
    });
}

TEST_F(ProfEntryDlgTest, TabFromThePipeGoesOnToAddNodeAsEnterDoes)
{
    // Tab lands on a button next in the focus chain (OK); the pipe's exit
    // must still carry the entry on to Add Node, not leave OK to a keypress.
    for (int key : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        SCOPED_TRACE(key);
        clearProfile();
        Tul->NewJob = true;
        // Every TProfInDlg and TGetPipeDlg the key opens is closed with OK, so the entrance gets
        // its pipe and the entry moves on.
        Tul->NodeChoice = 0;
        driver.OnForm("TProfInDlg", [](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn"); });
        driver.OnForm("TGetPipeDlg", [](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn1"); });
        Run([key](ui::Form& f) {
            DialogDriver::Focus(f, "SFPipe");
            DialogDriver::Key(f, key);
            // Enter on AddNodeBtn then adds the second row and the dialog stays open.
            EXPECT_EQ(f.ActiveControl(), f.Control<QPushButton>("AddNodeBtn"));
            DialogDriver::Enter(f);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(Rows(), 2);
            Ok(f);
        });
    }
}

// A new node's station may take it elsewhere in the profile; the method its
// station sets is written with its text, which is what the list shows and
// what the user goes by.
// A refused insert enters no new row: the insert point is edited as the
// node it is.
TEST_F(ProfEntryDlgTest, RefusedInsertLeavesTheInsertPointAnExistingNode)
{
    // Nodes at 500 and 501 leave no room between them; 501 has its own depth of 40 in under the
    // depth method.
    SetIncrement(100);
    Node(0, 0);
    Node(500, 1, {{"InvElMethod", 1}, {"InvElMethDesc", "Enter invert elevation directly"}, {"InvertElev", 95.0},
                  {"PipeDepth", 45.0}});
    Node(501, 1, {{"InvElMethod", 0}, {"PipeDepth", 40.0}, {"InvertElev", 96.0}});
    Node(900, 1, {{"InvElMethod", 2}, {"InvElMethDesc", "Set invert at ground level"}, {"PipeDepth", 0.0},
                  {"InvertElev", 100.0}});
    // After Add the insert at 501 is refused, and going through its fields afterwards must treat
    // 501 as the node it already is.
    Run([](ui::Form& f) {
        DialogDriver::Press(f, "AddNodeBtn");
        DialogDriver::Focus(f, "DBGrid1");
        Select(501);
        DialogDriver::Press(f, "InsertNodeSpdBtn");
        DialogDriver::Focus(f, "NFElev");
        DialogDriver::Focus(f, "NodeComboBox");
        DialogDriver::Focus(f, "NFElev");
        Ok(f);
    });
    EXPECT_EQ(driver.MessageTexts(), QStringList{"Can't insert a node here.  Stations 5+00 and 5+01 leave no room for a "
                                                 "station between them."});
    // The four nodes plus the one Add made.
    ASSERT_EQ(Rows(), 5);
    EXPECT_EQ(NumAt(501, "InvElMethod"), 0);
    EXPECT_DOUBLE_EQ(NumAt(501, "PipeDepth"), 40.0);
}

TEST_F(ProfEntryDlgTest, NewNodeMovedByItsStationKeepsMethodAndTextTogether)
{
    // The defaults' depth method differs from the entrance's direct method, so a new node could
    // take either; the check below holds for whichever one it takes.
    db::Table* defaults = DMod->DefLocTable;
    defaults->First();
    defaults->Edit();
    DMod->DefLocTableInvElMethod->SetAsInteger(0);
    defaults->Post();
    SetIncrement(100);
    Node(0, 0, {{"InvElMethod", 1}, {"InvElMethDesc", "Enter invert elevation directly"}});
    Node(500, 1);
    Node(900, 4);
    Run([](ui::Form& f) {
        Select(500);
        // The node inserted before 500 is moved past it, first by station 700 and then by 710.
        DialogDriver::Press(f, "InsertNodeSpdBtn");
        DialogDriver::Type(f, "NFStation", "700");
        DialogDriver::Focus(f, "NodeComboBox");
        DialogDriver::Choose(f, "NodeComboBox", kInLine);
        DialogDriver::Focus(f, "NFStation");
        DialogDriver::Type(f, "NFStation", "710");
        DialogDriver::Type(f, "NFElev", "97");
        Ok(f);
    });
    ASSERT_EQ(Rows(), 4);
    // Whatever method the node ended with, its stored text must be that method's own text.
    const int method = int(NumAt(710, "InvElMethod"));
    EXPECT_EQ(TextAt(710, "InvElMethDesc"), InvElMethodText(method)) << method;
}

// Two nodes cannot share a station: the one typed over keeps its own, and
// the profile is left postable for everything after it.
TEST_F(ProfEntryDlgTest, StationOfAnotherNodeIsRefused)
{
    // Typing 900 over 500 is refused; the row keeps 500, and the ground typed next lands on it.
    Node(0, 0);
    Node(500, 1);
    Node(900, 4);
    Run([](ui::Form& f) {
        Select(500);
        DialogDriver::Focus(f, "NFStation");
        DialogDriver::Type(f, "NFStation", "900");
        DialogDriver::Focus(f, "NFElev");
        EXPECT_DOUBLE_EQ(DMod->WorkProfTableStation->AsFloat(), 500.0);
        DialogDriver::Type(f, "NFElev", "97");
        DialogDriver::Focus(f, "NodeComboBox");
        Ok(f);
    });
    EXPECT_EQ(driver.MessageTexts(), QStringList{"Station 9+00 is already in the profile."});
    ASSERT_EQ(Rows(), 3);
    // The refusal leaves the table able to post; it is back in browse mode after OK.
    EXPECT_EQ(DMod->WorkProfTable->State(), db::DataSetState::Browse);
    EXPECT_DOUBLE_EQ(NumAt(500, "GroundElev"), 97.0);
    EXPECT_DOUBLE_EQ(NumAt(900, "GroundElev"), 100.0);
}

TEST_F(ProfEntryDlgTest, KeysTypedIntoTheNextFieldReplaceItsValue)
{
    // As at the keyboard: the ground elevation shows nothing (none entered
    // yet) when Enter reaches it from the station, and the digits typed go in.
    auto typeKeys = [](ui::Form& f, const QString& text) {
        for (QChar c : text) {
            QWidget* w = f.focusWidget();
            // Only digits and the period are handled: '.' maps to Key_Period and a digit to Key_0
            // plus its value, so '8' gives Key_8, with the character as the event text.
            QKeyEvent press(QEvent::KeyPress, c == u'.' ? Qt::Key_Period : Qt::Key_0 + (c.unicode() - u'0'),
                            Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
        }
    };
    clearProfile();
    Tul->NewJob = true;
    Run([&typeKeys](ui::Form& f) {
        DialogDriver::Focus(f, "NFStation");
        typeKeys(f, "0");
        DialogDriver::Enter(f);
        ASSERT_EQ(f.ActiveControl(), f.Control<QLineEdit>("NFElev"));
        // The ground field shows nothing on arrival, so the digits typed next are all it holds.
        EXPECT_EQ(f.Control<QLineEdit>("NFElev")->text(), "");
        typeKeys(f, "998.5");
        DialogDriver::Enter(f);
        Ok(f);
    });
    EXPECT_DOUBLE_EQ(ProfValue(0, "GroundElev"), 998.5);
}

TEST_F(ProfEntryDlgTest, OkMakesTheFirstRowTheEntranceAndNumbersTheRows)
{
    // The first row is given type 1 on purpose; OK turns it into the entrance.
    Node(0, 1);
    Node(500, 1);
    Node(800, 4);
    // The last row is numbered 7 so that OK's renumbering shows: it becomes 3.
    db::Table* t = DMod->WorkProfTable;
    t->Last();
    t->Edit();
    DMod->WorkProfTableRecordNo->SetAsInteger(7);
    t->Post();
    Run([](ui::Form& f) { Ok(f); });
    EXPECT_EQ(TextAt(0, "NodeTypeDesc"), kEntrance);
    EXPECT_EQ(NumAt(0, "NodeType"), 0);
    // The entrance's reach is marked GRAVBEG.
    EXPECT_EQ(TextAt(0, "ReachType"), "GRAVBEG");
    EXPECT_EQ(NumAt(800, "RecordNo"), 3);
    EXPECT_EQ(Tul->NewRecordNo, 1);
}

// A gated row is added too, to show that Cancel empties the gated table as well as the profile.
TEST_F(ProfEntryDlgTest, CancelEmptiesTheWorkingProfile)
{
    Tul->NewJob = true;
    testsupport::WorkJob::AddRow(DMod->WorkGatedTable, {{"StartSta", 400.0}});
    Run([](ui::Form& f) {
        DialogDriver::Press(f, "AddNodeBtn");
        DialogDriver::Press(f, "CancelBitBtn");
    });
    EXPECT_TRUE(Tul->ProfEntryCancelled);
    // Cancel leaves the working profile closed and empty.
    EXPECT_FALSE(DMod->WorkProfTable->Active());
    EXPECT_EQ(Rows(), 0);
    DMod->WorkGatedTable->Open();
    EXPECT_TRUE(DMod->WorkGatedTable->IsEmpty());
}

// Cancel takes back the job header's marks of the node kinds chosen in this
// showing along with the profile: no manifold end, no in-line booster.
TEST_F(ProfEntryDlgTest, CancelTakesBackTheEndAndBoosterMarks)
{
    // NodeKindDialogOpener is cleared here, as it is in the invert-method test after the lambda
    // that cancels a kind's dialog.
    NodeKindDialogOpener = nullptr;
    Tul->NewJob = true;
    Tul->SysTypeCode = 0;
    Run([](ui::Form& f) {
        DialogDriver::Press(f, "AddNodeBtn");
        DialogDriver::Focus(f, "NodeComboBox");
        DialogDriver::Choose(f, "NodeComboBox", "In line w/booster pump");
        DialogDriver::Focus(f, "NFElev");
        DialogDriver::Press(f, "AddNodeBtn");
        DialogDriver::Focus(f, "NodeComboBox");
        DialogDriver::Choose(f, "NodeComboBox", "End of line, start manifold segment");
        DialogDriver::Focus(f, "NFElev");
        // While the dialog is up, the working header already holds the manifold end (SysHas 2) and
        // the booster pump chosen in this showing.
        EXPECT_EQ(DMod->WorkPipeTableSysHas->AsInteger(), 2);
        EXPECT_EQ(DMod->WorkPipeTablePumpType->AsString(), "INLINE BOOSTER");
        DialogDriver::Press(f, "CancelBitBtn");
    });
    EXPECT_TRUE(Tul->ProfEntryCancelled);
    EXPECT_EQ(Header("SysHas").toInt(), 0);
    EXPECT_TRUE(Header("PumpType").toString().isEmpty());
    EXPECT_EQ(Tul->SysHas, 0);
    EXPECT_EQ(Tul->PumpTypeCode, 0);
}

TEST_F(ProfEntryDlgTest, InvertMethodsConvertDepthAndInvert)
{
    // Node 500 gets a 36 in cover, a 0.5 in wall and an 11.5 in bore, so the depth method gives
    // 100 - (36 + 0.5 + 11.5) / 12 = 96.
    Node(0, 0);
    Node(500, 1, {{"PipeDepth", 36.0}, {"WallThick", 0.5}, {"DiaIn", 11.5}});
    // Both method dialogs are answered with OK on every showing.
    driver.OnForm("TDepthInDlg", [](ui::Form& f) { DialogDriver::Press(f, "OKBtn"); });
    driver.OnForm("TInvertIndlg", [](ui::Form& f) { DialogDriver::Press(f, "OKBtn"); });
    Run([](ui::Form& f) {
        Select(500);
        DialogDriver::Focus(f, "InvComboBox");
        DialogDriver::Focus(f, "EditNodeBtn");   // leaves the list
        EXPECT_DOUBLE_EQ(NumAt(500, "InvertElev"), 96.0);
        EXPECT_EQ(NumAt(500, "InvElMethod"), 0);
        Select(500);
        DialogDriver::Choose(f, "InvComboBox", "Enter invert elevation directly");
        DialogDriver::Focus(f, "EditNodeBtn");
        // Switching to the direct method keeps the 36 in depth already stored.
        EXPECT_DOUBLE_EQ(NumAt(500, "PipeDepth"), 36.0);
        EXPECT_EQ(NumAt(500, "InvElMethod"), 1);
        // A kind whose dialog is cancelled opens no method's dialog: Tab stays on the kind.
        NodeKindDialogOpener = [](const QString&) { Tul->Cancelled = true; };
        Select(500);
        Tul->NodeChoice = 0;
        // NodeChoice 0 with an end-kind choice whose dialog marks itself cancelled.
        DialogDriver::Choose(f, "NodeComboBox", "End of line, start manifold segment");
        DialogDriver::Tab(f);
        EXPECT_EQ(f.ActiveControl(), f.Control<QWidget>("NodeComboBox"));
        NodeKindDialogOpener = nullptr;
        DialogDriver::Focus(f, "EditNodeBtn");
        Select(500);
        // The list item ends in a space; the stored description, checked after OK, does not.
        DialogDriver::Choose(f, "InvComboBox", "Set invert at ground level ");
        DialogDriver::Focus(f, "EditNodeBtn");
        Ok(f);
    });
    // Each method dialog is shown exactly twice in all; the cancelled kind adds no showing.
    EXPECT_EQ(driver.FormsShown().count("TDepthInDlg"), 2);
    EXPECT_EQ(driver.FormsShown().count("TInvertIndlg"), 2);
    EXPECT_EQ(NumAt(500, "InvElMethod"), 2);
    EXPECT_EQ(TextAt(500, "InvElMethDesc"), "Set invert at ground level");
    // Ground level puts the invert at the ground, 100, with zero depth.
    EXPECT_DOUBLE_EQ(NumAt(500, "InvertElev"), 100.0);
    EXPECT_DOUBLE_EQ(NumAt(500, "PipeDepth"), 0.0);
}

TEST_F(ProfEntryDlgTest, EnterOnTheMethodOfAnEndNodeGoesToOk)
{
    // The end node at 500 uses the ground-level method, so its invert becomes its ground, 100.
    Node(0, 0);
    Node(500, 4, {{"InvElMethDesc", "Set invert at ground level"}, {"InvElMethod", 2}});
    Run([](ui::Form& f) {
        Select(500);
        Tul->NodeChoice = 4;
        DialogDriver::Focus(f, "InvComboBox");
        DialogDriver::Enter(f);
        // Enter on an end node's method moves to OK and back to the first row instead of going on
        // to another node.
        EXPECT_EQ(f.ActiveControl(), f.Control<QPushButton>("OKBtn"));
        EXPECT_EQ(DMod->WorkProfTable->RecNo(), 1);
        DialogDriver::Enter(f);   // presses OK
    });
    EXPECT_FALSE(Tul->ProfEntryCancelled);
    EXPECT_DOUBLE_EQ(NumAt(500, "InvertElev"), 100.0);
}

// The gravity designer's entry offers no in-line booster, and on the method
// list only Enter carries on (Tab is the focus chain's).
TEST_F(ProfEntryDlgTest, GravityDesignerOffersNoBoosterAndGoesOnByEnterOnly)
{
    // Runs as Program::Dunstrow for this test's scope.
    testsupport::RunningAs gravity(Program::Dunstrow);
    Node(0, 0);
    Node(500, 1);
    Run([](ui::Form& f) {
        auto* combo = f.Control<QComboBox>("NodeComboBox");
        QStringList kinds;
        for (int i = 0; i < combo->count(); ++i) kinds << combo->itemText(i);
        // Six kinds are listed, none of them the booster, and the pressure reducer is third.
        EXPECT_EQ(kinds.size(), 6);
        EXPECT_FALSE(kinds.contains("In line w/booster pump"));
        EXPECT_EQ(kinds.value(2), "In line w/pressure reducer");

        Select(500);
        Tul->NodeChoice = 1;
        DialogDriver::Focus(f, "InvComboBox");
        // Tab on the method list goes wherever the focus chain leads, which is not the pipe field;
        // only Enter goes there.
        DialogDriver::Key(f, Qt::Key_Tab);
        EXPECT_NE(f.ActiveControl(), f.Control<QWidget>("SFPipe"));
        DialogDriver::Focus(f, "InvComboBox");
        DialogDriver::Enter(f);
        EXPECT_EQ(f.ActiveControl(), f.Control<QWidget>("SFPipe"));
        DialogDriver::Press(f, "OKBtn");
    });
}

// Fixture that writes import text to profile.txt in a temporary directory that lasts as long as
// the test, and hands its path to the file prompt.
class ProfEntryImport : public ProfEntryDlgTest {
protected:
    QString File(const QByteArray& text)
    {
        const QString path = dir.filePath(QStringLiteral("profile.txt"));
        QFile f(path);
        // The QFile is closed by its destructor when File returns, so the import reads the full
        // text.
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(ProfEntryImport, ImportedRowsAreNumberedAndEditedFromTheFirst)
{
    Tul->NewJob = true;
    // Each line is a station and a ground elevation, separated by a comma.
    driver.AnswerFile(File("0,350\n500,348\n1200,345\n"));
    // Accepts the import dialog once.
    driver.OnceForm("TProfFromTxtDlg", [](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn"); });
    Run([](ui::Form& f) {
        auto& dlg = static_cast<TProfEntryDlg&>(f);
        DialogDriver::Press(f, "TextFileBtn");
        // During the import the button is disabled, both modes are on, and editing starts from the
        // first row with the node count set to 3.
        EXPECT_FALSE(dlg.TextFileBtn->isEnabled());
        EXPECT_TRUE(dlg.ImportMode);
        EXPECT_TRUE(dlg.RowEditMode);
        EXPECT_EQ(DMod->WorkProfTable->RecNo(), 1);
        EXPECT_EQ(Tul->NumNodes, 3);
        Ok(f);
    });
    ASSERT_EQ(Rows(), 3);
    const double station[] = {0, 500, 1200}, ground[] = {350, 348, 345};
    const int type[] = {0, 1, 4};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(ProfValue(k, "Station"), station[k]);
        EXPECT_DOUBLE_EQ(ProfValue(k, "GroundElev"), ground[k]);
        EXPECT_EQ(int(ProfValue(k, "RecordNo")), k + 1);
        // The first imported row becomes the entrance (0), the last the end (4), and the one
        // between is in line (1).
        EXPECT_EQ(int(ProfValue(k, "NodeType")), type[k]);
    }
    EXPECT_EQ(Header("NumNodes").toInt(), 3);
}

TEST_F(ProfEntryImport, PipeFieldWalksForwardCarryingThePipe)
{
    Tul->NewJob = true;
    driver.AnswerFile(File("0,350\n500,348\n1200,345\n"));
    driver.OnceForm("TProfFromTxtDlg", [](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn"); });
    Run([](ui::Form& f) {
        DialogDriver::Press(f, "TextFileBtn");
        // Entrance and end take no lateral flows, as when typed.
        auto flows = [&f] {
            return f.Control<QLineEdit>("NFIn")->isEnabled() || f.Control<QLineEdit>("NFOut")->isEnabled();
        };
        EXPECT_FALSE(flows());
        // The reach dialog has given the node at 500 its pipe.
        Select(500);
        db::Table* t = DMod->WorkProfTable;
        t->Edit();
        DMod->WorkProfTableDownStreamPipeDescription->SetAsString(QStringLiteral("6 in PVC"));
        DMod->WorkProfTableDiaIn->SetAsFloat(6.065);
        t->Post();
        DialogDriver::Focus(f, "SFPipe");
        // Enter on the pipe field walks on to 1200, with focus on its station.
        DialogDriver::Enter(f);
        EXPECT_DOUBLE_EQ(DMod->WorkProfTableStation->AsFloat(), 1200.0);
        EXPECT_EQ(f.ActiveControl(), f.Control<QLineEdit>("NFStation"));
        EXPECT_FALSE(flows());
        // At the end node the entry is done: back to the first row and OK.
        DialogDriver::Focus(f, "SFPipe");
        DialogDriver::Enter(f);
        EXPECT_EQ(f.ActiveControl(), f.Control<QPushButton>("OKBtn"));
        EXPECT_EQ(DMod->WorkProfTable->RecNo(), 1);
        Ok(f);
    });
    EXPECT_EQ(TextAt(1200, "DownStreamPipeDescription"), "6 in PVC");
    EXPECT_DOUBLE_EQ(NumAt(1200, "DiaIn"), 6.065);
    EXPECT_EQ(NumAt(1200, "NodeType"), 4);
    EXPECT_EQ(TextAt(1200, "NodeTypeDesc"), kEnd);
    EXPECT_EQ(TextAt(1200, "ReachType"), "GRAVEND");
    // The last reach runs 1200 - 500 = 700 ft and carries 500's pipe.
    EXPECT_DOUBLE_EQ(NumAt(1200, "PipeLength"), 700.0);
    // No node takes or adds water, so every reach carries the design flow.
    const double design = DMod->WorkPipeTableDesignFlow->AsFloat();
    ASSERT_GT(design, 0.0);
    for (double station : {0.0, 500.0, 1200.0}) EXPECT_DOUBLE_EQ(NumAt(station, "PipeQ"), design) << station;
}

// The pipe picked for the entrance's reach is carried on whole: its
// friction factors, wall, rating and weight too, not what the job object
// last held.
TEST_F(ProfEntryImport, WalkCarriesTheEntrancePipeWhole)
{
    Tul->NewJob = true;
    // The job object's pipe values are zeroed, so what 500 and 1200 receive can only come from the
    // entrance row.
    Tul->Cfac = 0;
    Tul->WallThick = 0;
    Tul->PressurRating = 0;
    Tul->WtPerFt = 0;
    driver.AnswerFile(File("0,350\n500,348\n1200,345\n"));
    driver.OnceForm("TProfFromTxtDlg", [](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn"); });
    driver.OnForm("TProfInDlg", [](ui::Form& f) {
        // Only at the entrance is the pipe filled in, editing the row first if it is in browse
        // mode; every TProfInDlg is then closed with OK.
        if (DMod->WorkProfTableStation->AsFloat() == 0.0) {
            db::Table* t = DMod->WorkProfTable;
            if (t->State() == db::DataSetState::Browse) t->Edit();
            DMod->WorkProfTablePipeType->SetAsString(QStringLiteral("PVC"));
            DMod->WorkProfTableDownStreamPipeDescription->SetAsString(QStringLiteral("6 in PVC"));
            DMod->WorkProfTableDiaIn->SetAsFloat(6);
            DMod->WorkProfTableCfac->SetAsFloat(150);
            DMod->WorkProfTableWallThick->SetAsFloat(0.3);
            DMod->WorkProfTablePressurRating->SetAsFloat(100);
            DMod->WorkProfTableWtPerFt->SetAsFloat(2.5);
        }
        DialogDriver::Press(f, "OKBitBtn");
    });
    Run([](ui::Form& f) {
        DialogDriver::Press(f, "TextFileBtn");
        // Three Enters walk from the entrance through 500 and 1200 to the end.
        for (int node = 0; node < 3; ++node) {
            DialogDriver::Focus(f, "SFPipe");
            DialogDriver::Enter(f);
        }
        Ok(f);
    });
    for (double station : {500.0, 1200.0}) {
        SCOPED_TRACE(station);
        EXPECT_EQ(TextAt(station, "DownStreamPipeDescription"), "6 in PVC");
        EXPECT_DOUBLE_EQ(NumAt(station, "DiaIn"), 6.0);
        EXPECT_DOUBLE_EQ(NumAt(station, "Cfac"), 150.0);
        EXPECT_DOUBLE_EQ(NumAt(station, "WallThick"), 0.3);
        EXPECT_DOUBLE_EQ(NumAt(station, "PressurRating"), 100.0);
        EXPECT_DOUBLE_EQ(NumAt(station, "WtPerFt"), 2.5);
    }
}

// Reach pipes picked by clicks on the pipe field (5+00's by Edit Pipe after a
// Cancel): a node edited or walked past later keeps its pipe and cover, and
// its invert follows its ground; no depth without a pipe.
TEST_F(ProfEntryImport, RowsKeepThePipeAndCoverPickedForThem)
{
    Tul->NewJob = true;
    // Design flow 300, over four stations from 98 down to 92 ft of ground.
    job.SetHeader({{"DesignFlow", 300}});
    driver.AnswerFile(File("0,98\n500,96\n1000,94\n1500,92\n"));
    driver.OnceForm("TProfFromTxtDlg", [](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn"); });
    // The invert dialog takes 95 and closes; the comma runs the typing and then OK.
    driver.OnForm("TInvertIndlg", [](ui::Form& f) { DialogDriver::Type(f, "ElevDBNF", "95"), Ok(f); });
    driver.OnForm("TContEnlargDlg", [](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn"); });
    // Each TGetPipeDlg showing takes the next pick, and an empty pick cancels. entranceDepth
    // records the working row's depth when the first pipe dialog opens, and it is still empty
    // then.
    QStringList picks = {"6", "", "8", "6"}, entranceDepth;
    driver.OnForm("TGetPipeDlg", [&](ui::Form& f) {
        if (entranceDepth.isEmpty()) entranceDepth << DMod->WorkProfTablePipeDepth->AsString();
        const QString pick = picks.takeFirst();
        if (pick.isEmpty()) return DialogDriver::Press(f, "CancelBitBtn2");
        testsupport::PickPipe(f, "PVC SDR 21, " + pick + " in, 200 psi");
    });
    driver.OnForm("TProfInDlg", [&picks](ui::Form& f) {
        // The TProfInDlg shown while two picks remain presses PipeRchSpdBtn, so after the
        // cancelled pick 5+00 gets its 8 in pipe from the third pick.
        if (picks.size() == 2) DialogDriver::Press(f, "PipeRchSpdBtn");
        DialogDriver::Press(f, "OKBitBtn");
    });
    Run([](ui::Form& f) {
        // Focus only moves into the form's widgets while it is the active window, and the clicks
        // depend on it.
        QApplication::setActiveWindow(&f);
        auto click = [&f](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); };
        QWidget* pipe = f.Control<QLineEdit>("SFPipe");
        QWidget* next = f.Control<ui::DBNavigator>("DBNavigator1")->Button(ui::nbNext);
        DialogDriver::Press(f, "TextFileBtn");
        DialogDriver::Focus(f, "InvComboBox");
        // Pipe at the entrance, next row, then pipe at 5+00.
        click(pipe), click(next), click(pipe);
        EXPECT_DOUBLE_EQ(NumAt(500, "InvertElev"), 92.82);   // 96 - (30 + 0.411 + 7.803) / 12
        Select(500);
        DialogDriver::Press(f, "EditNodeBtn");
        // Ground at 5+00 becomes 96.5, and its invert follows by the same 3.18 ft: 96.5 - 3.1845
        // rounds to 93.32.
        DialogDriver::Type(f, "NFElev", "96.5");
        DialogDriver::Focus(f, "NodeComboBox");
        click(next), click(pipe);
        // Walked past, 10+00 keeps the depth method and its 30 in of cover.
        EXPECT_EQ(NumAt(1000, "InvElMethod"), 0);
        EXPECT_DOUBLE_EQ(NumAt(1000, "PipeDepth"), 30.0);
        Select(500);
        DialogDriver::Enter(f);   // the walk on to 10+00
        Ok(f);
    });
    EXPECT_EQ(entranceDepth, QStringList{""});
    EXPECT_EQ(TextAt(500, "DownStreamPipeDescription"), "PVC SDR 21, 8 in, 200 psi");
    EXPECT_DOUBLE_EQ(NumAt(500, "InvertElev"), 93.32);
    EXPECT_EQ(TextAt(1000, "DownStreamPipeDescription"), "PVC SDR 21, 6 in, 200 psi");
}

TEST_F(ProfEntryImport, CancelledImportStartsAgainFromTheEntrance)
{
    Tul->NewJob = true;
    driver.AnswerFile(File("0,350\n500,348\n"));
    // The import dialog is cancelled, which leaves a plain new entry.
    driver.OnceForm("TProfFromTxtDlg", [](ui::Form& f) { DialogDriver::Press(f, "CancelBitBtn"); });
    Run([](ui::Form& f) {
        auto& dlg = static_cast<TProfEntryDlg&>(f);
        DialogDriver::Press(f, "TextFileBtn");
        // The button is enabled again and import mode is off.
        EXPECT_TRUE(dlg.TextFileBtn->isEnabled());
        EXPECT_FALSE(dlg.ImportMode);
        DialogDriver::Press(f, "AddNodeBtn");
        Ok(f);
    });
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(ProfText(0, "NodeTypeDesc"), kEntrance);
    // Only the entrance and the added row exist, and the entrance carries 500 gpm.
    EXPECT_DOUBLE_EQ(ProfValue(0, "PipeQ"), 500.0);
    // Nothing was imported, so the profile still has no end node.
    EXPECT_TRUE(Header("NoEnd").toBool());
}

} // namespace

// An entrance whose invert is to be entered directly is asked for it when
// the entry closes, if it never was; Escape there leaves it not entered,
// for the run to refuse by its station.
TEST_F(ProfEntryDlgTest, OkAsksForTheEntranceInvertNeverEntered)
{
    // Typed pass: 95 and Return store 95. Escape pass: the invert stays null.
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed);
        clearProfile();
        Tul->NewJob = true;
        // Answers just the one invert prompt OK raises.
        driver.OnceForm("TInvertIndlg", [typed](ui::Form& f) {
            if (typed) DialogDriver::Type(f, "ElevDBNF", "95");
            DialogDriver::Key(f, typed ? Qt::Key_Return : Qt::Key_Escape);
        });
        Run([](ui::Form& f) {
            // The entrance gets a station and a ground but no invert, so OK asks for one.
            DialogDriver::Type(f, "NFStation", "0");
            DialogDriver::Type(f, "NFElev", "98");
            Ok(f);
        });
        // OK asks exactly once in each pass.
        EXPECT_EQ(driver.FormsShown().count(QStringLiteral("TInvertIndlg")), 1);
        driver.ClearLog();
        EXPECT_EQ(ProfIsNull(0, "InvertElev"), !typed);
        if (typed) EXPECT_DOUBLE_EQ(ProfValue(0, "InvertElev"), 95.0);
    }
}
