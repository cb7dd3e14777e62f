/*
 * Builds the two notebook pages used to enter a manifold, "Select Pipe" and "Profile Data Input",
 * binding their widgets to the data module's work pipe row (WorkPipeTable) and node table
 * (WorkTrickleTable) and wiring focus, click and Enter-key handlers on the owning form. On the
 * pipe page, TakeMaterial turns the chosen pipe type into friction factors on Tul, a rating
 * caption and a wall-thickness flag, then filters PipeTable to the job's size range.
 * Double-clicking that list copies a rating or wall thickness into the job. On the node page, the
 * buttons put node rows into edit, append, insert or delete, with the node count capped by
 * RoomForAnother. RenumberTrickleNodes keeps RecNo equal to row order, and onFirstNode relies on
 * that. markChanged reports edits differently for the calculator and the end dialog (end_).
 */
#include "dialogs/line_ends/manifold_pages.h"

#include "dialogs/dialog_helpers.h"
#include "dialogs/line_ends/quick_manifold_entry_dialog.h"
#include "engine/run_steps.h"
#include "model/data_module.h"
#include "model/job.h"
#include "model/node_rules.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/form.h"
#include "platform/ui/notebook.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Scans the material name for the keys in list order and returns the caption of the first match;
// the match is case-sensitive, which is why "ga" and "Ga" are separate entries. With no match it
// reports wall thickness. For example, "PE SDR 11" gives the SDR caption with *byWallThick false,
// while a name with none of the keys gives the WallTh caption with *byWallThick true. byWallThick
// may be null.
QString ManifoldRatingKind(const QString& material, bool* byWallThick)
{
    static const std::pair<const char*, const char*> kinds[] = {
        {"SDR", "Standard Dimension Ratio (SDR)"},
        {"Sch", "Schdule (Sch)"},
        {"FtHd", "Feet of Head (FtHd)"},
        {"ga", "Gauge (ga)"},
        {"Ga", "Gauge (Ga)"},
    };
    // Cleared first so the flag only ever reflects this call's material.
    if (byWallThick)
        *byWallThick = false;
    for (const auto& [key, text] : kinds)
        if (material.contains(QLatin1String(key), Qt::CaseSensitive))
            return QString::fromLatin1(text);
    if (byWallThick)
        *byWallThick = true;
    return QStringLiteral("Wall Thickness (WallTh)");
}

namespace {

// Shorthands for the data module's work pipe row and work node table, used by the handlers below.
db::Table* Pipe()
{
    return DMod->WorkPipeTable;
}
db::Table* Nodes()
{
    return DMod->WorkTrickleTable;
}

// True while a row is being edited or inserted, which is when Post or Cancel has something to act
// on.
bool Editing(db::Table* t)
{
    return t->State() == db::DataSetState::Edit || t->State() == db::DataSetState::Insert;
}

// Creates a right-aligned line edit and attaches a numeric binder that ties its text to the named
// field of src in format f.
QLineEdit* Field(QWidget* parent, const char* name, db::DataSource* src, const char* field, ui::NumericFormat f)
{
    auto* e = ui::Make<QLineEdit>(parent, name);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    new ui::DBNumericEdit(e, src, QString::fromLatin1(field), f);
    return e;
}

// Returns a copy of f in which a stored 0 is displayed as empty text.
ui::NumericFormat ZeroEmpty(ui::NumericFormat f)
{
    f.zeroShowsEmpty = true;
    return f;
}

QToolButton* HelpButton(QWidget* parent, const char* name)
{
    auto* b = ui::Make<QToolButton>(parent, name);
    b->setText(QStringLiteral("?"));
    return b;
}

} // namespace

// End dialog: all three node fields show zero as empty; station and outflow range 0..999999;
// invert ranges -200..9999 with one decimal. Calculator: the station shows 0 as "0" and ranges
// 0..99999; outflow is limited to 1..99999.
ManifoldNodeFormats NodeFormats(bool endDialog)
{
    using ui::NumericFormat;
    if (endDialog)
        return {ZeroEmpty(NumericFormat::Picture(QStringLiteral("######"), 0, 999999)),
                ZeroEmpty(NumericFormat::Picture(QStringLiteral("####.#"), -200, 9999)),
                ZeroEmpty(NumericFormat::Picture(QStringLiteral("######"), 0, 999999))};
    return {NumericFormat::Picture(QStringLiteral("######"), 0, 99999),
            ZeroEmpty(NumericFormat::Picture(QStringLiteral("#####.#"), -200, 9999)),
            ZeroEmpty(NumericFormat::Picture(QStringLiteral("#####"), 1, 99999))};
}

ManifoldPages::ManifoldPages(ui::Form* form, ui::Notebook* notebook, bool endDialog)
    : QObject(form), form_(form), notebook_(notebook), end_(endDialog)
{
    TDMod* d = DMod;
    using ui::NumericFormat;
    // The node buttons put the row into edit state: typing alone never does.
    d->WorkTrickleData->AutoEdit = false;

    // ---- "Select P&ipe" ----
    QWidget* p0 = notebook->AddPage(QStringLiteral("Select P&ipe"));
    auto* l0 = new QVBoxLayout(p0);
    auto* top = new QFormLayout;
    TypeDBLookupComboBox = ui::Make<QComboBox>(p0, "TypeDBLookupComboBox");
    TypeDBLookupComboBox->setMinimumWidth(200);
    // The lookup lists PipeType from TypeData and writes the chosen value into TriclPType of the
    // work pipe row.
    new ui::DBLookupComboBox(TypeDBLookupComboBox, d->TypeData, QStringLiteral("PipeType"),
                             QStringLiteral("PipeType"), d->WorkPipeData, QStringLiteral("TriclPType"));
    top->addRow(QStringLiteral("Select Pipe Type"), TypeDBLookupComboBox);
    OvcDbNumericField1 = Field(p0, "OvcDbNumericField1", d->WorkPipeData, "TriclPipeRating",
                               NumericFormat::Picture(QStringLiteral("##.#####"), 0));
    top->addRow(QStringLiteral("Enter Pipe Rating (See list of available ratings below) "), OvcDbNumericField1);
    RatingLbl = ui::Make<QLabel>(p0, "RatingLbl");
    // Caption-less row whose text TakeMaterial fills with the rating kind of the chosen material.
    top->addRow(QString(), RatingLbl);
    l0->addLayout(top);
    l0->addWidget(new QLabel(QStringLiteral("List of Available Ratings Within Nominal Size Range"), p0));
    PipeRtngDBGrid = ui::Make<QTableView>(p0, "PipeRtngDBGrid");
    PipeRtngDBGrid->setToolTip(QStringLiteral("Select Rating by Double Click"));
    // Lists PipeTable as TakeMaterial filters it; a double-click picks the rating.
    new ui::DBGrid(PipeRtngDBGrid, d->PipeData,
                   {{QStringLiteral("NomDiam"), QStringLiteral("NomDiam"), 70, {}, true},
                    {QStringLiteral("Rating"), QStringLiteral("Rating"), 70, {}, true},
                    {QStringLiteral("Wall Thick (in)"), QStringLiteral("Wall Thick (in)"), 90, {}, true},
                    {QStringLiteral("Press Rtng (psi)"), QStringLiteral("Press Rtng (psi)"), 90, {}, true}});
    l0->addWidget(PipeRtngDBGrid, 1);
    auto* limits = new QGridLayout;
    MinPresDBNF = Field(p0, "MinPresDBNF", d->WorkPipeData, "TriclLPsi", NumericFormat::Picture(QStringLiteral("###"), 0));
    // The end dialog allows four velocity digits, the calculator two.
    MaxVelDBNF = Field(p0, "MaxVelDBNF", d->WorkPipeData, "TriclMVel",
                       NumericFormat::Picture(end_ ? QStringLiteral("####") : QStringLiteral("##"), 0));
    MaxFricDBNF = Field(p0, "MaxFricDBNF", d->WorkPipeData, "TriclMFric",
                        NumericFormat::Picture(QStringLiteral("##.#"), 0));
    SmallestDBNF = Field(p0, "SmallestDBNF", d->WorkPipeData, "TriclLowSz",
                         NumericFormat::Picture(QStringLiteral("##.##"), 0));
    LargestDBNF = Field(p0, "LargestDBNF", d->WorkPipeData, "TriclHiSz",
                        NumericFormat::Picture(QStringLiteral("##.##"), 0));
    // Each entry is caption, field and unit. The empty caption puts the largest size on its own
    // row under the smallest size's caption.
    const std::tuple<const char*, QLineEdit*, const char*> rows[] = {
        {"Set Minimum Required Pressure, All Outlets", MinPresDBNF, "psi"},
        {"Set Maximum Velocity, All Segments", MaxVelDBNF, "feet/second"},
        {"Set Maximum Friction Loss Per Segment", MaxFricDBNF, "feet"},
        {"Set Nominal Pipe Size Selection Range For List", SmallestDBNF, "in"},
        {"", LargestDBNF, "in"},
    };
    int r = 0;
    for (const auto& [caption, field, unit] : rows) {
        limits->addWidget(new QLabel(QString::fromLatin1(caption), p0), r, 0);
        limits->addWidget(field, r, 1);
        // r advances only after the unit label, so each tuple fills exactly one grid row.
        limits->addWidget(new QLabel(QString::fromLatin1(unit), p0), r++, 2);
    }
    l0->addLayout(limits);
    auto* foot0 = new QHBoxLayout;
    HlpPipeType = HelpButton(p0, "HlpPipeType");
    OKBitBtn2 = ui::Make<QPushButton>(p0, "OKBitBtn2", QStringLiteral("OK"));
    foot0->addWidget(HlpPipeType);
    foot0->addStretch(1);
    foot0->addWidget(OKBitBtn2);
    l0->addLayout(foot0);

    // ---- "Profile &Data Input" ----
    QWidget* p1 = notebook->AddPage(QStringLiteral("Profile &Data Input"));
    auto* l1 = new QVBoxLayout(p1);
    auto* buttons = new QHBoxLayout;
    EditNodeBtn = ui::Make<QPushButton>(p1, "EditNodeBtn", QStringLiteral("Edit Node"));
    AddNodeBtn = ui::Make<QPushButton>(p1, "AddNodeBtn", QStringLiteral("Add Node"));
    InsertNodeSpdBtn = ui::Make<QPushButton>(p1, "InsertNodeSpdBtn", QStringLiteral("Insert Node"));
    DeleteNodeBtn = ui::Make<QPushButton>(p1, "DeleteNodeBtn", QStringLiteral("Delete Node"));
    OptionalButton = ui::Make<QPushButton>(p1, "OptionalButton", QStringLiteral("Optional Node Entry"));
    for (QPushButton* b : {EditNodeBtn, AddNodeBtn, InsertNodeSpdBtn, DeleteNodeBtn, OptionalButton})
        buttons->addWidget(b);
    // Only movement buttons are offered, so nodes are added, inserted or deleted only through the
    // buttons above.
    DBNavigator1 = new ui::DBNavigator(d->WorkTrickleData, ui::nbFirst | ui::nbPrior | ui::nbNext | ui::nbLast, p1);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    buttons->addWidget(DBNavigator1);
    HelpButton1 = HelpButton(p1, "HelpButton1");
    buttons->addWidget(HelpButton1);
    l1->addLayout(buttons);
    l1->addWidget(new QLabel(QStringLiteral("(Maximum 150 nodes)"), p1));
    // The list of nodes; the fields below edit the current one.
    DBCtrlGrid1 = ui::Make<QTableView>(p1, "DBCtrlGrid1");
    // Builds a cell formatter that shows 0 as empty and anything else with the given decimals; for
    // example, 12.34 with 1 decimal shows "12.3".
    auto zeroEmpty = [](int decimals) {
        return [decimals](const QVariant& v) { return v.toDouble() == 0.0 ? QString() : QString::number(v.toDouble(), 'f', decimals); };
    };
    // A manifold may start at station 0, which is a station like any other.
    auto station = [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 0); };
    new ui::DBGrid(DBCtrlGrid1, d->WorkTrickleData,
                   {{QStringLiteral("Station"), QStringLiteral("Station"), 90, station, true},
                    {QStringLiteral("InvertElev"), QStringLiteral("Invert Elevation"), 110, zeroEmpty(1), true},
                    {QStringLiteral("GpmAtOutlet"), QStringLiteral("Outflow at Node (gpm)"), 140, zeroEmpty(0), true}});
    l1->addWidget(DBCtrlGrid1, 1);
    auto* row = new QHBoxLayout;
    // Formats depend on the mode, as laid out in NodeFormats.
    const ManifoldNodeFormats formats = NodeFormats(end_);
    StationNF = Field(p1, "StationNF", d->WorkTrickleData, "Station", formats.station);
    InvertNF = Field(p1, "InvertNF", d->WorkTrickleData, "InvertElev", formats.invert);
    OutflowNF = Field(p1, "OutflowNF", d->WorkTrickleData, "GpmAtOutlet", formats.outflow);
    for (auto [caption, field] : {std::pair{"Station", StationNF}, std::pair{"Invert Elevation", InvertNF},
                                  std::pair{"Outflow at Node (gpm)", OutflowNF}}) {
        row->addWidget(new QLabel(QString::fromLatin1(caption), p1));
        row->addWidget(field);
    }
    l1->addLayout(row);
    auto* note = new QLabel(
        QStringLiteral("Note: Use the Edit, Add, Insert, and delete node buttons to enter data or make changes.  "), p1);
    note->setWordWrap(true);
    l1->addWidget(note);

    // ---- handlers ----
    ui::Form* f = form_;
    // Entering the type combo puts the pipe row into edit; leaving it or picking a type leads to
    // TakeMaterial.
    f->OnEnter(TypeDBLookupComboBox, [this] { TypeDBLookupComboBoxEnter(); });
    f->OnExit(TypeDBLookupComboBox, [this] { TypeDBLookupComboBoxExit(); });
    f->Handle(TypeDBLookupComboBox, &QComboBox::activated, [this] { TypeDBLookupComboBoxClick(); });
    // These four fields put the pipe row into edit on entry and post it on exit, so each value is
    // stored as soon as focus leaves.
    for (QLineEdit* e : {OvcDbNumericField1, MinPresDBNF, MaxVelDBNF, MaxFricDBNF})
        f->OnEnter(e, [this] { PipeFieldEnter(); });
    f->OnExit(OvcDbNumericField1, [this] { RatingFieldExit(); });
    for (QLineEdit* e : {MinPresDBNF, MaxVelDBNF})
        f->OnExit(e, [this] { PipeFieldExit(); });
    // Leaving the last limit field also moves focus on to OK.
    f->OnExit(MaxFricDBNF, [this] {
        PipeFieldExit();
        form_->SetFocus(OKBitBtn2);
    });
    // Only the end dialog opens the pipe row for edit on entering the size fields; in both modes
    // their exit copies the bound into the filter.
    if (end_) {
        f->OnEnter(SmallestDBNF, [this] { PipeFieldEnter(); });
        f->OnEnter(LargestDBNF, [this] { PipeFieldEnter(); });
    }
    f->OnExit(SmallestDBNF, [this] { SmallestDBNFExit(); });
    f->OnExit(LargestDBNF, [this] { LargestDBNFExit(); });
    f->OnEnter(PipeRtngDBGrid, [this] { PipeRtngDBGridEnter(); });
    f->OnExit(PipeRtngDBGrid, [this] { PipeRtngDBGridExit(); });
    f->Handle(PipeRtngDBGrid, &QTableView::doubleClicked, [this] { PipeRtngDBGridDblClick(); });
    f->SetEnterKey(PipeRtngDBGrid, ui::EnterKey::NextControl);
    f->SetEnterKey(TypeDBLookupComboBox, ui::EnterKey::NextControl);

    f->OnClick(EditNodeBtn, [this] { EditNodeBtnClick(); });
    f->OnClick(AddNodeBtn, [this] { AddNodeBtnClick(); });
    f->OnClick(InsertNodeSpdBtn, [this] { InsertNodeSpdBtnClick(); });
    f->OnClick(DeleteNodeBtn, [this] { DeleteNodeBtnClick(); });
    f->OnClick(OptionalButton, [this] { OptionalButtonClick(); });
    // Navigator clicks run through the form's Run wrapper and only refresh the node table.
    DBNavigator1->OnClick = [this](ui::NavButton) { form_->Run([this] { DBNavigator1Click(); }); };
    f->OnEnter(StationNF, [this] { StationNFEnter(); });
    f->OnEnter(InvertNF, [this] { InvertNFEnter(); });
    f->OnEnter(OutflowNF, [this] { OutflowNFEnter(); });
    // Enter in Station jumps straight to Invert.
    f->SetEnterKey(StationNF, ui::EnterKey::FocusTarget, InvertNF);
}

// The calculator marks its job changed by the edits themselves; the end
// dialog's job is the main window's, marked as its fields are worked.
void ManifoldPages::markChanged()
{
    // Only a SaveState of 2 is lowered to 1; other values are left unchanged.
    if (!end_)
        emit JobEdited();
    else if (Tul->SaveState == 2)
        Tul->SaveState = 1;
}

// ---- pipe page ----------------------------------------------------------------------

void ManifoldPages::TypeDBLookupComboBoxEnter()
{
    // The row must be in edit for the lookup to write TriclPType, and the type table must be open
    // for the list.
    EditIfBrowsing(Pipe());
    OpenIfClosed(DMod->TypeTable);
}

void ManifoldPages::TypeDBLookupComboBoxClick()
{
    // Leaving the combo for the size field triggers its exit handler, which runs TakeMaterial.
    form_->SetFocus(SmallestDBNF);
}

// Applies the job's material. It stores the pending type, finds its row in TypeTable, copies the
// N, C and E factors to Tul, sets the rating caption and the FilterByWallThick flag, and filters
// PipeTable by mode 4 between the job's smallest and largest sizes before refreshing it.
void ManifoldPages::TakeMaterial()
{
    TDMod* d = DMod;
    // Posted first, so TriclPType holds what the lookup just wrote.
    PostIfEditing(Pipe());
    OpenIfClosed(d->TypeTable);
    const QString s = d->WorkPipeTableTriclPType->AsString();
    // With no type chosen, the first type's factors are used.
    if (s.isEmpty())
        d->TypeTable->First();
    else
        d->TypeTable->Locate(QStringLiteral("PipeType"), s);
    Tul->Nfactor = d->TypeTableNfactor->AsFloat();
    Tul->Cfactor = d->TypeTableCfactor->AsFloat();
    Tul->Efactor = d->TypeTableEfactor->AsFloat();
    Tul->MaterialText = ManifoldRatingKind(s, &d->FilterByWallThick);
    RatingLbl->setText(Tul->MaterialText);
    d->PipeFilterMode = 4;
    OpenIfClosed(d->PipeTable);
    d->FilterLow = d->WorkPipeTableTriclLowSz->AsFloat();
    d->FilterHigh = d->WorkPipeTableTriclHiSz->AsFloat();
    // The filter is switched on only when it is off; Refresh follows in either case, so the new
    // bounds are applied.
    if (!d->PipeTable->Filtered())
        d->PipeTable->SetFiltered(true);
    d->PipeTable->Refresh();
}

// Copies the first row of the local defaults into the job's pipe fields, then applies the material
// as if it had just been chosen.
void ManifoldPages::TakeLocalDefaults()
{
    TDMod* d = DMod;
    OpenIfClosed(d->DefLocTable);
    d->DefLocTable->First();
    d->WorkPipeTableTriclPType->SetAsString(d->DefLocTablePipeType->AsString());
    d->WorkPipeTableTriclLPsi->SetAsFloat(d->DefLocTableMinPressure->AsFloat());
    d->WorkPipeTableTriclMVel->SetAsFloat(d->DefLocTableMaxVelocity->AsFloat());
    d->WorkPipeTableTriclMFric->SetAsFloat(d->DefLocTableMaxFriction->AsFloat());
    d->WorkPipeTableTriclLowSz->SetAsFloat(d->DefLocTableSmallSize->AsFloat());
    d->WorkPipeTableTriclHiSz->SetAsFloat(d->DefLocTableLargeSize->AsFloat());
    TakeMaterial();
}

// Leaving the material the focus goes where the user sends it, by a click
// or by Tab into the rating: what is typed or clicked next lands where it was
// aimed. In the end dialog the size range follows the rating.
void ManifoldPages::TypeDBLookupComboBoxExit()
{
    TakeMaterial();
}

void ManifoldPages::PipeFieldEnter()
{
    EditIfBrowsing(Pipe());
}

// Posts only when something is being edited, so leaving a field that was never opened for edit
// does nothing.
void ManifoldPages::PipeFieldExit()
{
    if (Editing(Pipe()))
        Pipe()->Post();
}

void ManifoldPages::RatingFieldExit()
{
    PipeFieldExit();
    // On by Tab or Enter, the rating entered: the size range comes next.
    if (end_ && form_->FocusTarget() == PipeRtngDBGrid && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        form_->SetFocus(SmallestDBNF);
}

void ManifoldPages::SmallestDBNFExit()
{
    // Only the low bound changes here; the filter is reapplied when the grid is entered and
    // TakeMaterial runs.
    DMod->FilterLow = DMod->WorkPipeTableTriclLowSz->AsFloat();
}

void ManifoldPages::LargestDBNFExit()
{
    DMod->FilterHigh = DMod->WorkPipeTableTriclHiSz->AsFloat();
    // After the range, the rating list comes next; entering it reapplies the filter with both
    // bounds.
    form_->SetFocus(PipeRtngDBGrid);
}

void ManifoldPages::PipeRtngDBGridEnter()
{
    // Leaving the list lets the pipe table list every pipe again: coming
    // back, it lists the job's material in its size range once more, never
    // the ratings of another material.
    TakeMaterial();
    EditIfBrowsing(Pipe());
}

void ManifoldPages::PipeRtngDBGridExit()
{
    // Sets the filter mode that the comment in PipeRtngDBGridEnter describes as listing every
    // pipe.
    DMod->PipeFilterMode = 6;
}

void ManifoldPages::PipeRtngDBGridDblClick()
{
    TDMod* d = DMod;
    EditIfBrowsing(Pipe());
    // For a material without a rating key (for example, a name with none of SDR, Sch, FtHd, ga or
    // Ga), the pipe's wall thickness is stored as the rating; otherwise its Rating column is.
    d->WorkPipeTableTriclPipeRating->SetAsFloat(d->FilterByWallThick ? d->PipeTableWallThickin->AsFloat()
                                                                     : d->PipeTableRating->AsFloat());
    Pipe()->Post();
    markChanged();
    form_->SetFocus(MinPresDBNF);
}

// ---- node page ----------------------------------------------------------------------

bool ManifoldPages::onFirstNode() const
{
    // Relies on RenumberTrickleNodes keeping RecNo equal to row position, so 1 is the starting
    // station.
    return DMod->WorkTrickleTableRecNo->AsInteger() == 1;
}

void ManifoldPages::EditNodeBtnClick()
{
    OpenIfClosed(Nodes());
    // An empty table stays in browse state, so there is no blank row to edit.
    if (!Nodes()->IsEmpty())
        EditIfBrowsing(Nodes());
    form_->SetFocus(StationNF);
}

// No more nodes than an import of the job takes (and the run).
static bool RoomForAnotherManifoldNode()
{
    // Posting first makes a row still being typed count toward the limit.
    OpenIfClosed(Nodes());
    PostIfEditing(Nodes());
    return RoomForAnother(Nodes()->RecordCount(), kMaxManifoldNodes, QStringLiteral("manifold"),
                          QStringLiteral("node"));
}

void ManifoldPages::AddNodeBtnClick()
{
    if (!RoomForAnotherManifoldNode())
        return;
    // Add appends a row and Insert inserts one; both first check the node limit.
    Nodes()->Append();
    form_->SetFocus(StationNF);
}

void ManifoldPages::InsertNodeSpdBtnClick()
{
    if (!RoomForAnotherManifoldNode())
        return;
    Nodes()->Insert();
    form_->SetFocus(StationNF);
}

void ManifoldPages::DeleteNodeBtnClick()
{
    db::Table* t = Nodes();
    OpenIfClosed(t);
    // Nothing to delete on an empty table.
    if (t->IsEmpty())
        return;
    if (onFirstNode()) {
        ui::MessageDlg(QStringLiteral("Can't delete starting station."), ui::MsgType::Error, ui::mbOK);
        return;
    }
    // A row being inserted was never stored, so cancelling it is the whole delete. For example,
    // Add followed by Delete leaves the stored rows untouched.
    if (t->State() == db::DataSetState::Insert) {
        t->Cancel();
    } else {
        if (Editing(t)) t->Cancel();
        t->Delete();
    }
    // The row after the deleted one is current; past the last row the new last one.
    if (t->Eof() && !t->IsEmpty()) t->Last();
    // The station is read before renumbering, which ends on the first row, and is then handed to
    // LocateTrickleStation.
    Tul->TrickleStation = DMod->WorkTrickleTableStation->AsFloat();
    RenumberTrickleNodes();
    Tul->LocateTrickleStation();
    markChanged();
    form_->SetFocus(StationNF);
}

void ManifoldPages::OptionalButtonClick()
{
    // The quick entry dialog can change the rows, so the job is marked changed and renumbered
    // whatever it did.
    ShowOwned(OptinalManifEntryDlg, form_);
    markChanged();
    RenumberTrickleNodes();
    if (end_)
        form_->SetFocus(OutflowNF);
}

void ManifoldPages::DBNavigator1Click()
{
    Nodes()->Refresh();
}

void ManifoldPages::StationNFEnter()
{
    // Only the end dialog refuses the starting node's station and sends focus on to Outflow; the
    // calculator lets it be edited.
    if (end_ && onFirstNode()) {
        ui::MessageDlg(QStringLiteral("You can't edit the starting station/elevation here! Enter at Supply pipe end."),
                       ui::MsgType::Information, ui::mbOK);
        form_->SetFocus(OutflowNF);
        return;
    }
    // Marks the change only once a node button has put the row into edit, since AutoEdit is off.
    if (end_ && Editing(Nodes())) markChanged();
}

void ManifoldPages::InvertNFEnter()
{
    if (end_) {
        // The current station is recorded before the starting-node check, so it is set even when
        // the edit is refused.
        Tul->TrickleStation = DMod->WorkTrickleTableStation->AsFloat();
        if (onFirstNode()) {
            ui::MessageDlg(
                QStringLiteral("You can't edit the starting station/elevation here! Enter at Supply pipe end."),
                ui::MsgType::Information, ui::mbOK);
            form_->SetFocus(OutflowNF);
            return;
        }
    }
    if (end_ && Editing(Nodes())) markChanged();
}

void ManifoldPages::OutflowNFEnter()
{
    if (end_ && Editing(Nodes())) markChanged();
}

// Posts any pending edit, then walks the rows from the first, writing RecNo 1, 2, … and posting
// each row; the walk stops at the record count or at Eof. For example, after deleting node 3 of 5,
// the remaining rows read 1..4. The table is left on its first row.
void ManifoldPages::RenumberTrickleNodes()
{
    db::Table* t = Nodes();
    OpenIfClosed(t);
    PostIfEditing(t);
    const int n = t->RecordCount();
    t->First();
    for (int i = 1; i <= n && !t->Eof(); ++i) {
        // Needed on every row because AutoEdit is off and the table does not enter edit by itself.
        EditIfBrowsing(t);
        DMod->WorkTrickleTableRecNo->SetAsInteger(i);
        t->Post();
        t->Next();
    }
    t->First();
}
