/*
 * Edits a centrifugal pump's entrance values, which are bound to the header row of the working
 * pipe table, and its suction line, whose segments sit in the working suction table. On show, the
 * dialog copies the suction line into the save table, opens the tables and fills location defaults
 * when they are due. Exits from the flow fields rewrite every segment's flow. The Add, Edit and
 * Delete buttons change segments through the segment dialog and renumbering. Tul->Cancelled is
 * shared by the buttons, the segment dialog and FormClose, which either restores the saved suction
 * line or posts it and runs the suction analysis.
 */
#include "dialogs/system/centrifugal_pump_dialog.h"

#include "dialogs/designer_window.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/system/suction_segment_dialog.h"
#include "dialogs/system/system_dialog_layout.h"
#include "engine/hydraulics.h"
#include "model/data_module.h"
#include "model/job.h"
#include "model/node_rules.h"
#include "model/station.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/help.h"
#include "platform/ui/seam/msg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Prefix of the message OK shows. The captions returned by Missing() are appended after it.
const QString kIncomplete = QStringLiteral("All values and one suction segment must be entered. Please complete entries.");

// Opens only a closed table, so a table that is already open keeps its cursor and state.
void openIfClosed(db::Table* t)
{
    if (!t->Active()) t->Open();
}

void markChanged()
{
    MarkJobChanged();
}

} // namespace

// Builds the value fields, the segment grid and the buttons, then wires their handlers. flow_
// starts null and is only built once the cfs field exists.
TPumpCentrifDlg::TPumpCentrifDlg(QWidget* owner) : ui::Form(owner), flow_(nullptr)
{
    setObjectName(QStringLiteral("PumpCentrifDlg"));
    SetCaption(QStringLiteral("Centrifugal Pump Data"));
    SetPosition(ui::Position::OwnerCenter);
    resize(760, 560);

    SystemDialogLayout lay(this);
    // Each numeric field gets a picture mask with optional lower and upper bounds. A bound left
    // out is not checked.
    auto numeric = [](const char* mask, std::optional<double> low = std::nullopt,
                      std::optional<double> high = std::nullopt) {
        return ui::NumericFormat::Picture(QString::fromLatin1(mask), low, high);
    };
    // A flow below zero, or water neither liquid nor warm enough to be
    // water, is no job's: its load would refuse it. A temperature of 0 would
    // stand for none.
    FlowRateDBNF = lay.Bound("FlowRateDBNF", "Design Flow Rate", "DesignFlow", numeric("#####", 0), "gpm");
    // The cfs field is the second entry of the design flow; flow_ pairs it with the gpm field
    // below.
    cfsField = lay.Cfs();
    WSDBNF = lay.Bound("WSDBNF", "Water Surface Elevation", "WSElev", numeric("####"), "feet");
    EyeDBNF = lay.Bound("EyeDBNF", "Elevation of Pump Eye (Pump housing intake)", "PumpEyeElev", numeric("####"), "feet");
    AltDBNF = lay.Bound("AltDBNF", "Altitude (Elevation above sea level)", "Altitude", numeric("####"), "feet");
    WTempDBNF =
        lay.Bound("WTempDBNF", "Maximum Probable Water Temperature", "WaterTemp", numeric("###.#", 0.1, 212), "deg F");
    EffDBNF = lay.Bound("EffDBNF", "Estimated Pump efficiency", "PumpEffic", numeric("##.#"), "percent");
    ClearHdDBNF = lay.Bound("ClearHdDBNF", "HGL Clearance Above High Point", "ClearHead", numeric("###.##"), "feet");
    DBMemo1 = lay.Notes("Description of Pump and Notes");

    auto* gp = ui::Make<QGroupBox>(this, "SuctionGroupBox", QStringLiteral("Suction Pipe Segment Data"));
    auto* gv = new QVBoxLayout(gp);
    auto* gb = new QHBoxLayout;
    AddNodeBtn = ui::Make<QPushButton>(gp, "AddNodeBtn", QStringLiteral("Add Seg"));
    EditPipeBtn = ui::Make<QPushButton>(gp, "EditPipeBtn", QStringLiteral("Edit Seg"));
    DeleteNodeBtn = ui::Make<QPushButton>(gp, "DeleteNodeBtn", QStringLiteral("Delete Seg"));
    DeleteAllBtn = ui::Make<QPushButton>(gp, "DeleteAllBtn", QStringLiteral("Delete All Seg"));
    HelpSpdBrn = ui::Make<QToolButton>(gp, "HelpSpdBrn");
    HelpSpdBrn->setText(QStringLiteral("?"));
    HelpSpdBrn->setToolTip(QStringLiteral("Help with editing nodes"));
    for (QWidget* w : std::initializer_list<QWidget*>{AddNodeBtn, EditPipeBtn, DeleteNodeBtn, DeleteAllBtn, HelpSpdBrn})
        gb->addWidget(w);
    gb->addStretch(1);
    gv->addLayout(gb);
    DBGrid1 = ui::Make<QTableView>(gp, "DBGrid1");
    DBGrid1->setMinimumHeight(140);
    gv->addWidget(DBGrid1);
    lay.Span(gp);
    std::vector<ui::GridColumn> columns;
    // Every grid column uses the field name as both field and title. DownStreamPipeDescription is
    // 180 wide and all other columns are 60.
    for (const char* f : {"SegmentNo", "PipeLength", "DownStreamPipeDescription", "DiaIn", "Cfac", "Nfac", "Efac", "K1",
                          "K2", "K3", "Kid1", "Kid2", "Kid3", "KLocate1", "KLocate2", "KLocate3", "KDescription1",
                          "KDescription2", "KDescription3", "PipeQ", "WtPerFt", "PipeType", "NodeType"})
        columns.push_back({QString::fromLatin1(f), QString::fromLatin1(f),
                           QLatin1String(f) == QLatin1String("DownStreamPipeDescription") ? 180 : 60, {}, true});
    (new ui::DBGrid(DBGrid1, DMod->WorkSuctionData, std::move(columns)))->SetReadOnly(true);

    OKBitBtn1 = lay.Button("OKBitBtn1", QStringLiteral("OK"));
    CancelBitBtn2 = lay.Button("CancelBitBtn2", QStringLiteral("Cancel"));
    HelpBitBtn3 = lay.Button("HelpBitBtn3", QStringLiteral("Help"));
    ChangeBtn = lay.Button("ChangeBtn", QStringLiteral("Change Pump Type"));
    // Built here rather than in the initializer because it needs cfsField, which the layout has
    // only just made.
    flow_ = DesignFlowPair(cfsField);

    OnClick(OKBitBtn1, [this] { OKBitBtn1Click(); });
    OnClick(CancelBitBtn2, [this] { CancelBitBtn2Click(); });
    OnClick(ChangeBtn, [this] { ChangeBtnClick(); });
    OnClick(HelpBitBtn3, [] { ui::HelpContext(26); });
    OnClick(HelpSpdBrn, [] { ui::HelpContext(114); });
    OnClick(AddNodeBtn, [this] { AddNodeBtnClick(); });
    OnClick(EditPipeBtn, [this] { EditPipeBtnClick(); });
    OnClick(DeleteNodeBtn, [this] { DeleteNodeBtnClick(); });
    OnClick(DeleteAllBtn, [this] { DeleteAllBtnClick(); });
    // A double-click edits the segment under the cursor. A single click only records that
    // segment's number for the segment dialog.
    Handle(DBGrid1, &QTableView::doubleClicked, [this] { EditPipeBtnClick(); });
    Handle(DBGrid1, &QTableView::clicked, [this] { DBGrid1MouseUp(); });
    SetCancelButton(CancelBitBtn2);
    // Entering any value field puts the header row into edit, so typing lands in the job header.
    // The exits below post it again.
    QLineEdit* const values[] = {FlowRateDBNF, cfsField, WSDBNF, EyeDBNF, AltDBNF, WTempDBNF, EffDBNF, ClearHdDBNF};
    for (QLineEdit* e : values) OnEnter(e, [] { EditHeaderRow(); });
    OnEnter(DBMemo1, [] { EditHeaderRow(); });
    // The two flow fields have their own exits, which also carry the new flow into every segment.
    OnExit(FlowRateDBNF, [this] { FlowRateDBNFExit(); });
    OnExit(cfsField, [this] { cfsFieldExit(); });
    for (QLineEdit* e : {WSDBNF, EyeDBNF, AltDBNF, WTempDBNF, EffDBNF, ClearHdDBNF}) OnExit(e, [] { PostHeaderRow(); });
    OnExit(DBMemo1, [this] { DBMemo1Exit(); });
    // The notes take Enter as a move on, not as OK.
    SetEnterKey(DBMemo1, ui::EnterKey::NextControl);
    SetEnterKey(DBGrid1, ui::EnterKey::NextControl);
}

void TPumpCentrifDlg::FormShow()
{
    // Cleared so that a cancel left over from an earlier opening does not make FormClose restore
    // the suction line.
    Tul->Cancelled = false;
    db::Table* suc = DMod->WorkSuctionTable;
    // The save table is emptied before the append, so it holds exactly the suction line as it was
    // on opening. FormClose copies it back on cancel.
    DMod->SaveSuctionTable->EmptyTable();
    db::BatchMove(*suc, *DMod->SaveSuctionTable, db::BatchMode::Append);
    // The materials before the pipes: the pipes' velocity and friction are
    // worked out with the factors of the current material as they open.
    for (db::Table* t : {DMod->TypeTable, DMod->PipeTable, DMod->WorkPipeTable}) openIfClosed(t);
    // The header row goes into edit before the suction table opens and before the flow and default
    // values are written into it.
    EditHeaderRow();
    openIfClosed(suc);
    flow_.KeepOpeningFlow();
    // As the other pumps': a new job changes its pump in the selection the
    // System button opens over this dialog.
    ChangeBtn->setVisible(!Tul->NewJob);
    Tul->ColumnLoss = 0.0;
    flow_.ShowCfs();
    Tul->NumNodes = 0;
    // Recorded so that a cancelled opening can forget the defaults it applied.
    defaulted_ = PumpDefaultsDue(QStringLiteral("CENTRIF"));
    if (defaulted_) {
        openIfClosed(DMod->DefLocTable);
        // The location defaults overwrite altitude (from sea elevation), water temperature,
        // efficiency and clearance in the header row.
        DMod->WorkPipeTableAltitude->SetAsFloat(DMod->DefLocTableElevSea->AsFloat());
        DMod->WorkPipeTableWaterTemp->SetAsFloat(DMod->DefLocTableWaterTemp->AsFloat());
        DMod->WorkPipeTablePumpEffic->SetAsFloat(DMod->DefLocTablePumpEff->AsFloat());
        DMod->WorkPipeTableClearHead->SetAsFloat(DMod->DefLocTableClearHead->AsFloat());
    }
    RewriteSystemPanel(SystemPanel::Centrifugal);
    SetFocus(FlowRateDBNF);
}

QStringList TPumpCentrifDlg::Missing() const
{
    struct Value {
        db::Field* field;
        bool zeroTakes;
        const char* caption;
    };
    const Value values[] = {
        {DMod->WorkPipeTableDesignFlow, false, "Design Flow Rate"},
        {DMod->WorkPipeTableWSElev, true, "Water Surface Elevation"},
        {DMod->WorkPipeTablePumpEyeElev, true, "Elevation of Pump Eye"},
        {DMod->WorkPipeTableAltitude, true, "Altitude"},
        {DMod->WorkPipeTableWaterTemp, false, "Maximum Probable Water Temperature"},
        {DMod->WorkPipeTablePumpEffic, false, "Estimated Pump efficiency"},
        {DMod->WorkPipeTableClearHead, true, "HGL Clearance Above High Point"},
    };
    QStringList missing;
    // A value is missing when null, or, for a field whose zeroTakes is false, when !(value > 0).
    // That test also catches a NaN. For example, WaterTemp 0 is reported, while WSElev 0 passes.
    for (const Value& v : values)
        if (v.field->IsNull() || (!v.zeroTakes && !(v.field->AsFloat() > 0)))
            missing << QString::fromLatin1(v.caption);
    if (DMod->WorkSuctionTable->IsEmpty()) missing << QStringLiteral("one suction segment");
    return missing;
}

// ---- design flow ----------------------------------------------------------------

// Every segment carries the design flow, whatever it was changed from
// (back to the opening flow too, or on a new job).
void TPumpCentrifDlg::rewriteSegmentFlows()
{
    // Any pending segment edit is posted first, so the loop works on stored rows.
    const double flow = DMod->WorkPipeTableDesignFlow->AsFloat();
    db::Table* suc = DMod->WorkSuctionTable;
    if (TableEditing(suc)) suc->Post();
    const qint64 at = suc->GetBookmark();
    Tul->NumNodes = suc->RecordCount();
    for (suc->First(); !suc->Eof(); suc->Next()) {
        // Only rows whose flow differs are edited. For example, with a design flow of 500 and
        // segments at 450 and 500, only the first segment is written.
        if (DMod->WorkSuctionTablePipeQ->AsFloat() == flow) continue;
        suc->Edit();
        DMod->WorkSuctionTablePipeQ->SetAsFloat(flow);
        suc->Post();
    }
    // The cursor returns to the segment it was on; if the bookmark cannot be found, it moves to
    // the first segment.
    if (!suc->GotoBookmark(at)) suc->First();
}

void TPumpCentrifDlg::FlowRateDBNFExit()
{
    // The warning is handed to flow_ before the gpm exit converts and stores the flow. The
    // segments are then rewritten from the stored value.
    flow_.WarnWith(QStringLiteral("Design flow rate has changed. \nCheck suction pipe and mainline pipe for for optimum size."));
    flow_.GpmExit();
    rewriteSegmentFlows();
}

// A flow typed in cfs reaches the suction line as one typed in gpm does,
// so that the analysis never runs on an old flow.
void TPumpCentrifDlg::cfsFieldExit()
{
    flow_.WarnWith(QStringLiteral("Design flow rate has changed. Check suction pipe for for optimum size."));
    flow_.CfsExit();
    rewriteSegmentFlows();
}

void TPumpCentrifDlg::DBMemo1Exit()
{
    PostHeaderRow();
    // Moving on from the notes leads to the suction line; a button pressed
    // from there still acts.
    if (!qobject_cast<QPushButton*>(FocusTarget())) SetFocus(AddNodeBtn);
}

// ---- the suction segments ------------------------------------------------------------

// The segment's dialog; its Cancel leaves the suction line as `before` holds
// it, without the segment an Add appended. A segment added marks the job.
void TPumpCentrifDlg::showSegment(KeptTables& before)
{
    // The segment is located by its number before the segment dialog opens and again after it
    // closes, so the cursor rests on the edited or added row.
    Tul->LocateSuctionSegment();
    ShowOwned(SuctionDlg, this);
    if (Tul->Cancelled) {
        before.PutBack();
        // Only the segment dialog's cancel is undone here. Leaving the flag set would make
        // FormClose discard the whole suction line.
        Tul->Cancelled = false;   // this dialog goes on
        return;
    }
    Tul->LocateSuctionSegment();
    if (Tul->NewNode) markChanged();
}

void TPumpCentrifDlg::AddNodeBtnClick()
{
    // No more segments than an import of the job takes (and the analysis).
    if (DMod->WorkSuctionTable->Active() &&
        !RoomForAnother(DMod->WorkSuctionTable->RecordCount(), kMaxStations, QStringLiteral("suction line"),
                        QStringLiteral("segment")))
        return;
    // A header edit, or a profile row being inserted, is posted before the suction table moves.
    if (TableEditing(DMod->WorkPipeTable) || DMod->WorkProfTable->State() == db::DataSetState::Insert) PostHeaderRow();
    Tul->NewNode = true;
    Tul->PipePickTarget = 1;
    openIfClosed(DMod->DefLocTable);
    db::Table* suc = DMod->WorkSuctionTable;
    // The snapshot is taken before the append, so cancelling the segment dialog drops the new row.
    KeptTables before({suc});
    if (TableEditing(suc)) suc->Post();
    Tul->NumNodes = suc->RecordCount();
    // A new segment is numbered one past the count. For example, two segments give the new one
    // number 3; an empty line gives 1, which takes the default suction pipe type and a blank
    // description.
    Tul->SuctionSegmentNo = Tul->NumNodes + 1;
    if (Tul->SuctionSegmentNo == 1) {
        suc->Append();
        Tul->NodeChoice = 0;
        Tul->PipeType = DMod->DefLocTableSuctionPipeType->AsString();
        DMod->WorkSuctionTablePipeType->SetAsString(Tul->PipeType);
        DMod->WorkSuctionTableDownStreamPipeDescription->SetAsString(QString());
    } else {
        // A new segment starts as a copy of the pipe of the segment at the cursor.
        Tul->NodeChoice = 1;
        // These values are read before Append, because Append moves the cursor to the new blank
        // row.
        Tul->PipeType = DMod->WorkSuctionTablePipeType->AsString();
        Tul->DiaIn = DMod->WorkSuctionTableDiaIn->AsFloat();
        const QString description = DMod->WorkSuctionTableDownStreamPipeDescription->AsString();
        suc->Append();
        DMod->WorkSuctionTablePipeType->SetAsString(Tul->PipeType);
        DMod->WorkSuctionTableDiaIn->SetAsFloat(Tul->DiaIn);
        DMod->WorkSuctionTableDownStreamPipeDescription->SetAsString(description);
    }
    DMod->WorkSuctionTableSegmentNo->SetAsInteger(Tul->SuctionSegmentNo);
    // A new segment starts with the design flow, as rewriteSegmentFlows keeps every segment.
    DMod->WorkSuctionTablePipeQ->SetAsFloat(DMod->WorkPipeTableDesignFlow->AsFloat());
    DMod->WorkSuctionTableJobNumber->SetAsInteger(Tul->JobNumber);
    // Posted before the segment dialog, so that the dialog finds the new row by its number.
    suc->Post();
    Tul->NumNodes = suc->RecordCount();
    showSegment(before);
}

void TPumpCentrifDlg::EditPipeBtnClick()
{
    db::Table* suc = DMod->WorkSuctionTable;
    Tul->SuctionSegmentNo = DMod->WorkSuctionTableSegmentNo->AsInteger();
    // An empty suction line with no description under the cursor has nothing to edit, so the click
    // is handled as an Add.
    if (suc->IsEmpty() && DMod->WorkSuctionTableDownStreamPipeDescription->AsString().isEmpty()) {
        AddNodeBtnClick();
        return;
    }
    Tul->NumNodes = suc->RecordCount();
    // NewNode false keeps showSegment from marking the job changed for an edit.
    Tul->NodeChoice = DMod->WorkSuctionTableNodeType->AsInteger();
    Tul->PipePickTarget = 1;
    Tul->NewNode = false;
    KeptTables before({suc});
    showSegment(before);
}

void TPumpCentrifDlg::DeleteNodeBtnClick()
{
    db::Table* suc = DMod->WorkSuctionTable;
    if (suc->IsEmpty()) return;
    const QString text = DMod->WorkSuctionTableSegmentNo->IsNull()
                             ? QStringLiteral("(Not numbered)")
                             : QString::number(DMod->WorkSuctionTableSegmentNo->AsInteger());
    // The first segment stays while others follow it. The user is offered an edit of it, or is
    // told to delete all segments.
    if (DMod->WorkSuctionTableSegmentNo->AsInteger() == 1 && suc->RecordCount() > 1) {
        if (ui::MessageDlg(QStringLiteral("You can't delete first segment when there is more than one segment. "
                                          "Do You want to edit it?"),
                           ui::MsgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes)
            EditPipeBtnClick();
        else
            ui::MessageDlg(QStringLiteral("You may delete all segments and re-enter all segments."),
                           ui::MsgType::Information, ui::mbOK);
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Delete Segment number ") + text + QStringLiteral("?"), ui::MsgType::Confirmation,
                       ui::mbYes | ui::mbNo) != ui::mrYes)
        return;
    if (TableEditing(suc)) suc->Post();
    // The row is deleted first, then the remaining segments are renumbered.
    suc->Delete();
    renumberSegments();
}

// Segments are found by their numbers: after a delete the line is numbered
// 1, 2, 3 ... again, so that the next one added takes a number of its own.
void TPumpCentrifDlg::renumberSegments()
{
    db::Table* suc = DMod->WorkSuctionTable;
    const qint64 at = suc->GetBookmark();
    int no = 1;
    // no counts positions from 1. For example, after deleting segment 2 of 1, 2, 3, 4, the rows
    // become 1, 2, 3. Only the renumbered rows are rewritten, and any row renumbered to a later
    // place gets NodeType 1.
    for (suc->First(); !suc->Eof(); suc->Next(), ++no) {
        if (DMod->WorkSuctionTableSegmentNo->AsInteger() == no) continue;
        suc->Edit();
        DMod->WorkSuctionTableSegmentNo->SetAsInteger(no);
        DMod->WorkSuctionTableNodeType->SetAsInteger(no == 1 ? 0 : 1);
        suc->Post();
    }
    if (!suc->GotoBookmark(at)) suc->First();
}

void TPumpCentrifDlg::DeleteAllBtnClick()
{
    db::Table* suc = DMod->WorkSuctionTable;
    // The table is closed before it is emptied and reopened.
    if (suc->Active()) suc->Close();
    suc->EmptyTable();
    // Left browsing: an edit of the empty table would start a blank row
    // that the next Add Seg posts as a segment without a number.
    suc->Open();
}

// Keeps Tul->SuctionSegmentNo on the clicked segment, for the Edit and Delete buttons and the
// segment dialog.
void TPumpCentrifDlg::DBGrid1MouseUp() { Tul->SuctionSegmentNo = DMod->WorkSuctionTableSegmentNo->AsInteger(); }

// ---- OK, Cancel and close --------------------------------------------------------------

void TPumpCentrifDlg::OKBitBtn1Click()
{
    // OK stays open while anything is missing. The message names each caption, joined by commas.
    const QStringList missing = Missing();
    if (!missing.isEmpty()) {
        ui::MessageDlg(kIncomplete + QStringLiteral(" Missing: ") + missing.join(QStringLiteral(", ")) + QStringLiteral("."),
                       ui::MsgType::Error, ui::mbOK);
        return;
    }
    // An accepted dialog leaves Cancelled false, which sends FormClose down the analysis path.
    Tul->Cancelled = false;
    SetModalResult(ui::mrOk);
}

void TPumpCentrifDlg::CancelBitBtn2Click()
{
    Tul->Cancelled = true;
    SetModalResult(ui::mrCancel);
}

void TPumpCentrifDlg::ChangeBtnClick()
{
    // Changing the pump type closes the dialog as a cancel, so the suction line is restored. A
    // running designer is flagged to change the pump type.
    Tul->Cancelled = true;
    if (DesignerWindow* designer = RunningDesigner()) designer->ChangePumpType = true;
    SetModalResult(ui::mrCancel);
}

void TPumpCentrifDlg::FormClose()
{
    db::Table* suc = DMod->WorkSuctionTable;
    // Closed by its frame with values missing: nothing is taken, as by Cancel.
    if (!Tul->Cancelled && !Missing().isEmpty()) {
        ui::MessageDlg(QStringLiteral("All values and one suction segment must be entered. "
                                      "The entries were not kept."),
                       ui::MsgType::Error, ui::mbOK);
        Tul->Cancelled = true;
    }
    // The suction line is restored from the save table: a pending edit is cancelled, the table is
    // emptied and the saved rows are appended. Defaults applied by this opening are then
    // forgotten.
    if (Tul->Cancelled) {
        if (TableEditing(suc)) suc->Cancel();
        suc->Close();
        suc->EmptyTable();
        db::BatchMove(*DMod->SaveSuctionTable, *suc, db::BatchMode::Append);
        suc->Open();
        if (defaulted_) ForgetPumpDefaults(QStringLiteral("CENTRIF"));
        // The header and the profile's flows go back with the suction line.
        CloseSystemDialog();
        return;
    }
    // On acceptance, the material and pipe tables are closed and a pending segment edit is posted.
    // The header is then put back into edit and the suction analysis runs on the kept line.
    for (db::Table* t : {DMod->PipeTable, DMod->TypeTable})
        if (t->Active()) t->Close();
    if (TableEditing(suc)) suc->Post();
    CloseSystemDialog();
    EditHeaderRow();
    Hyd->SuctionAnalysis();
    // Cleared so that later pipe picks no longer target the suction line.
    Tul->PipePickTarget = 0;
}
