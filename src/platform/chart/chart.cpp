/*
 * Lays out and paints a chart of point series in a rectangle on a paint device, and answers where
 * its texts and points fall. Layout carves the rectangle into title, foot, legend, axis titles,
 * label room and the plot wall, choosing each axis scale from the active series. Draw, TextBoxes,
 * HitTest and PointPosition each rebuild that layout from the same rectangle and device, so their
 * positions agree with one another. PlaceLegend and Marks are shared by drawing and text
 * reporting, so a legend entry or mark box is placed the same way by both. Every pixel size is
 * multiplied by a scale taken from the device's logical DPI.
 */
#include "platform/chart/chart.h"
#include "platform/chart/fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace chart {

namespace {

// Scale of the device against 96 DPI: 96 gives 1, 144 gives 1.5; no device or a non-positive DPI
// gives 1.
double DeviceScale(QPaintDevice* device)
{
    if (!device)
        return 1.0;
    const int dpi = device->logicalDpiX();
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

// Measures against the device's resolution when one is given, so sizes match what the painter will
// draw there.
QFontMetricsF Metrics(const QFont& f, QPaintDevice* device)
{
    return device ? QFontMetricsF(f, device) : QFontMetricsF(f);
}

bool Shown(const ChartText& t)
{
    return t.Visible && !t.Text.isEmpty();
}

// Rounds range/count up to 1, 2, 5 or 10 times a power of ten: range 37 over 5 gives raw 7.4,
// magnitude 1, so step 10; range 0.3 over 4 gives raw 0.075, magnitude 0.01, norm 7.5, so step
// 0.1. The negated tests also send NaN inputs to step 1.
double NiceStep(double range, double count)
{
    if (!(range > 0) || !(count > 0))
        return 1;
    const double raw = range / count;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / mag;
    // Chosen when the normalised step lies above 5.
    double nice = 10;
    if (norm <= 1)
        nice = 1;
    else if (norm <= 2)
        nice = 2;
    else if (norm <= 5)
        nice = 5;
    return nice * mag;
}

// hs and vs are half sizes, so the symbol fills a 2hs by 2vs box centred on c; the outline is a
// darker shade of the fill.
void DrawPointer(QPainter& p, const QPointF& c, PointerStyle style, double hs, double vs,
                 const QColor& fill, double scale)
{
    if (style == PointerStyle::None)
        return;
    p.setPen(QPen(fill.darker(170), std::max(0.5, 0.75 * scale)));
    p.setBrush(fill);
    const QRectF r(c.x() - hs, c.y() - vs, 2 * hs, 2 * vs);
    switch (style) {
    case PointerStyle::Rectangle:
        p.drawRect(r);
        break;
    case PointerStyle::Circle:
        p.drawEllipse(r);
        break;
    case PointerStyle::Triangle:
        p.drawPolygon(QPolygonF({QPointF(c.x(), r.top()), r.bottomRight(), r.bottomLeft()}));
        break;
    case PointerStyle::DownTriangle:
        p.drawPolygon(QPolygonF({QPointF(c.x(), r.bottom()), r.topLeft(), r.topRight()}));
        break;
    case PointerStyle::Diamond:
        p.drawPolygon(QPolygonF({QPointF(c.x(), r.top()), QPointF(r.right(), c.y()),
                                 QPointF(c.x(), r.bottom()), QPointF(r.left(), c.y())}));
        break;
    case PointerStyle::None:
        break;
    }
}

// One legend entry: its series and the rectangle of its symbol and title.
struct LegendItem {
    const Series* series;
    QRectF rect;
};

// Legend entries placed inside the legend box; shared by layout and drawing.
std::vector<LegendItem> PlaceLegend(const std::vector<const Series*>& items, const QRectF& box,
                                    LegendPosition pos, const QFontMetricsF& fm, double s)
{
    std::vector<LegendItem> out;
    const double pad = 4 * s;
    // Row height never falls below 10 scaled pixels, so small fonts still leave room for the
    // 3-pixel swatch symbols.
    const double lh = std::max(fm.height(), 10 * s);
    // The 24-pixel swatch width matches Layout's legend width and Draw's swatch line, whose text
    // starts at 28 pixels.
    const double symbol = 24 * s;
    double x = box.left() + pad;
    double y = box.top() + pad;
    for (const Series* se : items) {
        const double w = symbol + 4 * s + fm.horizontalAdvance(se->Title);
        // Wraps only in a bottom legend and never the first entry of a row, so an entry wider than
        // the box keeps a row of its own instead of wrapping forever.
        if (pos == LegendPosition::Bottom && x > box.left() + pad && x + w > box.right() - pad) {
            x = box.left() + pad;
            y += lh;
        }
        out.push_back({se, QRectF(x, y, w, lh)});
        // A bottom legend flows left to right with a 12-pixel gap; a right legend stacks one entry
        // per row.
        if (pos == LegendPosition::Bottom)
            x += w + 12 * s;
        else
            y += lh;
    }
    return out;
}

// The box of a mark. It stays on the wall: a mark at the first or last
// station would otherwise cover the axis labels beside it, one at the top
// the title. It goes above its point, stacked up clear of every box placed
// before it (an outflow and an inflow at one node, marks at nodes close
// together), else below it the same way.
QRectF PlaceMark(const ChartLayout& L, const std::vector<QRectF>& placed, const QPointF& c, const QSizeF& size,
                 double lift)
{
    // Each retry moves the box by its height plus one scaled pixel, leaving a gap between stacked
    // boxes.
    const double w = size.width(), h = size.height(), step = h + L.scale;
    // Keeps the box within the wall sideways; the max keeps the clamp bounds ordered, so a box
    // wider than the wall starts at the wall's left edge.
    const double left = std::clamp(c.x() - w / 2, L.plot.left(), std::max(L.plot.left(), L.plot.right() - w));
    auto clear = [&](const QRectF& box) {
        return std::none_of(placed.begin(), placed.end(), [&](const QRectF& o) { return o.intersects(box); });
    };
    // Tries slots upward from just above the point while the box top stays on the wall.
    for (QRectF box(left, c.y() - lift - h, w, h); box.top() >= L.plot.top(); box.translate(0, -step))
        if (clear(box))
            return box;
    // Then tries slots downward from just below the point while the bottom stays on the wall.
    for (QRectF box(left, c.y() + lift, w, h); box.bottom() <= L.plot.bottom(); box.translate(0, step))
        if (clear(box))
            return box;
    // No room clear of the others (a wall too small for its marks): above
    // the point, or below it near the top, as far as the wall lets it.
    QRectF box(left, c.y() - lift - h, w, h);
    if (box.top() < L.plot.top())
        box.moveTop(c.y() + lift);
    // A box taller than the wall is pinned at the wall's top.
    box.moveTop(std::clamp(box.top(), L.plot.top(), std::max(L.plot.top(), L.plot.bottom() - h)));
    return box;
}

} // namespace

// Multiples of step from min to max: min 0, max 1, step 0.25 gives 0, 0.25, 0.5, 0.75, 1. The
// tolerance eps keeps a bound that is itself a multiple from being lost to rounding; empty when
// step or range is not positive.
std::vector<double> AxisScale::Ticks() const
{
    std::vector<double> t;
    if (!(step > 0) || !(max > min))
        return t;
    const double eps = step * 1e-9;
    for (double k = std::ceil((min - eps) / step);; ++k) {
        const double v = k * step;
        // Caps the list at 1001 ticks.
        if (v > max + eps || t.size() > 1000)
            break;
        // Snaps rounding residue near zero to exactly 0 so its label reads 0.
        t.push_back(std::abs(v) < eps ? 0.0 : v);
    }
    return t;
}

// Maps data values linearly onto the inner rectangle, with y flipped because screen y grows
// downward. AutoScale always leaves max above min, so neither division is by zero.
QPointF ChartLayout::Map(double vx, double vy) const
{
    const double fx = (vx - x.min) / (x.max - x.min);
    const double fy = (vy - y.min) / (y.max - y.min);
    return QPointF(inner.left() + fx * inner.width(), inner.bottom() - fy * inner.height());
}

// Shows as many decimals as the step needs: step 0.05 gives ceil(1.30) = 2 decimals, step 1 or
// more none. The 1e-9 keeps step 0.1 at one decimal rather than two from rounding in log10.
QString AxisLabel(double v, double step)
{
    int decimals = 0;
    if (step > 0 && step < 1)
        decimals = static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    QString s = QString::number(v, 'f', decimals);
    // A negative value that rounds to zero would print as "-0.0"; the sign is dropped.
    if (s.startsWith(QLatin1Char('-')) && s.mid(1).toDouble() == 0)
        s.remove(0, 1);
    return s;
}

Chart::Chart()
{
    Title.Font = MakeFont(QStringLiteral("Arial"), 10, true);
    Title.Color = Qt::blue;
    Foot.Font = MakeFont(QStringLiteral("Arial"), 8);
    Foot.Color = Qt::red;
    for (Axis* a : {&BottomAxis, &LeftAxis}) {
        a->Title.Font = MakeFont(QStringLiteral("Arial"), 8, true);
        a->LabelFont = MakeFont(QStringLiteral("Arial"), 8);
    }
    Legend.Font = MakeFont(QStringLiteral("Arial"), 8);
}

// The chart owns each series; the returned pointer stays valid while the chart holds it, as
// growing the vector moves only the unique_ptrs.
Series* Chart::AddSeries(SeriesKind kind, const QString& title)
{
    series_.push_back(std::make_unique<Series>(kind, title));
    return series_.back().get();
}

// Empties the points of every series but keeps the series themselves.
void Chart::ClearAll()
{
    for (auto& s : series_)
        s->Clear();
}

// Active series shown in the legend, in the order added; LegendSwatches and PlaceLegend use this
// same order, which Draw relies on when pairing swatches with entries by position.
std::vector<const Series*> Chart::LegendEntries() const
{
    std::vector<const Series*> entries;
    for (const auto& s : series_)
        if (s->Active && s->ShowInLegend)
            entries.push_back(s.get());
    return entries;
}

QStringList Chart::LegendTitles() const
{
    QStringList t;
    for (const Series* s : LegendEntries())
        t << s->Title;
    return t;
}

std::vector<Chart::LegendSwatch> Chart::LegendSwatches() const
{
    std::vector<LegendSwatch> out;
    for (const Series* se : LegendEntries()) {
        LegendSwatch w;
        w.title = se->Title;
        const bool points = se->Count() > 0;
        // A line series' swatch line takes its first point's colour when it has points, else the
        // series colour.
        if (se->Kind == SeriesKind::Line)
            w.line = points ? se->PointColor(0) : se->Color;
        if (se->DrawsPointer() || se->Kind == SeriesKind::Point) {
            // A point series drawing no pointer still gets a rectangle symbol.
            w.symbol = se->DrawsPointer() ? se->Pointer.Style : PointerStyle::Rectangle;
            w.symbolColor = points ? se->PointerColor(0) : se->Pointer.Color.isValid() ? se->Pointer.Color : se->Color;
        }
        out.push_back(w);
    }
    return out;
}

AxisScale Chart::AutoScale(bool xAxis, double pixels, const QFont& labelFont,
                           QPaintDevice* device) const
{
    const Axis& axis = xAxis ? BottomAxis : LeftAxis;
    AxisScale sc;
    if (!axis.Automatic) {
        sc.min = axis.Minimum;
        // A manual maximum not above the minimum becomes minimum + 1.
        sc.max = axis.Maximum > axis.Minimum ? axis.Maximum : axis.Minimum + 1;
    } else {
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        for (const auto& s : series_) {
            if (!s->Active)
                continue;
            for (const auto& p : s->Points()) {
                const double v = xAxis ? p.x : p.y;
                // Non-finite values are left out of the range.
                if (!std::isfinite(v))
                    continue;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        // No finite data at all: the scale runs 0 to 1.
        if (!std::isfinite(lo)) {
            lo = 0;
            hi = 1;
        } else if (hi == lo) {
            const double d = lo == 0 ? 1 : std::abs(lo) * 0.1;
            lo -= d;
            hi += d;
        }
        sc.min = lo;
        sc.max = hi;
    }
    const QFontMetricsF fm = Metrics(labelFont, device);
    const double s = DeviceScale(device);
    double room;
    // On x each tick needs the wider end label, measured as a whole number, plus 24 scaled pixels;
    // on y two and a half line heights.
    if (xAxis) {
        const double w = std::max(fm.horizontalAdvance(AxisLabel(sc.min, 1)),
                                  fm.horizontalAdvance(AxisLabel(sc.max, 1)));
        room = w + 24 * s;
    } else {
        room = fm.height() * 2.5;
    }
    // Example: 400 pixels and room 54 allow 7.4 ticks; a range of 100 gives raw 13.5, norm 1.35,
    // so step 20.
    sc.step = NiceStep(sc.max - sc.min, std::max(1.0, pixels / room));
    return sc;
}

// Space is taken in a fixed order: padding, title, foot, legend, axis titles, bottom label row,
// then the y labels. The y scale is chosen from the height before the left label width is known,
// and that width depends on the y ticks, so the x scale can only be chosen once the width is
// settled.
ChartLayout Chart::Layout(const QRectF& rect, QPaintDevice* device) const
{
    ChartLayout L;
    const double s = DeviceScale(device);
    L.scale = s;
    L.outer = rect;
    const double pad = 4 * s;
    QRectF r = rect.adjusted(pad, pad, -pad, -pad);

    if (Shown(Title)) {
        const double h = Metrics(Title.Font, device).height();
        L.title = QRectF(r.left(), r.top(), r.width(), h);
        r.setTop(r.top() + h + pad);
    }
    if (Shown(Foot)) {
        const double h = Metrics(Foot.Font, device).height();
        L.foot = QRectF(r.left(), r.bottom() - h, r.width(), h);
        r.setBottom(r.bottom() - h - pad);
    }
    const std::vector<const Series*> entries = LegendEntries();
    if (Legend.Visible && !entries.empty()) {
        const QFontMetricsF fm = Metrics(Legend.Font, device);
        const double lh = std::max(fm.height(), 10 * s);
        if (Legend.Position == LegendPosition::Right) {
            double tw = 0;
            for (const Series* se : entries)
                tw = std::max(tw, fm.horizontalAdvance(se->Title));
            const double w = 24 * s + 4 * s + tw + 2 * pad;
            // A right legend is capped at the height left, however many entries it has.
            const double h = std::min(r.height(), entries.size() * lh + 2 * pad);
            L.legend = QRectF(r.right() - w, r.top(), w, h);
            r.setRight(r.right() - w - pad);
        } else {
            // Lays the entries into a box of unbounded height starting at y 0 only to measure the
            // rows' total height.
            const auto placed = PlaceLegend(entries, QRectF(r.left(), 0, r.width(), 1e9),
                                            LegendPosition::Bottom, fm, s);
            // entries is non-empty here, so placed has a last entry.
            const double h = placed.back().rect.bottom() + pad;
            L.legend = QRectF(r.left(), r.bottom() - h, r.width(), h);
            r.setBottom(r.bottom() - h - pad);
        }
    }
    if (Shown(LeftAxis.Title)) {
        // The left title is drawn turned upright, so its width is the font's height.
        const double w = Metrics(LeftAxis.Title.Font, device).height();
        L.leftTitle = QRectF(r.left(), r.top(), w, r.height());
        r.setLeft(r.left() + w + pad);
    }
    if (Shown(BottomAxis.Title)) {
        const double h = Metrics(BottomAxis.Title.Font, device).height();
        L.bottomTitle = QRectF(r.left(), r.bottom() - h, r.width(), h);
        r.setBottom(r.bottom() - h - pad);
    }
    const double tick = 4 * s;
    // The bottom label row is reserved before the y scale is chosen from the remaining height.
    r.setBottom(r.bottom() - Metrics(BottomAxis.LabelFont, device).height() - tick);
    L.y = AutoScale(false, r.height(), LeftAxis.LabelFont, device);
    const QFontMetricsF lfm = Metrics(LeftAxis.LabelFont, device);
    double lw = 0;
    for (double v : L.y.Ticks())
        lw = std::max(lw, lfm.horizontalAdvance(AxisLabel(v, L.y.step)));
    r.setLeft(r.left() + lw + tick + 2 * s);
    // Room for half of the last bottom label.
    r.setRight(r.right() - 8 * s);
    // Keeps the wall at least one pixel each way on a rectangle too small for its surroundings.
    if (r.width() < 1)
        r.setWidth(1);
    if (r.height() < 1)
        r.setHeight(1);
    L.x = AutoScale(true, r.width(), BottomAxis.LabelFont, device);
    L.plot = r;
    const double ip = 6 * s;
    // Insets the points 6 scaled pixels from the wall's border only when the wall exceeds 24
    // scaled pixels both ways.
    L.inner = r.width() > 4 * ip && r.height() > 4 * ip ? r.adjusted(ip, ip, -ip, -ip) : r;
    // The axis titles are realigned to the final wall so they centre on it rather than on the
    // whole side.
    if (!L.leftTitle.isNull())
        L.leftTitle = QRectF(L.leftTitle.left(), r.top(), L.leftTitle.width(), r.height());
    if (!L.bottomTitle.isNull())
        L.bottomTitle = QRectF(r.left(), L.bottomTitle.top(), r.width(), L.bottomTitle.height());
    return L;
}

void Chart::Draw(QPainter& p, const QRectF& rect) const
{
    QPaintDevice* dev = p.device();
    const ChartLayout L = Layout(rect, dev);
    const double s = L.scale;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Drawing stays inside rect; the save is undone by the final restore.
    p.setClipRect(rect, Qt::IntersectClip);
    p.fillRect(rect, BackColor);

    auto drawText = [&](const ChartText& t, const QRectF& r) {
        if (!Shown(t))
            return;
        p.setFont(t.Font);
        p.setPen(t.Color);
        p.drawText(r, Qt::AlignCenter | Qt::TextDontClip, t.Text);
    };
    drawText(Title, L.title);
    drawText(Foot, L.foot);

    // Back wall, grid and axes.
    p.fillRect(L.plot, WallColor);
    const auto xt = L.x.Ticks();
    const auto yt = L.y.Ticks();
    QPen grid(QColor(190, 190, 190), std::max(0.5, 0.75 * s), Qt::DotLine);
    p.setPen(grid);
    if (BottomAxis.Grid)
        for (double v : xt) {
            // Only the x coordinate of the mapped point is used; y.min is a placeholder on the
            // other axis.
            const double px = L.Map(v, L.y.min).x();
            p.drawLine(QPointF(px, L.plot.top()), QPointF(px, L.plot.bottom()));
        }
    if (LeftAxis.Grid)
        for (double v : yt) {
            const double py = L.Map(L.x.min, v).y();
            p.drawLine(QPointF(L.plot.left(), py), QPointF(L.plot.right(), py));
        }
    p.setPen(QPen(Qt::black, std::max(0.5, s)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(L.plot);
    const double tick = 4 * s;
    p.setFont(BottomAxis.LabelFont);
    const QFontMetricsF bfm = Metrics(BottomAxis.LabelFont, dev);
    for (double v : xt) {
        const double px = L.Map(v, L.y.min).x();
        p.drawLine(QPointF(px, L.plot.bottom()), QPointF(px, L.plot.bottom() + tick));
        const QString t = AxisLabel(v, L.x.step);
        const double w = bfm.horizontalAdvance(t);
        // Each label is centred under its tick with its baseline one ascent below the tick's end.
        p.drawText(QPointF(px - w / 2, L.plot.bottom() + tick + bfm.ascent()), t);
    }
    p.setFont(LeftAxis.LabelFont);
    const QFontMetricsF lfm = Metrics(LeftAxis.LabelFont, dev);
    for (double v : yt) {
        const double py = L.Map(L.x.min, v).y();
        p.drawLine(QPointF(L.plot.left() - tick, py), QPointF(L.plot.left(), py));
        const QString t = AxisLabel(v, L.y.step);
        const double w = lfm.horizontalAdvance(t);
        // The baseline is shifted by half of ascent minus descent so the text sits vertically
        // centred on the tick.
        p.drawText(QPointF(L.plot.left() - tick - 2 * s - w, py + lfm.ascent() / 2 - lfm.descent() / 2), t);
    }
    drawText(BottomAxis.Title, L.bottomTitle);
    if (Shown(LeftAxis.Title)) {
        p.save();
        p.translate(L.leftTitle.center());
        // Turned a quarter counter-clockwise so the title reads bottom to top; the rectangle below
        // swaps width and height for it.
        p.rotate(-90);
        p.setFont(LeftAxis.Title.Font);
        p.setPen(LeftAxis.Title.Color);
        const QRectF r(-L.leftTitle.height() / 2, -L.leftTitle.width() / 2, L.leftTitle.height(),
                       L.leftTitle.width());
        p.drawText(r, Qt::AlignCenter | Qt::TextDontClip, LeftAxis.Title.Text);
        p.restore();
    }

    // Series inside the wall.
    p.save();
    // Lines and symbols are clipped to the wall so points beyond the scale do not spill over
    // labels.
    p.setClipRect(L.plot, Qt::IntersectClip);
    for (const auto& se : series_) {
        if (!se->Active)
            continue;
        const int n = se->Count();
        if (se->Kind == SeriesKind::Line) {
            // Each segment is drawn alone in the colour of its end point, so per-point colours
            // show along the line.
            for (int i = 1; i < n; ++i) {
                QPen pen(se->PointColor(i), std::max(0.5, se->PenWidth * s));
                pen.setCapStyle(Qt::RoundCap);
                p.setPen(pen);
                p.drawLine(L.Map(se->At(i - 1).x, se->At(i - 1).y), L.Map(se->At(i).x, se->At(i).y));
            }
        }
        if (se->DrawsPointer())
            for (int i = 0; i < n; ++i)
                DrawPointer(p, L.Map(se->At(i).x, se->At(i).y), se->Pointer.Style,
                            se->Pointer.HorizSize * s, se->Pointer.VertSize * s, se->PointerColor(i), s);
    }
    p.restore();

    // Marks: each non-empty label in a small box near its point. The leaders
    // go first, so that a leader running past another mark's box to its own
    // stays under that box and its text.
    p.setFont(Legend.Font);
    const std::vector<Mark> marks = Marks(L, dev);
    p.setPen(QPen(Qt::gray, std::max(0.5, 0.75 * s)));
    for (const Mark& m : marks) {
        // The leader starts clear of the pointer symbol, half its height plus one pixel away.
        const double above = m.series->DrawsPointer() ? m.series->Pointer.VertSize * s + s : 0;
        // The leader runs from the point to the box's nearer edge.
        const double x = std::clamp(m.point.x(), m.box.left(), m.box.right());
        // A leader is drawn only when the box lies wholly above or below the symbol; a fallback
        // box overlapping the point gets none.
        if (m.box.bottom() <= m.point.y() - above)
            p.drawLine(QPointF(m.point.x(), m.point.y() - above), QPointF(x, m.box.bottom()));
        else if (m.box.top() >= m.point.y() + above)
            p.drawLine(QPointF(m.point.x(), m.point.y() + above), QPointF(x, m.box.top()));
    }
    for (const Mark& m : marks) {
        p.setPen(QPen(Qt::gray, std::max(0.5, 0.75 * s)));
        p.setBrush(m.series->Marks.BackColor);
        p.drawRect(m.box);
        p.setPen(Qt::black);
        p.drawText(m.box, Qt::AlignCenter, m.label);
    }

    // Legend.
    if (!L.legend.isNull()) {
        const std::vector<const Series*> entries = LegendEntries();
        const QFontMetricsF fm = Metrics(Legend.Font, dev);
        p.setPen(QPen(Qt::black, std::max(0.5, 0.75 * s)));
        p.setBrush(Qt::white);
        p.drawRect(L.legend);
        p.setFont(Legend.Font);
        const std::vector<LegendSwatch> swatches = LegendSwatches();
        size_t k = 0;
        // Placed with the same entries, box and position as in Layout, so the entries fill the box
        // laid out for them; k walks the swatches in the same order.
        for (const LegendItem& it : PlaceLegend(entries, L.legend, Legend.Position, fm, s)) {
            const Series* se = it.series;
            const LegendSwatch& w = swatches[k++];
            const double cy = it.rect.center().y();
            const QPointF a(it.rect.left(), cy), b(it.rect.left() + 24 * s, cy);
            if (w.line.isValid()) {
                p.setPen(QPen(w.line, std::max(0.5, se->PenWidth * s)));
                p.drawLine(a, b);
            }
            // Each swatch symbol is 6 scaled pixels square, centred on the swatch line.
            DrawPointer(p, (a + b) / 2, w.symbol, 3 * s, 3 * s, w.symbolColor, s);
            p.setPen(Qt::black);
            p.drawText(QPointF(it.rect.left() + 28 * s, cy + fm.ascent() / 2 - fm.descent() / 2), se->Title);
        }
    }
    p.restore();
}

// Series by series and point by point, each labelled point on the wall gets a box placed clear of
// all earlier boxes, so earlier series take the nearer slots.
std::vector<Chart::Mark> Chart::Marks(const ChartLayout& L, QPaintDevice* device) const
{
    std::vector<Mark> out;
    std::vector<QRectF> placed;
    const double s = L.scale;
    const QFontMetricsF mfm = Metrics(Legend.Font, device);
    for (const auto& se : series_) {
        if (!se->Active || !se->Marks.Visible)
            continue;
        for (int i = 0; i < se->Count(); ++i) {
            const ChartPoint& pt = se->At(i);
            if (pt.label.isEmpty())
                continue;
            const QPointF c = L.Map(pt.x, pt.y);
            // Points mapping outside the wall, with one pixel of slack, get no mark.
            if (!L.plot.adjusted(-1, -1, 1, 1).contains(c))
                continue;
            const double w = mfm.horizontalAdvance(pt.label) + 4 * s;
            const double h = mfm.height() + 2 * s;
            // The box is lifted past the pointer's half height plus 8 scaled pixels.
            const double lift = (se->DrawsPointer() ? se->Pointer.VertSize * s : 0) + 8 * s;
            const QRectF box = PlaceMark(L, placed, c, QSizeF(w, h), lift);
            placed.push_back(box);
            out.push_back({se.get(), c, pt.label, box});
        }
    }
    return out;
}

// The rectangle each text takes as Draw would place it, sized from the measured text rather than
// from the layout area around it.
std::vector<ChartTextBox> Chart::TextBoxes(const QRectF& rect, QPaintDevice* device) const
{
    const ChartLayout L = Layout(rect, device);
    const double s = L.scale;
    std::vector<ChartTextBox> out;
    auto centred = [&](ChartTextKind kind, const ChartText& t, const QRectF& r) {
        if (!Shown(t))
            return;
        const QFontMetricsF fm = Metrics(t.Font, device);
        const double w = fm.horizontalAdvance(t.Text);
        const QPointF c = r.center();
        out.push_back({kind, t.Text, QRectF(c.x() - w / 2, c.y() - fm.height() / 2, w, fm.height())});
    };
    centred(ChartTextKind::Title, Title, L.title);
    centred(ChartTextKind::Foot, Foot, L.foot);
    centred(ChartTextKind::AxisTitle, BottomAxis.Title, L.bottomTitle);
    if (Shown(LeftAxis.Title)) {
        // Turned upright: its width runs down the page.
        const QFontMetricsF fm = Metrics(LeftAxis.Title.Font, device);
        const double w = fm.horizontalAdvance(LeftAxis.Title.Text);
        const QPointF c = L.leftTitle.center();
        // Turned upright: the box is the font height wide and the text width tall.
        out.push_back({ChartTextKind::AxisTitle, LeftAxis.Title.Text,
                       QRectF(c.x() - fm.height() / 2, c.y() - w / 2, fm.height(), w)});
    }
    const double tick = 4 * s;
    const QFontMetricsF bfm = Metrics(BottomAxis.LabelFont, device);
    for (double v : L.x.Ticks()) {
        const QString t = AxisLabel(v, L.x.step);
        const double w = bfm.horizontalAdvance(t);
        const double px = L.Map(v, L.y.min).x();
        out.push_back({ChartTextKind::AxisLabel, t, QRectF(px - w / 2, L.plot.bottom() + tick, w, bfm.height())});
    }
    const QFontMetricsF lfm = Metrics(LeftAxis.LabelFont, device);
    for (double v : L.y.Ticks()) {
        const QString t = AxisLabel(v, L.y.step);
        const double w = lfm.horizontalAdvance(t);
        const double py = L.Map(L.x.min, v).y();
        // The same baseline as Draw uses; the box starts one ascent above it.
        const double base = py + lfm.ascent() / 2 - lfm.descent() / 2;
        out.push_back({ChartTextKind::AxisLabel, t,
                       QRectF(L.plot.left() - tick - 2 * s - w, base - lfm.ascent(), w, lfm.height())});
    }
    for (const Mark& m : Marks(L, device))
        out.push_back({ChartTextKind::Mark, m.label, m.box});
    if (!L.legend.isNull()) {
        const std::vector<const Series*> entries = LegendEntries();
        const QFontMetricsF fm = Metrics(Legend.Font, device);
        for (const LegendItem& it : PlaceLegend(entries, L.legend, Legend.Position, fm, s))
            out.push_back({ChartTextKind::Legend, it.series->Title, it.rect});
    }
    return out;
}

// A position outside the wall, enlarged by 2 scaled pixels, hits nothing. Series are searched from
// the last added, drawn on top, to the first; the first series with a point near enough wins, with
// its nearest such point.
Chart::Hit Chart::HitTest(const QPointF& pos, const QRectF& rect, QPaintDevice* device) const
{
    const ChartLayout L = Layout(rect, device);
    const double s = L.scale;
    if (!L.plot.adjusted(-2 * s, -2 * s, 2 * s, 2 * s).contains(pos))
        return {};
    for (auto it = series_.rbegin(); it != series_.rend(); ++it) {
        Series* se = it->get();
        if (!se->Active)
            continue;
        const double hx = (se->DrawsPointer() ? se->Pointer.HorizSize * s : 0) + 2 * s;
        const double hy = (se->DrawsPointer() ? se->Pointer.VertSize * s : 0) + 2 * s;
        // The catch area reaches the pointer's half size plus 2 scaled pixels, never under 3, so
        // symbol-less series can still be hit.
        const double rx = std::max(hx, 3 * s), ry = std::max(hy, 3 * s);
        int best = -1;
        double bestD = 0;
        for (int i = 0; i < se->Count(); ++i) {
            const QPointF c = L.Map(se->At(i).x, se->At(i).y);
            const double dx = std::abs(pos.x() - c.x()), dy = std::abs(pos.y() - c.y());
            if (dx > rx || dy > ry || !L.plot.contains(c))
                continue;
            const double d = dx * dx + dy * dy;
            if (best < 0 || d < bestD) {
                best = i;
                bestD = d;
            }
        }
        if (best >= 0)
            return {se, best};
    }
    return {};
}

// Where Draw places that point for this rectangle and device; index goes straight to At unchecked.
QPointF Chart::PointPosition(const Series& s, int index, const QRectF& rect, QPaintDevice* device) const
{
    const ChartLayout L = Layout(rect, device);
    return L.Map(s.At(index).x, s.At(index).y);
}

} // namespace chart
