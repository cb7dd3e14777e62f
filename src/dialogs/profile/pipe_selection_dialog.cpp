/*
 * Runs the pipe selection dialog and copies the chosen catalogue pipe into one target row: a
 * profile reach, a suction segment or the gated pipe. FormShow picks the target table from
 * Tul->PipePickTarget and reads that row's flow. It turns the local default velocities into a
 * diameter range and stores it in DMod->FilterLow/FilterHigh before refreshPipes refreshes
 * PipeTable under the material the lookup box writes. Grid clicks record the pick in pickState_
 * and SizeChangeFlag. FormClose then passes the rows under PipeTable's and TypeTable's cursors to
 * one of the three copy functions, so those cursors must still stand on the chosen pipe and
 * material.
 */
#include "dialogs/profile/pipe_selection_dialog.h"

#include "dialogs/profile/depth_dialog.h"
#include "dialogs/profile/contraction_enlargement_dialog.h"
#include "dialogs/numeric_field.h"
#include "engine/hydraulics.h"
#include "dialogs/profile/size_change_losses.h"
#include "model/data_module.h"
#include "model/node_rules.h"
#include "model/loss_slots.h"
#include "model/number_text.h"
#include "model/job.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/help.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/statusbar.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// The "Show All" range, also taken where a velocity bound gives no diameter.
constexpr double kShowAllLow = 0.5;
constexpr double kShowAllHigh = 60.0;

// The first row whose field begins with the text (a partial-key locate).
bool locatePrefix(db::Table* t, db::Field* f, const QString& text)
{
    // The scan always restarts from the first row, so a match is the earliest one in the table's
    // current order; with no match, false is returned and the cursor stays on the last row
    // visited.
    t->CheckBrowseMode();
    for (t->First(); !t->Eof(); t->Next()) {
        if (f->AsString().startsWith(text))
            return true;
        // Stops after the last record even if Eof is not yet reported there, so the loop cannot
        // run past the final row.
        if (t->RecNo() == t->RecordCount())
            break;
    }
    return false;
}

void editState(db::Table* t)
{
    // Only a browsing row is switched to Edit, so a row already in Insert or Edit keeps its
    // pending changes.
    if (t->State() == db::DataSetState::Browse)
        t->Edit();
}

void writeReachColumns()
{
    // Copies the material factors from TypeTable's current row and the size data from PipeTable's
    // current row into WorkProfTable's current row. The caller must leave all three cursors in
    // place and the profile row editable.
    TDMod* d = DMod;
    d->WorkProfTablePipeType->SetAsString(d->TypeTablePipeType->AsString());
    d->WorkProfTableDownStreamPipeDescription->SetAsString(d->PipeTablePipeDescription->AsString());
    d->WorkProfTableCfac->SetAsFloat(d->TypeTableCfactor->AsFloat());
    d->WorkProfTableNfac->SetAsFloat(d->TypeTableNfactor->AsFloat());
    d->WorkProfTableEfac->SetAsFloat(d->TypeTableEfactor->AsFloat());
    d->WorkProfTableDiaIn->SetAsFloat(d->PipeTableIDin->AsFloat());
    d->WorkProfTableWtPerFt->SetAsFloat(d->PipeTableWtPerFt->AsFloat());
    d->WorkProfTableNomDia->SetAsFloat(d->PipeTableNomDiam->AsFloat());
    d->WorkProfTablePipeRating->SetAsFloat(d->PipeTableRating->AsFloat());
    d->WorkProfTablePressurRating->SetAsFloat(d->PipeTablePressRtngpsi->AsFloat());
    d->WorkProfTableWallThick->SetAsFloat(d->PipeTableWallThickin->AsFloat());
    d->WorkProfTableModulus->SetAsFloat(d->PipeTableModulus->AsFloat());
    d->WorkProfTableMaxVel->SetAsFloat(d->TypeTableMaxVel->AsFloat());
}

} // namespace

double DiameterForVelocity(double Q, double V)
{
    // Written as negations so a NaN flow or velocity also returns 0, which callers treat as "no
    // diameter".
    if (!(Q > 0) || !(V > 0))
        return 0.0;
    // Worked example: Q = 100 gpm, V = 5 ft/s gives 100 / (5 × 2.447845) = 100 / 12.2392 ≈ 8.170,
    // whose square root is about 2.86 in.
    return std::sqrt(Q / (V * 2.447845));
}

// ---- construction -----------------------------------------------------------

TGetPipeDlg::TGetPipeDlg(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("GetPipeDlg"));
    SetCaption(QStringLiteral("Pipe Selection"));
    SetPosition(ui::Position::OwnerCenter);
    resize(700, 540);
    // Stacks four parts from top to bottom: the button row, the material and range boxes, the pipe
    // grid and the status bar.
    auto* v = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    OKBitBtn1 = ui::Make<QPushButton>(this, "OKBitBtn1", QStringLiteral("OK"));
    CancelBitBtn2 = ui::Make<QPushButton>(this, "CancelBitBtn2", QStringLiteral("Cancel"));
    HelpBitBtn3 = ui::Make<QPushButton>(this, "HelpBitBtn3", QStringLiteral("&Help"));
    for (QPushButton* b : {OKBitBtn1, CancelBitBtn2, HelpBitBtn3})
        top->addWidget(b);
    top->addStretch(1);
    v->addLayout(top);

    auto* upper = new QHBoxLayout;
    auto* typeBox = ui::Make<QGroupBox>(this, "GroupBox1", QStringLiteral("Select Pipe Type"));
    auto* tl = new QVBoxLayout(typeBox);
    PTypeDBLookupComboBox = ui::Make<QComboBox>(typeBox, "PTypeDBLookupComboBox");
    PTypeDBLookupComboBox->setMaxVisibleItems(18);
    PTypeDBLookupComboBox->setMinimumWidth(180);
    tl->addWidget(PTypeDBLookupComboBox);
    tl->addStretch(1);
    upper->addWidget(typeBox);

    auto* range = ui::Make<QGroupBox>(this, "GroupBox2", QStringLiteral("Pipe Diameter Selection Range"));
    auto* rl = new QGridLayout(range);
    rl->addWidget(new QLabel(QStringLiteral("( Default Based on Velocity)"), range), 0, 0, 1, 4);
    rl->addWidget(new QLabel(QStringLiteral("High Vel:"), range), 1, 0);
    HighVelLbl = ui::Make<QLabel>(range, "HighVelLbl");
    rl->addWidget(HighVelLbl, 1, 1);
    rl->addWidget(new QLabel(QStringLiteral("ft/sec"), range), 1, 2);
    LowNF = ui::Make<QLineEdit>(range, "LowNF");
    // The low-diameter field sits on the high-velocity row because a faster flow fits a smaller
    // pipe; HighNF sits on the low-velocity row for the same reason.
    rl->addWidget(LowNF, 1, 3);
    rl->addWidget(new QLabel(QStringLiteral("inches"), range), 1, 4);
    rl->addWidget(new QLabel(QStringLiteral("Low Vel:"), range), 2, 0);
    LowVelLbl = ui::Make<QLabel>(range, "LowVelLbl");
    rl->addWidget(LowVelLbl, 2, 1);
    rl->addWidget(new QLabel(QStringLiteral("ft/sec"), range), 2, 2);
    HighNF = ui::Make<QLineEdit>(range, "HighNF");
    rl->addWidget(HighNF, 2, 3);
    rl->addWidget(new QLabel(QStringLiteral("inches"), range), 2, 4);
    ShowAllBtn = ui::Make<QPushButton>(range, "ShowAllBtn", QStringLiteral("Show All"));
    rl->addWidget(ShowAllBtn, 3, 3);
    PipeHlp2Btn = ui::Make<QToolButton>(range, "PipeHlp2Btn");
    PipeHlp2Btn->setText(QStringLiteral("?"));
    rl->addWidget(PipeHlp2Btn, 3, 4);
    upper->addWidget(range, 1);
    v->addLayout(upper);

    PipeSizeGpBox = ui::Make<QGroupBox>(this, "PipeSizeGpBox", QStringLiteral("Select Pipe Size and Rating "));
    auto* sl = new QVBoxLayout(PipeSizeGpBox);
    SelectedPipeLbl = ui::Make<QLabel>(PipeSizeGpBox, "SelectedPipeLbl");
    QFont bold = SelectedPipeLbl->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    SelectedPipeLbl->setFont(bold);
    sl->addWidget(SelectedPipeLbl);
    auto* flow = new QHBoxLayout;
    PipeQTxt = ui::Make<QLabel>(PipeSizeGpBox, "PipeQTxt");
    flow->addWidget(PipeQTxt);
    flow->addWidget(new QLabel(QStringLiteral("gpm Reach Flow Rate"), PipeSizeGpBox));
    flow->addStretch(1);
    sl->addLayout(flow);
    PipeDescriptionGrid = ui::Make<QTableView>(PipeSizeGpBox, "PipeDescriptionGrid");
    PipeDescriptionGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PipeDescriptionGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    sl->addWidget(PipeDescriptionGrid, 1);
    v->addWidget(PipeSizeGpBox, 1);

    StatusBar1 = ui::Make<ui::StatusBar>(this, "StatusBar1");
    // Panel 0 is cleared on each showing; panel 1 names the segment or station being edited.
    StatusBar1->SetPanels({100, 200});
    v->addWidget(StatusBar1);

    low_ = new NumField(LowNF, ui::NumericFormat::Picture(QStringLiteral("###.##")));
    high_ = new NumField(HighNF, ui::NumericFormat::Picture(QStringLiteral("###.##")));
    // The lookup lists TypeData's PipeType values and writes the chosen one into the PipeType
    // field of the bound data source. FormShow rebinds it to the suction, gated or profile data.
    typeBox_ = new ui::DBLookupComboBox(PTypeDBLookupComboBox, DMod->TypeData, QStringLiteral("PipeType"),
                                        QStringLiteral("PipeType"), DMod->WorkProfData, QStringLiteral("PipeType"));
    flowText_ = new ui::DBText(PipeQTxt, DMod->WorkProfData, QStringLiteral("PipeQ"));
    auto numberCell = [](const QVariant& x) { return x.isNull() ? QString() : QString::number(x.toDouble()); };
    // The grid shows PipeData in the order and under the filter that refreshPipes and the index
    // name give PipeTable. Null cells show as empty text instead of 0.
    new ui::DBGrid(PipeDescriptionGrid, DMod->PipeData,
                   {{QStringLiteral("Pipe Description"), QStringLiteral("Pipe Description"), 230, {}, true},
                    {QStringLiteral("ID (in)"), QStringLiteral("ID (in)"), 60, numberCell, true},
                    {QStringLiteral("Velocityftsec"), QStringLiteral("Velocity ft/sec"), 100,
                     [](const QVariant& x) { return x.isNull() ? QString() : FixedText(x.toDouble(), 6, 2); }, true},
                    {QStringLiteral("Frictionft100ft"), QStringLiteral("Friction ft/100 ft"), 115,
                     [](const QVariant& x) { return x.isNull() ? QString() : FixedText(x.toDouble(), 6, 2); }, true},
                    {QStringLiteral("Press Rtng (psi)"), QStringLiteral("Press Rtng (psi)"), 110, numberCell, true}});

    // OK and Cancel both end in Close; the modal results they carry only tell the caller which
    // button ended the dialog, while FormClose acts on Tul->Cancelled.
    OnClick(OKBitBtn1, [this] { OKBitBtn1Click(); }, ui::mrOk);
    OnClick(CancelBitBtn2, [this] { CancelBitBtn2Click(); }, ui::mrCancel);
    OnClick(HelpBitBtn3, [this] { HelpBitBtn3Click(); });
    OnClick(PipeHlp2Btn, [this] { PipeHlp2BtnClick(); });
    OnClick(ShowAllBtn, [this] { ShowAllBtnClick(); });
    SetCancelButton(CancelBitBtn2);
    Handle(PTypeDBLookupComboBox, &QComboBox::activated, [this] { PTypeDBLookupComboBoxClick(); });
    Handle(PipeDescriptionGrid, &QTableView::doubleClicked, [this] { PipeDescriptionGridDblClick(); });
    OnExit(LowNF, [this] { LowNFExit(); });
    OnExit(HighNF, [this] { HighNFExit(); });
    // Enter moves focus to the next control in these four controls instead of triggering OK.
    for (QWidget* w : std::initializer_list<QWidget*>{PTypeDBLookupComboBox, LowNF, HighNF, PipeDescriptionGrid})
        SetEnterKey(w, ui::EnterKey::NextControl);
}

bool TGetPipeDlg::eventFilter(QObject* watched, QEvent* e)
{
    // The form sees the events of all its controls: a click in the pipe list,
    // or a key that moved its highlight, shows the pipe under the cursor,
    // the one OK takes.
    if ((e->type() == QEvent::MouseButtonRelease && watched == PipeDescriptionGrid->viewport()) ||
        (e->type() == QEvent::KeyRelease && watched == PipeDescriptionGrid))
        Run([this] { PipeDescriptionGridMouseUp(); });
    // Passes every event on, so the grid still handles the click or key itself.
    return ui::Form::eventFilter(watched, e);
}

double TGetPipeDlg::LowBound() const { return low_->Value(); }
double TGetPipeDlg::HighBound() const { return high_->Value(); }

QString& TGetPipeDlg::lastReachPipeType()
{
    // A function-local static shared by every dialog and kept across showings, so a new reach
    // opens on the material of the previous ordinary pick.
    static QString type;
    return type;
}

bool TGetPipeDlg::gatedTarget() const
{
    return Tul->PipePickTarget == 3;
}

void TGetPipeDlg::refreshPipes()
{
    db::Table* pipes = DMod->PipeTable;
    if (!pipes->Active())
        return;
    // Refresh re-reads the table, so the list follows any change to FilterLow, FilterHigh or the
    // material made just before this call.
    pipes->Refresh();
    // An empty list says why, where the chosen pipe is named otherwise.
    if (pipes->IsEmpty()) {
        SelectedPipeLbl->setText(whyNoneListed());
        SelectedPipeLbl->show();
        noneListed_ = true;
    } else if (noneListed_) {
        // Cleared only when the label holds the empty-list explanation, so a pipe name already
        // shown is not wiped.
        SelectedPipeLbl->clear();
        noneListed_ = false;
    }
}

QString TGetPipeDlg::whyNoneListed() const
{
    // A zero, negative or NaN flow gives no velocity range, so that case gets its own explanation.
    if (!(flow_ > 0))
        return QStringLiteral("No pipe listed: this reach carries no flow");
    return QStringLiteral("No pipe listed from ") + FixedText(DMod->FilterLow, 6, 2).trimmed() + QStringLiteral(" to ")
           + FixedText(DMod->FilterHigh, 6, 2).trimmed() + QStringLiteral(" in: Show All lists every size");
}

void TGetPipeDlg::rangeFromVelocity(double Q)
{
    // A velocity bound of 0 (or less) gives no diameter: that side is open
    // as far as "Show All" goes.
    high_->SetValue(lowVel_ > 0 ? DiameterForVelocity(Q, lowVel_) : kShowAllHigh);
    low_->SetValue(highVel_ > 0 ? DiameterForVelocity(Q, highVel_) : kShowAllLow);
    // The filter bounds are read back from the fields, so they hold the values as the fields'
    // ###.## picture stores them.
    DMod->FilterHigh = high_->Value();
    DMod->FilterLow = low_->Value();
}

// ---- show -------------------------------------------------------------------

void TGetPipeDlg::FormShow()
{
    ui::CursorScope wait;
    TDMod* d = DMod;
    // Reset at each showing so a Cancel from a previous showing does not carry over.
    Tul->Cancelled = false;
    pickState_ = 0;
    filledType_ = nullptr;
    // The material list first: the pipe filter reads its current row.
    if (!d->TypeTable->Active())
        d->TypeTable->Open();
    if (!d->PipeTable->Active())
        d->PipeTable->Open();
    d->PipeFilterMode = 0;
    d->PipeTable->SetFiltered(true);
    if (!d->DefLocTable->Active())
        d->DefLocTable->Open();
    lowVel_ = d->DefLocTableLowVel->AsFloat();
    highVel_ = d->DefLocTableHighVel->AsFloat();
    LowVelLbl->setText(QString::number(lowVel_));
    HighVelLbl->setText(QString::number(highVel_));
    StatusBar1->SetPanelText(0, QString());

    // The target row, its flow and what it holds.
    const bool suction = Tul->PipePickTarget == 1;
    const bool gated = gatedTarget();
    const bool gatedCalculator = Tul->SysTypeCode == 5;
    // Suction rows are found by SegmentNo and profile rows by Station. The gated row is never
    // located here and is used where its cursor already stands.
    db::Table* row = suction ? d->WorkSuctionTable : gated ? d->WorkGatedTable : d->WorkProfTable;
    db::Field* rowType = suction ? d->WorkSuctionTablePipeType : gated ? d->WorkGatedTablePipeType : d->WorkProfTablePipeType;
    db::Field* rowDia = suction ? d->WorkSuctionTableDiaIn : gated ? d->WorkGatedTableDiaIn : d->WorkProfTableDiaIn;
    db::Field* rowDescription = suction ? d->WorkSuctionTableDownStreamPipeDescription
                                : gated ? d->WorkGatedTablePipeDescription
                                        : d->WorkProfTableDownStreamPipeDescription;
    const QString key = suction ? QStringLiteral("SegmentNo") : QStringLiteral("Station");
    const QVariant at = suction ? QVariant(Tul->SuctionSegmentNo) : QVariant(Tul->NewStation);
    if (!row->Active())
        row->Open();
    // A gated pipe without its pipe yet is chosen afresh, at an end being
    // edited as at one being made: it opens on the default gated material.
    const bool creating = Tul->NewNode || (gated && rowDescription->AsString().isEmpty());
    double Q = 0.0;
    if (suction) {
        row->Locate(key, at);
        Q = d->WorkSuctionTablePipeQ->AsFloat();
        StatusBar1->SetPanelText(1, QStringLiteral("Segment No = ") + QString::number(Tul->SuctionSegmentNo));
    } else if (!gated) {
        row->Locate(key, at);
        Q = d->WorkProfTablePipeQ->AsFloat();
        StatusBar1->SetPanelText(1, QStringLiteral("Station = ") + Hyd->StationText(Tul->NewStation));
    } else if (gatedCalculator) {
        // The calculator's gated pipe takes the whole inflow; it has no profile.
        Q = d->WorkGatedTablePipeQ->AsFloat();
    } else {
        // A gated end takes the flow of the reach arriving at it, the current
        // profile row; the gated row holds it too, for the list's velocities.
        Q = d->WorkProfTable->Active() ? d->WorkProfTablePipeQ->AsFloat() : 0.0;
        // Only a positive flow is written into the gated row, so a missing profile leaves its
        // stored flow untouched.
        if (Q > 0) {
            editState(row);
            d->WorkGatedTablePipeQ->SetAsFloat(Q);
        }
    }
    if (gated && creating && rowType->AsString().isEmpty()) {
        // A gated pipe not yet given a material is offered the default one.
        const QString fallback = d->DefLocTableGatedPipeType->AsString();
        if (!fallback.isEmpty()) {
            editState(row);
            rowType->SetAsString(fallback);
        }
    }
    typeBox_->SetDataSource(suction ? d->WorkSuctionData : gated ? d->WorkGatedData : d->WorkProfData);
    // The flow the sizes are chosen for is the target row's own.
    flowText_->SetDataSource(suction                    ? d->WorkSuctionData
                             : gated && gatedCalculator ? d->WorkGatedData
                                                        : d->WorkProfData);
    // Moves the material cursor to the row's recorded type before the pipe list is first
    // refreshed.
    d->TypeTable->Locate(QStringLiteral("PipeType"), rowType->AsString());
    if (!creating) {
        // Kept so ShowSelectedPipe can tell whether the newly picked pipe changes the recorded
        // size.
        recordedDiameter_ = rowDia->AsFloat();
        CurrentPipeType = rowType->AsString();
    } else if (!gated && (suction ? Tul->NodeChoice == 1 : Tul->NodeChoice != 0)) {
        // A new segment or node: the diameter upstream of it.
        if (row->RecNo() > 1) {
            // Reads the upstream row's diameter into Tul->DiaIn, then relocates the target row. On
            // the first row DiaIn keeps whatever value it already had.
            row->Prior();
            Tul->DiaIn = rowDia->AsFloat();
        }
        row->Locate(key, at);
    }
    flow_ = Q;
    noneListed_ = false;
    if (gated) {
        if (Q > 0) {
            rangeFromVelocity(Q);
        } else {
            // With no flow, the gated list opens on a fixed 0.5 to 48 in range, narrower at the
            // top than Show All.
            low_->SetValue(0.5);
            high_->SetValue(48.0);
            d->FilterLow = 0.5;
            d->FilterHigh = 48.0;
        }
        editState(row);
    } else {
        rangeFromVelocity(Q);
        if (suction)
            Tul->LocateSuctionSegment();
        else
            Tul->LocateProfStation();
    }

    if (creating) {
        if (!gated && rowType->AsString().isEmpty()) {
            // A new reach without a material opens on the last reach material
            // shown, else the first: never on a gated pick's material, with
            // the box naming none.
            QString type = lastReachPipeType();
            // Falls back to the first material when none was remembered or the remembered one is
            // no longer in TypeTable.
            if (type.isEmpty() || !d->TypeTable->Locate(QStringLiteral("PipeType"), type)) {
                d->TypeTable->First();
                type = d->TypeTablePipeType->AsString();
            }
            if (!type.isEmpty()) {
                editState(row);
                rowType->SetAsString(type);
                // Remembered so FormClose can blank this material again if no pipe ends up taken.
                filledType_ = rowType;
            }
        }
        // A gated end with no material keeps CurrentPipeType from the previous showing.
        if (!gated || gatedCalculator || !rowType->AsString().isEmpty())
            CurrentPipeType = rowType->AsString();
        if (!gated)
            lastReachPipeType() = CurrentPipeType;
        if (!CurrentPipeType.isEmpty())
            d->TypeTable->Locate(QStringLiteral("PipeType"), CurrentPipeType);
        // Builds the list and places the cursor as a material pick would, and sets pickState_ to
        // 1, so OK at once takes the pipe under the cursor. The editing steps below are skipped.
        PTypeDBLookupComboBoxClick();
        return;
    }

    // Editing: the list reaches beyond the velocity range, which the two
    // fields keep showing.
    PipeSizeGpBox->show();
    // Widens the list beyond the velocity range without changing the two fields. Example: fields
    // 2.86 to 4.52 list pipes from 0.5 to 9.52 in.
    d->FilterHigh += 5.0;
    d->FilterLow = 0.5;
    SelectedPipeLbl->hide();
    CurrentPipeType = rowType->AsString();
    Tul->PipeType = CurrentPipeType;
    const QString recorded = rowDescription->AsString();
    if (!gatedTarget())
        Tul->DownStreamPipeDescription = recorded;
    // A missing material is reported, but the showing goes on with TypeTable wherever the scan
    // left it.
    if (!locatePrefix(d->TypeTable, d->TypeTablePipeType, CurrentPipeType))
        ui::MessageDlg(QStringLiteral("Can't find pipe type"), ui::MsgType::Error, ui::mbOK);
    // The list follows the material and the widened range, in size order.
    d->PipeTable->SetIndexName(QStringLiteral("DiaIndex"));
    refreshPipes();
    PositionOnCursorVelocity();
    if (!recorded.isEmpty()) {
        if (!locatePrefix(d->PipeTable, d->PipeTablePipeDescription, recorded)) {
            ui::MessageDlg(QStringLiteral("Can't find the recorded pipe description"), ui::MsgType::Error, ui::mbOK);
        } else {
            // Rewrites the target row from the catalogue entry matching the recorded description
            // before the user chooses anything.
            if (Tul->SysTypeCode == 5 || gatedTarget())
                CopyPipeToGatedPipe();
            else if (Tul->PipePickTarget == 1)
                CopyPipeToSuctionSegment(this);
            else
                CopyPipeToReach(this);
            SelectedPipeLbl->setText(d->PipeTablePipeDescription->AsString());
        }
    }
    // Marks the showing as a pick, so OK without a click keeps the pipe under the cursor.
    pickState_ = 1;
    Tul->Cancelled = false;
}

// ---- choosing ---------------------------------------------------------------

void TGetPipeDlg::PTypeDBLookupComboBoxClick()
{
    // A material choice counts as a pick, so FormClose copies the pipe the cursor lands on.
    pickState_ = 1;
    DMod->PipeTable->SetIndexName(QStringLiteral("DiaIndex"));
    refreshPipes();
    PositionOnCursorVelocity();
}

void TGetPipeDlg::PositionOnCursorVelocity()
{
    TDMod* d = DMod;
    PipeDescriptionGrid->show();
    PipeSizeGpBox->show();
    db::Table* p = d->PipeTable;
    // An empty or closed material table gives an empty type, which never matches a remembered
    // pick.
    const QString chosen = d->TypeTable->Active() && !d->TypeTable->IsEmpty() ? d->TypeTablePipeType->AsString() : QString();
    bool placed = false;
    // On a new node whose material matches the last pick, the cursor returns to the description
    // picked before.
    if (Tul->NewNode && Tul->PipeType == chosen && !Tul->DownStreamPipeDescription.isEmpty())
        placed = p->Locate(QStringLiteral("Pipe Description"), Tul->DownStreamPipeDescription);
    if (!placed && !p->IsEmpty()) {
        // The smallest listed pipe at or below the cursor velocity, else the largest.
        const double cursorVel = d->DefLocTableCursorVel->AsFloat();
        // Walks up from the last row and stops just after the first row faster than the cursor
        // velocity. Example: velocities 8, 5, 3, 2 with a cursor velocity of 4 go from 2 to 3 to
        // 5, then step back to the row at 3. If no row is faster, the walk ends on the first row.
        // The last row's own velocity is never compared, so a list where every row is faster ends
        // on the last row.
        p->Last();
        while (p->RecNo() > 1) {
            p->Prior();
            if (d->PipeTableVelocityftsec->AsFloat() > cursorVel) {
                p->Next();
                break;
            }
        }
    }
    // Stored after the comparison above, so the next showing compares against this material.
    Tul->PipeType = chosen;
    SetFocus(PipeDescriptionGrid);
    ShowSelectedPipe();
}

void TGetPipeDlg::ShowSelectedPipe()
{
    TDMod* d = DMod;
    if (!d->PipeTable->Active() || d->PipeTable->IsEmpty())
        return;
    const double id = d->PipeTableIDin->AsFloat();
    const QString description = d->PipeTablePipeDescription->AsString();
    const bool reachOrSegment = !gatedTarget();
    if (Tul->NewNode) {
        // On a new reach or segment, the size changes only when NodeChoice is positive and the
        // picked inside diameter differs from the upstream one.
        SizeChangeFlag = reachOrSegment && Tul->NodeChoice > 0 && id != Tul->DiaIn;
        Tul->DownStreamPipeDescription = description;
    } else if (reachOrSegment) {
        if (Tul->ReachPipePick) {
            // A pending reach pick clears the flag once and consumes itself, so only the next
            // selection compares against the recorded diameter.
            SizeChangeFlag = false;
            Tul->ReachPipePick = false;
        } else {
            // Compares against the diameter the row held when the dialog opened. A gated target
            // leaves SizeChangeFlag as it was.
            SizeChangeFlag = id != recordedDiameter_ && Tul->NodeChoice != 0;
        }
    }
    SelectedPipeLbl->setText(description);
    SelectedPipeLbl->show();
}

void TGetPipeDlg::PipeDescriptionGridMouseUp()
{
    ShowSelectedPipe();
    // A grid click is kept apart from a material pick (1), but FormClose treats both as taken.
    pickState_ = 3;
}

void TGetPipeDlg::PipeDescriptionGridDblClick()
{
    pickState_ = 1;
    // A double-click takes the highlighted pipe and closes at once.
    OKBitBtn1Click();
}

void TGetPipeDlg::LowNFExit()
{
    // Each bound applies when its field loses focus, and the list is refreshed right away.
    DMod->FilterLow = low_->Value();
    refreshPipes();
}

void TGetPipeDlg::HighNFExit()
{
    DMod->FilterHigh = high_->Value();
    refreshPipes();
}

void TGetPipeDlg::ShowAllBtnClick()
{
    // Both fields and both filter bounds are set, so the fields keep showing the range the list
    // uses.
    high_->SetValue(kShowAllHigh);
    DMod->FilterHigh = kShowAllHigh;
    low_->SetValue(kShowAllLow);
    DMod->FilterLow = kShowAllLow;
    refreshPipes();
}

void TGetPipeDlg::HelpBitBtn3Click() { ui::HelpContext(34); }
void TGetPipeDlg::PipeHlp2BtnClick() { ui::HelpContext(111); }
void TGetPipeDlg::PipeHelpBtnClick() { ui::HelpContext(110); }

// ---- outcome ----------------------------------------------------------------

void TGetPipeDlg::OKBitBtn1Click()
{
    Tul->Cancelled = false;
    Close();
}

void TGetPipeDlg::CancelBitBtn2Click()
{
    Tul->Cancelled = true;
    Close();
}

void TGetPipeDlg::FormClose()
{
    TDMod* d = DMod;
    // A material only offered is not the reach's until a pipe is taken: not
    // on Cancel, nor on OK with no pipe listed.
    const bool taken = (pickState_ == 1 || pickState_ == 3) && d->PipeTable->Active() && !d->PipeTable->IsEmpty();
    if ((Tul->Cancelled || !taken) && filledType_)
        filledType_->SetAsString(QString());
    if (Tul->Cancelled) {
        Tul->WasCancelled = true;
        // A cancel returns here, before any copy and before the filter mode and material table are
        // reset below.
        return;
    }
    if (taken) {
        // Chooses the same target as FormShow: the gated row for a calculator job or gated target,
        // the suction segment for target 1, and the profile reach otherwise.
        if (Tul->SysTypeCode == 5 || gatedTarget())
            CopyPipeToGatedPipe();
        else if (Tul->PipePickTarget == 1)
            CopyPipeToSuctionSegment(this);
        else
            CopyPipeToReach(this);
        if (Tul->SysTypeCode != 5 && !gatedTarget())
            lastReachPipeType() = d->TypeTablePipeType->AsString();
    }
    Tul->WasCancelled = false;
    // All pipes again for the other users of the pipe table; the material
    // list goes, so the filter must no longer read it.
    d->PipeFilterMode = 6;
    if (d->TypeTable->Active())
        d->TypeTable->Close();
    if (Tul->SysHas != 8) {
        if (d->WorkProfTable->Active())
            Tul->LocateProfStation();
    }
}

// ---- copies -----------------------------------------------------------------

void CopyPipeToReach(QWidget* owner)
{
    TDMod* d = DMod;
    {
        // ControlsOff is scoped to this block, so the bound controls stay detached only while the
        // reach row is rewritten and relocated.
        db::ControlsOff off(d->WorkProfTable);
        editState(d->WorkProfTable);
        writeReachColumns();
        if (Tul->NodeChoice == 5)
            CopyPipeToGatedPipe();
        if (d->WorkProfTableInvElMethod->AsInteger() == 0) {
            double W, D;
            // With invert method 0, the invert elevation is derived from ground elevation and pipe
            // depth together with the W and D that InvertPipeOf gives for the new pipe.
            InvertPipeOf(W, D);
            d->WorkProfTableInvertElev->SetAsFloat(
                InvertFromCover(d->WorkProfTableGroundElev->AsFloat(), d->WorkProfTablePipeDepth->AsFloat(), W, D));
        }
        // Size-change losses are assigned only when the flag is set, the diameter really differs
        // from upstream and the node type is not 5.
        if (SizeChangeFlag && d->WorkProfTableDiaIn->AsFloat() != Tul->DiaIn &&
            d->WorkProfTableNodeType->AsInteger() != 5)
            AssignSizeChangeLosses(owner);
        Tul->LocateProfStation();
    }
}

void CopyPipeToSuctionSegment(QWidget* owner)
{
    TDMod* d = DMod;
    db::Table* seg = d->WorkSuctionTable;
    db::ControlsOff off(seg);
    editState(seg);
    // Unlike the reach copy, only type, description, the three factors, diameter and weight are
    // written to the segment.
    d->WorkSuctionTablePipeType->SetAsString(d->PipeTablePipeType->AsString());
    d->WorkSuctionTableDownStreamPipeDescription->SetAsString(d->PipeTablePipeDescription->AsString());
    d->WorkSuctionTableCfac->SetAsFloat(d->TypeTableCfactor->AsFloat());
    d->WorkSuctionTableNfac->SetAsFloat(d->TypeTableNfactor->AsFloat());
    d->WorkSuctionTableEfac->SetAsFloat(d->TypeTableEfactor->AsFloat());
    d->WorkSuctionTableDiaIn->SetAsFloat(d->PipeTableIDin->AsFloat());
    d->WorkSuctionTableWtPerFt->SetAsFloat(d->PipeTableWtPerFt->AsFloat());
    if (SizeChangeFlag) {
        std::unique_ptr<TContEnlargDlg> dlg(new TContEnlargDlg(owner));
        // The global points at the dialog only while it is modal; the unique_ptr deletes it when
        // this block ends.
        ContEnlargDlg = dlg.get();
        const double D = d->WorkSuctionTableDiaIn->AsFloat();
        // The group for the direction of the change is enabled and the other disabled. A new node
        // uses slot 1 with its first item selected; an edited segment asks ChooseSizeChangeSlot.
        if (D != Tul->DiaIn) {
            const bool enlargement = D > Tul->DiaIn;
            ui::RadioGroup* on = enlargement ? dlg->EnlargRadGp : dlg->ContRadGp;
            ui::RadioGroup* other = enlargement ? dlg->ContRadGp : dlg->EnlargRadGp;
            on->setEnabled(true);
            other->setEnabled(false);
            const SizeChangeSlot s =
                Tul->NewNode ? SizeChangeSlot{1, true} : ChooseSizeChangeSlot(seg, enlargement, false);
            dlg->LossSlot = s.slot;
            if (s.selectFirst)
                on->SetItemIndex(0);
        }
        dlg->ShowModal();
        ContEnlargDlg = nullptr;
    }
    // Posts any pending change, then puts the segment back into Edit, so the row is left editable.
    if (seg->State() != db::DataSetState::Browse)
        seg->Post();
    seg->Edit();
}

void CopyPipeToGatedPipe()
{
    TDMod* d = DMod;
    db::Table* g = d->WorkGatedTable;
    if (!g->Active())
        g->Open();
    editState(g);
    d->WorkGatedTablePipeType->SetAsString(d->PipeTablePipeType->AsString());
    d->WorkGatedTablePipeDescription->SetAsString(d->PipeTablePipeDescription->AsString());
    d->WorkGatedTableCfac->SetAsFloat(d->TypeTableCfactor->AsFloat());
    d->WorkGatedTableNfac->SetAsFloat(d->TypeTableNfactor->AsFloat());
    d->WorkGatedTableEfac->SetAsFloat(d->TypeTableEfactor->AsFloat());
    d->WorkGatedTableDiaIn->SetAsFloat(d->PipeTableIDin->AsFloat());
    d->WorkGatedTableWtPerFt->SetAsFloat(d->PipeTableWtPerFt->AsFloat());
    d->WorkGatedTablePressureRating->SetAsFloat(d->PipeTablePressRtngpsi->AsFloat());
    // Posted at once, then reopened for edit, so the gated row is saved even when no reach copy
    // follows.
    g->Post();
    g->Edit();
    // Outside a calculator job, the same pipe and material are also written into the profile row
    // when LocateProfStation succeeds.
    if (Tul->SysTypeCode != 5 && d->WorkProfTable->Active()) {
        if (Tul->LocateProfStation()) {
            writeReachColumns();
            Tul->LocateProfStation();
        }
    }
}
