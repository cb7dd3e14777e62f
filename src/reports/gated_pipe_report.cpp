/*
 * Builds the gated pipe details report and sets it up again before each printing. AddGatedDetails
 * lays out one band from top to bottom while advancing a running y: the caption and value lines
 * (the calculator adds more), the friction method, a six-column station table driven by kRows, the
 * head control fitting rows and a stretching warning. It then sets the band height.
 * PrepareGatedDetails runs from the band's BeforePrint and finds controls by the names
 * AddGatedDetails gave them. It fills in the open segment length and switches the
 * intermediate-segment, fitting-loss and static-pressure cells for the current WorkGatedTable
 * record. TQRGated binds the report to that table and wires the hook.
 */
#include "reports/gated_pipe_report.h"

#include "engine/gated_pipe_run.h"
#include "model/data_module.h"
#include "model/job.h"
#include "model/number_text.h"
#include "reports/report_forms.h"

using namespace report;

namespace reports {

namespace {

// The six columns of the station table, left to right.
const double kColLeft[6] = {2.2, 3.0, 3.8, 4.6, 5.4, 6.2};
// Column lefts are 0.8 apart, so each 0.75-wide cell leaves a 0.05 gap. A group caption 2 * 0.75 +
// 0.05 = 1.55 wide starting at 2.2 ends at 3.75, exactly where column 1 ends.
const double kColWidth = 0.75;

// One station table row: a caption at the left, six gated-table fields in kColLeft order, the
// control names of those six cells, and one mask shared by all six. names[0] plus "Cap" also names
// the caption label.
struct TableRow {
    const char* caption;
    const char* fields[6];
    const char* names[6];   // the cells' control names
    const char* mask;
};

// Rows print 0.18 apart in this order. The names in columns 2 and 3 must match kMidCells, and the
// static pressure names must match those PrepareGatedDetails switches, because both are looked up
// by name.
const TableRow kRows[] = {
    {"Open gate segment station",
     {"StartTsta", "StaATsta", "MidTsta", "StaCTsta", "StaDTsta", "EndTsta"},
     {"StartStaTxt", "AStaTxt", "BegMidSta", "EndMidSta", "DStaTxt", "EndStaTxt"},
     ""},
    {"Ground elevation ",
     {"StartElev", "StaAElev", "MidElev", "StaCElev", "StaDElev", "EndElev"},
     {"StartElevTxt", "AElevTxt", "BegMidElev", "EndMidElev", "DElevTxt", "EndElevTxt"},
     "###0.0"},
    {"Operating pressure         (psi)",
     {"Startpsi", "StaApsi", "Midpsi", "StaCpsi", "StaDpsi", "Endpsi"},
     {"StartPsiTxt", "APsiTxt", "BegMidPsi", "EndMidPsi", "DPsiTxt", "EndPsiTxt"},
     "##0.00"},
    {"Static pressure               (psi)",
     {"StartStatPres", "StaAStatPres", "MidStatPres", "StaCStatPres", "StaDStatPres", "EndStatPres"},
     {"StartStat", "AStat", "BegMidStat", "EndMidStat", "DStat", "EndStat"},
     "##0.00"},
    {"Hydraulic gradeline elevation ",
     {"StartHGL", "StaAHgl", "MidHGL", "StaCHgl", "StaDHgl", "EndHGL"},
     {"StartHGLTxt", "AHGLTxt", "BegMidHGL", "EndMidHGL", "DHGLTxt", "EndHGLTxt"},
     "##0.00"},
};

// The gated run stores the open segment's friction with two decimals: a
// third would be a figure it never computed.
const char* const kLossAsStored = "###0.00";

// The ten intermediate-segment cells: columns 2 and 3 of every kRows row. ControlOf finds them by
// name, so a renamed cell in kRows must be renamed here too.
const char* const kMidCells[] = {"BegMidSta", "BegMidElev", "BegMidPsi", "BegMidStat", "BegMidHGL",
                                 "EndMidSta", "EndMidElev", "EndMidPsi", "EndMidStat", "EndMidHGL"};

} // namespace

// Gates times spacing in inches, divided by 12, gives feet. For example, 10 gates at 30 in gives
// 300 / 12 = 25 ft, which FixedText(…, 6, 1) then formats.
QString OpenLengthText(double gates, double gateSpaceInches)
{
    return FixedText(gates * gateSpaceInches / 12.0, 6, 1);
}

// True when SysTypeCode is 0 or PumpTypeCode is 6, and with the calculator also when SysTypeCode
// is 5. The report form passes false, so only the first two tests apply there.
bool GatedStaticPressuresPrint(bool calculator)
{
    return Tul->SysTypeCode == 0 || Tul->PumpTypeCode == 6 || (calculator && Tul->SysTypeCode == 5);
}

// `top` is where the first line starts; the band's Height is set at the end from the running y.
// `calculator` adds seven lines before the length line and changes two fitting captions.
void AddGatedDetails(Band& b, double top, bool calculator)
{
    db::Table* g = DMod->WorkGatedTable;
    db::Table* head = DMod->WorkPipeTable;
    const QFont f = ReportFont(9);
    const QFont bold = ReportFont(9, true);
    double y = top;
    // The value control is created with an empty rectangle before this runs. The lambda places it
    // at 3.35 in, 1.6 wide, on the caption's row, then moves y down one 0.18 line.
    auto line = [&](const char* capName, const char* caption, Control* value) {
        Label* c = b.AddLabel(QString::fromLatin1(capName), QString::fromLatin1(caption), 0, y, 3.3);
        c->Font = f;
        value->Rect = QRectF(3.35, y, 1.6, 0.17);
        value->Font = f;
        y += 0.18;
    };
    // Each data text is named after its field and given no position; line() places it. Because the
    // name comes from the field, every field shown this way needs its own control name.
    auto dbText = [&](db::Table* t, const char* field, const char* mask = "") -> Control* {
        return b.AddDBText(QString::fromLatin1(field), t, QString::fromLatin1(field), 0, 0, 0,
                           QString::fromLatin1(mask));
    };
    line("PipeDescCap", "Pipe Description                                    =", dbText(g, "PipeDescription"));
    if (calculator) {
        line("PipeQCap", "Flow rate at entrance                    (gpm) =", dbText(g, "PipeQ"));
        line("DiaInCap", "Pipe inside diameter                         (in) =", dbText(g, "DiaIn", mask::Diameter));
        line("PipeVelCap", "Velocity at entrance                    (ft/sec) =", dbText(g, "PipeVel", mask::Velocity));
        line("RatingCap", "Pipe pressure rating                        (psi) =", dbText(g, "PressureRating"));
        // One of the two is entered, the other worked out from it.
        line("WSElevCap", "Water surface elevation                      (ft) =", dbText(head, "WSElev", mask::Head));
        line("PsiInCap", "Pressure at inlet                             (psi) =", dbText(head, "PsiIn", mask::Pressure));
    }
    line("RchLenCap", "Gated pipeline length                         (ft) =", dbText(g, "RchLen", mask::Length));
    line("GateFlowCap", "Flow per gate                                (gpm) = ", dbText(g, "GateFlow"));
    line("GateSpaceCap", "Gate spacing                                   (in)  = ", dbText(g, "GateSpace"));
    line("NoOfGatesCap", "Number of open gates                             = ", dbText(g, "NoOfGates"));
    // Empty here; PrepareGatedDetails writes the length computed from NoOfGates and GateSpace
    // before the band prints.
    line("LenOpenCap", "Length of open gate segment              (ft) =",
         b.AddLabel(QStringLiteral("LenOpenLbl"), QString(), 0, 0));
    line("FlossCap", "Pipe friction loss in one open segment (ft) =  ", dbText(g, "OpenSegFloss", kLossAsStored));
    // The friction method follows its loss, wrapped within the page.
    Memo* method = b.AddMemo(QStringLiteral("CalcMethod"), QRectF(4.3, y - 0.18, 3.2, 0.17));
    method->DataSet = g;
    method->DataField = QStringLiteral("CalcMethod");
    method->Font = f;
    method->Stretch = true;
    y += 0.1;

    // The station table.
    const char* groups[] = {"Upstream Segment", "Intermediate Segment", "Downstream segment"};
    // Each group caption spans one Begin/End pair. For i = 1 it starts at kColLeft[2] = 3.8 and is
    // 1.55 wide.
    for (int i = 0; i < 3; ++i) {
        Label* l = b.AddLabel(QStringLiteral("GroupCap%1").arg(i), QString::fromLatin1(groups[i]), kColLeft[2 * i], y,
                              2 * kColWidth + 0.05, Qt::AlignHCenter);
        l->Font = bold;
    }
    y += 0.18;
    // Each column gets a two-line heading: "Open" on top and, 0.16 lower, "Begin" for even columns
    // or "End" for odd ones. That is why y then skips 0.36.
    for (int c = 0; c < 6; ++c) {
        Label* open = b.AddLabel(QStringLiteral("OpenCap%1").arg(c), QStringLiteral("Open"), kColLeft[c], y, kColWidth,
                                 Qt::AlignHCenter);
        open->Font = f;
        Label* end = b.AddLabel(QStringLiteral("BeginEndCap%1").arg(c),
                                c % 2 ? QStringLiteral("End") : QStringLiteral("Begin"), kColLeft[c], y + 0.16,
                                kColWidth, Qt::AlignHCenter);
        end->Font = f;
    }
    y += 0.36;
    Shape* upper = b.AddShape(QStringLiteral("TableTopRule"), ShapeKind::HorzLine, QRectF(0, y, 7.0, 0.02));
    upper->PenWidth = 0.75;
    y += 0.04;
    // Each row's caption takes its name from the row's first cell, e.g. "StartStaTxtCap". Its six
    // cells are right-aligned under the column headings.
    for (const TableRow& row : kRows) {
        Label* cap = b.AddLabel(QString::fromLatin1(row.names[0]) + QStringLiteral("Cap"),
                                QString::fromLatin1(row.caption), 0, y, 2.15);
        cap->Font = f;
        for (int c = 0; c < 6; ++c) {
            DBText* t = b.AddDBText(QString::fromLatin1(row.names[c]), g, QString::fromLatin1(row.fields[c]),
                                    kColLeft[c], y, kColWidth, QString::fromLatin1(row.mask), Qt::AlignRight);
            t->Font = f;
        }
        y += 0.18;
    }
    Shape* lower = b.AddShape(QStringLiteral("TableBottomRule"), ShapeKind::HorzLine, QRectF(0, y, 7.0, 0.02));
    lower->PenWidth = 0.75;
    y += 0.06;

    // The two head control fittings: entrance under the start column,
    // intermediate under the mid column.
    const char* lossCap = calculator ? "Head control fitting loss   (ft)" : "Head control fitting loss     (ft)";
    // The calculator's two captions differ from the report's only in spacing and capitalisation.
    const char* kCap = calculator ? "Loss factor             (Km)" : "Loss Factor             (Km)";
    Label* lc = b.AddLabel(QStringLiteral("LossCap"), QString::fromLatin1(lossCap), 0, y, 2.15);
    lc->Font = f;
    // The entrance loss goes under column 0 and the intermediate loss under column 2.
    // PrepareGatedDetails switches ML1Txt and ML2Txt by these names.
    for (auto [name, field, col] : {std::tuple{"ML1Txt", "ML1", 0}, std::tuple{"ML2Txt", "ML2", 2}}) {
        DBText* t = b.AddDBText(QString::fromLatin1(name), g, QString::fromLatin1(field), kColLeft[col], y, kColWidth,
                                QStringLiteral("##0.00"), Qt::AlignRight);
        t->Font = f;
    }
    y += 0.18;
    Label* kc = b.AddLabel(QStringLiteral("KCap"), QString::fromLatin1(kCap), 0, y, 2.15);
    kc->Font = f;
    // The loss factors sit under the same two columns as their losses, printed without a mask.
    for (auto [name, field, col] : {std::tuple{"K1Txt", "K1", 0}, std::tuple{"K2Txt", "K2", 2}}) {
        DBText* t = b.AddDBText(QString::fromLatin1(name), g, QString::fromLatin1(field), kColLeft[col], y, kColWidth,
                                QString(), Qt::AlignRight);
        t->Font = f;
    }
    y += 0.18;
    // Two description lines, each a caption at the left and a 4.5-wide field starting at the
    // table's first column.
    for (int n = 1; n <= 2; ++n) {
        Label* c = b.AddLabel(QStringLiteral("KDescCap%1").arg(n), QStringLiteral("Fitting description, Loss %1").arg(n),
                              0, y, 2.15);
        c->Font = f;
        DBText* t = b.AddDBText(QStringLiteral("KDescription%1").arg(n), g, QStringLiteral("KDescription%1").arg(n),
                                2.2, y, 4.5);
        t->Font = f;
        y += 0.18;
    }
    y += 0.06;
    // The memo starts with zero height and grows with its text through Stretch. The band height
    // below counts only its top.
    Memo* warning = b.AddMemo(QStringLiteral("Warning"), QRectF(0, y, 7.5, 0));
    warning->DataSet = g;
    warning->DataField = QStringLiteral("Warning");
    warning->Font = bold;
    warning->Stretch = true;
    b.Height = y + 0.06;
}

// Reads the gated table's current record through DMod's fields. Order matters: ML2Txt is first set
// from the mid segment and can then only be switched off, so it prints only with a mid segment and
// a shown K2 device. Likewise, the two mid static cells are enabled by `mid` first and then
// narrowed by `staticPressures && mid`.
void PrepareGatedDetails(const Report& r, bool staticPressures)
{
    TDMod* m = DMod;
    SetCaption(r, QStringLiteral("LenOpenLbl"),
               OpenLengthText(m->WorkGatedTableNoOfGates->AsFloat(), m->WorkGatedTableGateSpace->AsFloat()));
    const bool mid = GatedMidSegmentStored();
    for (const char* name : kMidCells) ControlOf(r, QString::fromLatin1(name))->Enabled = mid;
    SetEnabled(r, {"ML2Txt", "K2Txt"}, mid);   // the intermediate segment's head control fitting
    // A slot without a device prints no loss, whatever head was typed before.
    SetEnabled(r, {"ML1Txt"}, DeviceLossShown(m->WorkGatedTableK1State));
    if (!DeviceLossShown(m->WorkGatedTableK2State))
        SetEnabled(r, {"ML2Txt"}, false);
    SetEnabled(r, {"StartStat", "AStat", "DStat", "EndStat"}, staticPressures);
    SetEnabled(r, {"BegMidStat", "EndMidStat"}, staticPressures && mid);
}

} // namespace reports

// The title band starts 1.0 high, and AddGatedDetails resets its height. The details start at 0.5,
// below the title and subtitle, and use the report's captions (calculator false).
TQRGated::TQRGated(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("QRGated"));
    SetCaption(QStringLiteral("QRGated"));
    Report& r = QuickRepGated;
    r.ReportTitle = QStringLiteral("Gated Pipe Details");
    r.Title = r.ReportTitle;
    r.DataSet = DMod->WorkGatedTable;
    r.FirstPageHeader = true;
    r.LastPageFooter = true;
    // These hooks only restore the arrow cursor; the band's BeforePrint does the per-record setup.
    r.BeforePrint = [this](Report& rep) { QuickRepGatedBeforePrint(rep); };
    r.OnStartPage = [this](Report& rep) { QuickRepGatedStartPage(rep); };
    Band* b = r.AddBand(BandType::Title, QStringLiteral("TitleBand1"), 1.0);
    Label* title = b->AddLabel(QStringLiteral("QRLabel1"), QStringLiteral("Gated Pipe Details"), 0, 0, 0, Qt::AlignHCenter);
    title->Font = reports::ReportFont(12, true);
    Label* sub = b->AddLabel(QStringLiteral("QRLabel2"),
                             QStringLiteral("(Data is for when gates are open in one segment at a time)"), 0, 0.25, 0,
                             Qt::AlignHCenter);
    sub->Font = reports::ReportFont(9);
    reports::AddGatedDetails(*b, 0.5, false);
    // Running PrepareGatedDetails here, rather than once, applies the switches to the record being
    // printed.
    b->BeforePrint = [this](Band& band, bool& p) { TitleBand1BeforePrint(band, p); };
    reports::AddPageFooter(r, QStringLiteral("PageFooterBand1"));
}

// Opens the gated table if needed, since the report reads from it.
void TQRGated::FormShow()
{
    if (!DMod->WorkGatedTable->Active()) DMod->WorkGatedTable->Open();
    reports::ArrowCursor();
}

void TQRGated::QuickRepGatedBeforePrint(Report&) { reports::ArrowCursor(); }
void TQRGated::QuickRepGatedStartPage(Report&) { reports::ArrowCursor(); }

void TQRGated::TitleBand1BeforePrint(Band&, bool&)
{
    reports::ArrowCursor();
    // Passes false to match the false given to AddGatedDetails in the constructor.
    reports::PrepareGatedDetails(QuickRepGated, reports::GatedStaticPressuresPrint(false));
}
