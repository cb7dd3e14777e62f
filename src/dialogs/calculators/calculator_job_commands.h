#pragma once
// What the four stand-alone calculators share: their row of job commands
// (New Job, Previous Job, Save Job, Close, Cancel, Help) and the steps behind
// it, so that a change to how a calculator job is saved or closed is made
// here once. Each calculator describes its row: caption, order and hints of
// the buttons, and its help topic.
#include "model/kept_job.h"
#include "platform/ui/form.h"

#include <QSize>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
namespace db { class DataSource; class Table; }
namespace ui { class Notebook; class StatusBar; }

enum class JobCommand { NewJob, PreviousJob, SaveJob, Close, Cancel, Help };

// A button of the row: its command, and its caption where it is not the
// usual one ("&New Job", "&Previous Job", "&Save Job", "Close", "Cancel", "Help").
struct JobCommandButton {
    JobCommandButton(JobCommand c, const char* text = nullptr) : command(c), caption(text) {}
    JobCommand command;
    const char* caption;
};

struct CalculatorDescription {
    const char* objectName;
    const char* caption;
    int helpContext;
    QSize size;                              // the first size; empty: the layout's own
    std::vector<JobCommandButton> buttons;   // in the order they stand
    bool hints = true;                       // New, Previous and Save Job say what they do
};

class CalculatorJobForm : public ui::Form {
    Q_OBJECT
public:
    CalculatorJobForm(QWidget* owner, const CalculatorDescription& description);

    QPushButton *NewJobBtn = nullptr, *PrevJobBtn = nullptr, *SaveJobBtn = nullptr, *CloseBtn = nullptr,
                *CancelBtn = nullptr, *HelpBtn = nullptr;
    // The job's identification, made by AddJobIdentFields.
    QLineEdit *JobNameDBEdit = nullptr, *JobLocationDBSF = nullptr, *JobDesignerDBSF = nullptr;

    // The job being worked: its name (the save prompt shows it) and the
    // number of its stored copy (0 when it was never stored).
    QString CalcJobName;
    int CalcJobNumber = 0;
    // The job is stored under that name and number: New and Previous Job may
    // be used again, and Save Job waits for a change.
    void JobStored(const QString& name, int number);

    virtual void NewJobBtnClick() = 0;
    virtual void PrevJobBtnClick() = 0;
    virtual void SaveJobBtnClick() = 0;
    // Close keeps the job: it is offered for saving first, and the close
    // handler posts it.
    virtual void CloseBtnClick();
    // Cancel drops what is not posted.
    void CancelBtnClick();
    // The calculator closes by its Cancel. Any other close (Close, the
    // frame) keeps the job, whatever a dialog opened from here left in the
    // job object's cancel flag.
    bool CancelPressed() const { return cancelPressed_; }
    void HelpBtnClick();
    // A calculator closes by its Close button or its frame, never by Escape:
    // closing it may offer to save or lose the job.
    bool EscapeAllowed() override { return false; }
    // The frame keeps the job, as Close does.
    bool FrameKeepsWork() const override { return true; }

protected:
    // A help button of a page: a click opens its topic.
    void OnHelp(QAbstractButton* button, int helpContext);
    // The identification every calculator's job page starts with, bound to
    // `job`: the name (with the note that it is required and unique), the
    // location and the designer, under their captions in `rows`. A grid
    // takes them in its rows 0 to 2, the note beside the name; a form layout
    // in rows of their own, the note under the name. Returns the grid row
    // after them.
    int AddJobIdentFields(QWidget* parent, QLayout* rows, db::DataSource* job);
    // The calculator's pages under the row, and its status bar at the foot.
    ui::Notebook* AddNotebook(const char* name);
    ui::StatusBar* AddStatusBar(const char* name, const std::vector<int>& panelWidths);
    // The calculator's save prompt, shown whether or not there is anything to save.
    virtual void ShowSavePrompt() = 0;
    // Every command that leaves the job (New Job, Previous Job, a load or an
    // import over it, Close, the frame) asks this first, as the designers'
    // commands do: the save prompt, when the job has something to save (a
    // new job only once anything was entered since NewJobStarted); false when
    // the command must stop, the job kept (NewJobEntries::LetGo).
    bool jobLetGo();
    // New Job has filled the job's tables, bound through `job`.
    void NewJobStarted(std::initializer_list<db::DataSource*> job) { newJob_.Started(job); }
    // An edit: a stored job now has changes to save (a new job stays new),
    // and Save Job offers them.
    void MarkChanged();
    // Every value the user changes in a control under `root` bound to one of
    // `job` (the tables of the calculator's job) marks the job changed;
    // entering or leaving a field without changing it, or taking an entry
    // back, does not.
    void WatchJobEdits(QWidget* root, std::initializer_list<db::DataSource*> job);
    // The calculator closes: its job leaves the job object, so that no other
    // window offers it for saving or takes it for a job of its own (a later
    // removal of the stored job then leaves nothing to bring it back).
    static void ReleaseJob();
    // Previous Job on an empty store of `jobs`: says so and turns Previous
    // Job off. The command goes on to its list all the same, where a job
    // exported elsewhere can be imported.
    void ReportNoPreviousJobs(db::Table* jobs);
    // Loads the job the list of stored `jobs` highlights by `load`, once the
    // job on the pages is let go. A load refused, by its message or by false,
    // or a job kept, leaves the calculator as the pick found it: the caller
    // changes nothing before it, and the list stays on the job picked.
    bool LoadListedJob(db::Table* jobs, const std::function<bool()>& load);
    // A new job in the working pipe tables: the tables closed, the job object
    // reset to a new, unsaved job dated today.
    static void StartNewPipeJob();

    // Close and the frame let the job go first: a job kept keeps the
    // calculator open with it.
    bool CloseQuery() override;

private:
    void closeWith(bool cancelled);

    QVBoxLayout* layout_;
    int helpContext_;
    bool cancelPressed_ = false;
    enum class Closing { ByFrame, ByClose, ByCancel };
    Closing closeBy_ = Closing::ByFrame;   // what the close under way comes from
    NewJobEntries newJob_;
};
