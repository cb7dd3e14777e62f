/*
 * Keeps a profile node's invert elevation and pipe depth consistent on the current WorkProfTable
 * row, and builds the depth-entry dialog. InvertPipeOf picks the pipe whose wall and diameter
 * apply. InvertFollowsMethod and DepthFollowsInvert derive one value from the other according to
 * the node's method. NodeInvertEdit keeps the row's method, depth and invert when a dialog opens
 * and puts them back if it is cancelled. BuildEntryLayout lays out the shared
 * entry/derived/OK/Cancel form, and TDepthInDlg uses it so that leaving the depth field works out
 * the invert.
 */
#include "dialogs/profile/depth_dialog.h"

#include "model/data_module.h"
#include "model/node_rules.h"
#include "model/number_text.h"
#include "model/job.h"
#include "platform/ui/dbcontrols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void InvertPipeOf(double& wallThick, double& diaIn)
{
    db::Table* prof = DMod->WorkProfTable;
    const int type = DMod->WorkProfTableNodeType->AsInteger();
    // DisplayRow() - 1 is the row above; on the first row it is -1, and the current row's pipe is
    // used.
    const int before = prof->DisplayRow() - 1;
    // For node types 5, 6 and 7 with a row above, the pipe size comes from that row; otherwise it
    // comes from the node itself.
    if ((type == 5 || type == 6 || type == 7) && before >= 0) {
        // Read as stored, not from the job object, whose copy is whatever node
        // was read last (none in a job just loaded).
        wallThick = prof->DisplayValue(before, DMod->WorkProfTableWallThick).toDouble();
        diaIn = prof->DisplayValue(before, DMod->WorkProfTableDiaIn).toDouble();
    } else {
        wallThick = DMod->WorkProfTableWallThick->AsFloat();
        diaIn = DMod->WorkProfTableDiaIn->AsFloat();
    }
}

void InvertFollowsMethod()
{
    TDMod* d = DMod;
    // Method 0 derives the invert from cover depth. Method 2 puts the invert at ground level with
    // depth 0. Any other method derives the depth from the invert.
    switch (d->WorkProfTableInvElMethod->AsInteger()) {
    case 0: {
        double W, D;
        InvertPipeOf(W, D);
        d->WorkProfTableInvertElev->SetAsFloat(
            InvertFromCover(d->WorkProfTableGroundElev->AsFloat(), d->WorkProfTablePipeDepth->AsFloat(), W, D));
        break;
    }
    case 2:
        d->WorkProfTableInvertElev->SetValue(d->WorkProfTableGroundElev->Value());
        d->WorkProfTablePipeDepth->SetAsFloat(0);
        break;
    default:
        DepthFollowsInvert();
        break;
    }
}

void DepthFollowsInvert()
{
    TDMod* d = DMod;
    double W, D;
    InvertPipeOf(W, D);
    // Depth is cleared rather than computed when there is no positive diameter, or when the ground
    // or invert is missing.
    if (!(D > 0) || d->WorkProfTableGroundElev->IsNull() || d->WorkProfTableInvertElev->IsNull()) {
        d->WorkProfTablePipeDepth->Clear();
        return;
    }
    // Elevations are in feet and pipe sizes in inches. For example, ground 100, invert 96, D 12
    // and W 0.5 give (4 − 1 − 0.0417) × 12 = 35.5 in to the top of the pipe.
    const double depth = ((d->WorkProfTableGroundElev->AsFloat() - d->WorkProfTableInvertElev->AsFloat()) - D / 12 - W / 12) * 12;
    d->WorkProfTablePipeDepth->SetAsString(FixedText(depth, 6, 1));
}

void NodeInvertEdit::Keep()
{
    method_ = DMod->WorkProfTableInvElMethod->Value();
    depth_ = DMod->WorkProfTablePipeDepth->Value();
    invert_ = DMod->WorkProfTableInvertElev->Value();
    openerCancelled_ = Tul->Cancelled;
}

// On cancel, the row is put back into edit and the three kept values are restored. The opener's
// Cancelled flag is restored either way, so this dialog's own OK or Cancel does not leak into it.
void NodeInvertEdit::PutBack(bool cancelled)
{
    if (cancelled) {
        EditNodeRow();
        DMod->WorkProfTableInvElMethod->SetValue(method_);
        DMod->WorkProfTablePipeDepth->SetValue(depth_);
        DMod->WorkProfTableInvertElev->SetValue(invert_);
    }
    Tul->Cancelled = openerCancelled_;
}

// Builds a grid with the entry field, a derived read-only value, a hidden-by-default no-pipe
// warning and OK/Cancel buttons. The entry is bound to field with picture, and the derived label
// to derivedField. The warning and buttons always get the same object names.
EntryLayout BuildEntryLayout(ui::Form* form, const QString& entryCaption, const char* entryName, const QString& field,
                             const QString& picture, const QString& derivedCaption, const char* derivedLblName,
                             const char* derivedName, const QString& derivedField)
{
    EntryLayout l;
    auto* grid = new QGridLayout(form);
    grid->addWidget(new QLabel(entryCaption, form), 0, 0);
    l.entry = ui::Make<QLineEdit>(form, entryName);
    grid->addWidget(l.entry, 0, 1);
    l.derivedLbl = ui::Make<QLabel>(form, derivedLblName, derivedCaption);
    grid->addWidget(l.derivedLbl, 1, 0);
    l.derived = ui::Make<QLabel>(form, derivedName);
    l.derived->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    grid->addWidget(l.derived, 1, 1);
    l.noPipe = ui::Make<QLabel>(form, "NoPipeTxt", QStringLiteral("No pipe selected yet!"));
    l.noPipe->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    grid->addWidget(l.noPipe, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    l.ok = ui::Make<QPushButton>(form, "OKBtn", QStringLiteral("OK"));
    l.cancel = ui::Make<QPushButton>(form, "BitBtn2", QStringLiteral("Cancel"));
    buttons->addStretch(1);
    buttons->addWidget(l.ok);
    buttons->addWidget(l.cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    new ui::DBNumericEdit(l.entry, DMod->WorkProfData, field, ui::NumericFormat::Picture(picture));
    new ui::DBText(l.derived, DMod->WorkProfData, derivedField);
    form->OnEnter(l.entry, [] { EditNodeRow(); });
    // Enter in the field is OK.
    form->SetEnterKey(l.entry, ui::EnterKey::PressTarget, l.ok);
    form->SetDefaultButton(l.ok);
    form->SetCancelButton(l.cancel);
    return l;
}

// Opens the current profile row for edit unless it is already being edited or inserted.
void EditNodeRow()
{
    db::Table* t = DMod->WorkProfTable;
    if (t->State() != db::DataSetState::Edit && t->State() != db::DataSetState::Insert)
        t->Edit();
}

TDepthInDlg::TDepthInDlg(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("DepthInDlg"));
    SetCaption(QStringLiteral("Enter Pipe Depth"));
    // Over the list that opened it, as the invert dialog is, not in a corner of the screen.
    SetPosition(ui::Position::OwnerCenter);
    const EntryLayout l = BuildEntryLayout(this, QStringLiteral("Depth to Top of Pipe (in)"), "OvcDbNumericField1",
                                           QStringLiteral("PipeDepth"), QStringLiteral("##.#"),
                                           QStringLiteral("Invert Elevation"), "InvElevLbl", "InvElevTxt",
                                           QStringLiteral("InvertElev"));
    OvcDbNumericField1 = l.entry;
    InvElevLbl = l.derivedLbl;
    InvElevTxt = l.derived;
    NoPipeTxt = l.noPipe;
    OKBtn = l.ok;
    BitBtn2 = l.cancel;
    OnExit(OvcDbNumericField1, [this] { OvcDbNumericField1Exit(); });
    OnClick(OKBtn, [this] { OKBtnClick(); }, ui::mrOk);
    OnClick(BitBtn2, [this] { BitBtn2Click(); }, ui::mrCancel);
}

void TDepthInDlg::FormShow()
{
    NoPipeTxt->hide();
    InvElevTxt->hide();
    // The row's values are kept before anything below changes them, so Cancel can restore them.
    before_.Keep();
    Tul->Cancelled = false;
    EditNodeRow();
    // This dialog always leaves the node on method 0, depth given.
    DMod->WorkProfTableInvElMethod->SetAsInteger(0);
    if (Tul->NewNode) {
        // A new node starts from the job's depth when the job uses method 0, and from the default
        // cover depth otherwise.
        DMod->WorkProfTablePipeDepth->SetAsFloat(Tul->InvElMethod == 0 ? Tul->PipeDepth
                                                                        : DMod->DefLocTableDepthOfCover->AsFloat());
        // Worked out when the depth is left; none until then.
        DMod->WorkProfTableInvertElev->Clear();
    }
}

void TDepthInDlg::FormClose()
{
    before_.PutBack(Tul->Cancelled);
}

void TDepthInDlg::OvcDbNumericField1Enter()
{
    EditNodeRow();
}

void TDepthInDlg::OvcDbNumericField1Exit()
{
    // An emptied field is no depth given (the field would store 0).
    if (OvcDbNumericField1->text().trimmed().isEmpty()) DMod->WorkProfTablePipeDepth->Clear();
    // Without a positive diameter no invert can be worked out, so the warning is shown in its
    // place.
    if (!(DMod->WorkProfTableDiaIn->AsFloat() > 0)) {
        InvElevLbl->hide();
        InvElevTxt->hide();
        NoPipeTxt->show();
        return;
    }
    InvElevLbl->show();
    InvElevTxt->show();
    NoPipeTxt->hide();
    Tul->LocateProfStation();
    // Without a ground or a depth there is nothing to work the invert from.
    if (DMod->WorkProfTableGroundElev->IsNull() || DMod->WorkProfTablePipeDepth->IsNull()) {
        DMod->WorkProfTableInvertElev->Clear();
        return;
    }
    double W, D;
    // The depth is measured to the top of the pipe, so the pipe's diameter and wall are needed to
    // reach its invert.
    InvertPipeOf(W, D);
    DMod->WorkProfTableInvertElev->SetAsFloat(
        InvertFromCover(DMod->WorkProfTableGroundElev->AsFloat(), DMod->WorkProfTablePipeDepth->AsFloat(), W, D));
    Tul->LocateProfStation();
}

void TDepthInDlg::OKBtnClick()
{
    // OK and Cancel set Cancelled, which FormClose passes to PutBack.
    Tul->Cancelled = false;
    Close();
}

void TDepthInDlg::BitBtn2Click()
{
    Tul->Cancelled = true;
    Close();
}
