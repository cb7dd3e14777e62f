// The stand-alone manifold calculator driven headless: its jobs, its pages,
// the computed output and its three reports.
#include "dialogs/dialog_helpers.h"
#include "dialogs/calculators/manifold_calculator.h"
#include "dialogs/jobs/remove_job_dialog.h"
#include "dialogs/line_ends/manifold_pages.h"
#include "support/dialogdriver.h"
#include "support/journey.h"
#include "support/workjob.h"
#include "support/workprofile.h"

#include "model/data_module.h"
#include "model/job.h"
#include "platform/chart/chartwidget.h"
#include "platform/report/preview.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/notebook.h"
#include "platform/ui/statusbar.h"
#include "reports/manifold_graph_report.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fixture for the tests below. Open runs each test's actions inside the manifold dialog. The
// preview hook installed in SetUp captures every report preview, so titles and rendered dumps can
// be checked after the dialog has closed.
class ManifoldCalculatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The local defaults table is opened before each test, so it is already active when the
        // calculator starts.
        DMod->DefLocTable->Open();
        // SetPreviewHook hands back the hook it replaces, and TearDown puts that hook back. The
        // lambda pins the print date so dumps do not depend on the day of the run. It records each
        // title and dump in preview order, which is why ReportsOfTheOutputPage can index dumps 0
        // to 2 by the order of its button presses.
        oldHook_ = report::SetPreviewHook([this](report::Document& d, QWidget*) {
            d.PrintDate = QDate(2026, 12, 9);
            previewed << d.Title;
            dumps.push_back(report::RenderDump(d));
        });
    }
    // Restores the earlier hook, so the lambda that captured this fixture does not outlive it.
    void TearDown() override { report::SetPreviewHook(oldHook_); }

    // Registers `act` for the next TManifoldDlg form, then shows ManifoldDlg. Every caller's `act`
    // ends by pressing Close or Cancel. The values it captures are checked once Open returns. The
    // static_cast relies on the form registered under that name being a TManifoldDlg.
    void Open(std::function<void(TManifoldDlg&)> act)
    {
        driver.OnceForm(QStringLiteral("TManifoldDlg"), [act](ui::Form& f) { act(static_cast<TManifoldDlg&>(f)); });
        ShowOwned(ManifoldDlg, nullptr);
    }

    // The next quick node entry lays out three 10 gpm outlets 100 ft apart,
    // from station 0 at 100 ft to station 200 at 98 ft; typed key by key
    // with `keyed`.
    static void AnswerThreeOutlets(DialogDriver& driver, bool keyed)
    {
        // OnceForm answers the next form with this name, so the handler must be registered before
        // OptionalButton is pressed to open the entry form. Type sets each field directly, while
        // KeyIn sends key strokes, which lets the journey test exercise key handling.
        driver.OnceForm(QStringLiteral("TOptinalManifEntryDlg"), [keyed](ui::Form& q) {
            // Stations 0 to 200 with outlets 100 apart give nodes at 0, 100 and 200, which the
            // journey test reads back from the node grid. At 10 gpm each, the three outlets give
            // the 30 gpm entrance flow that later checks expect.
            const char* values[][2] = {{"StartStaNF", "0"},  {"StartElNF", "100"}, {"EndStaNF", "200"},
                                       {"EndElNF", "98"},    {"FlowRateNF", "10"}, {"DistNF", "100"}};
            for (auto& [name, value] : values) {
                if (keyed)
                    DialogDriver::KeyIn(q, QString::fromLatin1(name), QString::fromLatin1(value));
                else
                    DialogDriver::Type(q, QString::fromLatin1(name), QString::fromLatin1(value));
            }
            // OK accepts the six values and closes the entry form, returning control to the node
            // page.
            DialogDriver::Press(q, QStringLiteral("OKBitBtn1"));
        });
    }

    // New job "Drip A" with three 10 gpm outlets 100 ft apart, computed.
    static void DesignThreeOutlets(TManifoldDlg& f, DialogDriver& driver)
    {
        // Walks the pages in order: job data, pipe, nodes. Each OK button is expected to move the
        // notebook one page on, ending on the output page at index 3.
        DialogDriver::Press(f, QStringLiteral("NewJobBtn"));
        DialogDriver::Type(f, QStringLiteral("JobNameDBEdit"), QStringLiteral("Drip A"));
        // Focus moves from the name to the location, as a user would, before OK is pressed.
        DialogDriver::Focus(f, QStringLiteral("JobLocationDBSF"));
        DialogDriver::Press(f, QStringLiteral("OKBitBtn1"));
        EXPECT_EQ(f.OvcNotebookM->PageIndex(), 1);
        DialogDriver::Focus(f, QStringLiteral("TypeDBLookupComboBox"));
        DialogDriver::Focus(f, QStringLiteral("SmallestDBNF"));
        // Selects the first rating row and double-clicks it to choose that rating. The reload
        // check later expects the first pipe's text to begin with "PVC SDR 21".
        ui::DBGrid::Of(f.Pages->PipeRtngDBGrid)->SelectRow(0);
        f.Pages->PipeRtngDBGridDblClick();
        DialogDriver::Press(f, QStringLiteral("OKBitBtn2"));
        EXPECT_EQ(f.OvcNotebookM->PageIndex(), 2);
        // Quick node entry must be available on the node page before OptionalButton is pressed.
        EXPECT_TRUE(f.Pages->OptionalButton->isEnabled());
        AnswerThreeOutlets(driver, false);
        DialogDriver::Press(f, QStringLiteral("OptionalButton"));
        DialogDriver::Press(f, QStringLiteral("OKBitBtn3"));
        EXPECT_EQ(f.OvcNotebookM->PageIndex(), 3);
    }

    // The driver logs messages and forms shown and answers forms registered with OnceForm.
    // previewed and dumps are filled by the preview hook in call order.
    DialogDriver driver;
    testsupport::WorkJob job;
    QStringList previewed;
    std::vector<report::Dump> dumps;

private:
    // The hook that was in place before SetUp, put back by TearDown.
    report::PreviewHook oldHook_;
};

} // namespace

TEST_F(ManifoldCalculatorTest, NewJobReplacesAnEarlierManifoldWithOneHeaderAndOneNode)
{
    // Two nodes left in the working table stand for an earlier manifold. After New Job only one
    // row must remain, at station 0.
    testsupport::WorkJob::AddRow(DMod->WorkTrickleTable, {{"Station", 40}, {"GpmAtOutlet", 3}});
    testsupport::WorkJob::AddRow(DMod->WorkTrickleTable, {{"Station", 80}, {"GpmAtOutlet", 3}});
    // Starts true, so the EXPECT_FALSE below passes only if the handler ran and found the notebook
    // disabled.
    bool notebookBefore = true;
    Open([&](TManifoldDlg& f) {
        notebookBefore = f.OvcNotebookM->isEnabled();
        DialogDriver::Press(f, QStringLiteral("NewJobBtn"));
        EXPECT_TRUE(f.OvcNotebookM->isEnabled());
        EXPECT_EQ(f.ActiveControl(), static_cast<QWidget*>(f.JobNameDBEdit));
        // The new node row is being entered; posted it is the only one.
        DMod->WorkTrickleTable->CheckBrowseMode();
        EXPECT_EQ(DMod->WorkTrickleTable->RecordCount(), 1);
        EXPECT_EQ(DMod->WorkTrickleTableStation->AsFloat(), 0);
        DialogDriver::Press(f, QStringLiteral("CancelBtn"));
    });
    EXPECT_FALSE(notebookBefore);
    // New Job writes exactly one pipe row holding the manifold defaults. The date is compared with
    // today's in MM/dd/yyyy form, so the check holds on any day.
    EXPECT_EQ(DMod->WorkPipeTable->RecordCount(), 1);
    EXPECT_EQ(testsupport::PipeText("SysType"), QStringLiteral("MANIFOLD"));
    EXPECT_EQ(testsupport::PipeValue("SysHas"), 4);
    EXPECT_EQ(testsupport::PipeText("TriclPType"), QStringLiteral("PVC SDR"));
    EXPECT_EQ(testsupport::PipeValue("TriclMFric"), 2);
    EXPECT_EQ(testsupport::PipeValue("TriclHiSz"), 4);
    EXPECT_EQ(testsupport::PipeText("Date"), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
}

TEST_F(ManifoldCalculatorTest, PreviousJobWithAnEmptyStoreInformsAndDisablesItself)
{
    // Both flags start true, so the false expectations prove the handler ran.
    bool prevEnabled = true, notebook = true;
    Open([&](TManifoldDlg& f) {
        DialogDriver::Press(f, QStringLiteral("PrevJobBtn"));
        prevEnabled = f.PrevJobBtn->isEnabled();
        notebook = f.OvcNotebookM->isEnabled();
        DialogDriver::Press(f, QStringLiteral("CloseBtn"));
    });
    // This message is the only one logged, and afterwards Previous Job has disabled itself.
    EXPECT_EQ(driver.MessageTexts(), QStringList{QStringLiteral("There are no previous jobs available.")});
    EXPECT_FALSE(prevEnabled);
    EXPECT_FALSE(notebook);
}

// Design, compute, save, and load it again: it opens on the computed output.
TEST_F(ManifoldCalculatorTest, DesignedJobIsComputedSavedAndLoadedBackOnItsOutput)
{
    int entrancePoints = 0, entranceAfterSecondVisit = 0;
    Open([&](TManifoldDlg& f) {
        DesignThreeOutlets(f, driver);
        // Read straight after the first compute, where one entrance point is expected.
        entrancePoints = f.EntranceSeries->Count();
        EXPECT_EQ(f.HglSeries->Count(), 3);
        // Each line in a colour of its own, the legend in the colours drawn.
        const auto legend = f.DBChart2->chart().LegendSwatches();
        ASSERT_EQ(legend.size(), 3u);
        EXPECT_EQ(legend[0].line, QColor(Qt::blue));
        EXPECT_EQ(legend[1].line, QColor(Qt::red));
        EXPECT_EQ(legend[2].symbolColor, QColor(Qt::yellow));
        // Turning back to the node page and forward to output computes again. The count read after
        // that second visit is expected to be 2.
        f.OvcNotebookM->SetPageIndex(2);
        f.OvcNotebookM->SetPageIndex(3);
        entranceAfterSecondVisit = f.EntranceSeries->Count();
        // The save form is answered with OK. Save Job then returns the notebook to page 0 and logs
        // the "will be saved as" message checked below.
        driver.OnceForm(QStringLiteral("TSaveForm"), [](ui::Form& s) { DialogDriver::Press(s, QStringLiteral("OKBitBtn")); });
        DialogDriver::Press(f, QStringLiteral("SaveJobBtn"));
        EXPECT_EQ(f.OvcNotebookM->PageIndex(), 0);
        DialogDriver::Press(f, QStringLiteral("CloseBtn"));
    });
    EXPECT_TRUE(driver.MessageTexts().contains(QStringLiteral("Job will be saved as Drip A.")));
    EXPECT_EQ(entrancePoints, 1);
    EXPECT_EQ(entranceAfterSecondVisit, 2);
    // An entrance flow of 30 is the sum of three outlets at 10 gpm.
    EXPECT_EQ(testsupport::PipeValue("TriclEntQ"), 30);

    // Empty the working tables: the job comes back from the store.
    DMod->WorkTrickleTable->Close();
    // With the node working table closed and emptied, the second Open can only show the job from
    // the store. Picking it through the job list's OK must land on output, page 3.
    DMod->WorkTrickleTable->EmptyTable();
    QStringList pipes, refusal;
    int page = -1;
    Open([&](TManifoldDlg& f) {
        driver.OnceForm(QStringLiteral("TJobListForm"),
                        [](ui::Form& l) { DialogDriver::Press(l, QStringLiteral("OKBitBtn1")); });
        DialogDriver::Press(f, QStringLiteral("PrevJobBtn"));
        page = f.OvcNotebookM->PageIndex();
        ui::DBGrid* grid = ui::DBGrid::Of(f.DBGrid2);
        // Column 6 of the output grid holds the pipe text. Three rows are expected, and the last
        // one is empty.
        for (int r = 0; r < grid->RowCount(); ++r)
            pipes << grid->CellText(r, 6);
        // An entry refused and taken back by Escape, or typed back after a
        // refusal naming its field, changes nothing: Close asks nothing.
        f.OvcNotebookM->SetPageIndex(2);
        DialogDriver::Press(f, QStringLiteral("EditNodeBtn"));
        testsupport::ExpectFrameKeepsARefusedEntry(driver, f, QStringLiteral("InvertNF"), QStringLiteral("96x"));
        // The current outflow is kept so it can be typed back after 0 is refused. Because the
        // value ends as it started, Close offers no save form, as the check after this Open
        // confirms.
        const QString outflow = f.Control<QLineEdit>(QStringLiteral("OutflowNF"))->text();
        DialogDriver::Type(f, QStringLiteral("OutflowNF"), QStringLiteral("0"));
        DialogDriver::Focus(f, QStringLiteral("StationNF"));
        // Read before Close. The range refusal for outflow must be the only message.
        refusal = driver.MessageTexts();
        DialogDriver::Type(f, QStringLiteral("OutflowNF"), outflow);
        DialogDriver::Press(f, QStringLiteral("CloseBtn"));
    });
    EXPECT_FALSE(driver.FormsShown().contains(QStringLiteral("TSaveForm")));
    EXPECT_EQ(refusal, QStringList{QStringLiteral("Outflow at Node (gpm) must be between 1 and 99999.")});
    EXPECT_EQ(page, 3);
    ASSERT_EQ(pipes.size(), 3);
    EXPECT_TRUE(pipes[0].startsWith(QStringLiteral("PVC SDR 21"))) << pipes[0].toStdString();
    EXPECT_TRUE(pipes[2].isEmpty());
    EXPECT_EQ(testsupport::PipeValue("TriclEntQ"), 30);

    // Its second outlet's place made 0: the load is refused naming it, and
    // the calculator shows no job, neither its name without outlets.
    db::Query q(db::kMersolAlias);
    // Sets RecNo to 0 on the stored row at station 100. ExecSQL returning 1 confirms that exactly
    // one row matched. Reloading must then refuse the job, naming RecNo, its range 1 to 150 and
    // station 1+00.
    q.SetSQL(QStringLiteral("UPDATE \"JobTrickle.DB\" SET \"RecNo\" = 0 WHERE \"Station\" = 100"));
    ASSERT_EQ(q.ExecSQL(), 1);
    // Cleared so that the refusal is the first message logged.
    driver.ClearLog();
    QString name;
    bool pagesOn = true;
    Open([&](TManifoldDlg& f) {
        driver.OnceForm(QStringLiteral("TJobListForm"),
                        [](ui::Form& l) { DialogDriver::Press(l, QStringLiteral("OKBitBtn1")); });
        DialogDriver::Press(f, QStringLiteral("PrevJobBtn"));
        name = f.JobNameDBEdit->text();
        pagesOn = f.OvcNotebookM->isEnabled();
        DialogDriver::Press(f, QStringLiteral("CloseBtn"));
    });
    ASSERT_FALSE(driver.MessageTexts().isEmpty());
    EXPECT_TRUE(driver.MessageTexts().front().startsWith(
        QStringLiteral("The job Drip A cannot be loaded: RecNo is 0, outside 1 to 150 at station 1+00")))
        << driver.MessageTexts().front().toStdString();
    // After the refusal nothing is kept: no job name is shown, the pages are disabled and the
    // working pipe table is empty.
    EXPECT_EQ(name, QString());
    EXPECT_FALSE(pagesOn);
    // Opened before asking whether it is empty.
    DMod->WorkPipeTable->Open();
    EXPECT_TRUE(DMod->WorkPipeTable->IsEmpty());
}

// A manifold the run cannot size (an outlet of 90000 gpm: no pipe of the
// material stays within its limits) shows none of the results of the run
// before, and offers no report; sized again, it shows its own.
TEST_F(ManifoldCalculatorTest, OutputOfAManifoldNotComputedShowsNoEarlierResults)
{
    QString why;
    // Each flag starts opposite to its expected value, so every check proves the handler reached
    // that point.
    bool gridShown = true, chartShown = true, reportsOffered = true, lblShown = false;
    bool afterFixGrid = false, afterFixReports = false;
    Open([&](TManifoldDlg& f) {
        DesignThreeOutlets(f, driver);
        ASSERT_TRUE(f.DBGrid2->isVisible());
        ASSERT_TRUE(f.QRDetailedSpdBtn->isEnabled());
        // setNode posts any pending edit, steps forward `row` times from the first row, then edits
        // and posts the field. Row 1 is the middle of the three nodes.
        auto setNode = [](int row, db::Field* field, double value) {
            db::Table* t = DMod->WorkTrickleTable;
            t->CheckBrowseMode();
            for (t->First(); row > 0; --row) t->Next();
            t->Edit();
            field->SetAsFloat(value);
            t->Post();
        };
        auto setMiddleOutlet = [&](double gpm) { setNode(1, DMod->WorkTrickleTableGpmAtOutlet, gpm); };
        // The edit is made on the node page so that turning to output afterwards computes with the
        // new value.
        f.OvcNotebookM->SetPageIndex(2);
        setMiddleOutlet(90000);
        // Cleared so that the first message afterwards is the "Manifold not computed" text checked
        // at the end.
        driver.ClearLog();
        f.OvcNotebookM->SetPageIndex(3);
        why = f.NotComputedLbl->text();
        lblShown = f.NotComputedLbl->isVisible();
        gridShown = f.DBGrid2->isVisible();
        chartShown = f.DBChart2->isVisible();
        // Any one of the three report buttons being enabled counts as offering a report.
        reportsOffered = f.QRDetailedSpdBtn->isEnabled() || f.QRGraphBitBtn->isEnabled() || f.QRCostSpdBtn->isEnabled();

        // Putting the outlet back to 10 gpm and turning to output again must restore the grid and
        // the reports.
        f.OvcNotebookM->SetPageIndex(2);
        setMiddleOutlet(10);
        f.OvcNotebookM->SetPageIndex(3);
        afterFixGrid = f.DBGrid2->isVisible() && !f.NotComputedLbl->isVisible();
        afterFixReports = f.QRDetailedSpdBtn->isEnabled();

        // A station no field takes (a damaged row): the run says it cannot
        // be named and computes past it, as on the main window's output
        // page; an error said on the way is no refusal.
        f.OvcNotebookM->SetPageIndex(2);
        // Puts the first node at station -50. The output is still expected with grid and reports,
        // and the negative-station message is logged.
        setNode(0, DMod->WorkTrickleTableStation, -50);
        f.OvcNotebookM->SetPageIndex(3);
        EXPECT_TRUE(driver.MessageTexts().contains(QStringLiteral("Can't use negative stations. Please enter positive station")));
        EXPECT_TRUE(f.DBGrid2->isVisible());
        EXPECT_FALSE(f.NotComputedLbl->isVisible());
        EXPECT_TRUE(f.QRDetailedSpdBtn->isEnabled());
        DialogDriver::Press(f, QStringLiteral("CloseBtn"));
    });
    ASSERT_FALSE(driver.MessageTexts().isEmpty());
    EXPECT_TRUE(driver.MessageTexts().first().startsWith(QStringLiteral("Manifold not computed.")));
    // The label repeats the first logged message behind a fixed prefix.
    EXPECT_EQ(why, QStringLiteral("The manifold was not computed: ") + driver.MessageTexts().first());
    EXPECT_TRUE(lblShown);
    EXPECT_FALSE(gridShown);
    EXPECT_FALSE(chartShown);
    EXPECT_FALSE(reportsOffered);
    EXPECT_TRUE(afterFixGrid);
    EXPECT_TRUE(afterFixReports);
}

// Close keeps a changed job as the frame does: it offers to save it, and
// No leaves nothing for another window to offer.
TEST_F(ManifoldCalculatorTest, CloseAndTheFrameBothOfferAChangedJob)
{
    // Runs once with the Close button and once with the window frame's close box. The log is
    // cleared each pass, so counts are per pass.
    for (bool frame : {false, true}) {
        driver.ClearLog();
        Open([&](TManifoldDlg& f) {
            DialogDriver::Press(f, QStringLiteral("NewJobBtn"));
            // SaveState 1 marks the job as changed, so closing offers the save form, which is
            // answered No. Either way SaveState must end at 2 with no job name left.
            Tul->SaveState = 1;
            driver.OnceForm(QStringLiteral("TSaveForm"), [](ui::Form& s) { DialogDriver::Press(s, QStringLiteral("NoBitBtn")); });
            if (frame)
                DialogDriver::CloseBox(f);
            else
                DialogDriver::Press(f, QStringLiteral("CloseBtn"));
        });
        EXPECT_EQ(driver.FormsShown().count(QStringLiteral("TSaveForm")), 1) << frame;
        EXPECT_EQ(Tul->SaveState, 2);
        EXPECT_TRUE(Tul->JobName.isEmpty());
    }
}

// A user's whole round with key strokes: New Job, the pipe's ratings listed
// at once, the outlets, Output, Save, a change saved again, Close, Previous
// Job, and a removal that lasts.
TEST_F(ManifoldCalculatorTest, JourneyFromNewJobToARemovalThatLasts)
{
    QStringList ratings, stations;
    int emptyEntrance = -1;
    double entranceQ = 0;
    Open([&](TManifoldDlg& f) {
        DialogDriver::Press(f, QStringLiteral("NewJobBtn"));
        DialogDriver::KeyIn(f, QStringLiteral("JobNameDBEdit"), QStringLiteral("Drip B"));
        DialogDriver::KeyIn(f, QStringLiteral("JobLocationDBSF"), QStringLiteral("Orchard"));
        // The output of the one empty starting node marks no entrance.
        f.OvcNotebookM->SetPageIndex(3);
        // With only the empty starting node, output marks no entrance. This visit also logs the
        // "needs at least 2 nodes" message expected at the end.
        emptyEntrance = f.EntranceSeries->Count();
        f.OvcNotebookM->SetPageIndex(0);
        DialogDriver::Press(f, QStringLiteral("OKBitBtn1"));
        // The default pipe (PVC SDR, 3/4 to 4 in) lists its ratings at once.
        ui::DBGrid* list = ui::DBGrid::Of(f.Pages->PipeRtngDBGrid);
        // Column 0 holds the sizes. Each one must lie between 0.75 and 4 in.
        for (int r = 0; r < list->RowCount(); ++r) ratings << list->CellText(r, 0);
        // Left and entered again, the list still holds that material's ratings only.
        for (const char* to : {"PipeRtngDBGrid", "MinPresDBNF", "PipeRtngDBGrid"}) DialogDriver::Focus(f, to);
        EXPECT_EQ(list->RowCount(), ratings.size());
        list->SelectRow(0);
        f.Pages->PipeRtngDBGridDblClick();
        DialogDriver::Press(f, QStringLiteral("OKBitBtn2"));
        AnswerThreeOutlets(driver, true);
        DialogDriver::Press(f, QStringLiteral("OptionalButton"));
        ui::DBGrid* nodes = ui::DBGrid::Of(f.Pages->DBCtrlGrid1);
        // Column 0 of the node grid holds the stations, expected to be 0, 100 and 200.
        for (int r = 0; r < nodes->RowCount(); ++r) stations << nodes->CellText(r, 0);
        DialogDriver::Press(f, QStringLiteral("OKBitBtn3"));
        entranceQ = testsupport::PipeValue("TriclEntQ");
        driver.OnceForm(QStringLiteral("TSaveForm"), [](ui::Form& s) { DialogDriver::Press(s, QStringLiteral("OKBitBtn")); });
        DialogDriver::Press(f, QStringLiteral("SaveJobBtn"));
        // Changing the location after the first save makes Save Job offer its form again, for two
        // prompts in all.
        DialogDriver::KeyIn(f, QStringLiteral("JobLocationDBSF"), QStringLiteral("Vineyard"));
        driver.OnceForm(QStringLiteral("TSaveForm"), [](ui::Form& s) { DialogDriver::Press(s, QStringLiteral("OKBitBtn")); });
        DialogDriver::Press(f, QStringLiteral("SaveJobBtn"));
        DialogDriver::Press(f, QStringLiteral("CloseBtn"));
    });
    EXPECT_EQ(emptyEntrance, 0);
    ASSERT_FALSE(ratings.isEmpty());
    for (const QString& size : ratings) {
        EXPECT_GE(size.toDouble(), 0.75);
        EXPECT_LE(size.toDouble(), 4.0);
    }
    EXPECT_EQ(stations, (QStringList{"0", "100", "200"}));
    EXPECT_EQ(entranceQ, 30);   // three outlets of 10 gpm
    EXPECT_EQ(driver.FormsShown().count(QStringLiteral("TSaveForm")), 2);   // the two saves, none at Close
    // Only two messages appear over the whole round: the save notice, which is said once, and the
    // single-node output visit.
    EXPECT_EQ(driver.MessageTexts(), (QStringList{"Job will be saved as Drip B.",
                                                  "Manifold not computed. A manifold needs at least 2 nodes."}));

    QString location;
    double reloadedQ = 0;
    driver.ClearLog();
    Open([&](TManifoldDlg& f) {
        // The first Previous Job loads the saved job. The second is cancelled in the list, after
        // which no job or name is shown.
        driver.OnceForm(QStringLiteral("TJobListForm"), [](ui::Form& l) { DialogDriver::Press(l, QStringLiteral("OKBitBtn1")); });
        DialogDriver::Press(f, QStringLiteral("PrevJobBtn"));
        location = f.JobLocationDBSF->text();
        reloadedQ = testsupport::PipeValue("TriclEntQ");
        // The list cancelled, New Job starts a job without a word.
        driver.OnceForm(QStringLiteral("TJobListForm"),
                        [](ui::Form& l) { DialogDriver::Press(l, QStringLiteral("CancelBitBtn2")); });
        DialogDriver::Press(f, QStringLiteral("PrevJobBtn"));
        // An empty location joined with the status panel text, which carries no name.
        EXPECT_EQ(f.JobLocationDBSF->text() + f.MainStatusBar->PanelText(1), "Job Name: ");   // no job, none shown
        DialogDriver::Press(f, QStringLiteral("NewJobBtn"));
        EXPECT_EQ(testsupport::PipeText("SysType"), QStringLiteral("MANIFOLD"));
        EXPECT_EQ(f.MainStatusBar->PanelText(0) + '|' + f.MainStatusBar->PanelText(1), "Enter job data|Job Name: ");
        DialogDriver::Press(f, QStringLiteral("CancelBtn"));
    });
    // Loading, cancelling the list and starting New Job must log no messages at all.
    EXPECT_EQ(driver.MessageTexts(), QStringList());
    EXPECT_EQ(location, QStringLiteral("Vineyard"));
    EXPECT_EQ(reloadedQ, 30);
    EXPECT_FALSE(driver.FormsShown().contains(QStringLiteral("TSaveForm")));

    driver.ClearLog();
    // The removal dialog deletes the job and returns. Its confirmation message is logged, and the
    // Previous Job that follows finds no stored job.
    driver.OnceForm(QStringLiteral("TRemoveJobsDlg"), [](ui::Form& r) {
        DialogDriver::Press(r, QStringLiteral("DeleteBitBtn"));
        DialogDriver::Press(r, QStringLiteral("ReturnBitBtn"));
    });
    // Shows the removal dialog; the handler registered just above runs on it.
    ShowOwned(RemoveJobsDlg, nullptr);
    Open([&](TManifoldDlg& f) {
        DialogDriver::Press(f, QStringLiteral("PrevJobBtn"));
        DialogDriver::Press(f, QStringLiteral("CloseBtn"));
    });
    EXPECT_EQ(driver.MessageTexts(),
              (QStringList{"DELETE: Drip B??", "There are no previous jobs available."}));
    EXPECT_FALSE(driver.FormsShown().contains(QStringLiteral("TSaveForm")));
}

TEST_F(ManifoldCalculatorTest, ReportsOfTheOutputPage)
{
    Open([&](TManifoldDlg& f) {
        DesignThreeOutlets(f, driver);
        DialogDriver::Press(f, QStringLiteral("QRDetailedSpdBtn"));
        DialogDriver::Press(f, QStringLiteral("QRGraphBitBtn"));
        // mrNo is set as the driver's answer before the cost report button is pressed.
        driver.Answer(ui::mrNo);
        DialogDriver::Press(f, QStringLiteral("QRCostSpdBtn"));
        DialogDriver::Press(f, QStringLiteral("CloseBtn"));
    });
    // Titles are recorded in press order, so dumps 0, 1 and 2 are the detailed, graph and cost
    // reports.
    ASSERT_EQ(previewed, (QStringList{"Detailed Manifold Pipeline Hydraulic Report", "Manifold Pipeline Graphic Profile",
                                      "Manifold Pipe Cost Estimate"}));
    // Three node rows are expected. QR1 has two entries, one per reach between the three nodes.
    EXPECT_EQ(dumps[0].TextsOf("QRDBText7").size(), 3);
    EXPECT_EQ(dumps[0].TextsOf("QR1").size(), 2);   // no reach below the last node
    EXPECT_EQ(dumps[0].TextsOf("QRDBEntQ"), QStringList{"30.0"});
    // The graph fits one page, with 3, 3 and 1 points in its series.
    EXPECT_EQ(dumps[1].PageCount(), 1);
    EXPECT_EQ(dumps[1].TextsOf("QRChart1"),
              QStringList{"chart \"Pipeline Hydraulic Profile\": Hydraulic Grade Line (3), Pipe Invert (3), Entrance EGL (1)"});
    // The cost report has three stations, two reach costs and one total.
    EXPECT_EQ(dumps[2].TextsOf("TSta").size(), 3);
    EXPECT_EQ(dumps[2].TextsOf("QRRchCst").size(), 2);
    EXPECT_EQ(dumps[2].TextsOf("CostTotLbl").size(), 1);
}

// A print from the preview runs the chart band again: each point once.
TEST_F(ManifoldCalculatorTest, GraphPrintedAgainDrawsEachPointOnce)
{
    // Two nodes are written straight into the working table, the second without Egl. The graph
    // report is then built without the dialog.
    testsupport::WorkJob::AddRow(DMod->WorkTrickleTable, {{"Station", 0}, {"InvertElev", 100}, {"Hgl", 130}, {"Egl", 131}});
    testsupport::WorkJob::AddRow(DMod->WorkTrickleTable, {{"Station", 100}, {"InvertElev", 99}, {"Hgl", 125}});
    TQRManifGraph graph(nullptr);
    // The cursor set before rendering must still be in place after rendering.
    ui::SetScreenCursor(ui::Cursor::HandPoint);
    report::RenderDump(graph.QuickRepManGraph);
    // The arrow its pages set goes with them.
    EXPECT_EQ(ui::ScreenCursor(), ui::Cursor::HandPoint);
    ui::SetScreenCursor(ui::Cursor::Default);
    // A second render, as a print from the preview does, must still give 2, 2 and 1 points rather
    // than adding to the first.
    const report::Dump again = report::RenderDump(graph.QuickRepManGraph);
    EXPECT_EQ(again.TextsOf("QRChart1"),
              QStringList{"chart \"Pipeline Hydraulic Profile\": Hydraulic Grade Line (2), Pipe Invert (2), Entrance EGL (1)"});
    EXPECT_EQ(again.TextsOf("QRLabel1"), QStringList{"Mersol"});
}
