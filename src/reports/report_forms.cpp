/*
 * Builds the shared pieces of report layouts: one font family, lookups of controls by name, the
 * cost table's headings, cells and total line, the common title band and page footer, and the
 * bands of a list report. Cost headings and cost cells take their positions from one column table,
 * so each value lines up under its heading. Each band builder adds a band to the report, places
 * its controls in inches, and sets the band's height from what it placed. Handlers then reach the
 * controls by name through ControlOf, LabelOf and SetCaption, which throw std::logic_error on a
 * missing name or the wrong kind of control.
 */
#include "reports/report_forms.h"

#include "model/number_text.h"
#include "platform/chart/fonts.h"
#include "platform/db/db.h"
#include "platform/report/format.h"
#include "platform/ui/cursor.h"

#include <algorithm>
#include <stdexcept>

namespace reports {

using namespace report;

// Every font of these layouts comes through here, so the family is set in one place and callers
// vary only size and weight.
QFont ReportFont(double pointSize, bool bold)
{
    return chart::MakeFont(QStringLiteral("Arial"), pointSize, bold);
}

// Throws rather than returning null, so callers can dereference the result directly; the message
// names both the report and the control.
Control* ControlOf(const Report& r, const QString& name)
{
    Control* c = r.FindControl(name);
    if (!c)
        throw std::logic_error(QStringLiteral("Report %1 has no control %2").arg(r.Name, name).toStdString());
    return c;
}

Label* LabelOf(const Report& r, const QString& name)
{
    // dynamic_cast gives null when the control exists but is another kind, such as a memo, and
    // that case throws with its own message.
    auto* l = dynamic_cast<Label*>(ControlOf(r, name));
    if (!l)
        throw std::logic_error(QStringLiteral("Control %1 of %2 is no label").arg(name, r.Name).toStdString());
    return l;
}

void SetCaption(const Report& r, const QString& name, const QString& text)
{
    Control* c = ControlOf(r, name);
    // Labels take Caption and memos take Content; any other kind, such as a DB text or a shape,
    // throws.
    if (auto* l = dynamic_cast<Label*>(c))
        l->Caption = text;
    else if (auto* m = dynamic_cast<Memo*>(c))
        m->Content = text;
    else
        throw std::logic_error(QStringLiteral("Control %1 of %2 has no caption").arg(name, r.Name).toStdString());
}

void SetEnabled(const Report& r, std::initializer_list<const char*> names, bool on)
{
    // Names are Latin-1 C strings. A missing name throws part way, and the controls before it stay
    // switched.
    for (const char* n : names)
        ControlOf(r, QString::fromLatin1(n))->Enabled = on;
}

// Worked trace: descriptions "Elbow" and "Reducer", K1 = 0.5, K2 = -1. Items become "Elbow, id= "
// plus Kid1's text, then "; ", then "Reducer, id= " plus prevDiaIn's text, a comma and DiaIn's
// text.
QString LossItemsText(db::Table* t, double prevDiaIn, QString slotText[3])
{
    static const char* const kDesc[] = {"KDescription1", "KDescription2", "KDescription3"};
    static const char* const kK[] = {"K1", "K2", "K3"};
    static const char* const kKid[] = {"Kid1", "Kid2", "Kid3"};
    auto field = [t](const char* name) { return t->FieldByName(QString::fromLatin1(name)); };
    auto diameter = [&](const char* name) {
        db::Field* f = field(name);
        // A null diameter gives an empty text, not zero, so an unset field prints nothing after
        // "id= ".
        return f->IsNull() ? QString() : FixedText(f->AsFloat(), 6, 2);
    };
    // Only the first description gates the result. When it is empty, slotText is left untouched,
    // even if later slots are filled.
    if (field(kDesc[0])->AsString().isEmpty())
        return QString();
    QString items;
    // Slots with an empty description are skipped, so the caller's array carries their text over
    // from earlier rows.
    for (int n = 0; n < 3; ++n) {
        const QString desc = field(kDesc[n])->AsString();
        if (desc.isEmpty())
            continue;
        // A negative K marks a size change: from the diameter above to this one.
        slotText[n] = field(kK[n])->AsFloat() < 0
                          ? FixedText(prevDiaIn, 6, 2) + QLatin1Char(',') + diameter("DiaIn")
                          : diameter(kKid[n]);
        // The separator goes only between items, so a single item has no trailing "; ".
        if (!items.isEmpty())
            items += QStringLiteral("; ");
        items += desc + QStringLiteral(", id= ") + slotText[n];
    }
    return items;
}

namespace {

// The columns of the cost report's main table; every cost section prints in them.
struct CostColumn {
    // Name of the heading memo that AddCostHeadings creates for this column.
    const char* heading;
    const char* caption;
    // Both values are in inches from the body's left edge. Controls in a column are drawn narrower
    // than width, so a gap opens before the next column: station ends at 0.7 and the length column
    // starts at 0.75.
    double left;
    double width;
};
// The order must match CostCol, because CostCell and AddCostHeadings index this array by those
// enumerators.
const CostColumn kCostColumns[] = {
    {"ColStation", "Station", 0.0, 0.7},
    {"ColLen", "Dn Strm Length       (ft)", 0.75, 0.8},
    {"ColDesc", "Pipe Description", 1.6, 3.0},
    {"ColCover", "Pipe Cover   (in)", 4.65, 0.8},
    {"ColFtCost", "Cost per foot    ($)", 5.5, 0.9},
    {"ColRchCost", "Reach Cost      ($)", 6.45, 1.0},
};
// Each enumerator is an index into kCostColumns; reordering one list without the other puts cells
// under the wrong headings.
enum CostCol { kStation, kLength, kPipe, kCover, kPerFoot, kReach };

// A value under its heading: numbers end a little inside the column.
QRectF CostCell(CostCol c, double top)
{
    const CostColumn& k = kCostColumns[c];
    // Text columns lose 0.05 in and number columns 0.1 in, so right-aligned numbers stop inside
    // the column. For example, the reach cost cell spans 6.45 to 7.35.
    return c == kStation || c == kPipe ? QRectF(k.left, top, k.width - 0.05, 0) : QRectF(k.left, top, k.width - 0.1, 0);
}

} // namespace

double BodyWidth(const Report& r)
{
    // For example, 8.5 in paper with 0.5 in side margins gives 7.5.
    return r.Page.PaperInches().width() - r.Page.LeftMargin - r.Page.RightMargin;
}

// The common page footer's height.
constexpr double kFooterHeight = 0.3;

ChartControl* AddChartAboveFooter(Report& r, Band* b, const QString& name, double top)
{
    // The chart fills the page below `top`, less the footer and a 0.05 gap. With 11 in paper, 0.5
    // in margins and top 2.0, the height is 11 - 1 - 0.3 - 2 - 0.05 = 7.65. AddPageFooter uses the
    // same kFooterHeight.
    const double height =
        r.Page.PaperInches().height() - r.Page.TopMargin - r.Page.BottomMargin - kFooterHeight - top - 0.05;
    ChartControl* chart = b->AddChart(name, QRectF(0, top, BodyWidth(r), height));
    // The band ends exactly at the chart's bottom.
    b->Height = top + height;
    return chart;
}

double AddCostHeadings(Band* b, double top, const QString& firstCaption)
{
    double bottom = top;
    for (const CostColumn& c : kCostColumns) {
        // Only the station entry's caption is replaced; it is found by comparing addresses in the
        // table.
        const QString caption = &c == &kCostColumns[kStation] ? firstCaption : QString::fromLatin1(c.caption);
        Memo* m = b->AddMemo(QString::fromLatin1(c.heading), QRectF(c.left, top, c.width - 0.05, 0.36), caption);
        m->Font = ReportFont(8, true);
        // Text columns are headed from their left, number columns over their middle.
        const bool text = &c == &kCostColumns[kStation] || &c == &kCostColumns[kPipe];
        m->Alignment = text ? Qt::AlignLeft : Qt::AlignHCenter;
        // bottom tracks the tallest heading, read from each memo's Rect after it is added.
        bottom = std::max(bottom, top + m->Rect.height());
    }
    b->AddShape(b->Name + QStringLiteral("HeadRule"), ShapeKind::HorzLine,
                QRectF(0, bottom + 0.02, BodyWidth(*b->Owner()), 0.02))->PenWidth = 0.5;
    // The rule sits 0.02 below the headings and is 0.02 tall, leaving 0.02 under it. With top 1.0
    // and 0.36 headings, the rule spans 1.38 to 1.40 and 1.42 is returned.
    return bottom + 0.06;
}

void AddCostCells(Band* b, double top, db::Table* t, const CostLineNames& n)
{
    const QFont f = ReportFont(8);
    // Overrides the 0,0 position given at creation with the column's cell at this line's top, and
    // sets alignment and font.
    auto place = [&](Control* c, CostCol col, Qt::Alignment a) {
        c->Rect = CostCell(col, top);
        c->Alignment = a;
        c->Font = f;
    };
    // A null station name leaves the station column empty; the other names are used as given.
    if (n.station)
        place(b->AddDBText(QString::fromLatin1(n.station), t, QString::fromLatin1(n.stationField), 0, 0), kStation,
              Qt::AlignLeft);
    place(b->AddDBText(QString::fromLatin1(n.length), t, QString::fromLatin1(n.lengthField), 0, 0,
                       0, QString::fromLatin1(n.lengthMask)), kLength, Qt::AlignRight);
    place(b->AddDBText(QString::fromLatin1(n.pipe), t, QString::fromLatin1(n.pipeField), 0, 0), kPipe, Qt::AlignLeft);
    // Cover and the two costs start as empty labels; the handlers fill them per row.
    place(b->AddLabel(QString::fromLatin1(n.cover), QString(), 0, 0), kCover, Qt::AlignRight);
    place(b->AddLabel(QString::fromLatin1(n.costFt), QString(), 0, 0), kPerFoot, Qt::AlignRight);
    place(b->AddLabel(QString::fromLatin1(n.reachCost), QString(), 0, 0), kReach, Qt::AlignRight);
}

Band* AddCostLine(Report& r, const QString& bandName, db::Table* t, const CostLineNames& names)
{
    // The band starts 0.19 in tall, and its cells sit 0.02 below its top.
    Band* d = r.AddBand(BandType::Detail, bandName, 0.19);
    AddCostCells(d, 0.02, t, names);
    return d;
}

double AddCostTotalLine(Band* b, double top, const QString& caption)
{
    b->AddShape(b->Name + QStringLiteral("TotalRule"), ShapeKind::HorzLine,
                QRectF(0, top, BodyWidth(*b->Owner()), 0.02))->PenWidth = 0.5;
    // The caption is right-aligned in a box from 2.45 to 6.40 in, ending just before the reach
    // column at 6.45.
    b->AddLabel(QStringLiteral("TotalCap"), caption, 2.45, top + 0.08, 3.95, Qt::AlignRight)->Font = ReportFont(9, true);
    Label* total = b->AddLabel(QStringLiteral("CostTotLbl"), QString(), 0, 0);
    total->Rect = CostCell(kReach, top + 0.08);
    total->Alignment = Qt::AlignRight;
    total->Font = ReportFont(9, true);
    // The offset 0.33 gives a band of 0.35 when top is 0.02, as AddCostTotal uses.
    return top + 0.33;
}

Band* AddCostTotal(Report& r, const QString& caption)
{
    Band* s = r.AddBand(BandType::Summary, QStringLiteral("SummaryBand1"), 0.35);
    s->Height = AddCostTotalLine(s, 0.02, caption);
    return s;
}

QString WholeDollarsText(double dollars)
{
    // The mask prints whole dollars with thousands separators and no decimals.
    return report::FormatMask(dollars, QStringLiteral("###,##0"));
}

Band* AddCommonTitleBand(Report& r, db::Table* header, const QString& subtitle, const TitleBandNames& n,
                         double& top)
{
    const double width = BodyWidth(r);
    // The initial height 2.0 is replaced by `top` at the end.
    Band* b = r.AddBand(BandType::Title, QString::fromLatin1(n.band), 2.0);
    Label* program = b->AddLabel(n.program, QStringLiteral("Mersol"), 0, 0, 0, Qt::AlignHCenter);
    program->Font = ReportFont(20, true);
    SysData* title = b->AddSysData(n.title, SysDataKind::ReportTitle, 0, 0.38, 0, QString(), Qt::AlignHCenter);
    title->Font = ReportFont(14, true);
    Label* sub = b->AddLabel(n.subtitle, subtitle, 0, 0.68, 0, Qt::AlignHCenter);
    sub->Font = ReportFont(12, true);

    // The job header: caption and value pairs on three lines, notes below.
    const QFont f = ReportFont(9);
    const QFont bold = ReportFont(9, true);
    auto pair = [&](const char* caption, const char* name, const char* field, double x, double y,
                    double captionWidth, double valueWidth, Qt::Alignment align = Qt::AlignLeft) {
        // A null or empty name skips the whole pair, caption included, so a report can leave a job
        // line out.
        if (!name || !*name)
            return;
        // With a null caption the value starts at x itself; the date uses this.
        if (caption) {
            Label* c = b->AddLabel(QString::fromLatin1(name) + QStringLiteral("Cap"), QString::fromLatin1(caption),
                                   x, y, captionWidth);
            c->Font = bold;
        }
        DBText* t = b->AddDBText(QString::fromLatin1(name), header, QString::fromLatin1(field),
                                 x + (caption ? captionWidth : 0), y, valueWidth, QString(), align);
        t->Font = f;
    };
    const double y0 = 1.0;
    const double line = 0.18;
    // The date sits at the right edge, however wide the page.
    pair("Job:", n.jobName, "JobName", 0, y0, 0.75, 4.0);
    // Its box starts 1.2 in before the body's width and is 1.2 wide, so it ends at the right
    // margin.
    pair(nullptr, n.date, "Date", width - 1.2, y0, 0, 1.2, Qt::AlignRight);
    pair("Location:", n.location, "Location", 0, y0 + line, 0.75, 3.4);
    pair("By:", n.designer, "Designer", 4.3, y0 + line, 0.35, 3.0);
    pair("Landuser:", n.landuser, "Landuser", 0, y0 + 2 * line, 0.75, 2.3);
    pair("ID:", n.id, "ID", 3.2, y0 + 2 * line, 0.3, 1.2);
    pair(n.jobClassCaption, n.jobClass, "JobClass", 4.9, y0 + 2 * line, 0.8, 1.2);
    // After three lines y is 1.0 + 3 × 0.18 = 1.54.
    double y = y0 + 3 * line;
    if (n.notes && *n.notes) {
        // As tall as the notes: none take no room.
        Memo* notes = b->AddMemo(QString::fromLatin1(n.notes), QRectF(0, y + 0.02, width, 0));
        notes->DataSet = header;
        notes->DataField = QStringLiteral("JobNotes");
        notes->Font = ReportFont(8);
        notes->Stretch = true;
        y += 0.04;
    }
    Shape* rule = b->AddShape(QString::fromLatin1(n.band) + QStringLiteral("Rule"), ShapeKind::HorzLine,
                              QRectF(0, y + 0.02, width, 0.04));
    rule->PenWidth = 0.75;
    // Without notes the rule sits at 1.56 and top becomes 1.64. The band's height equals top, so
    // callers add below it on the same band.
    top = y + 0.1;
    b->Height = top;
    return b;
}

Band* AddPageFooter(Report& r, const QString& bandName, const QString& pageCaption, const QString& dateCaption)
{
    const double width = BodyWidth(r);
    // Uses the same kFooterHeight that AddChartAboveFooter subtracts, so a chart stops above this
    // band.
    Band* b = r.AddBand(BandType::PageFooter, bandName, kFooterHeight);
    const QFont f = ReportFont(8);
    Shape* rule = b->AddShape(bandName + QStringLiteral("Rule"), ShapeKind::HorzLine, QRectF(0, 0, width, 0.04));
    rule->PenWidth = 0.5;
    Label* page = b->AddLabel(bandName + QStringLiteral("PageLbl"), pageCaption, 0, 0.08, 0.9);
    page->Font = f;
    SysData* no = b->AddSysData(bandName + QStringLiteral("PageNo"), SysDataKind::PageNumber, 0.9, 0.08, 0.6);
    no->Font = f;
    // The date ends at the right margin, its caption just before it.
    Label* date = b->AddLabel(bandName + QStringLiteral("DateLbl"), dateCaption, width - 1.65, 0.08, 0.85,
                              Qt::AlignRight);
    date->Font = f;
    SysData* d = b->AddSysData(bandName + QStringLiteral("Date"), SysDataKind::Date, width - 0.75, 0.08, 0.75,
                               QString(), Qt::AlignRight);
    d->Font = f;
    return b;
}

Band* AddListHeader(Report& r, const QString& heading, const std::vector<ListColumn>& columns)
{
    Band* b = r.AddBand(BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 0.62);
    b->AddLabel(QStringLiteral("HeadingLbl"), heading, 0, 0, 0, Qt::AlignHCenter)->Font = ReportFont(14, true);
    b->AddSysData(QStringLiteral("QRSysData1"), SysDataKind::ReportTitle, 0, 0.3, 0, QString(), Qt::AlignHCenter)
        ->Font = ReportFont(12, true);
    double y = 0.6;
    // With no columns, the rule goes straight under the title, at 0.6.
    if (!columns.empty()) {
        double h = 0;
        for (const ListColumn& c : columns) {
            Memo* m = b->AddMemo(QString::fromLatin1(c.name) + QStringLiteral("Cap"),
                                 QRectF(c.left, y + 0.05, c.width - 0.05, 0.3), QString::fromLatin1(c.caption));
            m->Font = ReportFont(8, true);
            m->Alignment = c.right ? Qt::AlignRight : Qt::AlignLeft;
            // h is the tallest heading. With 0.3 headings, y becomes 0.95 and the band 1.05 tall.
            h = std::max(h, m->Rect.height());
        }
        y += 0.05 + h;
    }
    // The rule's width is fixed at 7.5 in rather than taken from BodyWidth.
    b->AddShape(QStringLiteral("HeaderRule"), ShapeKind::HorzLine, QRectF(0, y, 7.5, 0.04))->PenWidth = 0.75;
    b->Height = y + 0.1;
    return b;
}

Band* AddListDetail(Report& r, const std::vector<ListColumn>& columns)
{
    Band* b = r.AddBand(BandType::Detail, QStringLiteral("DetailBand1"), 0.19);
    for (const ListColumn& c : columns) {
        // Columns read the report's own DataSet. Each is 0.05 narrower than its slot, and `right`
        // picks the alignment.
        DBText* t = b->AddDBText(QString::fromLatin1(c.name), r.DataSet, QString::fromLatin1(c.field), c.left, 0.02,
                                 c.width - 0.05, QString::fromLatin1(c.mask),
                                 c.right ? Qt::AlignRight : Qt::AlignLeft);
        t->Font = ReportFont(8);
    }
    return b;
}

Band* AddListSummary(Report& r, const QString& caption, double countLeft)
{
    Band* b = r.AddBand(BandType::Summary, QStringLiteral("SummaryBand1"), 0.35);
    b->AddShape(QStringLiteral("SummaryRule"), ShapeKind::HorzLine, QRectF(0, 0.02, 7.5, 0.04))->PenWidth = 0.5;
    // The caption fills 0 to countLeft, and the row count follows right after it.
    b->AddLabel(QStringLiteral("TotalLbl"), caption, 0, 0.1, countLeft)->Font = ReportFont(9, true);
    b->AddSysData(QStringLiteral("QRSysDataCount"), SysDataKind::DetailCount, countLeft, 0.1, 0.8)->Font =
        ReportFont(9, true);
    return b;
}

Band* AddListFooter(Report& r)
{
    Band* b = r.AddBand(BandType::PageFooter, QStringLiteral("PageFooterBand1"), 0.3);
    const QFont f = ReportFont(8);
    b->AddShape(QStringLiteral("FooterRule"), ShapeKind::HorzLine, QRectF(0, 0, 7.5, 0.04))->PenWidth = 0.5;
    b->AddLabel(QStringLiteral("DateLbl"), QStringLiteral("Date:"), 0, 0.08, 0.45)->Font = f;
    b->AddSysData(QStringLiteral("QRSysDataDate"), SysDataKind::Date, 0.45, 0.08, 1.2)->Font = f;
    // The page label and number sit at fixed positions; the number spans 6.85 to 7.5.
    b->AddLabel(QStringLiteral("PageLbl"), QStringLiteral("Page:"), 6.4, 0.08, 0.45)->Font = f;
    b->AddSysData(QStringLiteral("QRSysDataPage"), SysDataKind::PageNumber, 6.85, 0.08, 0.65)->Font = f;
    return b;
}

void ArrowCursor()
{
    ui::SetScreenCursor(ui::Cursor::Arrow);
}

} // namespace reports
