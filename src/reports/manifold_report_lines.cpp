/*
 * Layout helpers shared by the manifold reports, all reading WorkTrickleTable. kNodeColumns drives
 * both the column heads and the node line, so values sit under their headings.
 * AddManifoldNodeLines builds the node line and the reach block beneath it and returns where the
 * block ends. ShowManifoldReachLines takes that value before each band prints, shows or hides the
 * block, and restacks the caller's controls under it. The cost helpers split the work:
 * AddManifoldCostCells creates the cells, PrintManifoldCostRow fills them and adds each row's cost
 * to a total the caller keeps, and PrintManifoldCostTotal writes that total.
 */
#include "reports/manifold_report_lines.h"

#include "model/data_module.h"
#include "platform/report/format.h"
#include "reports/report_forms.h"

using namespace report;

namespace reports {

namespace {

// `caption` names the heading memo showing `captionText`; `value` names the data text for `field`.
// Heading and value share `left` and `width`.
struct Column {
    const char* caption;
    const char* captionText;
    const char* value;
    const char* field;
    const char* mask;
    double left;
    double width;
};

// Station, invert, outflow, grade lines, pressure, minor loss: each heading
// centred over its column, the numbers right-aligned in it, and a gap
// between the columns.
const Column kNodeColumns[] = {
    {"ColStation", "Station", "QRDBText7", "TSta", "", 0.00, 0.80},
    {"ColInvert", "Pipe Invert Elev. (ft)", "QRDBText10", "InvertElev", "###0.0", 0.90, 0.85},
    {"ColOutflow", "Outflow to    Lateral       (gpm)", "QRDBText8", "GpmAtOutlet", "", 1.85, 0.85},
    {"ColHgl", "Hydraulic Gradeline Elev. (ft)", "QRDBText11", "Hgl", "###0.0", 2.80, 0.95},
    {"ColEgl", "Energy Gradeline Elev. (ft)", "QRDBText12", "Egl", "###0.0", 3.85, 0.95},
    {"ColPsi", "Operating Pressure      (psi)", "QRDBText13", "Psi", "####0.0", 4.90, 0.90},
    {"ColKloss", "Minor Losses    (ft)", "QRDBText16", "Kloss", "###0.00", 5.90, 0.80},
};

// The reach lines begin under the node line, one line apart.
constexpr double kReachTop = 0.2;
// The vertical pitch of the reach lines and of the controls ShowManifoldReachLines stacks below
// them.
constexpr double kLine = 0.17;

// All 24 controls AddManifoldNodeLines creates below the node line, so switching this list shows
// or hides the whole reach block. A name added there must be added here.
const char* const kReachLines[] = {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "L11", "L12",
                                   "L13", "L14", "L15", "QR1", "QR2", "QR3", "QR4", "QR5", "EndBulletLbl",
                                   "PLengthLbl", "PLbl", "ftLbl"};

} // namespace

// The heading memos are 0.45 high, which leaves room for wrapped headings such as "Outflow to
// Lateral (gpm)".
void AddManifoldColumnHeads(Band* band)
{
    band->AddLabel(QStringLiteral("NodeDataLbl"), QStringLiteral("NODE DATA"), 0, 0, 2)->Font = ReportFont(9, true);
    for (const Column& c : kNodeColumns) {
        Memo* m = band->AddMemo(QString::fromLatin1(c.caption), QRectF(c.left, 0.2, c.width, 0.45),
                                QString::fromLatin1(c.captionText));
        m->Font = ReportFont(8, true);
        m->Alignment = Qt::AlignHCenter;
    }
}

// The node line sits at y = 0, and the reach block starts at kReachTop. "REACH DATA", the pipe
// line and five reach lines give 0.2 + 7 × 0.17 = 1.39, which is the value returned.
double AddManifoldNodeLines(Band* band, const QString& friction)
{
    db::Table* t = DMod->WorkTrickleTable;
    const QFont f = ReportFont(9);
    for (const Column& c : kNodeColumns)
        band->AddDBText(QString::fromLatin1(c.value), t, QString::fromLatin1(c.field), c.left, 0, c.width,
                        QString::fromLatin1(c.mask), Qt::AlignRight)->Font = f;
    // The caption runs from 0.6 to 2.15, the value starts at valX = 2.2, and the unit label starts
    // 0.85 further, at 3.05.
    const double x = 0.6, capW = 1.55, valX = x + capW + 0.05, dy = kLine;
    double y = kReachTop;
    auto label = [&](const char* name, const QString& text, double left, double top, double width) {
        band->AddLabel(QString::fromLatin1(name), text, left, top, width)->Font = f;
    };
    label("L15", QStringLiteral("REACH DATA"), x, y, 1.2);
    y += dy;
    label("L1", QStringLiteral(">"), x - 0.15, y, 0.1);
    label("L6", QStringLiteral("Pipe: "), x, y, 0.4);
    band->AddDBText(QStringLiteral("QR1"), t, QStringLiteral("DownStreamPipeDescription"), x + 0.4, y, 4.5)->Font = f;
    y += dy;
    struct Reach {
        const char* bullet;
        const char* cap;
        const char* capText;
        const char* value;
        const char* field;
        const char* mask;
        const char* unit;
        QString unitText;
    };
    // Each entry gives the bullet, caption, value and unit control names. Only the friction line's
    // unit text comes from the caller.
    const Reach reaches[] = {
        {"L2", "L7", "Pipe inside diameter = ", "QR2", "DiaIn", mask::Diameter, "L11", QStringLiteral("inches")},
        {"L3", "PLbl", "Pipe length =", "PLengthLbl", "RchLen", mask::Length, "ftLbl", QStringLiteral("feet")},
        {"L4", "L8", "Flow rate                 = ", "QR3", "PipeQ", mask::Flow, "L12", QStringLiteral("gpm")},
        {"L5", "L9", "Velocity                   = ", "QR4", "Vel", mask::Velocity, "L13", QStringLiteral("ft/sec")},
        {"EndBulletLbl", "L10", "Pipe friction loss      = ", "QR5", "Floss", mask::Loss, "L14", friction},
    };
    for (const Reach& r : reaches) {
        label(r.bullet, QStringLiteral(">"), x - 0.15, y, 0.1);
        label(r.cap, QString::fromLatin1(r.capText), x, y, capW);
        band->AddDBText(QString::fromLatin1(r.value), t, QString::fromLatin1(r.field), valX, y, 0.8,
                        QString::fromLatin1(r.mask))->Font = f;
        label(r.unit, r.unitText, valX + 0.85, y, 0.6);
        y += dy;
    }
    return y;
}

// A record has a reach when its downstream pipe description is not empty. FindControl skips names
// the report lacks, while the `below` controls must exist for ControlOf.
void ShowManifoldReachLines(const Report& r, Band& band, double reachEnd, std::initializer_list<const char*> below)
{
    const bool reach = !DMod->WorkTrickleTableDownStreamPipeDescription->AsString().isEmpty();
    for (const char* name : kReachLines)
        if (Control* c = r.FindControl(QString::fromLatin1(name)))
            c->Enabled = reach;
    // What follows the reach lines goes right under them, or under the node
    // line when there are none; a line with nothing to print takes no room.
    double y = reach ? reachEnd : kReachTop;
    // The `below` controls stack from y, and only one with text moves y down a line, so an empty
    // one is overlaid by the next. For example, with reachEnd 1.39, an empty first control and a
    // filled second, both sit at 1.39 and the band is 1.39 + 0.17 + 0.1 = 1.66 high.
    for (const char* name : below) {
        Control* c = ControlOf(r, QString::fromLatin1(name));
        c->Rect.moveTop(y);
        if (!c->Text(PrintContext{}).isEmpty())
            y += kLine;
    }
    band.Height = y + 0.1;
}

// The two cost labels have fixed names and no text, and PrintManifoldCostRow writes them per row.
// The length and pipe cells take the names the caller gives.
void AddManifoldCostCells(Band* band, const char* lengthName, const char* pipeName)
{
    db::Table* t = DMod->WorkTrickleTable;
    const QFont f = ReportFont(9);
    band->AddDBText(QStringLiteral("TSta"), t, QStringLiteral("TSta"), 0, 0, 0.9)->Font = f;
    band->AddDBText(QString::fromLatin1(lengthName), t, QStringLiteral("RchLen"), 0.95, 0, 0.8,
                    QString::fromLatin1(mask::CostLength), Qt::AlignRight)->Font = f;
    band->AddLabel(QStringLiteral("QRFtCst"), QString(), 2.7, 0, 0.8, Qt::AlignRight)->Font = f;
    band->AddLabel(QStringLiteral("QRRchCst"), QString(), 3.6, 0, 0.9, Qt::AlignRight)->Font = f;
    band->AddDBText(QString::fromLatin1(pipeName), t, QStringLiteral("DownStreamPipeDescription"), 4.6, 0, 2.9)->Font =
        f;
}

// The reach cost is added for every row, whether or not it has a segment, and the caller must zero
// `total` before the first row. The two cost labels are rewritten only for a row with a segment;
// otherwise they keep the previous row's text, and `cells` decides whether it shows.
void PrintManifoldCostRow(const Report& r, std::initializer_list<const char*> cells, double& total)
{
    TDMod* d = DMod;
    const double cost = d->WorkTrickleTableRchCost->AsFloat();
    total += cost;
    const bool segment = d->WorkTrickleTableRchLen->AsFloat() > 0;
    SetEnabled(r, cells, segment);
    if (segment) {
        LabelOf(r, QStringLiteral("QRFtCst"))->Caption = FormatMask(d->WorkTrickleTableCostFt->AsFloat(),
                                                                    QStringLiteral("##0.00"));
        LabelOf(r, QStringLiteral("QRRchCst"))->Caption = WholeDollarsText(cost);
    }
}

// The total goes through the same WholeDollarsText as each row's reach cost.
void PrintManifoldCostTotal(const Report& r, double total)
{
    LabelOf(r, QStringLiteral("CostTotLbl"))->Caption = WholeDollarsText(total);
}

} // namespace reports
