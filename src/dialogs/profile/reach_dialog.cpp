/*
 * Shows one node of WorkProfTable together with the reach downstream of it, with the groups for
 * that node's kind shown or enabled and a second page for its minor losses. FormShow sets up
 * `opened_` over the four work tables, puts the cursor on the node (Tul->LocateProfStation), and
 * may give the node the pipe of the node loaded last. It then points PipeTable at the reach's
 * pipe, shows the node's kind and may pass the pipe on to the end node. Each sub-dialog is opened
 * with ShowOwned and followed by a new locate of the node's station, because those dialogs move
 * the profile cursor. Cancel restores through `opened_`; OK closes the lookup tables, posts edits
 * and reopens the profile on Tul->NewStation.
 */
#include "dialogs/profile/reach_dialog.h"

#include "dialogs/profile/node_data_dialog.h"
#include "dialogs/profile/depth_dialog.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/profile/minor_loss_dialog.h"
#include "dialogs/profile/pipe_selection_dialog.h"
#include "dialogs/profile/outlet_pressure_dialog.h"
#include "dialogs/profile/thrust_block_dialog.h"
#include "dialogs/line_ends/gated_pipe_dialog.h"
#include "dialogs/line_ends/manifold_end_dialog.h"
#include "engine/hydraulics.h"
#include "model/data_module.h"
#include "model/loss_slots.h"
#include "model/node_rules.h"
#include "model/number_text.h"
#include "model/job.h"
#include "model/station.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/help.h"
#include "platform/ui/notebook.h"
#include "platform/ui/statusbar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace {

// A reach's pipe as the end node it reaches takes it over: its sizes and
// factors go together.
struct PipeSizes {
    // Read in the order DiaIn, PressurRating, WallThick, WtPerFt, Nfac, Cfac, Efac, so the brace
    // list in OfCurrentRow must keep this field order.
    double dia, rating, wall, weight, n, c, e;
    // Reads from whatever row WorkProfTable's cursor is on; callers read at one row, move the
    // cursor, and post at another.
    static PipeSizes OfCurrentRow()
    {
        TDMod* d = DMod;
        return {d->WorkProfTableDiaIn->AsFloat(),   d->WorkProfTablePressurRating->AsFloat(),
                d->WorkProfTableWallThick->AsFloat(), d->WorkProfTableWtPerFt->AsFloat(),
                d->WorkProfTableNfac->AsFloat(),    d->WorkProfTableCfac->AsFloat(),
                d->WorkProfTableEfac->AsFloat()};
    }
    // Writes all seven values into the row under the cursor at the time of the call, between an
    // Edit and a Post, so the sizes land on one row together.
    void PostToCurrentRow() const
    {
        TDMod* d = DMod;
        d->WorkProfTable->Edit();
        d->WorkProfTableDiaIn->SetAsFloat(dia);
        d->WorkProfTablePressurRating->SetAsFloat(rating);
        d->WorkProfTableWallThick->SetAsFloat(wall);
        d->WorkProfTableWtPerFt->SetAsFloat(weight);
        d->WorkProfTableNfac->SetAsFloat(n);
        d->WorkProfTableCfac->SetAsFloat(c);
        d->WorkProfTableEfac->SetAsFloat(e);
        d->WorkProfTable->Post();
    }
};

// True in Edit or Insert state; callers call Edit only when this is false, so a table already in
// either state keeps that state.
bool editing(db::Table* t)
{
    return t->State() == db::DataSetState::Edit || t->State() == db::DataSetState::Insert;
}

// A row of a group: a caption and a data-aware text.
QLabel* addText(QGroupBox* box, QGridLayout* g, int row, int col, const QString& caption, db::DataSource* src,
                const QString& field, QLabel** captionOut = nullptr,
                std::function<QString(db::Field&)> format = {})
{
    // Builds the caption and a value label bound through ui::DBText to `field` of `src`, with an
    // optional formatter. The caption is handed back only to callers that grey it later (the
    // thrust-block labels). The value label is returned and is named after the field plus "Txt".
    auto* c = new QLabel(caption, box);
    auto* t = new QLabel(box);
    t->setObjectName(field + QStringLiteral("Txt"));
    t->setMinimumWidth(60);
    new ui::DBText(t, src, field, std::move(format));
    g->addWidget(c, row, col);
    g->addWidget(t, row, col + 1);
    if (captionOut)
        *captionOut = c;
    return t;
}

// The first key found anywhere in the type wins, checked in list order, so "SDR" is tried before
// "Sch" and the match is case-sensitive (hence both "ga" and "Ga"). A type with no key, the empty
// type included, falls to the wall-thickness text.
QString materialTextOf(const QString& type)
{
    const struct { const char* key; const char* text; } kinds[] = {
        {"SDR", "Standard Dimension Ratio (SDR)"}, {"Sch", "Schdule (Sch)"}, {"FtHd", "Feet of Head (FtHd)"},
        {"ga", "Gauge (ga)"}, {"Ga", "Gauge (Ga)"},
    };
    // For example, a type containing "Sch" but not "SDR" returns the schedule text on the second
    // pass of this loop.
    for (const auto& k : kinds)
        if (type.contains(QLatin1String(k.key)))
            return QString::fromLatin1(k.text);
    return QStringLiteral("Wall Thickness (WallTh)");
}

} // namespace

// ---- construction -----------------------------------------------------------

TProfInDlg::TProfInDlg(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("ProfInDlg"));
    SetCaption(QStringLiteral("Reach Data"));
    SetPosition(ui::Position::OwnerCenter);
    resize(645, 398);
    // Top to bottom: a button row, the notebook with its tabs on the right side, and the two-panel
    // status bar.
    TDMod* d = DMod;
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 4, 4, 4);
    OKBitBtn = ui::Make<QPushButton>(this, "OKBitBtn", QStringLiteral("OK"));
    CancelBitBtn = ui::Make<QPushButton>(this, "CancelBitBtn", QStringLiteral("Cancel"));
    HelpBitBtn = ui::Make<QPushButton>(this, "HelpBitBtn", QStringLiteral("&Help"));
    for (QPushButton* b : {OKBitBtn, CancelBitBtn, HelpBitBtn})
        top->addWidget(b);
    top->addStretch(1);
    v->addLayout(top);

    OvcNotebook1 = ui::Make<ui::Notebook>(this, "OvcNotebook1");
    OvcNotebook1->setTabPosition(QTabWidget::East);
    OvcNotebook1->SetActiveTabStyle(font().family(), 9, Qt::red, 22);
    QWidget* page0 = OvcNotebook1->AddPage(QStringLiteral("&Node/Reach Data"));
    QWidget* page1 = OvcNotebook1->AddPage(QStringLiteral("&Minor Loss Data"));
    v->addWidget(OvcNotebook1, 1);

    // Page 0: the groups, one under the other; hidden ones take no room.
    auto* p0 = new QVBoxLayout(page0);
    p0->setContentsMargins(0, 0, 0, 0);
    // The groups sit in a resizable scroll area, so page 0 scrolls when the shown groups are
    // taller than the dialog.
    ScrollBox1 = ui::Make<QScrollArea>(page0, "ScrollBox1");
    ScrollBox1->setWidgetResizable(true);
    auto* inner = new QWidget;
    auto* groups = new QVBoxLayout(inner);
    ScrollBox1->setWidget(inner);
    p0->addWidget(ScrollBox1);

    GroupBox1 = ui::Make<QGroupBox>(inner, "GroupBox1", QStringLiteral("Basic Node Data"));
    auto* g1 = new QGridLayout(GroupBox1);
    NodeTypeLbl = ui::Make<QLabel>(GroupBox1, "NodeTypeLbl");
    g1->addWidget(NodeTypeLbl, 0, 0, 1, 2);
    StaLbl = ui::Make<QLabel>(GroupBox1, "StaLbl");
    g1->addWidget(new QLabel(QStringLiteral("Station"), GroupBox1), 1, 0);
    g1->addWidget(StaLbl, 1, 1);
    // StaLbl, in the cell before this, gets the station as Hyd->StationText formats it in
    // FormShow; the raw Station value follows here with the "(ft)" caption.
    addText(GroupBox1, g1, 1, 2, QStringLiteral("(ft)"), d->WorkProfData, QStringLiteral("Station"));
    addText(GroupBox1, g1, 2, 0, QStringLiteral("Ground Elev (ft)"), d->WorkProfData, QStringLiteral("GroundElev"));
    DepthDBText = addText(GroupBox1, g1, 2, 2, QStringLiteral("Pipe Depth (in)"), d->WorkProfData,
                          QStringLiteral("PipeDepth"));
    // Renamed from the field-based name; PipeRchSpdBtnClick shows this label after a pick when the
    // depth follows the invert.
    DepthDBText->setObjectName(QStringLiteral("DepthDBText"));
    addText(GroupBox1, g1, 3, 0, QStringLiteral("Invert Elev (ft)"), d->WorkProfData, QStringLiteral("InvertElev"));
    BasicNodeBtn = ui::Make<QPushButton>(GroupBox1, "BasicNodeBtn", QStringLiteral("Edit Basic Data"));
    g1->addWidget(BasicNodeBtn, 3, 3);
    groups->addWidget(GroupBox1);

    PipeDesGpBox = ui::Make<QGroupBox>(inner, "PipeDesGpBox", QStringLiteral("Downstream Pipe Reach Data"));
    auto* g2 = new QGridLayout(PipeDesGpBox);
    addText(PipeDesGpBox, g2, 0, 0, QStringLiteral("Pipe"), d->WorkProfData, QStringLiteral("DownStreamPipeDescription"));
    addText(PipeDesGpBox, g2, 1, 0, QStringLiteral("Inside Diameter (in)"), d->WorkProfData, QStringLiteral("DiaIn"));
    addText(PipeDesGpBox, g2, 1, 2, QStringLiteral("Pressure Rating (psi)"), d->WorkProfData,
            QStringLiteral("PressurRating"));
    addText(PipeDesGpBox, g2, 2, 0, QStringLiteral("Flow (gpm)"), d->WorkProfData, QStringLiteral("PipeQ"));
    // The pipe list's cursor rests on some pipe even when the reach has none
    // (or one the list no longer holds): its figures are the reach's only
    // when it is the reach's own pipe.
    auto ofTheReachsPipe = [d](db::Field& f) {
        const QString pipe = d->WorkProfTableDownStreamPipeDescription->AsString();
        return !pipe.isEmpty() && d->PipeTablePipeDescription->AsString() == pipe ? f.AsString() : QString();
    };
    // Friction and velocity come from PipeData, not WorkProfData, so they show figures only while
    // followPipe has left PipeTable's cursor on the reach's pipe.
    FrictionTxt = addText(PipeDesGpBox, g2, 2, 2, QStringLiteral("Friction (ft/100 ft)"), d->PipeData,
                          QStringLiteral("Frictionft100ft"), nullptr, ofTheReachsPipe);
    VelocityTxt = addText(PipeDesGpBox, g2, 3, 2, QStringLiteral("Velocity (ft/sec)"), d->PipeData,
                          QStringLiteral("Velocityftsec"), nullptr, ofTheReachsPipe);
    PipeRchSpdBtn = ui::Make<QPushButton>(PipeDesGpBox, "PipeRchSpdBtn", QStringLiteral("Edit Pipe"));
    g2->addWidget(PipeRchSpdBtn, 3, 0);
    groups->addWidget(PipeDesGpBox);

    ThrustBlkGpBox = ui::Make<QGroupBox>(inner, "ThrustBlkGpBox", QStringLiteral("Thrust Block Data"));
    auto* g3 = new QGridLayout(ThrustBlkGpBox);
    SoilTxt = addText(ThrustBlkGpBox, g3, 0, 0, QStringLiteral("Soil:"), d->WorkProfData, QStringLiteral("Soil"),
                      &SoilLabel);
    FittingTxt = addText(ThrustBlkGpBox, g3, 1, 0, QStringLiteral("Fitting:"), d->WorkProfData,
                         QStringLiteral("Fitting"), &FittingLabel);
    BearingTxt = addText(ThrustBlkGpBox, g3, 2, 0, QStringLiteral("Bearing Strength (lb/sq-ft):"), d->WorkProfData,
                         QStringLiteral("ThBlkSoil"), &BearingLabel);
    ThrustBlkBtn = ui::Make<QPushButton>(ThrustBlkGpBox, "ThrustBlkBtn", QStringLiteral("Edit"));
    g3->addWidget(ThrustBlkBtn, 2, 2);
    groups->addWidget(ThrustBlkGpBox);

    PressureGpBox = ui::Make<QGroupBox>(inner, "PressureGpBox", QStringLiteral("Pressure Reducer Data"));
    auto* g4 = new QHBoxLayout(PressureGpBox);
    SetPresLabel = ui::Make<QLabel>(PressureGpBox, "SetPresLabel", QStringLiteral("Pressure reducer set pressure (psi)"));
    SetPresDBNF = ui::Make<QLineEdit>(PressureGpBox, "SetPresDBNF");
    g4->addWidget(SetPresLabel);
    g4->addWidget(SetPresDBNF);
    g4->addStretch(1);
    groups->addWidget(PressureGpBox);

    PipeGatedGpBox = ui::Make<QGroupBox>(inner, "PipeGatedGpBox", QStringLiteral("Gated Pipe Data"));
    auto* g5 = new QGridLayout(PipeGatedGpBox);
    // The gated, manifold and multi groups repeat some pipe fields; showNodeKind's `only` keeps at
    // most one of the four pipe groups visible.
    addText(PipeGatedGpBox, g5, 0, 0, QStringLiteral("Pipe"), d->WorkProfData, QStringLiteral("DownStreamPipeDescription"));
    addText(PipeGatedGpBox, g5, 1, 0, QStringLiteral("Inside Diameter (in)"), d->WorkProfData, QStringLiteral("DiaIn"));
    addText(PipeGatedGpBox, g5, 1, 2, QStringLiteral("Pressure Rating (psi)"), d->WorkProfData,
            QStringLiteral("PressurRating"));
    addText(PipeGatedGpBox, g5, 2, 0, QStringLiteral("Gate Flow (gpm)"), d->WorkGatedData, QStringLiteral("GateFlow"));
    addText(PipeGatedGpBox, g5, 2, 2, QStringLiteral("Gate Spacing (ft)"), d->WorkGatedData, QStringLiteral("GateSpace"));
    addText(PipeGatedGpBox, g5, 3, 0, QStringLiteral("Start Sta"), d->WorkGatedData, QStringLiteral("StartSta"));
    addText(PipeGatedGpBox, g5, 3, 2, QStringLiteral("Start Elev"), d->WorkGatedData, QStringLiteral("StartElev"));
    addText(PipeGatedGpBox, g5, 4, 0, QStringLiteral("Mid Sta"), d->WorkGatedData, QStringLiteral("MidSta"));
    addText(PipeGatedGpBox, g5, 4, 2, QStringLiteral("Mid Elev"), d->WorkGatedData, QStringLiteral("MidElev"));
    addText(PipeGatedGpBox, g5, 5, 0, QStringLiteral("End Sta"), d->WorkGatedData, QStringLiteral("EndSta"));
    addText(PipeGatedGpBox, g5, 5, 2, QStringLiteral("End Elev"), d->WorkGatedData, QStringLiteral("EndElev"));
    GatedSpeedBtn = ui::Make<QPushButton>(PipeGatedGpBox, "GatedSpeedBtn", QStringLiteral("Edit"));
    g5->addWidget(GatedSpeedBtn, 6, 0);
    groups->addWidget(PipeGatedGpBox);

    PipeTrickleGpBox = ui::Make<QGroupBox>(inner, "PipeTrickleGpBox", QStringLiteral("Trickle Manifold Pipe Data"));
    auto* g6 = new QGridLayout(PipeTrickleGpBox);
    addText(PipeTrickleGpBox, g6, 0, 0, QStringLiteral("Pipe Type"), d->WorkPipeData, QStringLiteral("TriclPType"));
    TriclRatingMethodLbl = ui::Make<QLabel>(PipeTrickleGpBox, "TriclRatingMethodLbl");
    g6->addWidget(TriclRatingMethodLbl, 0, 2, 1, 2);
    addText(PipeTrickleGpBox, g6, 1, 0, QStringLiteral("Pipe Rating"), d->WorkPipeData, QStringLiteral("TriclPipeRating"));
    addText(PipeTrickleGpBox, g6, 1, 2, QStringLiteral("Pressure Rating (psi)"), d->WorkPipeData,
            QStringLiteral("TriclPresRating"));
    addText(PipeTrickleGpBox, g6, 2, 0, QStringLiteral("Lateral psi"), d->WorkPipeData, QStringLiteral("TriclLPsi"));
    addText(PipeTrickleGpBox, g6, 2, 2, QStringLiteral("Entrance Flow (gpm)"), d->WorkPipeData,
            QStringLiteral("TriclEntQ"));
    addText(PipeTrickleGpBox, g6, 3, 0, QStringLiteral("Entrance psi"), d->WorkPipeData, QStringLiteral("TriclEntPsi"));
    addText(PipeTrickleGpBox, g6, 3, 2, QStringLiteral("Entrance HGL"), d->WorkPipeData, QStringLiteral("TriclEntHgl"));
    TrickleSpeedBtn = ui::Make<QPushButton>(PipeTrickleGpBox, "TrickleSpeedBtn", QStringLiteral("Edit"));
    g6->addWidget(TrickleSpeedBtn, 4, 0);
    groups->addWidget(PipeTrickleGpBox);

    PipeMultiGpBox = ui::Make<QGroupBox>(inner, "PipeMultiGpBox", QStringLiteral("Multi Opening Pipe Data"));
    auto* g7 = new QGridLayout(PipeMultiGpBox);
    addText(PipeMultiGpBox, g7, 0, 0, QStringLiteral("Pipe"), d->WorkProfData, QStringLiteral("DownStreamPipeDescription"));
    MultiSpeedBtn = ui::Make<QPushButton>(PipeMultiGpBox, "MultiSpeedBtn", QStringLiteral("Edit"));
    g7->addWidget(MultiSpeedBtn, 1, 0);
    groups->addWidget(PipeMultiGpBox);

    OutletGroupBox = ui::Make<QGroupBox>(inner, "OutletGroupBox", QStringLiteral("Outlet Data"));
    auto* g8 = new QGridLayout(OutletGroupBox);
    OutElLabel = ui::Make<QLabel>(OutletGroupBox, "OutElLabel", QStringLiteral("Outlet Elevation (ft)"));
    OutletElevDBNF = ui::Make<QLineEdit>(OutletGroupBox, "OutletElevDBNF");
    g8->addWidget(OutElLabel, 0, 0);
    g8->addWidget(OutletElevDBNF, 0, 1);
    // Nested in the outlet group and spanning its two grid rows; disabling OutletGroupBox in
    // EnableOutletGroup disables this group's controls with it.
    GroupBox2 = ui::Make<QGroupBox>(OutletGroupBox, "GroupBox2", QStringLiteral("Optional Minimum"));
    auto* g9 = new QGridLayout(GroupBox2);
    MinPsiBtn = ui::Make<QPushButton>(GroupBox2, "MinPsiBtn", QStringLiteral("Set Min Required PSI"));
    g9->addWidget(MinPsiBtn, 0, 0, 1, 2);
    addText(GroupBox2, g9, 1, 0, QStringLiteral("Outlet PSI"), d->WorkPipeData, QStringLiteral("OutletPsi"));
    addText(GroupBox2, g9, 2, 0, QStringLiteral("Outlet WS El"), d->WorkPipeData, QStringLiteral("ReqOutletWS"));
    g8->addWidget(GroupBox2, 0, 2, 2, 1);
    groups->addWidget(OutletGroupBox);
    groups->addStretch(1);

    // Page 1: the minor losses, or the estimated head loss.
    auto* p1 = new QVBoxLayout(page1);
    MinorLossGp = ui::Make<QGroupBox>(page1, "MinorLossGp", QStringLiteral("Minor Losses at Node (Enter none or up to 3)"));
    auto* ml = new QGridLayout(MinorLossGp);
    HelpMinorLossBtn = ui::Make<QToolButton>(MinorLossGp, "HelpMinorLossBtn");
    HelpMinorLossBtn->setText(QStringLiteral("?"));
    ml->addWidget(HelpMinorLossBtn, 0, 0);
    const char* heads[] = {"Minor Loss Description:", "Location at Node", "Inside Diameter      (in)",
                           "Minor Loss K Factor"};
    for (int c = 0; c < 4; ++c)
        ml->addWidget(new QLabel(QString::fromLatin1(heads[c]), MinorLossGp), 0, c + 1);
    // Arrays of pointers to the member pointers let one loop create slot n's button and labels in
    // grid row n and store them in the matching members.
    QPushButton** buttons[] = {&Loss1SpdBtn, &Loss2SpdBtn, &Loss3SpdBtn};
    QLabel** kids[] = {&Kid1Lbl, &Kid2Lbl, &Kid3Lbl};
    QLabel** ks[] = {&K1Lbl, &K2Lbl, &K3Lbl};
    for (int n = 1; n <= 3; ++n) {
        const QString s = QString::number(n);
        QPushButton* b = new QPushButton(s, MinorLossGp);
        b->setObjectName(QStringLiteral("Loss%1SpdBtn").arg(n));
        b->setToolTip(QStringLiteral("Edit minor loss No ") + s);
        *buttons[n - 1] = b;
        ml->addWidget(b, n, 0);
        auto* desc = new QLabel(MinorLossGp);
        desc->setObjectName(QStringLiteral("KDescription%1Txt").arg(n));
        // Description and location are bound to the row's KDescriptionN and KLocateN fields; the
        // Kid and K labels made below stay unbound and are filled by ShowLossLabels.
        new ui::DBText(desc, d->WorkProfData, QStringLiteral("KDescription") + s);
        ml->addWidget(desc, n, 1);
        auto* loc = new QLabel(MinorLossGp);
        loc->setObjectName(QStringLiteral("KLocate%1Txt").arg(n));
        new ui::DBText(loc, d->WorkProfData, QStringLiteral("KLocate") + s);
        ml->addWidget(loc, n, 2);
        *kids[n - 1] = new QLabel(MinorLossGp);
        (*kids[n - 1])->setObjectName(QStringLiteral("Kid%1Lbl").arg(n));
        ml->addWidget(*kids[n - 1], n, 3);
        *ks[n - 1] = new QLabel(MinorLossGp);
        (*ks[n - 1])->setObjectName(QStringLiteral("K%1Lbl").arg(n));
        ml->addWidget(*ks[n - 1], n, 4);
    }
    ml->setColumnStretch(1, 1);
    p1->addWidget(MinorLossGp);
    MHeadLossGp = ui::Make<QGroupBox>(page1, "MHeadLossGp", QStringLiteral("Estimated Minor Head Loss (feet) "));
    auto* hl = new QHBoxLayout(MHeadLossGp);
    HelpMinorHeadLossBtn = ui::Make<QToolButton>(MHeadLossGp, "HelpMinorHeadLossBtn");
    HelpMinorHeadLossBtn->setText(QStringLiteral("?"));
    KLossDBNF = ui::Make<QLineEdit>(MHeadLossGp, "KLossDBNF");
    hl->addWidget(HelpMinorHeadLossBtn);
    hl->addWidget(new QLabel(QStringLiteral("Head Loss"), MHeadLossGp));
    hl->addWidget(KLossDBNF);
    hl->addWidget(new QLabel(QStringLiteral("feet"), MHeadLossGp));
    hl->addStretch(1);
    p1->addWidget(MHeadLossGp);
    p1->addStretch(1);

    StatusBar1 = ui::Make<ui::StatusBar>(this, "StatusBar1");
    // Panel 0 holds the station and panel 1 the minor-loss summary from MinorLossStatus.
    StatusBar1->SetPanels({90, 500});
    v->addWidget(StatusBar1);

    new ui::DBNumericEdit(SetPresDBNF, d->WorkProfData, QStringLiteral("PsiSet"),
                          ui::NumericFormat::Picture(QStringLiteral("###.#"), 0.0));
    new ui::DBNumericEdit(OutletElevDBNF, d->WorkPipeData, QStringLiteral("OutletElev"),
                          ui::NumericFormat::Picture(QStringLiteral("####.#"), 0.0));
    // Every run computes a node's minor loss from its loss slots and writes
    // it here: the field shows what the last run found and takes no entry,
    // which no run would read.
    new ui::DBNumericEdit(KLossDBNF, d->WorkProfData, QStringLiteral("Kloss"),
                          ui::NumericFormat::Picture(QStringLiteral("##.#")));
    ShowOnly(KLossDBNF);
    SetControlHelpContext(SetPresDBNF, 36);
    SetControlHelpContext(OutletElevDBNF, 36);

    OnClick(OKBitBtn, [this] { OKBitBtnClick(); }, ui::mrOk);
    OnClick(CancelBitBtn, [this] { CancelBitBtnClick(); }, ui::mrCancel);
    OnClick(HelpBitBtn, [this] { HelpBitBtnClick(); });
    SetCancelButton(CancelBitBtn);
    OnClick(HelpMinorLossBtn, [] { ui::HelpContext(38); });
    OnClick(HelpMinorHeadLossBtn, [] { ui::HelpContext(38); });
    Handle(OvcNotebook1, &ui::Notebook::Clicked, [this] { OvcNotebook1Click(); });
    OnClick(PipeRchSpdBtn, [this] { PipeRchSpdBtnClick(); });
    OnClick(Loss1SpdBtn, [this] { Loss1SpdBtnClick(); });
    OnClick(Loss2SpdBtn, [this] { Loss2SpdBtnClick(); });
    OnClick(Loss3SpdBtn, [this] { Loss3SpdBtnClick(); });
    OnClick(BasicNodeBtn, [this] { BasicNodeBtnClick(); });
    OnClick(ThrustBlkBtn, [this] { ThrustBlkBtnClick(); });
    OnClick(MinPsiBtn, [this] { MinPsiBtnClick(); });
    OnClick(GatedSpeedBtn, [this] { GatedSpeedBtnClick(); });
    OnClick(TrickleSpeedBtn, [this] { TrickleSpeedBtnClick(); });
    // Entering either field puts its table into Edit first unless it is already editing, so a
    // typed value has an edit to go into.
    OnEnter(SetPresDBNF, [] {
        if (!editing(DMod->WorkProfTable))
            DMod->WorkProfTable->Edit();
    });
    OnEnter(OutletElevDBNF, [] {
        if (!editing(DMod->WorkPipeTable))
            DMod->WorkPipeTable->Edit();
    });
    // Leaving either field puts the profile cursor back on the node's station.
    OnExit(SetPresDBNF, [] { Tul->LocateProfStation(); });
    OnExit(OutletElevDBNF, [] { Tul->LocateProfStation(); });
    // Enter moves on from the two entry fields; on the read-only head-loss field and on the
    // notebook's tab bar it presses OK instead.
    SetEnterKey(SetPresDBNF, ui::EnterKey::NextControl);
    SetEnterKey(OutletElevDBNF, ui::EnterKey::NextControl);
    SetEnterKey(KLossDBNF, ui::EnterKey::PressTarget, OKBitBtn);
    // Enter on the notebook's tabs is OK (the tabs, not the pages: the
    // controls on the pages keep their own Enter).
    if (auto* tabs = OvcNotebook1->findChild<QTabBar*>())
        SetEnterKey(tabs, ui::EnterKey::PressTarget, OKBitBtn);
}

// ---- group switches ---------------------------------------------------------

void TProfInDlg::EnableOutletGroup(bool on)
{
    // The whole outlet group is disabled, and with it GroupBox2 and its minimum-pressure button;
    // the captions are greyed to match.
    OutletGroupBox->setEnabled(on);
    OutletElevDBNF->setEnabled(on);
    MinPsiBtn->setEnabled(on);
    SetCaptionActive(OutletGroupBox, on);
    SetCaptionActive(OutElLabel, on);
}

void TProfInDlg::EnablePressureReducerGroup(bool on)
{
    // Only the set-pressure field is disabled; the group box itself stays enabled with a greyed
    // caption.
    SetPresDBNF->setEnabled(on);
    SetCaptionActive(PressureGpBox, on);
    SetCaptionActive(SetPresLabel, on);
}

void TProfInDlg::EnableThrustBlockGroup(bool on)
{
    // When off, the three value texts are hidden rather than greyed; showNodeKind always calls
    // this with true.
    ThrustBlkBtn->setEnabled(on);
    for (QLabel* t : {SoilTxt, FittingTxt, BearingTxt})
        t->setVisible(on);
    for (QWidget* w : std::initializer_list<QWidget*>{ThrustBlkGpBox, FittingLabel, SoilLabel, BearingLabel})
        SetCaptionActive(w, on);
}

// With `named` false the panel always says something: the described losses, else the estimated
// head loss when Kloss is nonzero, else "No Minor Losses". With `named` true and no descriptions
// it returns an empty string. Kloss is reported only when no slot has a description.
QString TProfInDlg::MinorLossStatus(bool named) const
{
    TDMod* d = DMod;
    const QString k1 = d->WorkProfTableKDescription1->AsString();
    const QString k2 = d->WorkProfTableKDescription2->AsString();
    const QString k3 = d->WorkProfTableKDescription3->AsString();
    const bool any = !k1.isEmpty() || !k2.isEmpty() || !k3.isEmpty();
    QString s;
    if (any)
        s = QStringLiteral("Minor Losses = ");
    else if (named)
        return {};
    else if (d->WorkProfTableKloss->AsFloat() != 0.0)
        s = QStringLiteral("Estimated minor head loss (feet)= ") + d->WorkProfTableKloss->AsString();
    else
        s = QStringLiteral("No Minor Losses");
    // Nonempty descriptions are appended in slot order, each after the first joined by "; ". For
    // example, slots 1 and 2 set to "Elbow" and "Tee" give "Minor Losses = Elbow; Tee".
    if (!k1.isEmpty())
        s += k1;
    if (!k2.isEmpty())
        s += QStringLiteral("; ") + k2;
    if (!k3.isEmpty())
        s += QStringLiteral("; ") + k3;
    return s;
}

// Refreshes the two unbound labels of one slot from the current row through LossSlotOf. A slot
// outside 1 to 3 is ignored, and a slot whose location is "NA" shows "NA" in both labels instead
// of its Kid and K values.
void TProfInDlg::ShowLossLabels(int slot)
{
    QLabel* kid[] = {Kid1Lbl, Kid2Lbl, Kid3Lbl};
    QLabel* k[] = {K1Lbl, K2Lbl, K3Lbl};
    if (slot < 1 || slot > 3)
        return;
    const LossSlotFields s = LossSlotOf(DMod->WorkProfTable, slot);
    if (s.KLocate->AsString() == QLatin1String("NA")) {
        kid[slot - 1]->setText(QStringLiteral("NA"));
        k[slot - 1]->setText(QStringLiteral("NA"));
    } else {
        kid[slot - 1]->setText(s.Kid->AsString());
        k[slot - 1]->setText(s.K->AsString());
    }
}

// The pipe under PipeTable's cursor is the reach's, with the velocity and
// friction of the reach flow in that pipe's material; the dialog stays on
// its node.
void TProfInDlg::followPipe()
{
    // The node is located before its pipe description is read, so the pipe comes from this node's
    // row.
    TDMod* d = DMod;
    Tul->LocateProfStation();
    Tul->DownStreamPipeDescription = d->WorkProfTableDownStreamPipeDescription->AsString();
    if (!d->TypeTable->Active())
        d->TypeTable->Open();
    d->TypeTable->Locate(QStringLiteral("PipeType"), d->WorkProfTablePipeType->AsString());
    if (!d->PipeTable->Active())
        d->PipeTable->Open();
    // Any pipe filter is dropped and the filter mode and pick target are reset, so the locate by
    // description can land on any pipe in the list.
    d->PipeTable->SetFiltered(false);
    d->PipeFilterMode = 0;
    Tul->PipePickTarget = 0;
    d->PipeTable->Locate(QStringLiteral("Pipe Description"), Tul->DownStreamPipeDescription);
    Tul->LocateProfStation();
}

void TProfInDlg::depthFromInvert()
{
    // Reached only when the row's InvElMethod is 1; the profile cursor is put back on the node
    // afterwards.
    EditNodeRow();
    DepthFollowsInvert();
    Tul->LocateProfStation();
}

// ---- show -------------------------------------------------------------------

void TProfInDlg::FormShow()
{
    // The wait cursor stays up for the whole of FormShow.
    ui::CursorScope wait;
    TDMod* d = DMod;
    db::Table* prof = d->WorkProfTable;
    // Set up over the four work tables before this dialog changes anything; FormClose calls its
    // PutBack on Cancel.
    opened_.emplace(std::initializer_list<db::Table*>{d->WorkPipeTable, prof, d->WorkGatedTable, d->WorkTrickleTable});
    Tul->GatedLossPick = false;
    Tul->LocateProfStation();
    Tul->Cancelled = false;
    // NodeChoice, NewRecordNo and NewStation are taken from the node's row. NewStation is what
    // BasicNodeBtnClick and FormClose find the node by later.
    Tul->NodeChoice = d->WorkProfTableNodeType->AsInteger();
    Tul->NewRecordNo = d->WorkProfTableRecordNo->AsInteger();
    Tul->NewStation = d->WorkProfTableStation->AsFloat();
    if (!d->WorkPipeTable->Active())
        d->WorkPipeTable->Open();
    // WorkPipeTable stays in Edit while the dialog is open, for the outlet fields; FormClose posts
    // it on OK.
    if (!editing(d->WorkPipeTable))
        d->WorkPipeTable->Edit();

    // A node without a pipe yet takes over the pipe of the node loaded last;
    // only the pipe: what the node dialog just stored stays.
    Tul->DownStreamPipeDescription = d->WorkProfTableDownStreamPipeDescription->AsString();
    const int type = Tul->NodeChoice;
    // Node types 0, 4, 5 and 6 never take a pipe over. The pipe is written to this node only when
    // both the locate at Tul->Station and the locate of the node's own station succeed.
    if (Tul->DownStreamPipeDescription.isEmpty() && type != 0 && type != 4 && type != 5 && type != 6) {
        prof->CheckBrowseMode();
        if (prof->Locate(QStringLiteral("Station"), Tul->Station)) {
            Tul->LoadCurrentProfRow();
            if (Tul->LocateProfStation()) Tul->WriteReachPipe();
        }
        Tul->LocateProfStation();
    }
    followPipe();

    // DetailedML decides whether page 1 shows the three loss slots or the single estimated head
    // loss.
    if (Tul->DetailedML) {
        MinorLossGp->show();
        MHeadLossGp->hide();
    } else {
        MHeadLossGp->show();
        MinorLossGp->hide();
    }

    showNodeKind(type);

    // The node before an end node hands its pipe to an end lying on it.
    Tul->NumNodes = prof->RecordCount();
    // The node is the next to last. For example, with 6 rows, a node with record number 5 copies
    // its seven pipe sizes to row 6, but only when EndTakesArrivingPipe accepts the last row's
    // node type.
    if (Tul->NewRecordNo == Tul->NumNodes - 1) {
        const PipeSizes pipe = PipeSizes::OfCurrentRow();
        prof->CheckBrowseMode();
        prof->Last();
        if (EndTakesArrivingPipe(d->WorkProfTableNodeType->AsInteger()))
            pipe.PostToCurrentRow();
        Tul->LocateProfStation();
    }

    // The depth is worked out again from the invert when the row's invert method is 1.
    if (d->WorkProfTableInvElMethod->AsInteger() == 1)
        depthFromInvert();

    for (int n = 1; n <= 3; ++n)
        ShowLossLabels(n);
    // The same formatted station text goes to StaLbl and to status panel 0.
    const QString station = Hyd->StationText(d->WorkProfTableStation->AsFloat());
    StaLbl->setText(station);
    StatusBar1->SetPanelText(0, QStringLiteral("Station = ") + station);
    StatusBar1->SetPanelText(1, MinorLossStatus(false));
}

// Types 0 to 3 are in-line nodes: they take NodeTypeText and the downstream pipe group, and only
// type 3 (the reducer) enables the set pressure. Type 4 is a normal end with the outlet group,
// type 5 starts a gated segment and type 6 a manifold segment. Any other type only clears the
// label, leaving the groups as they were.
void TProfInDlg::showNodeKind(int type)
{
    TDMod* d = DMod;
    EnableThrustBlockGroup(true);
    auto only = [this](QGroupBox* shown) {
        for (QGroupBox* g : {PipeDesGpBox, PipeGatedGpBox, PipeTrickleGpBox, PipeMultiGpBox})
            g->setVisible(g == shown);
    };
    if (type >= 0 && type <= 3) {
        NodeTypeLbl->setText(NodeTypeText(type));
        EnablePressureReducerGroup(type == 3);
        EnableOutletGroup(false);
        only(PipeDesGpBox);
        // A new in-line node goes straight into the pipe pick, from within FormShow.
        if (Tul->NewNode)
            PipeRchSpdBtnClick();
        if (type == 3)
            SetFocus(SetPresDBNF);
    } else if (type == 4) {
        NodeTypeLbl->setText(QStringLiteral("End of line (normal)"));
        EnablePressureReducerGroup(false);
        EnableOutletGroup(true);
        only(nullptr);
        if (!editing(d->WorkPipeTable))
            d->WorkPipeTable->Edit();
        if (Tul->NewNode)
            d->WorkPipeTableOutletElev->SetAsFloat(d->WorkProfTableGroundElev->AsFloat());
        SetFocus(OutletElevDBNF);
    } else if (type == 5) {
        NodeTypeLbl->setText(QStringLiteral("End of line, start gated segment"));
        EnablePressureReducerGroup(false);
        EnableOutletGroup(false);
        only(PipeGatedGpBox);
        if (!d->WorkGatedTable->Active())
            d->WorkGatedTable->Open();
        Tul->GatedPipePick = false;
    } else if (type == 6) {
        NodeTypeLbl->setText(QStringLiteral("End of line, start manifold segment"));
        EnablePressureReducerGroup(false);
        EnableOutletGroup(false);
        only(PipeTrickleGpBox);
        // The type list is moved to the manifold's pipe type, or to its first row when none is
        // set, and the rating label follows that type's material text.
        const QString t = d->WorkPipeTableTriclPType->AsString();
        if (t.isEmpty())
            d->TypeTable->First();
        else
            d->TypeTable->Locate(QStringLiteral("PipeType"), t);
        Tul->MaterialText = materialTextOf(t);
        TriclRatingMethodLbl->setText(Tul->MaterialText);
    } else {
        NodeTypeLbl->clear();
    }
}

// ---- pipe -------------------------------------------------------------------

void TProfInDlg::PipeRchSpdBtnClick()
{
    // The picker is given the downstream node's station and diameter and the upstream node's
    // station, ground and diameter, then the pipe dialog runs. Afterwards the depth is redone, a
    // changed pipe is passed to the end node, and a gradual size change left with no change of
    // size is cleared. followPipe and the slot-1 labels refresh at the end.
    TDMod* d = DMod;
    db::Table* prof = d->WorkProfTable;
    Tul->LocateProfStation();
    // The node downstream, whose size-change loss may follow the new pipe.
    if (!Tul->NewNode && Tul->NewRecordNo < prof->RecordCount()) {
        // Reached only for an existing node with a later row; the next node's station and diameter
        // let the picker judge that node's size-change loss.
        Tul->PipeRchPick = true;
        if (Tul->LocateProfRecordNo(Tul->NewRecordNo + 1)) {
            Tul->InsertPointStation = d->WorkProfTableStation->AsFloat();
            Tul->InsertPointDiaIn = d->WorkProfTableDiaIn->AsFloat();
        }
        Tul->LocateProfStation();
    } else {
        Tul->PipeRchPick = false;
    }
    // The reach upstream.
    if (Tul->NewRecordNo > 1) {
        // Only when an upstream row exists (record number above 1) are its station, ground and
        // diameter loaded into Tul.
        if (Tul->LocateProfRecordNo(Tul->NewRecordNo - 1)) {
            Tul->Station = d->WorkProfTableStation->AsFloat();
            Tul->GroundElev = d->WorkProfTableGroundElev->AsFloat();
            Tul->DiaIn = d->WorkProfTableDiaIn->AsFloat();
        }
        Tul->LocateProfStation();
    }
    // Tells the pipe dialog whether it is changing an existing reach or picking one for a new
    // node.
    Tul->ReachPipePick = !Tul->NewNode;
    Tul->PipePickTarget = 0;
    ShowOwned(GetPipeDlg, this);
    Tul->LocateProfStation();

    if (d->WorkProfTableInvElMethod->AsInteger() == 1) {
        // The depth text is shown again after a pick unless profile entry is running.
        if (!Tul->ProfileEntryActive)
            DepthDBText->show();
        depthFromInvert();
    }

    // The end node takes the pipe of the reach before it.
    Tul->NumNodes = prof->RecordCount();
    // This node is the next to last. The last row's diameter is kept, then this node's sizes are
    // read and compared with it.
    if (d->WorkProfTableRecordNo->AsInteger() == Tul->NumNodes - 1) {
        prof->CheckBrowseMode();
        prof->Last();
        if (d->WorkProfTableNodeType->AsInteger() == kEndNode) {
            Tul->EndNodeDiaIn = d->WorkProfTableDiaIn->AsFloat();
            Tul->LocateProfStation();
            Tul->LocateProfRecordNo(Tul->NumNodes - 1);
            const PipeSizes pipe = PipeSizes::OfCurrentRow();
            // Sizes are copied to the end node only when the diameters differ.
            if (pipe.dia != Tul->EndNodeDiaIn) {
                // The integer part of the end node's old diameter; a value below 1, zero included,
                // gives 0 and suppresses the question below.
                const int k = int(std::trunc(Tul->EndNodeDiaIn));
                prof->CheckBrowseMode();
                prof->Last();
                Tul->EndNodeDiaIn = pipe.dia;
                pipe.PostToCurrentRow();
                const bool endHasLoss = !d->WorkProfTableKDescription1->AsString().isEmpty();
                // The dialog shows its own node while it asks.
                Tul->LocateProfStation();
                // The question is asked only when the end node has a first minor loss. For
                // example, an old end diameter of 6.0 changed to 8.0 asks, while an old diameter
                // of 0.5 does not.
                if (endHasLoss && k != 0) {
                    const int answer = ui::MessageDlg(
                        QStringLiteral("The next to the last node pipe diameter has changed.\rYou may need to modify "
                                       "minor loss diameters at the end node.\rDo you want to go to the END NODE and "
                                       "check minor loss diameters?"),
                        ui::MsgType::Confirmation, ui::mbYesNo);
                    // Yes opens page 1 and runs the minor-loss dialog for each of the end node's
                    // slots that has a description.
                    if (answer == ui::mrYes) {
                        OvcNotebook1->SetPageIndex(1);
                        prof->Last();
                        // The minor-loss dialog moves the node to the row it edits: the end node.
                        for (int n = 1; n <= 3; ++n)
                            if (!LossSlotOf(prof, n).KDescription->AsString().isEmpty())
                                lossCommand(n);
                    }
                }
            }
        }
        Tul->LocateProfStation();
    }

    // A gradual size change with no change of size left goes.
    Tul->LocateProfStation();
    const double k1 = d->WorkProfTableK1->AsFloat();
    // K1 marks a gradual contraction or enlargement in slot 1. For example, an upstream diameter
    // of 6 and this node's newly picked diameter of 6 leave no change, so slot 1 is cleared.
    if (k1 == kGradualContraction || k1 == kGradualEnlargement) {
        if (Tul->LocateProfRecordNo(Tul->NewRecordNo - 1))
            Tul->DiaIn = d->WorkProfTableDiaIn->AsFloat();
        Tul->LocateProfStation();
        if (d->WorkProfTableDiaIn->AsFloat() == Tul->DiaIn) {
            ClearLossSlot(LossSlotOf(prof, 1), true);
            Tul->LocateProfStation();
        }
    }
    followPipe();
    ShowLossLabels(1);
}

// ---- minor losses -----------------------------------------------------------

void TProfInDlg::lossCommand(int slot)
{
    // The slot must be 1 to 3, since it indexes these arrays with no check.
    QLabel* kid[] = {Kid1Lbl, Kid2Lbl, Kid3Lbl};
    QLabel* k[] = {K1Lbl, K2Lbl, K3Lbl};
    Tul->GatedLossPick = false;
    Tul->MinorLossSlot = slot;
    // The slot's labels are blanked while the minor-loss dialog runs and refilled from the row
    // afterwards by ShowLossLabels.
    kid[slot - 1]->clear();
    k[slot - 1]->clear();
    ShowOwned(GetKMDlg, this);
    Tul->LocateProfStation();
    StatusBar1->SetPanelText(1, MinorLossStatus(true));
    ShowLossLabels(slot);
}

void TProfInDlg::OvcNotebook1Click()
{
    // Leaving page 0 is allowed only once the node has a diameter above zero. Otherwise the dialog
    // returns to page 0, shows the pipe group for the node's type (7 being the multi-opening pipe)
    // and reports the error.
    if (OvcNotebook1->PageIndex() == 0 || DMod->WorkProfTableDiaIn->AsFloat() > 0.0)
        return;
    OvcNotebook1->SetPageIndex(0);
    QString text;
    switch (DMod->WorkProfTableNodeType->AsInteger()) {
    case 5:
        PipeGatedGpBox->show();
        text = QStringLiteral("Please enter Gated Pipe Data before entering minor loss data.");
        break;
    case 6:
        PipeTrickleGpBox->show();
        text = QStringLiteral("Please enter Trickle Manifold Pipe Data before minor loss data");
        break;
    case 7:
        PipeMultiGpBox->show();
        text = QStringLiteral("Please enter Multi Outlet Pipe Data before minor loss data");
        break;
    default:
        PipeDesGpBox->show();
        text = QStringLiteral("Please enter Pipe Data before minor loss data");
        break;
    }
    ui::MessageDlg(text, ui::MsgType::Error, ui::mbOK);
}

// ---- other commands ---------------------------------------------------------

void TProfInDlg::BasicNodeBtnClick()
{
    // Walks from the first row until the station equals NewStation exactly. If none matches, the
    // walk stops on the last row.
    db::Table* prof = DMod->WorkProfTable;
    prof->CheckBrowseMode();
    prof->First();
    while (DMod->WorkProfTableStation->AsFloat() != Tul->NewStation && prof->RecNo() < prof->RecordCount())
        prof->Next();
    // Cleared so the node dialog works on this existing node rather than a new one.
    Tul->NewNode = false;
    // Its Cancel leaves the node as this dialog showed it.
    KeptJob before;
    // KeptJob is set up before the node dialog runs, and its PutBack is called when that dialog
    // reports WasCancelled.
    ShowOwned(BasicNodeDlg, this);
    if (Tul->WasCancelled) before.PutBack();
    Tul->LocateProfStation();
    // The kind chosen there shows here, with what it asks for (a reducer's
    // set pressure).
    if (!Tul->WasCancelled) {
        // The kind is read again from the row only when the node dialog was not cancelled.
        Tul->NodeChoice = DMod->WorkProfTableNodeType->AsInteger();
        showNodeKind(Tul->NodeChoice);
    }
    // The node dialog closes the pipe list the friction and velocity follow.
    followPipe();
}

void TProfInDlg::ThrustBlkBtnClick()
{
    // The thrust-block dialog may move the profile cursor; the locate brings it back to the node.
    ShowOwned(ThrustBlkDlg, this);
    Tul->LocateProfStation();
}

void TProfInDlg::MinPsiBtnClick()
{
    ShowOwned(SetPressure, this);
}

void TProfInDlg::GatedSpeedBtnClick()
{
    ShowOwned(GatedPipeDlg, this);
}

void TProfInDlg::TrickleSpeedBtnClick()
{
    // The material label is refreshed from whatever manifold pipe type the row holds once the
    // dialog closes.
    ShowOwned(ManifoldEndDlg, this);
    // The material kept, also when the dialog was cancelled on another.
    Tul->MaterialText = materialTextOf(DMod->WorkPipeTableTriclPType->AsString());
    TriclRatingMethodLbl->setText(Tul->MaterialText);
}

void TProfInDlg::HelpBitBtnClick()
{
    ui::HelpContext(36);
}

// ---- outcome ----------------------------------------------------------------

void TProfInDlg::OKBitBtnClick()
{
    // FormClose reads this flag to choose between putting everything back and keeping it.
    Tul->Cancelled = false;
    Close();
}

void TProfInDlg::CancelBitBtnClick()
{
    Tul->Cancelled = true;
    Close();
}

void TProfInDlg::FormClose()
{
    TDMod* d = DMod;
    // On Cancel the lookup tables are left open and WasCancelled tells the opener.
    if (Tul->Cancelled) {
        // Nothing done in here stays, posted or still being typed; an opener
        // that cancels more (a node being added) restores its own copy.
        if (opened_)
            opened_->PutBack();
        Tul->WasCancelled = true;
        return;
    }
    // On OK the lookup and gated tables are closed and a pending pipe-table edit is posted.
    if (d->PipeTable->Active())
        d->PipeTable->Close();
    if (d->TypeTable->Active())
        d->TypeTable->Close();
    if (d->WorkGatedTable->Active())
        d->WorkGatedTable->Close();
    if (d->WorkPipeTable->Active() && editing(d->WorkPipeTable))
        d->WorkPipeTable->Post();
    // What is still being typed belongs to the node too.
    db::Table* prof = d->WorkProfTable;
    if (prof->Active())
        prof->CheckBrowseMode();
    // The profile is closed and reopened, then located on NewStation, so the opener finds the
    // cursor on this node's station.
    prof->Close();
    prof->Open();
    prof->Locate(QStringLiteral("Station"), Tul->NewStation);
    Tul->WasCancelled = false;
}
