#include "dialogs/jobs/job_name_check.h"

#include "engine/run_steps.h"
#include "model/data_module.h"
#include "model/job.h"
#include "model/job_transfer.h"
#include "model/job_values_check.h"
#include "platform/ui/form.h"
#include "platform/ui/seam/msg.h"
#include "platform/ui/statusbar.h"

#include <utility>

bool TakeTypedJobName(ui::Form* form, QWidget* nameField, db::Field* name)
{
    const QString typed = name->AsString();
    if (JobNameFault(typed).startsWith(QLatin1String("holds"))) {
        ui::MessageDlg(JobNameProblem(typed, name->Size()), ui::MsgType::Error, ui::mbOK);
        form->SetFocus(nameField);
        return false;
    }
    if (const QString trimmed = typed.trimmed(); trimmed != typed)
        name->SetAsString(trimmed);
    return true;
}

// Keeps stored job names unique within a kind: a name another stored job of
// the kind has replaces that job when the user agrees twice, once this job is
// stored (every way out before keeps it). A job this program does not list
// is never offered: the name is refused.
void JobNameFieldExit(ui::Form* form, bool& jobNameEntered, QWidget* nameField, QWidget* nextField,
                      ui::StatusBar* status)
{
    db::Table* pipe = DMod->WorkPipeTable;
    OpenIfClosed(pipe);   // a cancelled dialog may have closed it
    if (!pipe->IsEmpty() && !TakeTypedJobName(form, nameField, DMod->WorkPipeTableJobName))
        return;
    Tul->JobName = DMod->WorkPipeTableJobName->AsString();
    OpenIfClosed(DMod->JobPipeTable);
    const QString name = Tul->JobName;
    // A name new to the store: the job will be stored under a new number.
    auto storeAsNew = [pipe] {
        PostIfEditing(pipe);
        pipe->Edit();
        Tul->SaveState = 0;
    };
    auto goOn = [form, nextField, status] {
        form->SetFocus(nextField);
        status->SetPanelText(1, QStringLiteral("Job Name: ") + DMod->WorkPipeTableJobName->AsString());
    };
    // An agreement holds for the name it was given for.
    const int agreed = std::exchange(Tul->ReplacesStoredJob, 0);
    const StoredNamesake other = name.isEmpty() ? StoredNamesake{} : StoredNamesakeOf(name);
    if (name.isEmpty()) {
        // nothing to check
    } else if (other.number == 0 && other.own) {
        // The job's own stored name.
        if (!jobNameEntered) {
            jobNameEntered = true;
            form->SetFocus(nextField);
        }
    } else if (other.number != 0 && other.number == agreed) {
        Tul->ReplacesStoredJob = agreed;
    } else if (other.number != 0 && !RunningProgramLists(other.sysType, other.pumpType)) {
        ui::MessageDlg(QStringLiteral("The job ") + name + QStringLiteral(" already exists as ") +
                           JobKindText(other.sysType, other.pumpType) +
                           QStringLiteral(", which this program does not open.  Please enter another Job Name."),
                       ui::MsgType::Error, ui::mbOK);
        form->SetFocus(nameField);
    } else if (other.number != 0) {
        if (ui::MessageDlg(QStringLiteral("The job ") + name +
                               QStringLiteral(" already exists.  Do you want to replace it?"),
                           ui::MsgType::Confirmation, ui::mbYesNo) != ui::mrYes)
            form->SetFocus(nameField);
        else if (ui::MessageDlg(QStringLiteral("Are you sure you want to delete ") + name + QStringLiteral(" ?"),
                                ui::MsgType::Confirmation, ui::mbYesNo) != ui::mrYes)
            form->SetFocus(nameField);   // the name must become unique before the job goes on
        else
            Tul->ReplacesStoredJob = other.number;
    } else if (Tul->PrevJobLoaded) {
        if (ui::MessageDlg(QStringLiteral("Save job as: ") + name + QStringLiteral("?"), ui::MsgType::Confirmation,
                           ui::mbYesNo) == ui::mrYes) {
            storeAsNew();
            goOn();
        } else {
            form->SetFocus(nameField);
        }
    } else {
        storeAsNew();
        ui::MessageDlg(QStringLiteral("Job will be saved as ") + name + QStringLiteral("."), ui::MsgType::Information,
                       ui::mbOK);
        goOn();
    }
    Tul->JobName = DMod->WorkPipeTableJobName->AsString();
}
