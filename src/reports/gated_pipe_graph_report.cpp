/*
 * Draws the gated pipe's ground line and hydraulic grade lines as a landscape chart. The
 * constructor turns the shared job header into a Detail band that carries the chart, so the chart
 * fills for the rows of WorkGatedTable. It also sets up one point series for the water surface and
 * four line series. At print, the report's BeforePrint first empties the series.
 * PageHeaderBand1BeforePrint then adds points from the gated table's current row and the pipe
 * header, and finally settles the legend.
 */
#include "reports/gated_pipe_graph_report.h"

#include "engine/gated_pipe_run.h"
#include "model/data_module.h"
#include "model/job.h"
#include "platform/chart/chart.h"
#include "reports/profile_chart_series.h"
#include "reports/report_forms.h"

using namespace report;

namespace {

// The series colour sets the legend swatch, and each point also gets its own colour when added.
// Marks are hidden so no values print at the points.
chart::Series* AddSeries(chart::Chart& c, chart::SeriesKind kind, const char* title, QColor legend,
                         chart::PointerStyle pointer)
{
    chart::Series* s = c.AddSeries(kind, QString::fromLatin1(title));
    s->Color = legend;
    s->Pointer.Style = pointer;
    s->Marks.Visible = false;
    return s;
}

} // namespace

TQRGatedGraph::TQRGatedGraph(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("QRGatedGraph"));
    SetCaption(QStringLiteral("QRGatedGraph"));
    Report& r = QuickRepGatedGraph;
    r.ReportTitle = QStringLiteral("Gated Pipe Graphic Profile");
    r.Title = r.ReportTitle;
    r.DataSet = DMod->WorkGatedTable;
    r.Page = PageSetup::Letter(QPageLayout::Landscape);
    r.BeforePrint = [this](Report& rep) { QuickRepGatedGraphBeforePrint(rep); };

    // The job header and the chart on one band that prints with the row.
    // The job header without notes: the chart takes the rest of the page.
    reports::TitleBandNames names;
    names.band = "PageHeaderBand1";
    names.notes = "";
    double top = 0;
    Band* b = reports::AddCommonTitleBand(r, DMod->WorkPipeTable, QString(), names, top);
    // Retyped to Detail so that it prints with the gated table rows rather than as a page header.
    b->Type = BandType::Detail;
    QRDBChart1 = reports::AddChartAboveFooter(r, b, QStringLiteral("QRDBChart1"), top);
    chart::Chart& c = QRDBChart1->Chart;
    c.Title.Text = QStringLiteral("Gated Pipe Hydraulic Profile");
    c.BottomAxis.Title.Text = QStringLiteral("Station");
    c.LeftAxis.Title.Text = QStringLiteral("Elevation");
    c.Legend.Position = chart::LegendPosition::Bottom;
    using chart::PointerStyle;
    using chart::SeriesKind;
    Series4 = AddSeries(c, SeriesKind::Point, "Water Surface", Qt::yellow, PointerStyle::Rectangle);
    Series5 = AddSeries(c, SeriesKind::Line, "Gated Pipe", QColor(0xFF, 0x00, 0xFF), PointerStyle::Diamond);
    Series5->PenWidth = 3;
    Series10 = AddSeries(c, SeriesKind::Line, "Gated Start HGL", Qt::blue, PointerStyle::Rectangle);
    Series11 = AddSeries(c, SeriesKind::Line, "Gated Mid HGL", QColor(0xFF, 0x00, 0xFF), PointerStyle::Rectangle);
    Series12 = AddSeries(c, SeriesKind::Line, "Gated End HGL", Qt::black, PointerStyle::Rectangle);
    b->BeforePrint = [this](Band& band, bool& p) { PageHeaderBand1BeforePrint(band, p); };
    reports::AddPageFooter(r, QStringLiteral("PageFooterBand1"));
}

void TQRGatedGraph::FormShow()
{
    // The chart band reads the gated table, so the table is opened before the report runs.
    if (!DMod->WorkGatedTable->Active()) DMod->WorkGatedTable->Open();
    reports::ArrowCursor();
}

// Every generation (the preview, then a print or export from it) starts
// from empty series, so no point is drawn twice.
void TQRGatedGraph::QuickRepGatedGraphBeforePrint(Report&) { QRDBChart1->Chart.ClearAll(); }

void TQRGatedGraph::PageHeaderBand1BeforePrint(Band&, bool&)
{
    TDMod* m = DMod;
    auto v = [](db::Field* f) { return f->AsFloat(); };
    const QColor yellow(0xFF, 0xFF, 0x00), fuchsia(0xFF, 0x00, 0xFF), blue(0x00, 0x00, 0xFF), black(0, 0, 0);
    const double startSta = v(m->WorkGatedTableStartSta), startHgl = v(m->WorkGatedTableStartHGL);
    // Without a stored middle segment, the ground line skips the mid and C points and the mid HGL
    // series stays empty.
    const bool mid = GatedMidSegmentStored();
    // The water surface is a single point at the start station. It is drawn only when the header
    // table is open and its pump type draws from a water surface.
    if (m->WorkPipeTable->Active() && DrawsFromWaterSurface(PumpTypeCodeOf(m->WorkPipeTablePumpType->AsString())))
        Series4->Add(startSta, v(m->WorkPipeTableWSElev), QString(), yellow);
    Tul->FirstPoint = true;
    Series5->Add(startSta, v(m->WorkGatedTableStartElev), QString(), fuchsia);
    Series5->Add(v(m->WorkGatedTableStaAsta), v(m->WorkGatedTableStaAElev), QString(), fuchsia);
    if (mid) {
        Series5->Add(v(m->WorkGatedTableMidSta), v(m->WorkGatedTableMidElev), QString(), fuchsia);
        Series5->Add(v(m->WorkGatedTableStaCsta), v(m->WorkGatedTableStaCElev), QString(), fuchsia);
        Series11->Add(startSta, startHgl, QString(), fuchsia);
        Series11->Add(v(m->WorkGatedTableMidSta), v(m->WorkGatedTableMidHGL), QString(), fuchsia);
        Series11->Add(v(m->WorkGatedTableStaCsta), v(m->WorkGatedTableCHGL), QString(), fuchsia);
    }
    // The ground line runs through the start and A points, optionally mid and C, then D and end.
    // The end HGL uses the start, D and end points; the start HGL uses only start and A.
    Series5->Add(v(m->WorkGatedTableStaDsta), v(m->WorkGatedTableStaDElev), QString(), fuchsia);
    Series5->Add(v(m->WorkGatedTableEndSta), v(m->WorkGatedTableEndElev), QString(), fuchsia);
    Series12->Add(startSta, startHgl, QString(), black);
    Series12->Add(v(m->WorkGatedTableStaDsta), v(m->WorkGatedTableDHGL), QString(), black);
    Series12->Add(v(m->WorkGatedTableEndSta), v(m->WorkGatedTableEndHGL), QString(), black);
    Series10->Add(startSta, startHgl, QString(), blue);
    Series10->Add(v(m->WorkGatedTableStaAsta), v(m->WorkGatedTableAHGL), QString(), blue);
    // Called after all points have been added.
    LegendOfDrawnSeries(QRDBChart1->Chart);
}
