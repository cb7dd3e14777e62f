/*
 * Builds the frame both designers' main windows share: the menu bar with its File, Reports and
 * Help menus, the job button bar, the status bar and the job identification fields bound to the
 * working header. It also holds the steps their job commands share. A window builds its frame
 * through buildFrame, then adds its menus, bar, pages and status bar to the layout that call
 * returns. The job commands work on the shared job object Tul and the data module's working
 * tables, and call the window's own virtual handlers, above all CancelJobBitBtnClick, to reset it.
 * Most steps open a table if it is closed and put the header in edit state before writing to it.
 */
#include "designer/designer_form.h"

#include "designer/about_box.h"
#include "dialogs/jobs/job_list_dialog.h"
#include "dialogs/jobs/remove_job_dialog.h"
#include "dialogs/jobs/save_job_dialog.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/profile/pipe_selection_dialog.h"
#include "dialogs/line_ends/gated_pipe_dialog.h"
#include "dialogs/system/inline_booster_dialog.h"
#include "dialogs/line_ends/manifold_end_dialog.h"
#include "engine/run_steps.h"
#include "model/data_module.h"
#include "model/kept_job.h"
#include "model/job.h"
#include "model/job_transfer.h"
#include "platform/db/db.h"
#include "platform/ui/application.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/help.h"
#include "platform/ui/menus.h"
#include "platform/ui/notebook.h"
#include "platform/ui/seam/msg.h"
#include "platform/ui/statusbar.h"

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// A title picture keeps its colours while the notebook is disabled.
class TitlePicture : public QLabel {
public:
    using QLabel::QLabel;
protected:
    // Draws the whole pixmap scaled to the label's rect itself, instead of leaving the painting to
    // QLabel.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawPixmap(rect(), pixmap());
    }
};


} // namespace

QLabel* MakeTitlePicture(QWidget* parent, const char* name, const QPixmap& scene)
{
    QLabel* picture = ui::Make<TitlePicture>(parent, name);
    picture->setPixmap(scene);
    picture->setScaledContents(true);
    // The Ignored policy lets the layout give the picture any size; the painter stretches it to
    // whatever it gets.
    picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return picture;
}


// Both texts are centred across a 640-wide band: the title in 40-point bold at y 40 to 110, the
// subtitle in 16-point bold at y 110 to 150.
void DrawTitleTexts(QPainter& p, const QString& title, const QString& subtitle)
{
    p.setPen(Qt::white);
    p.setFont(ui::ArialFont(40, true));
    p.drawText(QRect(0, 40, 640, 70), Qt::AlignCenter, title);
    p.setFont(ui::ArialFont(16, true));
    p.drawText(QRect(0, 110, 640, 40), Qt::AlignCenter, subtitle);
}


// ---- the frame ----------------------------------------------------------------

TDesignerForm::TDesignerForm() { SetRunningDesigner(this); }

// DMod outlives this window, since the mains delete the window first. The chart-refresh hook is
// cleared so nothing calls into a window that is gone. The registration is cleared only if it
// still names this window.
TDesignerForm::~TDesignerForm()
{
    if (RunningDesigner() == this) SetRunningDesigner(nullptr);
    if (DMod && pagesBound_) DMod->RefreshProfileChart = nullptr;
}

QVBoxLayout* TDesignerForm::buildFrame(const char* name, const QString& caption)
{
    setObjectName(QString::fromLatin1(name));
    SetCaption(caption);
    resize(657, 545);
    SetPosition(ui::Position::ScreenCenter);

    // Zero margins and spacing keep the menu, button bar, pages and status bar flush against each
    // other.
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    MainMenu1 = ui::Make<QMenuBar>(this, "MainMenu1");
    lay->setMenuBar(MainMenu1);
    return lay;
}

void TDesignerForm::addFileMenu()
{
    QMenu* file = ui::AddMenu(MainMenu1, QStringLiteral("&File"), "File1");
    // Each lambda calls a virtual handler, so every item reaches the window's own version; the
    // actions are kept as members so enableJobCommands can switch SaveJob1.
    NewJob1 = ui::AddItem(file, "NewJob1", QStringLiteral("&New Job"), this, [this] { NewJob1Click(); });
    RevieworEditJob1 = ui::AddItem(file, "RevieworEditJob1", QStringLiteral("&Review or Edit Job..."), this,
                                   [this] { RevieworEditJob1Click(); });
    SaveJob1 = ui::AddItem(file, "SaveJob1", QStringLiteral("&Save Job"), this, [this] { SaveJob1Click(); });
    ui::AddSeparator(file);
    MaintainJobDatabase1 = ui::AddItem(file, "MaintainJobDatabase1", QStringLiteral("&Delete Job"), this,
                                       [this] { MaintainJobDatabase1Click(); });
    ui::AddSeparator(file);
    Exit1 = ui::AddItem(file, "Exit1", QStringLiteral("E&xit"), this, [this] { Exit1Click(); });
}

QMenu* TDesignerForm::addReportsMenu()
{
    QMenu* reports = ui::AddMenu(MainMenu1, QStringLiteral("&Reports"), "Reports1");
    ListofJobs1 = ui::AddItem(reports, "ListofJobs1", QStringLiteral("&List of Jobs"), this,
                              [this] { ListofJobs1Click(); });
    return reports;
}

void TDesignerForm::addHelpMenu()
{
    QMenu* help = ui::AddMenu(MainMenu1, QStringLiteral("&Help"), "Help1");
    Contents1 = ui::AddItem(help, "Contents1", QStringLiteral("&Contents"), this, [this] { Contents1Click(); });
    SearchforHelpon1 = ui::AddItem(help, "SearchforHelpon1", QStringLiteral("&Search for Help on..."), this,
                                   [this] { SearchforHelpon1Click(); });
    LearningtouseMersolandDunstrow1 =
        ui::AddItem(help, "LearningtouseMersolandDunstrow1", QStringLiteral("Learning to use Mersol and Dunstrow"),
                    this, [this] { LearningtouseMersolandDunstrow1Click(); });
    ui::AddSeparator(help);
    About1 = ui::AddItem(help, "About1", QStringLiteral("&About"), this, [this] { About1Click(); });
}

// The table's order is the buttons' left-to-right order. Cancel Job has no hint, so its null hint
// skips SetHint. The final stretch packs the buttons to the left.
void TDesignerForm::addJobButtonBar(QVBoxLayout* frame)
{
    auto* panel = ui::Make<QFrame>(this, "Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(4, 4, 4, 4);
    struct B { QPushButton** out; const char* name; const char* caption; const char* hint; };
    const B buttons[] = {
        {&ExitBtn, "ExitBtn", "E&xit", "Exit from program"},
        {&NewJobBtn, "NewJobBtn", "&New Job", "Start a new pipeline job"},
        {&PrevJobBtn, "PrevJobBtn", "&Previous Job", "Get a previous job"},
        {&SaveJobBtn, "SaveJobBtn", "&Save Job", "Save this job"},
        {&CancelJobBitBtn, "CancelJobBitBtn", "Cancel Job", nullptr},
    };
    for (const B& b : buttons) {
        *b.out = ui::Make<QPushButton>(panel, b.name, QString::fromLatin1(b.caption));
        if (b.hint) ui::SetHint(*b.out, QString::fromLatin1(b.hint));
        h->addWidget(*b.out);
    }
    h->addStretch(1);
    Panel1 = panel;
    frame->addWidget(Panel1);
}


void TDesignerForm::addStatusBar(QVBoxLayout* frame)
{
    MainStatusBar = ui::Make<ui::StatusBar>(this, "MainStatusBar");
    // Two panels of 150 each; panel 0 carries the job state texts such as "Enter job data", "Data
    // Output" and the node commands' texts.
    MainStatusBar->SetPanels({150, 150});
    frame->addWidget(MainStatusBar);
}

// Example: withDate true puts Job Name in row 0 and its note in row 1, then Location through Class
// in rows 2 to 6 and Date in row 7, returning 8. Without the date the loop stops at Date and
// returns 7.
int TDesignerForm::addJobIdentFields(QWidget* parent, QGridLayout* grid, bool withDate, int maxWidth)
{
    // The text fields take as many characters as their fields hold (the
    // binding says how many); the date its picture.
    struct F { QLineEdit** out; const char* name; const char* label; };
    const F fields[] = {
        {&JobNameDBEdit, "JobNameDBEdit", "Job Name"},       {&JobLocationDBSF, "JobLocationDBSF", "Job Location"},
        {&JobDesignerDBSF, "JobDesignerDBSF", "Job Designer"}, {&LanduserDBSF, "LanduserDBSF", "Land User"},
        {&IDDBDF, "IDDBDF", "ID"},                           {&JobClassDBSF, "JobClassDBSF", "Job  Class"},
        {&DateDBPF, "DateDBPF", "Date"},
    };
    int row = 0;
    for (const F& f : fields) {
        // The break works only because Date is the table's last entry.
        if (f.out == &DateDBPF && !withDate) break;
        grid->addWidget(new QLabel(QString::fromLatin1(f.label), parent), row, 0);
        *f.out = ui::Make<QLineEdit>(parent, f.name);
        if (f.out == &DateDBPF) DateDBPF->setMaxLength(12);
        if (maxWidth > 0) (*f.out)->setMaximumWidth(maxWidth);
        grid->addWidget(*f.out, row, 1);
        // Only the first field meets row 0, since row only grows; every later field therefore sits
        // one row lower.
        if (row == 0) {
            // The name spans its row; the note sits under it.
            grid->addWidget(new QLabel(QStringLiteral("(Required, must be unique)"), parent), ++row, 1);
        }
        ++row;
    }
    return row;
}

// Every widget named here must already exist. The notes memo is never made by addJobIdentFields,
// and the date field isn't made when withDate is false.
void TDesignerForm::bindJobIdentFields(db::DataSource* pipe)
{
    new ui::DBEdit(JobNameDBEdit, pipe, QStringLiteral("JobName"));
    new ui::DBEdit(JobLocationDBSF, pipe, QStringLiteral("Location"));
    new ui::DBEdit(JobDesignerDBSF, pipe, QStringLiteral("Designer"));
    new ui::DBEdit(LanduserDBSF, pipe, QStringLiteral("Landuser"));
    new ui::DBEdit(IDDBDF, pipe, QStringLiteral("ID"));
    new ui::DBEdit(JobClassDBSF, pipe, QStringLiteral("JobClass"));
    new ui::DBDateEdit(DateDBPF, pipe, QStringLiteral("Date"));
    new ui::DBMemo(JobNotesDBMemo, pipe, QStringLiteral("JobNotes"));
}

void TDesignerForm::keepTypedDate()
{
    // textEdited fires only on the user's typing, not on a value set by the binding. A partly
    // typed or invalid date leaves Tul->Date at its last valid value.
    connect(DateDBPF, &QLineEdit::textEdited, this, [](const QString& text) {
        if (Tul && QDate::fromString(text, QStringLiteral("MM/dd/yyyy")).isValid()) Tul->Date = text;
    });
}

// ---- handlers both windows share ------------------------------------------------

void TDesignerForm::CancelJobAsked()
{
    // A job with nothing to offer is cancelled at once; otherwise only Yes lets the cancel go on.
    if (JobToOffer() &&
        ui::MessageDlg(QStringLiteral("Cancel this job?  The changes not saved will be lost."), ui::MsgType::Confirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    CancelJobBitBtnClick();
}

void TDesignerForm::About1Click() { ShowAboutBox(this); }
// The owner is passed in so that a dialog can open the about box over itself.
void TDesignerForm::ShowAboutBox(QWidget* owner) { ShowOwned(AboutBox, owner); }

// The pages open only on a job.
bool TDesignerForm::JobShown() const { return OvcNotebook1 && OvcNotebook1->isEnabled(); }
void TDesignerForm::Contents1Click() { ui::HelpContents(); }
void TDesignerForm::SearchforHelpon1Click() { ui::HelpSearch(QString()); }
void TDesignerForm::LearningtouseMersolandDunstrow1Click() { ui::HelpContext(160); }

void TDesignerForm::markJobChanged()
{
    // The header is opened and put in edit state after the job is marked changed, so the typing
    // that follows lands in a row being edited.
    MarkJobChanged();
    // A cancelled dialog may have left the header closed.
    OpenIfClosed(DMod->WorkPipeTable);
    EditIfBrowsing(DMod->WorkPipeTable);
}

bool TDesignerForm::jobNameMissing()
{
    // True stops the caller after the error and puts the focus back on the job name.
    if (!Tul->JobName.isEmpty()) return false;
    ui::MessageDlg(QStringLiteral("You must enter a Job Name"), ui::MsgType::Error, ui::mbOK);
    SetFocus(JobNameDBEdit);
    return true;
}

void TDesignerForm::JobNameDBEditEnter()
{
    markJobChanged();
    // JobNameFieldExit reads this flag when the field is left.
    JobNameEntered = true;
}

void TDesignerForm::JobNameDBEditExit()
{
    JobNameFieldExit(this, JobNameEntered, JobNameDBEdit, JobLocationDBSF, MainStatusBar);
}

void TDesignerForm::writeDetailedML()
{
    db::Table* pipe = DMod->WorkPipeTable;
    OpenIfClosed(pipe);
    EditIfBrowsing(pipe);
    // The job is marked changed only when the box differs from the job object, so setting the same
    // state again marks nothing.
    if (Tul->DetailedML != DetMLCheckBox->isChecked()) MarkJobChanged();
    Tul->DetailedML = DetMLCheckBox->isChecked();
    DMod->WorkPipeTableDetailedML->SetAsBoolean(Tul->DetailedML);
    // Posting writes the flag to the table at once; Edit then leaves the header ready for the next
    // field.
    pipe->Post();
    pipe->Edit();
}

void TDesignerForm::postDate()
{
    OpenIfClosed(DMod->WorkPipeTable);
    // Posting first makes the date read back its stored form rather than the text still being
    // edited.
    PostIfEditing(DMod->WorkPipeTable);
    Tul->Date = DMod->WorkPipeTableDate->AsString();
}

void TDesignerForm::enableJobCommands(bool enabled)
{
    // Only Cancel and Save are switched; New Job and Previous Job stay available without a job.
    CancelJobBitBtn->setEnabled(enabled);
    SaveJobBtn->setEnabled(enabled);
    SaveJob1->setEnabled(enabled);
}

// ---- the steps of the job commands ---------------------------------------------------

void TDesignerForm::startNewJobRecord()
{
    MainStatusBar->SetPanelText(0, QStringLiteral("Enter job data"));
    // Tables are closed before the record is reset. SaveState 0 here contrasts with the 2 that a
    // loaded job gets in pickStoredJob and showLoadedJob.
    JobTrans->CloseAllTables();
    JobTrans->ResetJobRecord();
    Tul->NewJob = true;
    Tul->StoredJob = false;
    Tul->PrevJobLoaded = false;
    Tul->SaveState = 0;
    Tul->CheckRatings = true;
    // Today's date in the same MM/dd/yyyy form that keepTypedDate accepts.
    Tul->Date = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
}

void TDesignerForm::emptyHeaderAndProfile()
{
    db::Table* pipe = DMod->WorkPipeTable;
    // The profile is emptied before the header, and both are opened again, since EmptyWorkTable
    // leaves a table closed when it held rows.
    for (db::Table* t : {DMod->WorkProfTable, pipe}) {
        EmptyWorkTable(t);
        OpenIfClosed(t);
    }
    EditIfBrowsing(pipe);   // the emptied header starts its one row
    DMod->WorkPipeTableDate->SetAsString(Tul->Date);
}

void TDesignerForm::openJobPage(QLabel* picture)
{
    enableJobCommands(true);
    picture->hide();
    OvcNotebook1->setEnabled(true);
    // Going through page 1 makes the final move to page 0 a move from another page.
    OvcNotebook1->SetPageIndex(1);
    OvcNotebook1->SetPageIndex(0);
    ScrollBox1->show();
}

void TDesignerForm::finishNewJob()
{
    db::Table* pipe = DMod->WorkPipeTable;
    // Post and then Edit leaves the header in edit state for the job name. Started records the
    // five working data sources, against which JobToOffer later tells whether anything was
    // entered.
    PostIfEditing(pipe);
    pipe->Edit();
    OvcNotebook1->SetPageIndex(0);
    SetFocus(JobNameDBEdit);
    newJob_.Started(
        {DMod->WorkPipeData, DMod->WorkProfData, DMod->WorkGatedData, DMod->WorkTrickleData, DMod->WorkSuctionData});
}

bool TDesignerForm::JobToOffer() const { return newJob_.ToOffer(); }

bool TDesignerForm::jobLetGo()
{
    // The callback shows the save form owned by this window; false tells the command to stop.
    return newJob_.LetGo([this] { ShowOwned(SaveForm, this); });
}

bool TDesignerForm::jobLetGoForReview()
{
    // An empty store is only reported; the job is still offered for saving.
    ReportEmptyJobStore(DMod->JobPipeTable, PrevJobBtn, QStringLiteral("There are no previous jobs available in database."));
    return jobLetGo();
}

bool TDesignerForm::pickStoredJob(int listFilter, int loadFilter)
{
    // The cursor is taken before anything changes so the load can be given it.
    const ui::Cursor savedCursor = ui::ScreenCursor();
    JobImported = false;
    // The first cancel clears the working job before the stored-job flags are set; a cancelled
    // list clears them again.
    CancelJobBitBtnClick();
    Tul->NewJob = false;
    Tul->StoredJob = true;
    Tul->PrevJobLoaded = true;
    Tul->SaveState = 2;
    Tul->CheckRatings = true;
    DMod->JobFilterMode = listFilter;
    ShowOwned(JobListForm, this);
    if (Tul->JobListCancelled) {
        CancelJobBitBtnClick();
        return false;
    }
    // An import returns false although a job is shown: the caller has nothing more to do.
    if (JobImported) return false;   // the import filled the tables and the window itself

    // The list used listFilter; the load switches DMod to loadFilter.
    DMod->JobFilterMode = loadFilter;
    // Empties the working tables and loads the header and the rows the job has.
    if (!LoadPickedJob(savedCursor)) {
        // The job left the store meanwhile (already reported).
        CancelJobBitBtnClick();
        return false;
    }
    return true;
}

void TDesignerForm::removeStoredJobs(bool listFiltered)
{
    // Both guards run on any exit, a throw included. Being declared later, Reset runs first, so
    // the dialog is deleted before the filter is cleared.
    struct Unfilter {
        // The stored job table must not stay filtered: the name check and
        // the save look jobs up in it and would miss the hidden ones.
        ~Unfilter()
        {
            if (DMod->JobPipeTable->Filtered()) DMod->JobPipeTable->SetFiltered(false);
        }
    } unfilter;
    RemoveJobsDlg = new TRemoveJobsDlg(this);
    RemoveJobsDlg->ListFiltered = listFiltered;
    struct Reset {
        ~Reset()
        {
            delete RemoveJobsDlg;
            RemoveJobsDlg = nullptr;
        }
    } reset;
    RemoveJobsDlg->ShowModal();
    // Removing the job being worked on leaves the window as Cancel Job leaves it.
    if (RemoveJobsDlg->OpenJobRemoved) CancelJobBitBtnClick();
}

void TDesignerForm::showLoadedJob()
{
    // The loaded header's flag becomes the job object's value and the box's state.
    Tul->DetailedML = DMod->WorkPipeTableDetailedML->AsBoolean();
    DetMLCheckBox->setChecked(Tul->DetailedML);
    enableJobCommands(true);
    Tul->SaveState = 2;
    MainStatusBar->SetPanelText(0, QStringLiteral("Data Output"));
}

// ---- shared steps of the job commands and dialogs ---------------------------------





void EmptyWorkTable(db::Table* t)
{
    // A table is left closed after emptying; only an empty one stays open, so callers open it
    // again as needed.
    OpenIfClosed(t);
    if (!t->IsEmpty()) {
        t->Close();
        t->EmptyTable();
    }
}


void OpenNodeKindDialogs(QWidget* owner, const QString& kind, bool boosters)
{
    // Kinds are matched exactly, so any other spelling opens nothing.
    if (kind == QLatin1String("Booster") && boosters) {
        ShowOwned(PumpLineBoosterDlg, owner);
    } else if (kind == QLatin1String("Gated")) {
        // The picker fills the gated pipe, whatever an earlier dialog left as its target.
        // Its Cancel ends the choice: the gated pipe's data are not asked for.
        Tul->PipePickTarget = 3;
        ShowOwned(GetPipeDlg, owner);
        if (!Tul->Cancelled) ShowOwned(GatedPipeDlg, owner);
        // The target goes back to 0 whether or not the picker was cancelled.
        Tul->PipePickTarget = 0;
    } else if (kind == QLatin1String("Manifold")) {
        ShowOwned(ManifoldEndDlg, owner);
    }
}
