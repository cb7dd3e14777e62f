/*
 * Implements the shared dialog helpers: caption colouring, read-only display of computed fields,
 * the profile-entered check, node deletion and ground prompts, and the hidden "not computed"
 * label. SetCaptionActive stores the state in a widget property as well as in the colour, so
 * CaptionActive can read it back. PostTypedStation links three steps in order. StationOutOfLine is
 * checked before anything is posted, and the job object's LocateProfStation does the post, which
 * may throw on a duplicate station. MoveStartOfEnd then runs, and only after a successful post.
 */
#include "dialogs/dialog_helpers.h"

#include "engine/hydraulics.h"
#include "model/data_module.h"
#include "model/job.h"
#include "model/node_rules.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/form.h"
#include "platform/ui/seam/msg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <optional>

void SetCaptionActive(QWidget* w, bool active)
{
    // Only WindowText is replaced. Every other role of the widget's own palette is kept, and the
    // colour comes from the application palette's active or disabled group.
    QPalette p = w->palette();
    const QPalette standard = QApplication::palette();
    p.setColor(QPalette::WindowText, active ? standard.color(QPalette::Active, QPalette::WindowText)
                                            : standard.color(QPalette::Disabled, QPalette::WindowText));
    w->setPalette(p);
    // The property lets CaptionActive report the state without comparing colours.
    w->setProperty("captionActive", active);
}

void ShowOnly(QLineEdit* field)
{
    field->setReadOnly(true);
    // The data binding is made read-only too, so the bound field is not written through this
    // control.
    if (ui::DBControl* binding = ui::DBControl::Of(field)) binding->SetReadOnly(true);
    QPalette p = field->palette();
    // The entry background takes the window colour, so the field looks like a label rather than an
    // entry.
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Window));
    field->setPalette(p);
}

bool CaptionActive(const QWidget* w)
{
    const QVariant v = w->property("captionActive");
    // A widget never passed to SetCaptionActive has no property and counts as active.
    return !v.isValid() || v.toBool();
}

bool ProfileEntered(db::Table* prof)
{
    if (!prof->Active()) prof->Open();
    const int rows = prof->RecordCount();
    // Two or more rows always count as a profile and no rows never do. Only a single row needs the
    // check below.
    if (rows != 1) return rows > 1;
    prof->First();
    // With one row, the data module's WorkProfTableRecordNo is read after First(). A null value
    // means the row was never numbered, so no profile counts as entered.
    return !DMod->WorkProfTableRecordNo->IsNull();
}

namespace {

// Why the current profile row, typed at `typed`, would no longer leave the
// entrance the first node and an end the last; empty when it keeps them so.
// The other rows are read as they stand; the row's own kind is the one it
// has (a row still without one is the entrance when it is the first).
QString StationOutOfLine(double typed)
{
    TDMod& d = *DMod;
    db::Table* prof = d.WorkProfTable;
    // A row being inserted has no bookmark yet. The value -1 then matches no stored row, so every
    // stored row is counted.
    const qint64 self = prof->State() == db::DataSetState::Insert ? -1 : prof->GetBookmark();
    std::optional<double> entrance, end, lowest, highest;
    // With nothing stored yet, the row being typed is the first.
    bool selfFirst = prof->RecordCount() == 0;
    int row = 0;
    prof->EachRow([&](const db::RowValues& v) {
        ++row;
        if (v.Bookmark() == self) {
            // The edited row's stored station is its old one, so it is skipped here. Only whether
            // it sits first is noted.
            selfFirst = row == 1;
            return true;
        }
        const double s = v.AsFloat(d.WorkProfTableStation);
        // A stored row with no kind is taken as the entrance when it is first. Otherwise it gets
        // -1, which is neither the entrance nor an end.
        const int kind = v.IsNull(d.WorkProfTableNodeType) ? (row == 1 ? 0 : -1) : v.AsInteger(d.WorkProfTableNodeType);
        if (kind == 0) entrance = s;
        if (IsEndNodeType(kind)) end = s;
        lowest = lowest ? std::min(*lowest, s) : s;
        highest = highest ? std::max(*highest, s) : s;
        return true;
    });
    db::Field* kindField = d.WorkProfTableNodeType;
    const int kind = kindField->IsNull() ? (selfFirst ? 0 : -1) : kindField->AsInteger();
    auto text = [](double s) { return Hyd->StationText(s); };
    const QString first = QStringLiteral(" The pipe entrance is the first node of the profile.");
    const QString last = QStringLiteral(" The end node is the last node of the profile.");
    if (kind == 0) {
        // The entrance may not pass any other node. For example, with other stations 50 and 200,
        // typing 60 is refused and typing 50 passes here, leaving the equal station to the
        // duplicate check at post.
        if (lowest && typed > *lowest)
            return QStringLiteral("Station %1 would put the pipe entrance after station %2.").arg(text(typed), text(*lowest)) + first;
        return QString();
    }
    if (IsEndNodeType(kind)) {
        // An end must be at or past the highest other station. For example, with others up to 500,
        // typing 450 is refused.
        if (highest && typed < *highest)
            return QStringLiteral("Station %1 would put the end node before station %2.").arg(text(typed), text(*highest)) + last;
        return QString();
    }
    // Any other node must lie between the entrance and the end found among the other rows. For
    // example, with the entrance at 0 and the end at 500, typing 600 gives the past-the-end
    // message.
    if (entrance && typed < *entrance)
        return QStringLiteral("Station %1 is before the pipe entrance at station %2.").arg(text(typed), text(*entrance)) + first;
    if (end && typed > *end)
        return QStringLiteral("Station %1 is past the end node at station %2.").arg(text(typed), text(*end)) + last;
    return QString();
}

// A gated pipe or a manifold starts at its end node: where the node goes,
// its start goes too.
void MoveStartOfEnd()
{
    TDMod& d = *DMod;
    const int kind = d.WorkProfTableNodeType->AsInteger();
    // Only kinds 5 and 6 have a start to move. Kind 5 uses the gated table and kind 6 the trickle
    // table.
    if (kind != 5 && kind != 6) return;
    db::Table* t = kind == 5 ? d.WorkGatedTable : d.WorkTrickleTable;
    if (!t->Active()) t->Open();
    if (t->IsEmpty()) return;
    // Any pending edit on that table is settled first, so First() and Edit() start from browse.
    // Only its first row is moved.
    t->CheckBrowseMode();
    t->First();
    t->Edit();
    if (kind == 5) {
        d.WorkGatedTableStartSta->SetAsFloat(d.WorkProfTableStation->AsFloat());
        d.WorkGatedTableStartElev->SetAsFloat(d.WorkProfTableGroundElev->AsFloat());
    } else {
        d.WorkTrickleTableStation->SetAsFloat(d.WorkProfTableStation->AsFloat());
    }
    t->Post();
}

} // namespace

bool PostTypedStation()
{
    db::Table* prof = DMod->WorkProfTable;
    // The typed station is taken before any rollback, because the refusal below restores the
    // field.
    const double typed = Tul->NewStation;
    if (const QString outOfLine = StationOutOfLine(typed); !outOfLine.isEmpty()) {
        // The node keeps the station it had; a new one has none yet.
        db::Field* station = DMod->WorkProfTableStation;
        station->SetValue(station->OldValue());
        // NewStation is kept in step with the restored field.
        Tul->NewStation = station->AsFloat();
        ui::MessageDlg(outOfLine, ui::MsgType::Error, ui::mbOK);
        return false;
    }
    try {
        Tul->LocateProfStation();   // posted: the row takes its place in station order
        // The start moves only after the post has stored the new station.
        MoveStartOfEnd();
        return true;
    } catch (const db::DbError&) {
        // Left in edit, the row could not be posted by anything after this.
        prof->Cancel();
        // NewStation takes the restored station so LocateProfStation can find the cancelled row
        // again. Locate then checks whether another row already holds the typed station.
        Tul->NewStation = DMod->WorkProfTableStation->AsFloat();
        const bool taken = prof->Locate(QStringLiteral("Station"), typed);
        Tul->LocateProfStation();
        // If no row holds the typed station, the error had another cause and is rethrown after the
        // row is found again.
        if (!taken)
            throw;
    }
    // Reached only from the catch, when the typed station belongs to another node.
    ui::MessageDlg(QStringLiteral("Station ") + Hyd->StationText(typed) + QStringLiteral(" is already in the profile."),
                   ui::MsgType::Error, ui::mbOK);
    return false;
}

bool ConfirmNodeDeletion(int nodeType, const QString& station)
{
    // Kind 0, the entrance, is never deleted.
    if (nodeType == 0) {
        ui::MessageDlg(QStringLiteral("Can't delete entrance station ") + station +
                           QStringLiteral(".  It is OK to edit an entrance node."),
                       ui::MsgType::Error, ui::mbOK);
        return false;
    }
    return ui::MessageDlg(QStringLiteral("Do you really want to DELETE Station ") + station + QStringLiteral("?"),
                          ui::MsgType::Confirmation, ui::mbYesNo) == ui::mrYes;
}

QString NoGroundText()
{
    return QStringLiteral("Please enter the ground elevation of this node.");
}

void RefuseEmptyGround(ui::Form& form, QLineEdit* field, QWidget* alsoLetThrough)
{
    // A field holding only spaces counts as empty.
    if (!field->text().trimmed().isEmpty()) return;
    QWidget* to = form.FocusTarget();
    // The control that takes focus decides whether the check applies. Cancel and the extra widget
    // skip the refusal.
    if (to && (to == form.CancelButton() || to == alsoLetThrough)) return;
    db::Field* ground = DMod->WorkProfTableGroundElev;
    if (!ground->IsNull()) {
        db::Table* prof = DMod->WorkProfTable;
        // A browsing row is put into edit so the stored elevation can be cleared. The row then
        // keeps a null, not its previous ground.
        if (prof->State() == db::DataSetState::Browse) prof->Edit();
        ground->Clear();
    }
    throw ui::InputError(NoGroundText());
}

QLabel* AddNotComputedLabel(QWidget* page, QVBoxLayout* layout)
{
    auto* label = ui::Make<QLabel>(page, "NotComputedLbl");
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    label->hide();
    // Stretch 1 with top alignment lets the label take the room the hidden results leave.
    layout->addWidget(label, 1, Qt::AlignTop);
    return label;
}
