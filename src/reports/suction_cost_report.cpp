/*
 * Builds the suction pipe cost report over the work suction table: a title with cost headings, one
 * cost line per row, a total band and a page footer. The three handlers share CostTotal. The
 * report's before-print handler zeroes it, each detail row adds its RchCost, and the summary band
 * prints the sum. The total is therefore the sum of exactly the rows whose detail handler ran
 * since the last generation began.
 */
#include "reports/suction_cost_report.h"

#include "model/data_module.h"
#include "platform/db/db.h"
#include "platform/report/format.h"
#include "reports/report_forms.h"

using namespace report;
using reports::LabelOf;
using reports::ReportFont;

TQRSuctionCost::TQRSuctionCost(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("QRSuctionCost"));
    SetCaption(QStringLiteral("QRSuctionCost"));
    Report& r = QuickRepSuctionCost;
    r.Title = QStringLiteral("Suction Pipe Cost");
    r.DataSet = DMod->WorkSuctionTable;
    r.PrintIfEmpty = true;
    r.FirstPageHeader = true;
    r.LastPageFooter = true;
    r.BeforePrint = [this](Report& rep) { QuickRepSuctionCostBeforePrint(rep); };

    // In the columns of the main cost table, under its headings.
    Band* t = r.AddBand(BandType::Title, QStringLiteral("TitleBandSuction"), 0.42);
    t->AddLabel(QStringLiteral("QRLabel1"), QStringLiteral("Suction Pipe"), 0, 0.02, 1.2)->Font = ReportFont(10, true);
    // The title band's height is whatever AddCostHeadings returns when it places the headings 0.24
    // below the caption, so the band grows with the headings.
    t->Height = reports::AddCostHeadings(t, 0.24, QStringLiteral("Segment"));
    reports::CostLineNames names;
    names.station = "QRDBSeg";
    names.stationField = "SegmentNo";
    names.lengthField = "PipeLength";
    names.lengthMask = "";   // as entered
    names.costFt = "QRCostFt";
    // The detail line's labels are looked up by name in the handler below, so QRCostFt here must
    // match the name used there.
    Band* d = reports::AddCostLine(r, QStringLiteral("DetailBandSuction"), DMod->WorkSuctionTable, names);
    d->BeforePrint = [this](Band& b, bool& p) { DetailBandSuctionBeforePrint(b, p); };
    LabelOf(r, "CoverLbl")->Caption = QStringLiteral("NA");   // a suction pipe lies in no trench
    Band* s = reports::AddCostTotal(r, QStringLiteral("Total cost suction line pipe installation  $"));
    s->BeforePrint = [this](Band& b, bool& p) { SummaryBand1BeforePrint(b, p); };
    reports::AddPageFooter(r, QStringLiteral("PageFooterBand1"));
}

// Every generation (the preview, and again a print from it) sums afresh.
void TQRSuctionCost::QuickRepSuctionCostBeforePrint(Report&)
{
    CostTotal = 0.0;
}

void TQRSuctionCost::DetailBandSuctionBeforePrint(Band&, bool&)
{
    const Report& r = QuickRepSuctionCost;
    db::Table* suction = DMod->WorkSuctionTable;
    // CostFt is shown through the mask rather than as a bound field, so it always has two
    // decimals.
    LabelOf(r, "QRCostFt")->Caption =
        FormatMask(suction->FieldByName(QStringLiteral("CostFt"))->AsFloat(), QStringLiteral("##0.00"));
    // The stored value is summed, not the printed text, so the total comes from the table's costs
    // and not from the formatted row amounts.
    const double cost = suction->FieldByName(QStringLiteral("RchCost"))->AsFloat();
    CostTotal += cost;
    LabelOf(r, "QRRchCst")->Caption = reports::WholeDollarsText(cost);
}

void TQRSuctionCost::SummaryBand1BeforePrint(Band&, bool&)
{
    // Runs once after the last detail row, when CostTotal holds the whole sum.
    LabelOf(QuickRepSuctionCost, "CostTotLbl")->Caption = reports::WholeDollarsText(CostTotal);
}
