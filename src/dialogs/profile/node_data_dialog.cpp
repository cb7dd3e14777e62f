/*
 * Runs the node editing dialog for the current WorkProfTable row, whose controls are bound to
 * WorkProfData, while the job object Tul carries the station, neighbour values and cancel flags
 * between this dialog and the ones it opens. The constructor builds and binds the controls.
 * FormShow picks one of three setups: the first node of a new job, a further node of a new job, or
 * a node being edited or inserted. Each field's exit handler keeps station, flows, node kind and
 * invert method consistent, and the invert method box opens the invert or depth dialog. FormClose
 * either records the cancel or, on OK, works out the reach length and invert, and in both cases
 * leaves WorkPipeTable open in edit state.
 */
#include "dialogs/profile/node_data_dialog.h"

#include "dialogs/profile/depth_dialog.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/profile/invert_dialog.h"
#include "dialogs/line_ends/gated_pipe_dialog.h"
#include "dialogs/line_ends/manifold_end_dialog.h"
#include "dialogs/system/inline_booster_dialog.h"
#include "engine/hydraulics.h"
#include "dialogs/designer_window.h"
#include "dialogs/system/system_dialog_rules.h"
#include "model/data_module.h"
#include "model/number_text.h"
#include "model/job.h"
#include "model/program_kind.h"
#include "model/node_rules.h"
#include "platform/chart/chartwidget.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/help.h"
#include "platform/ui/statusbar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The method box's texts are told apart only by equality with these two strings; any other text
// counts as the third method, where the invert sits at the ground.
const QString kDepthText = QStringLiteral("Give depth to top of pipe (pipe cover)");
const QString kInvertText = QStringLiteral("Enter invert elevation directly");

// True in Edit or Insert, so callers Post only a pending change and never call Edit on a row that
// is being inserted.
bool editing(db::Table* t)
{
    return t->State() == db::DataSetState::Edit || t->State() == db::DataSetState::Insert;
}

// Only a browsing row is put into Edit; a row already in Edit or Insert is left as it is, so an
// insert in progress is not disturbed.
void editRow()
{
    if (DMod->WorkProfTable->State() == db::DataSetState::Browse)
        DMod->WorkProfTable->Edit();
}

// A SaveState of 0 stays 0; any other value becomes 1.
void markChanged()
{
    if (Tul->SaveState != 0)
        Tul->SaveState = 1;
}

// The profile chart is shown only while a designer window is running; otherwise nothing happens.
void showProfileChart()
{
    if (DesignerWindow* designer = RunningDesigner())
        designer->ShowProfileChart();
}

QString stationText(double station)
{
    return Hyd->StationText(station);
}

} // namespace

// ---- construction -----------------------------------------------------------

TBasicNodeDlg::TBasicNodeDlg(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("BasicNodeDlg"));
    SetCaption(QStringLiteral("Edit Node Data"));
    SetPosition(ui::Position::OwnerCenter);
    resize(620, 460);
    TDMod* d = DMod;
    auto* v = new QVBoxLayout(this);

    auto* panel = new QHBoxLayout;
    OKBitBtn1 = ui::Make<QPushButton>(this, "OKBitBtn1", QStringLiteral("OK"));
    CancelBitBtn2 = ui::Make<QPushButton>(this, "CancelBitBtn2", QStringLiteral("Cancel"));
    HelpBitBtn3 = ui::Make<QPushButton>(this, "HelpBitBtn3", QStringLiteral("Help"));
    for (QPushButton* b : {OKBitBtn1, CancelBitBtn2, HelpBitBtn3})
        panel->addWidget(b);
    panel->addStretch(1);
    v->addLayout(panel);

    auto* body = new QHBoxLayout;
    // The word NODE is written one letter per line, so it reads down the left side of the grid.
    auto* node = new QLabel(QStringLiteral("N\nO\nD\nE"), this);
    QFont big = node->font();
    big.setBold(true);
    node->setFont(big);
    body->addWidget(node);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Station"), this), 0, 0);
    StationNF = ui::Make<QLineEdit>(this, "StationNF");
    g->addWidget(StationNF, 1, 0);
    GndLbl = ui::Make<QLabel>(this, "GndLbl", QStringLiteral("Ground Elev"));
    g->addWidget(GndLbl, 0, 1);
    GrondElDBNF = ui::Make<QLineEdit>(this, "GrondElDBNF");
    g->addWidget(GrondElDBNF, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Node Type Description"), this), 2, 0, 1, 2);
    NodeComboBox = ui::Make<QComboBox>(this, "NodeComboBox");
    NodeComboBox->setEditable(true);
    // The node kinds offered come from OfferedNodeTypeTexts; the box is editable, so its text is
    // checked by the kind-choice code rather than fixed to the list.
    NodeComboBox->addItems(OfferedNodeTypeTexts());
    g->addWidget(NodeComboBox, 3, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Method of Determining Node Invert Elevation"), this), 4, 0, 1, 2);
    InvMethComboBox = ui::Make<QComboBox>(this, "InvMethComboBox");
    // The items are added for codes 0, 1 and 2 in order, so each item's index equals its method
    // code.
    for (int m = 0; m <= 2; ++m)
        InvMethComboBox->addItem(InvElMethodText(m));
    InvMethComboBox->setMaxVisibleItems(3);
    g->addWidget(InvMethComboBox, 5, 0, 1, 2);
    InOutFlowGpBox = ui::Make<QGroupBox>(this, "InOutFlowGpBox", QStringLiteral("Lateral out/in flow (gpm)"));
    auto* io = new QGridLayout(InOutFlowGpBox);
    io->addWidget(new QLabel(QStringLiteral("Out"), InOutFlowGpBox), 0, 0);
    OutflowDBNF = ui::Make<QLineEdit>(InOutFlowGpBox, "OutflowDBNF");
    io->addWidget(OutflowDBNF, 0, 1);
    io->addWidget(new QLabel(QStringLiteral("In"), InOutFlowGpBox), 1, 0);
    InflowDBNF = ui::Make<QLineEdit>(InOutFlowGpBox, "InflowDBNF");
    io->addWidget(InflowDBNF, 1, 1);
    g->addWidget(InOutFlowGpBox, 0, 2, 3, 1);
    auto* kinds = new QVBoxLayout;
    // Each entry points at the members to fill, so a single loop creates each group box and its
    // Edit button.
    struct Kind { QGroupBox** box; QPushButton** btn; const char* boxName; const char* btnName; const char* caption; };
    const Kind ks[] = {
        {&GatedGpBox, &EditGatedBtn, "GatedGpBox", "EditGatedBtn", "Edit Gated Pipe Data"},
        {&TrickleGpBox, &TrickleEditBtn, "TrickleGpBox", "TrickleEditBtn", "Edit Manifold Data"},
        {&LineBoosterGpBox, &EditBtnLineBooster, "LineBoosterGpBox", "EditBtnLineBooster", "Edit Inline Booster Data"},
    };
    // The gravity designer has no in-line booster pumps: no group for one.
    const bool boosters = !GravityDesignerRunning();
    // When the booster entry is skipped, LineBoosterGpBox and EditBtnLineBooster are never
    // created; every later use checks them for null first.
    for (const Kind& k : ks) {
        if (k.box == &LineBoosterGpBox && !boosters)
            continue;
        *k.box = new QGroupBox(QString::fromLatin1(k.caption), this);
        (*k.box)->setObjectName(QString::fromLatin1(k.boxName));
        auto* l = new QHBoxLayout(*k.box);
        *k.btn = new QPushButton(QStringLiteral("Edit"), *k.box);
        (*k.btn)->setObjectName(QString::fromLatin1(k.btnName));
        l->addWidget(*k.btn);
        kinds->addWidget(*k.box);
    }
    kinds->addStretch(1);
    g->addLayout(kinds, 3, 2, 4, 1);
    g->setRowStretch(6, 1);
    body->addLayout(g, 1);
    v->addLayout(body);

    DBGridDisplay = ui::Make<QTableView>(this, "DBGridDisplay");
    v->addWidget(DBGridDisplay, 1);
    StatusBar1 = ui::Make<ui::StatusBar>(this, "StatusBar1");
    // Panel 0 shows the mode (first, insert or edit node) and panel 1 shows the station.
    StatusBar1->SetPanels({100, 200});
    v->addWidget(StatusBar1);

    new ui::DBNumericEdit(StationNF, d->WorkProfData, QStringLiteral("Station"),
                          ui::NumericFormat::Picture(QStringLiteral("######"), 0.0));
    new ui::DBNumericEdit(GrondElDBNF, d->WorkProfData, QStringLiteral("GroundElev"),
                          ui::NumericFormat::Picture(QStringLiteral("####.##"), 0.0));
    new ui::DBNumericEdit(OutflowDBNF, d->WorkProfData, QStringLiteral("OutQ"),
                          ui::NumericFormat::Picture(QStringLiteral("#####"), 0.0));
    new ui::DBNumericEdit(InflowDBNF, d->WorkProfData, QStringLiteral("InQ"),
                          ui::NumericFormat::Picture(QStringLiteral("#####"), 0.0));
    new ui::DBComboBox(NodeComboBox, d->WorkProfData, QStringLiteral("NodeTypeDesc"));
    new ui::DBComboBox(InvMethComboBox, d->WorkProfData, QStringLiteral("InvElMethDesc"));
    // The grid only displays the profile rows. It is read-only and disabled, so the current row
    // moves only when the code moves it.
    auto* grid = new ui::DBGrid(DBGridDisplay, d->WorkProfData,
                                {{QStringLiteral("RecordNo"), QStringLiteral("No"), 30, {}, true},
                                 {QStringLiteral("Station"), QStringLiteral("Station"), 60, {}, true},
                                 {QStringLiteral("GroundElev"), QStringLiteral("Ground Elev"), 70, {}, true},
                                 {QStringLiteral("PipeDepth"), QStringLiteral("Pipe Depth"), 70, {}, true},
                                 {QStringLiteral("InvertElev"), QStringLiteral("Invert Elev"), 70, {}, true},
                                 {QStringLiteral("DownStreamPipeDescription"),
                                  QStringLiteral("Down Stream Pipe Description"), 220, {}, true}});
    grid->SetReadOnly(true);
    DBGridDisplay->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{StationNF, GrondElDBNF, OutflowDBNF, InflowDBNF})
        SetControlHelpContext(w, 33);

    OnClick(OKBitBtn1, [this] { OKBitBtn1Click(); }, ui::mrOk);
    OnClick(CancelBitBtn2, [this] { CancelBitBtn2Click(); }, ui::mrCancel);
    OnClick(HelpBitBtn3, [this] { HelpBitBtn3Click(); });
    SetCancelButton(CancelBitBtn2);
    OnEnter(StationNF, [this] { StationNFEnter(); });
    OnExit(StationNF, [this] { StationNFExit(); });
    OnEnter(GrondElDBNF, [this] { GrondElDBNFEnter(); });
    OnExit(GrondElDBNF, [this] { GrondElDBNFExit(); });
    for (QLineEdit* e : {OutflowDBNF, InflowDBNF}) {
        OnEnter(e, [this] { FlowEnter(); });
        OnExit(e, [this] { FlowExit(); });
    }
    OnEnter(NodeComboBox, [this] { NodeComboBoxEnter(); });
    OnExit(NodeComboBox, [this] { NodeComboBoxExit(); });
    OnEnter(InvMethComboBox, [this] { InvMethComboBoxEnter(); });
    // activated fires when the user picks an item, so the method dialog opens both on entering the
    // box and on each pick.
    Handle(InvMethComboBox, &QComboBox::activated, [this] { InvMethComboBoxChange(); });
    OnExit(InvMethComboBox, [this] { InvMethComboBoxExit(); });
    OnClick(EditGatedBtn, [this] { EditGatedBtnClick(); });
    OnClick(TrickleEditBtn, [this] { TrickleEditBtnClick(); });
    // The booster button exists only outside the gravity designer.
    if (EditBtnLineBooster)
        OnClick(EditBtnLineBooster, [this] { EditBtnLineBoosterClick(); });
    // Enter moves the focus to the next control in each of these, so every exit handler runs in
    // turn.
    for (QWidget* w : std::initializer_list<QWidget*>{StationNF, GrondElDBNF, NodeComboBox, InvMethComboBox,
                                                       OutflowDBNF, InflowDBNF, DBGridDisplay})
        SetEnterKey(w, ui::EnterKey::NextControl);
}

void TBasicNodeDlg::enableFlows(bool on)
{
    InOutFlowGpBox->setEnabled(on);
    SetCaptionActive(InOutFlowGpBox, on);
}

// ---- show -------------------------------------------------------------------

void TBasicNodeDlg::FormShow()
{
    // Cleared on each show, so a cancel left over from an earlier run is not read as this one's.
    TDMod* d = DMod;
    Tul->Cancelled = false;
    Tul->CountProfileNodes();

    // Every kind button starts disabled, and the switch below enables only the one that matches
    // the node's type.
    for (QPushButton* b : {EditGatedBtn, TrickleEditBtn, EditBtnLineBooster})
        if (b)
            b->setEnabled(false);
    for (QGroupBox* g : {GatedGpBox, LineBoosterGpBox, TrickleGpBox})
        if (g)
            SetCaptionActive(g, false);
    editRow();

    // First node of a new job: the row gets station 0 if empty, type 0, record 1, pipe flow equal
    // to the header's design flow, no lateral flows, and fitting, soil and thrust-block soil from
    // the defaults. Its invert method is 1 (invert typed). The pipe type is the pressure default
    // when the pump type is AUTOPUMP and the other default otherwise.
    if (Tul->NewJob && Tul->NewNode && Tul->NumNodes == 1) {
        StatusBar1->SetPanelText(0, QStringLiteral("New first node"));
        Tul->NewStation = 0;
        if (d->WorkProfTableStation->IsNull())
            d->WorkProfTableStation->SetAsFloat(0);
        d->WorkProfTableNodeType->SetAsInteger(0);
        d->WorkProfTableNodeTypeDesc->SetAsString(NodeTypeText(0));
        Tul->NodeChoice = 0;
        d->WorkProfTableRecordNo->SetAsInteger(1);
        d->WorkProfTablePipeQ->SetAsFloat(d->WorkPipeTableDesignFlow->AsFloat());
        d->WorkProfTableInQ->SetAsFloat(0);
        d->WorkProfTableOutQ->SetAsFloat(0);
        d->WorkProfTablePsiSet->SetAsFloat(0);
        d->WorkProfTableFitting->SetAsString(d->DefLocTableFitting->AsString());
        d->WorkProfTableSoil->SetAsString(d->DefLocTableSoil->AsString());
        d->WorkProfTableThBlkSoil->SetAsFloat(d->DefLocTableThBlkSoil->AsFloat());
        d->WorkProfTableInvElMethDesc->SetAsString(kInvertText);
        d->WorkProfTableInvElMethod->SetAsInteger(1);
        d->WorkProfTablePipeType->SetAsString(d->WorkPipeTablePumpType->AsString() == QLatin1String("AUTOPUMP")
                                                  ? d->DefLocTablePipeTypePressure->AsString()
                                                  : d->DefLocTablePipeTypeOthers->AsString());
        enableFlows(false);
        Tul->DownStreamPipeDescription.clear();
        return;
    }
    // A further node of a new job gets no defaults here; it is located at the station it was
    // inserted at.
    if (Tul->NewJob && Tul->NewNode && Tul->NumNodes > 1) {
        StatusBar1->SetPanelText(0, QStringLiteral("Insert node"));
        showProfileChart();
        Tul->LocateProfStation();
        StatusBar1->SetPanelText(1, QStringLiteral("Default station = ") + stationText(Tul->NewStation));
        enableFlows(false);
        GndLbl->setVisible(true);
        GrondElDBNF->setVisible(true);
        Tul->LocateProfStation();
        return;
    }
    // An existing node being edited, or a node being inserted.
    if (!Tul->NewNode || Tul->InsertingNode) {
        markChanged();
        StatusBar1->SetPanelText(1, QStringLiteral("Default station = ") + stationText(Tul->NewStation));
        Tul->LocateProfStation();
        if (Tul->InsertingNode) {
            StatusBar1->SetPanelText(0, QStringLiteral("Insert node"));
            Tul->LocateProfStation();
            // For an insert, the kind choice is applied first, so the groups enabled below match
            // the new node's type.
            Tul->ApplyNodeTypeChoice();
            EnableNodeKindGroups();
            Tul->BuildStationList();
            Tul->LocateProfStation();
        } else {
            StatusBar1->SetPanelText(0, QStringLiteral("Edit node"));
            EnableNodeKindGroups(false);
            // Lateral flows can be edited only on type 1 nodes.
            enableFlows(d->WorkProfTableNodeType->AsInteger() == 1);
        }
        StatusBar1->SetPanelText(1, QStringLiteral("Station = ") + stationText(d->WorkProfTableStation->AsFloat()));
        showProfileChart();
        // SysHas becomes 0 for types 0 to 4, 1 for type 5 and 2 for type 6; any other type leaves
        // it unchanged. Every type except 0 loads its neighbours.
        switch (d->WorkProfTableNodeType->AsInteger()) {
        case 0:
            Tul->SysHas = 0;
            break;
        case 1:
        case 3:
        case 4:
            Tul->SysHas = 0;
            LoadNeighbourNodes();
            break;
        case 2:
            Tul->SysHas = 0;
            if (EditBtnLineBooster) {
                EditBtnLineBooster->setEnabled(true);
                SetCaptionActive(LineBoosterGpBox, true);
            }
            LoadNeighbourNodes();
            break;
        case 5:
            EditGatedBtn->setEnabled(true);
            SetCaptionActive(GatedGpBox, true);
            Tul->SysHas = 1;
            LoadNeighbourNodes();
            break;
        case 6:
            TrickleEditBtn->setEnabled(true);
            SetCaptionActive(TrickleGpBox, true);
            Tul->SysHas = 2;
            LoadNeighbourNodes();
            break;
        default:
            break;
        }
        // LoadNeighbourNodes leaves the table browsing, so the row is put back into edit for the
        // fields.
        editRow();
    }
}

// ---- routines ---------------------------------------------------------------

void TBasicNodeDlg::EnableNodeKindGroups(bool workInvert)
{
    // Marks the job as not stored; every kind choice passes through here.
    TDMod* d = DMod;
    Tul->StoredJob = false;
    Tul->LocateProfStation();
    const int type = d->WorkProfTableNodeType->AsInteger();
    auto groups = [this](bool gated, bool booster, bool manifold) {
        SetCaptionActive(GatedGpBox, gated);
        if (LineBoosterGpBox)
            SetCaptionActive(LineBoosterGpBox, booster);
        SetCaptionActive(TrickleGpBox, manifold);
        // Only the node's own kind is offered for editing.
        EditGatedBtn->setEnabled(gated);
        if (EditBtnLineBooster)
            EditBtnLineBooster->setEnabled(booster);
        TrickleEditBtn->setEnabled(manifold);
    };
    // Flows are enabled only for type 1 and the booster group only for type 2. Types 4, 5 and 6
    // set EndNodeChosen, and type 4 also drops the downstream pipe description, because nothing
    // follows an end node. An unknown type changes nothing.
    switch (type) {
    case 0: groups(false, false, false); enableFlows(false); Tul->EndNodeChosen = false; break;
    case 1: groups(false, false, false); enableFlows(true); Tul->EndNodeChosen = false; break;
    case 2: groups(false, true, false); enableFlows(false); Tul->EndNodeChosen = false; break;
    case 3: groups(false, false, false); enableFlows(false); Tul->EndNodeChosen = false; break;
    case 4:
        d->WorkProfTableDownStreamPipeDescription->SetAsString(QString());
        groups(false, false, false);
        enableFlows(false);
        Tul->EndNodeChosen = true;
        break;
    case 5: groups(true, false, false); enableFlows(false); Tul->EndNodeChosen = true; break;
    case 6: groups(false, false, true); enableFlows(false); Tul->EndNodeChosen = true; break;
    default: break;
    }
    Tul->LocateProfStation();
    // When asked, the invert is worked out again for the new kind.
    if (workInvert)
        InvertFromDepth();
}

void TBasicNodeDlg::LoadNeighbourNodes()
{
    TDMod* d = DMod;
    db::Table* prof = d->WorkProfTable;
    // The table is put into browse mode so that Locate, Prior and Next can move the cursor.
    prof->CheckBrowseMode();
    prof->Locate(QStringLiteral("Station"), Tul->NewStation);
    StatusBar1->SetPanelText(1, QStringLiteral("Station = ") + stationText(d->WorkProfTableStation->AsFloat()));
    Tul->NumNodes = prof->RecordCount();
    // The node before this one supplies its type, station, ground, pipe, flow and depth to Tul.
    // With no row before, Tul keeps its earlier values.
    if (prof->RecNo() > 1) {
        prof->Prior();
        Tul->NodeType = d->WorkProfTableNodeType->AsInteger();
        Tul->Station = d->WorkProfTableStation->AsFloat();
        Tul->GroundElev = d->WorkProfTableGroundElev->AsFloat();
        Tul->DiaIn = d->WorkProfTableDiaIn->AsFloat();
        Tul->PipeQ = d->WorkProfTablePipeQ->AsFloat();
        Tul->WallThick = d->WorkProfTableWallThick->AsFloat();
        Tul->PipeDepth = d->WorkProfTablePipeDepth->AsFloat();
        prof->Locate(QStringLiteral("Station"), Tul->NewStation);
    }
    // The next node's station is where an inserted node must stop.
    if (prof->RecNo() < prof->RecordCount()) {
        prof->Next();
        Tul->InsertPointStation = d->WorkProfTableStation->AsFloat();
    }
    // The reach length is the gap between this station and the one before it: a node at 350 with
    // the previous node at 200 gets 150.
    if (Tul->LocateProfStation())
        d->WorkProfTablePipeLength->SetAsFloat(d->WorkProfTableStation->AsFloat() - Tul->Station);
}

void TBasicNodeDlg::InvertFromDepth()
{
    TDMod* d = DMod;
    // An existing node takes the invert its method gives. A new node that uses method 0 has its
    // invert cleared, and a new node with another method keeps its invert untouched.
    if (!Tul->NewNode)
        InvertFollowsMethod();
    // A new node's invert is worked out once its depth is given; until
    // then it has none (0 would read as an invert typed).
    else if (d->WorkProfTableInvElMethod->AsInteger() == 0)
        d->WorkProfTableInvertElev->Clear();
}

// ---- fields -----------------------------------------------------------------

void TBasicNodeDlg::StationNFEnter()
{
    markChanged();
    editRow();
}

void TBasicNodeDlg::StationNFExit()
{
    TDMod* d = DMod;
    // Controls bound to WorkProfTable stay detached while this handler runs, so posting and
    // locating do not redraw them midway.
    db::ControlsOff off(DMod->WorkProfTable);
    // An inserted node stays between the nodes it was inserted between;
    // anywhere else it would land past the end node or share a record number.
    if (Tul->InsertingNode && editing(d->WorkProfTable)) {
        const double typed = d->WorkProfTableStation->AsFloat();
        const auto [low, high] = NeighbourStations();
        // The bounds are exclusive: with neighbours at 100 and 200, a station typed as 200 is
        // refused and the row gets back its earlier station.
        if (!(typed > low && typed < high)) {
            d->WorkProfTableStation->SetAsFloat(Tul->NewStation);   // the station it had
            ui::MessageDlg(QStringLiteral("Station ") + stationText(typed) + QStringLiteral(" is not between stations ") +
                               stationText(low) + QStringLiteral(" and ") + stationText(high) +
                               QStringLiteral(".  An inserted node must lie between the nodes around it."),
                           ui::MsgType::Error, ui::mbOK);
            SetFocus(StationNF);
            return;
        }
    }
    // The typed station becomes the one the node is found by after PostTypedStation moves it. A
    // failed post stops here with the rest unchanged.
    Tul->NewStation = d->WorkProfTableStation->AsFloat();
    if (!PostTypedStation())   // posted with its new station, found again in its new place
        return;
    Tul->NumNodes = d->WorkProfTable->RecordCount();
    StatusBar1->SetPanelText(1, QStringLiteral("Station = ") + stationText(d->WorkProfTableStation->AsFloat()));
    enableFlows(d->WorkProfTableNodeType->AsInteger() == 1);
    // A changed station can change the invert, for example where the method is 0 and the invert
    // follows from cover and ground.
    InvertFromDepth();
}

void TBasicNodeDlg::GrondElDBNFEnter()
{
    markChanged();
    Tul->LocateProfStation();
}

void TBasicNodeDlg::GrondElDBNFExit()
{
    // An empty ground is refused before the row is located again.
    RefuseEmptyGround(*this, GrondElDBNF);
    Tul->LocateProfStation();
}

void TBasicNodeDlg::FlowEnter()
{
    editRow();
}

void TBasicNodeDlg::FlowExit()
{
    TDMod* d = DMod;
    // A refusal throws InputError, so the row is neither posted nor used to refresh the manifold
    // supply.
    if (const QString refused = OutflowAboveFlowReachingText(); !refused.isEmpty()) throw ui::InputError(refused);
    RefuseFlowBelowZero(d->WorkPipeTableDesignFlow->AsFloat());
    if (editing(d->WorkProfTable))
        d->WorkProfTable->Post();
    {
        db::ControlsOff off(DMod->WorkProfTable);
        // The manifold supply is recomputed after the flows are posted, with the bound controls
        // detached.
        Tul->RefreshManifoldSupply();
    }
    Tul->NewStation = d->WorkProfTableStation->AsFloat();
    Tul->LocateProfStation();
}

void TBasicNodeDlg::NodeComboBoxEnter()
{
    TDMod* d = DMod;
    // The first record gets station 0 if it has none, before its kind is chosen.
    if (d->WorkProfTableRecordNo->AsInteger() == 1 && d->WorkProfTableStation->IsNull()) {
        d->WorkProfTableStation->SetAsFloat(0);
        Tul->NewStation = 0;
    }
}

void TBasicNodeDlg::NodeComboBoxExit()
{
    TDMod* d = DMod;
    // The kind choice takes a set pressure away from a node made another kind.
    if (Tul->PumpTypeCode == 8) Tul->PumpTypeCode = 0;
    const bool chosen = Tul->ApplyNodeTypeChoice();
    Tul->BuildStationList();
    EnableNodeKindGroups();
    // Choosing an end-of-line kind clears NoEnd on the job header, opening the header and putting
    // it into edit first if needed.
    if (NodeComboBox->currentText().startsWith(QLatin1String("End of line"))) {
        db::Table* h = d->WorkPipeTable;
        if (!h->Active())
            h->Open();
        if (!editing(h))
            h->Edit();
        d->WorkPipeTableNoEnd->SetAsBoolean(false);
    }
    // The grid is repainted so the rows show the new kind and pipe description.
    DBGridDisplay->viewport()->update();
    // A choice that came to nothing opens nothing more: the focus stays on
    // the kind, where the invert method's box would open its dialog.
    if (!FocusChosen())
        SetFocus(chosen ? InvMethComboBox : NodeComboBox);
}

// ---- invert method ----------------------------------------------------------

void TBasicNodeDlg::openMethodDialog()
{
    const QString text = InvMethComboBox->currentText();
    // The invert text opens the invert dialog and the depth text opens the depth dialog. Any other
    // text opens nothing and sets code 1 until applyMethodText runs.
    if (text == kInvertText) {
        ShowOwned(InvertIndlg, this);
    } else if (text == kDepthText) {
        ShowOwned(DepthInDlg, this);
        // Marks the depth as offered, so applyMethodText will not overwrite it with the default
        // depth.
        depthEntered_ = true;
    } else {
        DMod->WorkProfTableInvElMethod->SetAsInteger(1);
    }
}

void TBasicNodeDlg::InvMethComboBoxEnter()
{
    openMethodDialog();
}

void TBasicNodeDlg::InvMethComboBoxChange()
{
    Tul->LocateProfStation();
    openMethodDialog();
    Tul->LocateProfStation();
}

void TBasicNodeDlg::applyMethodText()
{
    TDMod* d = DMod;
    const QString text = InvMethComboBox->currentText();
    if (text == kDepthText) {
        // Code 0 (depth given). A new node whose depth was never offered takes the previous node's
        // depth when Tul->InvElMethod is 0, and the default depth of cover otherwise.
        d->WorkProfTableInvElMethod->SetAsInteger(0);
        // A new node starts from the depth of the node before, unless the
        // depth dialog (which offers that same depth) has been answered.
        if (Tul->NewNode && !depthEntered_)
            d->WorkProfTablePipeDepth->SetAsFloat(Tul->InvElMethod == 0 ? Tul->PipeDepth
                                                                         : d->DefLocTableDepthOfCover->AsFloat());
    } else if (text == kInvertText) {
        d->WorkProfTableInvElMethod->SetAsInteger(1);
    } else {
        // Code 2: the invert equals the ground with no cover, so a ground of 102.50 gives an
        // invert of 102.50 and a depth of 0.
        d->WorkProfTableInvElMethod->SetAsInteger(2);
        d->WorkProfTableInvertElev->SetValue(d->WorkProfTableGroundElev->Value());
        d->WorkProfTablePipeDepth->SetAsFloat(0);
    }
}

void TBasicNodeDlg::InvMethComboBoxExit()
{
    applyMethodText();
    Tul->LocateProfStation();
    // If the box's exit chose no other focus, OK gets it next.
    if (!FocusChosen())
        SetFocus(OKBitBtn1);
}

// ---- node-kind buttons ------------------------------------------------------

void TBasicNodeDlg::EditGatedBtnClick()
{
    // Cleared before the gated pipe dialog opens; that dialog is shown as owned by this one.
    Tul->GatedPipePick = false;
    ShowOwned(GatedPipeDlg, this);
    Tul->LocateProfStation();
}

void TBasicNodeDlg::TrickleEditBtnClick()
{
    ShowOwned(ManifoldEndDlg, this);
    Tul->LocateProfStation();
}

void TBasicNodeDlg::EditBtnLineBoosterClick()
{
    ShowOwned(PumpLineBoosterDlg, this);
    Tul->LocateProfStation();
}

// ---- outcome ----------------------------------------------------------------

void TBasicNodeDlg::OKBitBtn1Click()
{
    // A node is placed by its ground: without one it is not taken.
    if (DMod->WorkProfTableGroundElev->IsNull()) {
        // mrNone keeps the dialog open so the ground can be typed.
        SetModalResult(ui::mrNone);
        ui::MessageDlg(NoGroundText(), ui::MsgType::Error, ui::mbOK);
        SetFocus(GrondElDBNF);
        return;
    }
    Tul->Cancelled = false;
    Close();
}

void TBasicNodeDlg::CancelBitBtn2Click()
{
    Tul->Cancelled = true;
    Close();
}

void TBasicNodeDlg::HelpBitBtn3Click()
{
    ui::HelpContext(41);
}

void TBasicNodeDlg::FormClose()
{
    TDMod* d = DMod;
    db::Table* prof = d->WorkProfTable;
    // A cancel marks the node as new again, which the next show reads.
    if (Tul->Cancelled) {
        Tul->WasCancelled = true;
        Tul->NewNode = true;
    } else {
        db::ControlsOff off(DMod->WorkProfTable);
        // A filtered PipeTable left open is unfiltered and closed.
        if (d->PipeTable->Active()) {
            d->PipeTable->SetFiltered(false);
            d->PipeTable->Close();
        }
        Tul->BuildStationList();
        Tul->LocateProfStation();
        // The first node of a new job has no reach arriving, so its length is 0.
        if (Tul->NewJob && Tul->NewNode && Tul->NumNodes == 1) {
            d->WorkProfTablePipeLength->SetAsFloat(0);
        } else {
            // A new node is found again by its posted station, while an edited node refreshes the
            // node count.
            if (Tul->NewNode)
                Tul->NewStation = d->WorkProfTableStation->AsFloat();
            else
                Tul->NumNodes = prof->RecordCount();
            prof->CheckBrowseMode();
            prof->Locate(QStringLiteral("Station"), Tul->NewStation);
            if (prof->RecNo() > 1) {
                prof->Prior();
                Tul->Station = d->WorkProfTableStation->AsFloat();
                Tul->GroundElev = d->WorkProfTableGroundElev->AsFloat();
            } else {
                // The entrance has no reach arriving: its length is 0.
                Tul->Station = d->WorkProfTableStation->AsFloat();
                Tul->GroundElev = d->WorkProfTableGroundElev->AsFloat();
            }
            Tul->LocateProfStation();
            // Example: a node at 450 after one at 300 gets a length of 150. The first row uses its
            // own station, which gives 0.
            d->WorkProfTablePipeLength->SetAsFloat(d->WorkProfTableStation->AsFloat() - Tul->Station);
        }
        // The code of the method the list shows (the list may not have been left).
        const int shown = InvElMethodCodeOf(InvMethComboBox->currentText());
        // A negative code leaves the method as it is; otherwise a box whose text differs from the
        // stored code is applied now.
        if (shown >= 0 && shown != d->WorkProfTableInvElMethod->AsInteger())
            applyMethodText();
        // Under method 0 the invert is derived from the depth just kept.
        if (d->WorkProfTableInvElMethod->AsInteger() == 0)
            InvertFollowsMethod();
        const int type = d->WorkProfTableNodeType->AsInteger();
        // For types 5 and 6 the header's outlet elevation is the node's ground. It is posted, then
        // put back into edit, so the header stays editable.
        if (type == 5 || type == 6) {
            db::Table* h = d->WorkPipeTable;
            if (!editing(h))
                h->Edit();
            d->WorkPipeTableOutletElev->SetAsFloat(d->WorkProfTableGroundElev->AsFloat());
            h->Post();
            h->Edit();
        }
        Tul->LocateProfStation();
        Tul->RefreshManifoldSupply();
        Tul->WasCancelled = false;
    }
    Tul->LocateProfStation();
    // In either outcome the job header is left open and in edit state for the dialog that opened
    // this one.
    if (!d->WorkPipeTable->Active())
        d->WorkPipeTable->Open();
    if (!editing(d->WorkPipeTable))
        d->WorkPipeTable->Edit();
}
