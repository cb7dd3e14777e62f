/*
 * Builds the frame every calculator dialog shares: a vertical layout with the row of job commands
 * on top, then the notebook and status bar the calculator adds in that order. New, Previous and
 * Save Job go to the calculator's own overrides, while Close and Cancel go through closeWith,
 * which records what started the close so CloseQuery can decide whether to offer the save prompt
 * and how to set the cancel flags. Leaving a job always passes through NewJobEntries::LetGo, which
 * calls back into the calculator's ShowSavePrompt. Edits in bound controls reach MarkChanged
 * through WatchJobEdits, and the job state lives in the shared DMod, Tul and JobTrans objects.
 */
#include "dialogs/calculators/calculator_job_commands.h"

#include "dialogs/jobs/job_list_dialog.h"
#include "model/data_module.h"
#include "model/job.h"
#include "model/job_transfer.h"
#include "platform/db/db.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/help.h"
#include "platform/ui/notebook.h"
#include "platform/ui/statusbar.h"

#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CalculatorJobForm::CalculatorJobForm(QWidget* owner, const CalculatorDescription& description)
    : ui::Form(owner), layout_(new QVBoxLayout(this)), helpContext_(description.helpContext)
{
    setObjectName(QString::fromLatin1(description.objectName));
    SetCaption(QString::fromLatin1(description.caption));
    SetPosition(ui::Position::OwnerCenter);
    // An empty size leaves the first size to the layout.
    if (!description.size.isEmpty())
        resize(description.size);
    auto* row = new QHBoxLayout;
    struct Usual {
        const char* name;
        const char* caption;
        const char* hint;
    };
    // Indexed by the integer value of JobCommand, so the rows must keep the enum's order:
    // JobCommand::Cancel is 4 and picks "CancelBtn" with caption "Cancel".
    static const Usual usual[] = {{"NewJobBtn", "&New Job", "Start a new pipeline job"},
                                  {"PrevJobBtn", "&Previous Job", "Get a previous job"},
                                  {"SaveJobBtn", "&Save Job", "Save this job"},
                                  {"CloseBtn", "Close", nullptr},
                                  {"CancelBtn", "Cancel", nullptr},
                                  {"HelpBtn", "Help", nullptr}};
    // Same order as the table above; a command the description does not list leaves its member
    // null.
    QPushButton** members[] = {&NewJobBtn, &PrevJobBtn, &SaveJobBtn, &CloseBtn, &CancelBtn, &HelpBtn};
    for (const JobCommandButton& b : description.buttons) {
        const auto i = static_cast<int>(b.command);
        const Usual& u = usual[i];
        QPushButton* button =
            ui::Make<QPushButton>(this, u.name, QString::fromLatin1(b.caption ? b.caption : u.caption));
        // Only New, Previous and Save Job have a hint, and only when the description asks for
        // hints.
        if (description.hints && u.hint)
            button->setToolTip(QString::fromLatin1(u.hint));
        *members[i] = button;
        row->addWidget(button);
    }
    // The stretch keeps the buttons packed on the left.
    row->addStretch(1);
    // The row goes in first, so the notebook and status bar added later stand below it.
    layout_->addLayout(row);
    OnClick(NewJobBtn, [this] { NewJobBtnClick(); });
    OnClick(PrevJobBtn, [this] { PrevJobBtnClick(); });
    OnClick(SaveJobBtn, [this] { SaveJobBtnClick(); });
    OnClick(CloseBtn, [this] { CloseBtnClick(); });
    OnClick(CancelBtn, [this] { CancelBtnClick(); });
    OnClick(HelpBtn, [this] { HelpBtnClick(); });
}

void CalculatorJobForm::OnHelp(QAbstractButton* button, int helpContext)
{
    OnClick(button, [helpContext] { ui::HelpContext(helpContext); });
}

int CalculatorJobForm::AddJobIdentFields(QWidget* parent, QLayout* rows, db::DataSource* job)
{
    struct Field {
        const char *caption, *name, *field;
        QLineEdit** member;
    };
    const Field fields[] = {{"Job Name", "JobNameDBEdit", "JobName", &JobNameDBEdit},
                            {"Job Location", "JobLocationDBSF", "Location", &JobLocationDBSF},
                            {"Job Designer", "JobDesignerDBSF", "Designer", &JobDesignerDBSF}};
    auto* form = qobject_cast<QFormLayout*>(rows);
    auto* grid = qobject_cast<QGridLayout*>(rows);
    int row = 0;
    for (const Field& f : fields) {
        auto* edit = *f.member = ui::Make<QLineEdit>(parent, f.name);
        new ui::DBEdit(edit, job, QString::fromLatin1(f.field));
        const QString caption = QString::fromLatin1(f.caption);
        // Only the first field, the job name, gets the note.
        QLabel* note = row == 0 ? new QLabel(QStringLiteral("(Required, must be unique)"), parent) : nullptr;
        if (form) {
            form->addRow(caption, edit);
            // An empty caption puts the note on its own row, under the name.
            if (note) form->addRow(QString(), note);
        } else {
            grid->addWidget(new QLabel(caption, parent), row, 0);
            grid->addWidget(edit, row, 1);
            // Column 2, beside the name.
            if (note) grid->addWidget(note, row, 2);
        }
        ++row;
    }
    // Always 3 here: the first grid row free for the calculator's own fields.
    return row;
}

ui::Notebook* CalculatorJobForm::AddNotebook(const char* name)
{
    auto* pages = ui::Make<ui::Notebook>(this, name);
    // Stretch factor 1 gives the pages all the spare height.
    layout_->addWidget(pages, 1);
    return pages;
}

ui::StatusBar* CalculatorJobForm::AddStatusBar(const char* name, const std::vector<int>& panelWidths)
{
    auto* bar = ui::Make<ui::StatusBar>(this, name);
    bar->SetPanels(panelWidths);
    layout_->addWidget(bar);
    return bar;
}

// The job object's cancel flag tells the close handler to post or drop, and
// the working tables stay the calculator's.
void CalculatorJobForm::closeWith(bool cancelled)
{
    // Set before Close so CloseQuery can read what started the close.
    closeBy_ = cancelled ? Closing::ByCancel : Closing::ByClose;
    Close();
    // Reset whether or not the close went through, so any later close not started here counts as
    // one from the frame.
    closeBy_ = Closing::ByFrame;
}

// An export stores nothing: the job it leaves is still the user's work, as
// the main window's job is after one. Only Cancel leaves without the offer.
bool CalculatorJobForm::CloseQuery()
{
    // Cleared on every query, including one that is then refused.
    DMod->WorkTablesFree = false;
    const bool cancelled = closeBy_ == Closing::ByCancel;
    // Cancel skips the save offer; Close and the frame stop here when the job is kept, and the
    // dialog stays open.
    if (!cancelled && !jobLetGo()) return false;
    // The frame leaves the job object's cancel flag to what set it.
    if (closeBy_ != Closing::ByFrame) {
        cancelPressed_ = cancelled;
        Tul->Cancelled = cancelled;
    }
    return true;
}

void CalculatorJobForm::CloseBtnClick() { closeWith(false); }
void CalculatorJobForm::CancelBtnClick() { closeWith(true); }
void CalculatorJobForm::HelpBtnClick() { ui::HelpContext(helpContext_); }

void CalculatorJobForm::JobStored(const QString& name, int number)
{
    CalcJobName = name;
    CalcJobNumber = number;
    PrevJobBtn->setEnabled(true);
    NewJobBtn->setEnabled(true);
    SaveJobBtn->setEnabled(false);
}

bool CalculatorJobForm::jobLetGo()
{
    // LetGo decides whether the job has anything to save and, if it does, shows the calculator's
    // own prompt.
    return newJob_.LetGo([this] { ShowSavePrompt(); });
}

void CalculatorJobForm::MarkChanged()
{
    // A new job (SaveState 0) stays new; any other state becomes 1, so a job loaded with SaveState
    // 2 becomes 1 at its first change.
    if (Tul->SaveState != 0)
        Tul->SaveState = 1;
    SaveJobBtn->setEnabled(true);
}

void CalculatorJobForm::WatchJobEdits(QWidget* root, std::initializer_list<db::DataSource*> job)
{
    const std::vector<db::DataSource*> sources(job);
    // Only controls that already exist under root are found, so this must run after the pages are
    // built.
    for (ui::DBControl* control : root->findChildren<ui::DBControl*>())
        if (std::find(sources.begin(), sources.end(), control->DataSource()) != sources.end()) {
            // Save Job is there for the entry being typed; the entry marks the job once it stands.
            connect(control, &ui::DBControl::Edited, SaveJobBtn, [this] { SaveJobBtn->setEnabled(true); });
            connect(control, &ui::DBControl::Changed, this, [this] { MarkChanged(); });
        }
}

void CalculatorJobForm::ReleaseJob()
{
    JobTrans->ResetJobRecord();
}

void CalculatorJobForm::ReportNoPreviousJobs(db::Table* jobs)
{
    ReportEmptyJobStore(jobs, PrevJobBtn, QStringLiteral("There are no previous jobs available."));
}

bool CalculatorJobForm::LoadListedJob(db::Table* jobs, const std::function<bool()>& load)
{
    // Read before jobLetGo, because the save prompt may move the list's cursor.
    const QVariant picked = jobs->FieldByName(QStringLiteral("JobNumber"))->Value();
    if (!jobLetGo()) return false;
    // Its destructor runs on every exit from here on, exceptions from load included; unless the
    // load succeeded, it reopens the list and puts it back on the job that was picked.
    struct ListBack {
        db::Table* jobs;
        QVariant number;
        bool loaded = false;
        ~ListBack()
        {
            if (loaded) return;
            try {
                if (!jobs->Active()) jobs->Open();
                jobs->Locate(QStringLiteral("JobNumber"), number);
            } catch (...) {
                // The refusal is the one to report.
            }
        }
    } back{jobs, picked};
    ui::CursorScope wait(ui::Cursor::HourGlass);
    back.loaded = load();
    return back.loaded;
}

void CalculatorJobForm::StartNewPipeJob()
{
    // Tables are closed before the job record is reset.
    JobTrans->CloseAllTables();
    JobTrans->ResetJobRecord();
    Tul->NewJob = true;
    Tul->StoredJob = false;
    Tul->SaveState = 0;
    // Month, day and four-digit year, separated by slashes.
    Tul->Date = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
}
