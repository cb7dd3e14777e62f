/*
 * Runs the manifold calculator: a four-page notebook holding the job header, the pipe and node
 * pages, and an output page with a node grid, a profile chart and three report previews. The
 * dialog works on shared working tables in DMod: WorkPipeTable holds the job header row and
 * WorkTrickleTable holds one row per node. Tul carries the job state that other code reads.
 * FormShow leaves the notebook disabled until New Job or Previous Job enables it. Each visit to
 * the output page posts pending edits, runs the manifold, and shows either the results or the
 * reason the run was refused.
 */
#include "dialogs/calculators/manifold_calculator.h"

#include "dialogs/jobs/job_list_dialog.h"
#include "dialogs/jobs/job_name_check.h"
#include "dialogs/jobs/save_job_dialog.h"
#include "dialogs/editors/unit_cost_editor.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/line_ends/manifold_pages.h"
#include "engine/cost_estimate.h"
#include "engine/manifold_run.h"
#include "engine/run_steps.h"
#include "model/data_module.h"
#include "model/job.h"
#include "model/job_transfer.h"
#include "platform/chart/chartwidget.h"
#include "platform/report/report.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/help.h"
#include "platform/ui/notebook.h"
#include "platform/ui/seam/msg.h"
#include "platform/ui/statusbar.h"
#include "reports/manifold_detail_report.h"
#include "reports/manifold_graph_report.h"
#include "reports/manifold_pipe_cost_report.h"
#include "reports/report_forms.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The system type code written to Tul->SysTypeCode in FormShow, PrevJobBtnClick and the cost
// report, so shared code treats the job as a manifold.
constexpr int kManifoldJob = 4;

// As many characters as its field holds: the binding says how many.
QLineEdit* TextField(QWidget* parent, const char* name, const char* field)
{
    auto* e = ui::Make<QLineEdit>(parent, name);
    // The binding object is not kept here. The edit is returned for the caller to place in a form
    // row, and it reads and writes the named field of the job header.
    new ui::DBEdit(e, DMod->WorkPipeData, QString::fromLatin1(field));
    return e;
}

// Only the "?" text is set here. Each button gets its help topic later through OnHelp.
QToolButton* HelpButton(QWidget* parent, const char* name)
{
    auto* b = ui::Make<QToolButton>(parent, name);
    b->setText(QStringLiteral("?"));
    return b;
}


// An error box with an OK button only. Every validation message in this dialog goes through it.
void Error(const QString& text)
{
    ui::MessageDlg(text, ui::MsgType::Error, ui::mbOK);
}

} // namespace

// Builds the pages in a fixed order: general job data at index 0, the pipe and node pages from
// ManifoldPages at 1 and 2, and output at 3. The page switches, the OK buttons and the tab click
// handler all rely on those indexes.
TManifoldDlg::TManifoldDlg(QWidget* owner)
    : CalculatorJobForm(owner, {"ManifoldDlg", "Manafold Calculator", 72, {720, 600},
                                {{JobCommand::Close, "&Close"}, JobCommand::Cancel, JobCommand::NewJob,
                                 JobCommand::PreviousJob, JobCommand::SaveJob, {JobCommand::Help, "&Help"}}})
{
    TDMod* d = DMod;

    SetCancelButton(CancelBtn);
    OvcNotebookM = AddNotebook("OvcNotebookM");

    // ---- "&General Job Data" ----
    QWidget* p0 = OvcNotebookM->AddPage(QStringLiteral("&General Job Data"));
    auto* l0 = new QVBoxLayout(p0);
    auto* job = new QFormLayout;
    AddJobIdentFields(p0, job, d->WorkPipeData);
    OvcDbSimpleField1 = TextField(p0, "OvcDbSimpleField1", "Landuser");
    job->addRow(QStringLiteral("Land User"), OvcDbSimpleField1);
    OvcDbSimpleField2 = TextField(p0, "OvcDbSimpleField2", "ID");
    job->addRow(QStringLiteral("ID"), OvcDbSimpleField2);
    JobClassDBSF = TextField(p0, "JobClassDBSF", "JobClass");
    job->addRow(QStringLiteral("Job Approval Class"), JobClassDBSF);
    DateDBPF = ui::Make<QLineEdit>(p0, "DateDBPF");
    // Click focus keeps tabbing from landing on the date. DateDBPFExit then posts the header and
    // copies the date into Tul.
    DateDBPF->setFocusPolicy(Qt::ClickFocus);
    new ui::DBDateEdit(DateDBPF, d->WorkPipeData, QStringLiteral("Date"));
    job->addRow(QStringLiteral("Date"), DateDBPF);
    JobNotesDBMemo = ui::Make<QPlainTextEdit>(p0, "JobNotesDBMemo");
    JobNotesDBMemo->setFixedHeight(60);
    new ui::DBMemo(JobNotesDBMemo, d->WorkPipeData, QStringLiteral("JobNotes"));
    job->addRow(QStringLiteral("Job Notes"), JobNotesDBMemo);
    l0->addLayout(job);
    OKBitBtn1 = ui::Make<QPushButton>(p0, "OKBitBtn1", QStringLiteral("OK"));
    l0->addStretch(1);
    l0->addWidget(OKBitBtn1, 0, Qt::AlignRight);

    // ---- the pipe page and the node page ----
    Pages = new ManifoldPages(this, OvcNotebookM, false);
    // The buttons and navigator owned by the pages are renamed so they carry this dialog's control
    // names.
    SpeedButton2 = Pages->HlpPipeType;
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton1 = Pages->HelpButton1;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    Pages->DBNavigator1->setObjectName(QStringLiteral("DBNavigator2"));
    QWidget* p2 = OvcNotebookM->Page(2);
    OKBitBtn3 = ui::Make<QPushButton>(p2, "OKBitBtn3", QStringLiteral("OK"));
    // The node page's OK button goes after that page's own controls, and clicking it moves to the
    // output page.
    static_cast<QVBoxLayout*>(p2->layout())->addWidget(OKBitBtn3, 0, Qt::AlignRight);

    // ---- "&Output" ----
    QWidget* p3 = OvcNotebookM->AddPage(QStringLiteral("&Output"));
    auto* l3 = new QVBoxLayout(p3);
    NotComputedLbl = AddNotComputedLabel(p3, l3);
    DBGrid2 = ui::Make<QTableView>(p3, "DBGrid2");
    std::vector<ui::GridColumn> columns;
    for (const char* f : {"Station", "InvertElev", "GpmAtOutlet", "PipeQ", "Psi", "Vel", "DownStreamPipeDescription",
                          "PipeLength", "PressurRating", "DiaIn", "Warning", "WtPerFt", "Nfac", "Cfac", "Efac", "Kloss",
                          "Floss", "Hgl", "Egl", "Sgl", "CostFt", "RchCost"}) {
        QString title = QString::fromLatin1(f);
        // Every column is titled with its field name except two, which get shorter titles. For
        // example, "GpmAtOutlet" shows as "OutletQ" while "Station" stays "Station".
        if (title == QLatin1String("GpmAtOutlet")) title = QStringLiteral("OutletQ");
        if (title == QLatin1String("PressurRating")) title = QStringLiteral("PresRating");
        columns.push_back({QString::fromLatin1(f), title, 80, {}, true});
    }
    // One grid row per node row of WorkTrickleData, showing what the last run wrote.
    new ui::DBGrid(DBGrid2, d->WorkTrickleData, columns);
    l3->addWidget(DBGrid2, 1);
    DBChart2 = ui::Make<chart::ChartWidget>(p3, "DBChart2");
    DBChart2->setMinimumHeight(200);
    chart::Chart& c = DBChart2->chart();
    c.Title.Text = QStringLiteral("Profile");
    c.BottomAxis.Title.Text = QStringLiteral("Station");
    c.LeftAxis.Title.Text = QStringLiteral("Elevation");
    // The colours of the manifold graph report, which draws the same lines.
    InvertSeries = c.AddSeries(chart::SeriesKind::Line, QStringLiteral("Pipe Invert"));
    InvertSeries->Color = QColor(0x00, 0x00, 0xFF);
    // Both line series read station against elevation straight from the node table. computeOutput
    // refreshes them after each run.
    InvertSeries->SetDataSource(d->WorkTrickleTable, QStringLiteral("Station"), QStringLiteral("InvertElev"));
    HglSeries = c.AddSeries(chart::SeriesKind::Line, QStringLiteral("HGL"));
    HglSeries->Color = QColor(0xFF, 0x00, 0x00);
    HglSeries->SetDataSource(d->WorkTrickleTable, QStringLiteral("Station"), QStringLiteral("Hgl"));
    // This point series has no data source. Its single point per visit is added by computeOutput
    // from the first node's station and EGL.
    EntranceSeries = c.AddSeries(chart::SeriesKind::Point, QStringLiteral("Entrance EGL"));
    EntranceSeries->Color = QColor(0xFF, 0xFF, 0x00);
    l3->addWidget(DBChart2, 1);
    auto* foot = new QHBoxLayout;
    QRDetailedSpdBtn = ui::Make<QPushButton>(p3, "QRDetailedSpdBtn", QStringLiteral("Detailed"));
    QRGraphBitBtn = ui::Make<QPushButton>(p3, "QRGraphBitBtn", QStringLiteral("Graph"));
    QRCostSpdBtn = ui::Make<QPushButton>(p3, "QRCostSpdBtn", QStringLiteral("Cost"));
    Help2SpdBtn = HelpButton(p3, "Help2SpdBtn");
    // Only movement buttons are offered, so no nodes can be inserted or deleted from the output
    // page.
    DBNavigator1 = new ui::DBNavigator(d->WorkTrickleData, ui::nbFirst | ui::nbPrior | ui::nbNext | ui::nbLast, p3);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    foot->addWidget(Help2SpdBtn);
    foot->addWidget(DBNavigator1);
    foot->addStretch(1);
    for (QPushButton* b : {QRDetailedSpdBtn, QRGraphBitBtn, QRCostSpdBtn})
        foot->addWidget(b);
    l3->addLayout(foot);

    MainStatusBar = AddStatusBar("MainStatusBar", {160, 0});

    // ---- handlers ----
    OnClick(OKBitBtn1, [this] { OKBitBtn1Click(); });
    OnClick(Pages->OKBitBtn2, [this] { OKBitBtn2Click(); });
    OnClick(OKBitBtn3, [this] { OKBitBtn3Click(); });
    OnHelp(SpeedButton2, 74);
    OnHelp(SpeedButton1, 75);
    OnHelp(Help2SpdBtn, 76);
    OnClick(QRDetailedSpdBtn, [this] { QRDetailedSpdBtnClick(); });
    OnClick(QRGraphBitBtn, [this] { QRGraphBitBtnClick(); });
    OnClick(QRCostSpdBtn, [this] { QRCostSpdBtnClick(); });
    // The handler reads the new index back from the notebook and passes it on.
    Handle(OvcNotebookM, &ui::Notebook::PageChanged, [this] { OvcNotebookMPageChanged(OvcNotebookM->PageIndex()); });
    Handle(OvcNotebookM, &ui::Notebook::Clicked, [this] { OvcNotebookMClick(); });
    OnExit(JobNameDBEdit, [this] { JobNameDBEditExit(); });
    OnEnter(JobLocationDBSF, [this] { JobLocationDBSFEnter(); });
    OnEnter(JobDesignerDBSF, [this] { JobDesignerDBSFEnter(); });
    OnExit(DateDBPF, [this] { DateDBPFExit(); });
    SetEnterKey(JobNotesDBMemo, ui::EnterKey::NextControl);
    // Edits made in the notebook on either working source are watched. The node page's quick entry
    // reports its edits through Pages instead, hence the separate connection below.
    WatchJobEdits(OvcNotebookM, {d->WorkPipeData, d->WorkTrickleData});
    // The node edits of the quick entry and the node buttons.
    connect(Pages, &ManifoldPages::JobEdited, this, [this] { MarkChanged(); });
}

// Resets the shared job state for a manifold. The header table is opened empty and put into
// editing, and the notebook stays disabled, so nothing is edited until a job is started or loaded.
void TManifoldDlg::FormShow()
{
    TDMod* d = DMod;
    Tul->SysTypeCode = kManifoldJob;
    Tul->Cancelled = false;
    Tul->SaveState = 2;   // no job until New or Previous Job: the header starts afresh
    Tul->MaterialText.clear();
    OvcNotebookM->setEnabled(false);
    OpenIfClosed(d->WorkTrickleTable);
    OpenEmpty(d->WorkPipeTable);
    d->WorkPipeTable->Edit();
    OpenIfClosed(d->DefLocTable);
    d->PipeFilterMode = 6;
}

void TManifoldDlg::ShowSavePrompt()
{
    ShowOwned(SaveForm, this);
}

// Does nothing if jobLetGo refuses to let the current job go. Otherwise it empties the header and
// node tables and writes a fresh header with today's date, system type "MANIFOLD" and SysHas 4. It
// then seeds one node and enables the pages on these new rows.
void TManifoldDlg::NewJobBtnClick()
{
    TDMod* d = DMod;
    if (!jobLetGo()) return;
    newJob_ = true;
    StartNewPipeJob();

    db::Table* pipe = d->WorkPipeTable;
    OpenEmpty(pipe);
    pipe->Edit();
    d->WorkPipeTableDate->SetAsString(Tul->Date);
    d->WorkPipeTableSysType->SetAsString(QStringLiteral("MANIFOLD"));
    d->WorkPipeTableSysHas->SetAsInteger(4);
    // Tul->SysHas is kept equal to the value written into the header row.
    Tul->SysHas = 4;
    db::Table* nodes = d->WorkTrickleTable;
    OpenEmpty(nodes);
    nodes->Edit();
    // The new job's first node starts at station 0.
    d->WorkTrickleTableStation->SetAsFloat(0);
    Pages->TakeLocalDefaults();
    // Posting writes the defaulted header. Editing again leaves it open for the page 0 fields.
    pipe->Post();
    pipe->Edit();
    // The pages are turned on the new job's rows: those of the job before
    // may be gone already (a cancelled Previous Job empties them).
    OvcNotebookM->setEnabled(true);
    OvcNotebookM->SetPageIndex(1);
    OvcNotebookM->SetPageIndex(0);
    MainStatusBar->SetPanelText(0, QStringLiteral("Enter job data"));
    MainStatusBar->SetPanelText(1, QStringLiteral("Job Name: "));
    SetFocus(JobNameDBEdit);
    NewJobStarted({d->WorkPipeData, d->WorkTrickleData});
}

// Every job table is closed and both working tables are emptied before the list opens. A cancelled
// list therefore leaves the calculator with no job and the notebook disabled.
void TManifoldDlg::PrevJobBtnClick()
{
    TDMod* d = DMod;
    if (!jobLetGo()) return;
    newJob_ = false;
    OvcNotebookM->setEnabled(false);
    JobTrans->CloseAllTables();
    JobTrans->ResetJobRecord();
    for (db::Table* t : {d->WorkPipeTable, d->WorkTrickleTable}) {
        if (t->Active()) t->Close();
        t->EmptyTable();
    }
    Tul->NewJob = false;
    Tul->StoredJob = true;
    Tul->SaveState = 2;
    // Until a job is loaded the calculator holds none, and shows none.
    MainStatusBar->SetPanelText(0, QStringLiteral("Edit job data"));
    MainStatusBar->SetPanelText(1, QStringLiteral("Job Name: "));
    db::Table* jobs = d->JobPipeTable;
    ReportNoPreviousJobs(jobs);
    d->JobFilterMode = 0;
    jobs->SetFiltered(true);
    Tul->JobListCancelled = false;
    ShowOwned(JobListForm, this);
    // The filter mode is set back once the list closes, whether the list was cancelled or not.
    d->JobFilterMode = 2;
    if (Tul->JobListCancelled)
        return;
    OpenIfClosed(d->WorkPipeTable);
    // An import from the list has filled the working tables already. The
    // header and the outlets load as one: a refused outlet leaves no header
    // behind to show as the job.
    if (d->WorkPipeTable->IsEmpty()) {
        ui::CursorScope wait(ui::Cursor::HourGlass);
        // If the stored job fails to load, the method returns with the notebook still disabled and
        // the status bar still showing no job name.
        if (!JobTrans->LoadStoredJob())
            return;
    }
    Tul->SysTypeCode = kManifoldJob;
    Tul->PumpTypeCode = 0;
    OvcNotebookM->setEnabled(true);
    // Pages 0 to 2 are visited in order with painting off, so each page's change handling runs on
    // the loaded job. For example, page 2 renumbers and opens the nodes. The method then lands on
    // the output page, which runs the manifold.
    OvcNotebookM->setUpdatesEnabled(false);
    for (int page = 0; page < 3; ++page)
        OvcNotebookM->SetPageIndex(page);
    OvcNotebookM->setUpdatesEnabled(true);
    OvcNotebookM->SetPageIndex(3);
    MainStatusBar->SetPanelText(0, QStringLiteral("Output"));
    MainStatusBar->SetPanelText(1, QStringLiteral("Job Name: ") + d->WorkPipeTableJobName->AsString());
}

void TManifoldDlg::SaveJobBtnClick()
{
    // After the save prompt closes, the notebook returns to the job data page.
    ShowSavePrompt();
    OvcNotebookM->SetPageIndex(0);
}

void TManifoldDlg::FormClose()
{
    TDMod* d = DMod;
    // On Cancel, only pending node edits are discarded. Otherwise the header is closed when it
    // holds no pending edit, along with TempTable. Either way the job is released and the job list
    // filter is cleared.
    if (CancelPressed()) {
        if (d->WorkTrickleTable->Active() && d->WorkTrickleTable->State() != db::DataSetState::Browse)
            d->WorkTrickleTable->Cancel();
    } else {
        if (d->WorkPipeTable->Active() && d->WorkPipeTable->State() == db::DataSetState::Browse)
            d->WorkPipeTable->Close();
        if (d->TempTable->Active()) d->TempTable->Close();
    }
    ReleaseJob();
    d->JobFilterMode = 1;
    d->JobPipeTable->SetFiltered(false);
}

void TManifoldDlg::OvcNotebookMPageChanged(int page)
{
    TDMod* d = DMod;
    switch (page) {
    case 0:
        MainStatusBar->SetPanelText(0, QStringLiteral("Edit"));
        SetFocus(JobLocationDBSF);
        OpenIfClosed(d->WorkPipeTable);
        EditIfBrowsing(d->WorkPipeTable);
        break;
    case 1:
        MainStatusBar->SetPanelText(0, QStringLiteral("Edit"));
        Pages->PipeRtngDBGrid->viewport()->update();
        SetFocus(Pages->TypeDBLookupComboBox);
        break;
    // Nodes are renumbered before the node page is set up.
    case 2: {
        RenumberTrickleNodes();
        MainStatusBar->SetPanelText(0, QStringLiteral("Edit"));
        db::Table* nodes = d->WorkTrickleTable;
        OpenIfClosed(nodes);
        // Emptiness is recorded before EditNodeBtnClick. If the table was empty and is still
        // browsing, a row is appended and set to station 0, so the page never opens on no node.
        const bool empty = nodes->IsEmpty();
        Pages->EditNodeBtnClick();
        if (empty && nodes->State() == db::DataSetState::Browse) nodes->Append();
        // The optional button is enabled only while there is at most one node. After the append
        // above, an empty job has one node, so the button is enabled.
        Pages->OptionalButton->setEnabled(nodes->RecordCount() <= 1);
        EditIfBrowsing(nodes);
        if (empty) d->WorkTrickleTableStation->SetAsFloat(0);
        break;
    }
    case 3:
        OpenIfClosed(d->WorkTrickleTable);
        OpenIfClosed(d->WorkPipeTable);
        // Nodes are renumbered before the run, so it works on current numbering.
        RenumberTrickleNodes();
        MainStatusBar->SetPanelText(0, QStringLiteral("Output"));
        computeOutput();
        break;
    default:
        break;
    }
}

// Pending header and node edits are posted first so the run reads them. The chart stays hidden
// while the run rewrites the node table.
void TManifoldDlg::computeOutput()
{
    TDMod* d = DMod;
    db::Table* nodes = d->WorkTrickleTable;
    if (nodes->State() != db::DataSetState::Browse) nodes->Post();
    if (d->WorkPipeTable->State() != db::DataSetState::Browse) d->WorkPipeTable->Post();
    DBChart2->hide();
    RunStatus status;
    {
        // Bound controls are switched off for the node table during the run and the chart refresh,
        // and come back when this block ends.
        db::ControlsOff still(nodes);
        // A manifold that could not be computed keeps whatever an earlier
        // run wrote: none of it is shown or reported. The run says whether
        // it was, as it says so to the main window's output page.
        status = JManfld().RunManifold();
        OpenIfClosed(nodes);
        nodes->First();
        // Each visit of the page marks the entrance once more; a manifold
        // not computed, without nodes or without a computed entrance has
        // none to mark.
        if (status.Computed() && !nodes->IsEmpty() && !d->WorkTrickleTableEgl->IsNull())
            EntranceSeries->Add(d->WorkTrickleTableStation->AsFloat(), d->WorkTrickleTableEgl->AsFloat(), QString(),
                                Qt::yellow);
        InvertSeries->RefreshData();
        HglSeries->RefreshData();
    }
    const bool computed = status.Computed();
    // The reason text is set on every visit but shown only when the run refused the job. In that
    // case the grid, the chart and all three report buttons are hidden or disabled.
    NotComputedLbl->setText(QStringLiteral("The manifold was not computed: ") + status.notComputed);
    NotComputedLbl->setVisible(!computed);
    DBGrid2->setVisible(computed);
    DBChart2->setVisible(computed);
    for (QPushButton* b : {QRDetailedSpdBtn, QRGraphBitBtn, QRCostSpdBtn}) b->setEnabled(computed);
    MainStatusBar->SetPanelText(0, computed ? QStringLiteral("Output") : QStringLiteral("Not computed"));
    DBChart2->update();
    if (computed) SetFocus(DBGrid2);
}

void TManifoldDlg::OvcNotebookMClick()
{
    // Any page other than 0 requires text in the job name edit. Without it, the notebook is sent
    // back to page 0 and focus goes to the name.
    if (OvcNotebookM->PageIndex() != 0 && JobNameDBEdit->text().isEmpty()) {
        OvcNotebookM->SetPageIndex(0);
        Error(QStringLiteral("Please enter a Job Name"));
        SetFocus(JobNameDBEdit);
    } else if (OvcNotebookM->PageIndex() == 0) {
        SetFocus(JobLocationDBSF);
    }
}

void TManifoldDlg::OKBitBtn1Click()
{
    // The same job name check as a tab click, applied before moving to the pipe page.
    if (OvcNotebookM->PageIndex() == 0 && JobNameDBEdit->text().isEmpty()) {
        Error(QStringLiteral("Please enter a Job Name"));
        SetFocus(JobNameDBEdit);
        return;
    }
    OvcNotebookM->SetPageIndex(1);
}

void TManifoldDlg::OKBitBtn2Click() { OvcNotebookM->SetPageIndex(2); }
void TManifoldDlg::OKBitBtn3Click() { OvcNotebookM->SetPageIndex(3); }

void TManifoldDlg::JobNameDBEditExit()
{
    bool ownNameSeen = true;   // leaving the job's own stored name asks nothing here
    JobNameFieldExit(this, ownNameSeen, JobNameDBEdit, JobLocationDBSF, MainStatusBar);
}

void TManifoldDlg::JobLocationDBSFEnter()
{
    // This checks Tul->JobName, not the edit's text, and it is skipped for a job started with New
    // Job.
    if (Tul->JobName.isEmpty() && !newJob_) {
        Error(QStringLiteral("You must enter a Job Name"));
        SetFocus(JobNameDBEdit);
    }
}

void TManifoldDlg::JobDesignerDBSFEnter()
{
    // Unlike the location field, this check also applies to new jobs.
    if (Tul->JobName.isEmpty()) {
        Error(QStringLiteral("You must enter a Job Name"));
        SetFocus(JobNameDBEdit);
    }
}

void TManifoldDlg::DateDBPFExit()
{
    // The header is posted first so the date read back is the one just typed. That date is kept in
    // Tul->Date for later use.
    if (DMod->WorkPipeTable->State() != db::DataSetState::Browse) DMod->WorkPipeTable->Post();
    Tul->Date = DMod->WorkPipeTableDate->AsString();
    SetFocus(OKBitBtn1);
}

// Forwards to the pages, which hold the node numbering.
void TManifoldDlg::RenumberTrickleNodes() { Pages->RenumberTrickleNodes(); }

// The report reads the working tables left by the last run. Its button is enabled only after a
// computed run.
void TManifoldDlg::QRDetailedSpdBtnClick()
{
    reports::OpenedForms forms;
    ui::CursorScope wait;   // the arrow comes back however the preview ends
    forms.Create(QRManifDetail, this)->QuickRepManifold.Preview();
}

void TManifoldDlg::QRGraphBitBtnClick()
{
    reports::OpenedForms forms;
    ui::CursorScope wait;   // the arrow comes back however the preview ends
    forms.Create(QRManifGraph, this)->QuickRepManGraph.Preview();
}

void TManifoldDlg::QRCostSpdBtnClick()
{
    TDMod* d = DMod;
    reports::OpenedForms forms;
    ui::CursorScope wait;   // the arrow comes back however the preview ends
    // The destructor closes UnitCostTable on every way out of this method, once the report preview
    // ends or if a step fails.
    struct CloseCosts {
        ~CloseCosts()
        {
            if (DMod->UnitCostTable->Active()) DMod->UnitCostTable->Close();
        }
    } closeCosts;
    // Answering Yes opens the unit cost editor before the estimate, so edited costs are used.
    // Answering No uses the stored costs.
    if (ui::MessageDlg(QStringLiteral("Do you want to view or edit Pipe & Trenching costs? (Energy N/A)"),
                       ui::MsgType::Confirmation, ui::mbYesNo) == ui::mrYes)
        ShowOwned(UnitCostInFrm, this);
    OpenIfClosed(d->WorkProfTable);
    OpenIfClosed(d->UnitCostTable);
    // The system type is set again so the estimate is costed as a manifold job.
    Tul->SysTypeCode = kManifoldJob;
    CreateCostObject();   // the estimate's single object, as the report commands make sure
    Cost->EstimateJobCost();
    forms.Create(QRManifSCost, this)->QuickRepCostMan.Preview();
}
