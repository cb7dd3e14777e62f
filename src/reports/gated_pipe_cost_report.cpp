/*
 * Builds a one-line cost report for the gated pipe over WorkGatedTable. It uses the shared cost
 * headings, cells and total line, so its columns line up with the main cost table. The constructor
 * lays out everything on one title band. At print, TitleBand1BeforePrint overwrites the cost per
 * foot, reach cost and total captions with text built from the gated table's fields.
 */
#include "reports/gated_pipe_cost_report.h"

#include "model/data_module.h"
#include "platform/report/format.h"
#include "reports/report_forms.h"

using namespace report;

namespace reports {

// Cost per foot with two decimals; for example, 3.5 prints as 3.50.
QString GatedCostPerFootText() { return FormatMask(DMod->WorkGatedTableCostFt->AsFloat(), QStringLiteral("##0.00")); }
QString GatedReachCostText() { return WholeDollarsText(DMod->WorkGatedTableRchCost->AsFloat()); }

} // namespace reports

TQRGatedCost::TQRGatedCost(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("QRGatedCost"));
    SetCaption(QStringLiteral("QRGatedCost"));
    Report& r = QuickRepGatedCost;
    r.ReportTitle = QStringLiteral("Gated Pipe Cost");
    r.Title = r.ReportTitle;
    r.DataSet = DMod->WorkGatedTable;
    r.PrintIfEmpty = true;
    r.FirstPageHeader = true;
    r.LastPageFooter = true;
    // One line in the columns of the main cost table, under its headings.
    Band* b = r.AddBand(BandType::Title, QStringLiteral("TitleBand1"), 1.0);
    Label* title = b->AddLabel(QStringLiteral("QRLabel1"), QStringLiteral("Gated Pipe"), 0, 0, 0);
    title->Font = reports::ReportFont(11, true);
    double y = reports::AddCostHeadings(b, 0.26, QString());
    reports::CostLineNames names;
    // No station cell, so the gated line is given without a station.
    names.station = nullptr;
    names.length = "RchLen";
    names.pipe = "PipeDescription";
    names.pipeField = "PipeDescription";
    names.costFt = "CostFt";
    names.reachCost = "RchCost";
    reports::AddCostCells(b, y + 0.02, DMod->WorkGatedTable, names);
    reports::LabelOf(r, QStringLiteral("CoverLbl"))->Caption = QStringLiteral("NA");   // gated pipe lies on the ground
    b->Height = reports::AddCostTotalLine(b, y + 0.26, QStringLiteral("Total cost gated pipe installation           $"));
    b->BeforePrint = [this](Band& band, bool& p) { TitleBand1BeforePrint(band, p); };
    reports::AddPageFooter(r, QStringLiteral("PageFooterBand1"));
}

void TQRGatedCost::TitleBand1BeforePrint(Band&, bool&)
{
    const Report& r = QuickRepGatedCost;
    reports::SetCaption(r, QStringLiteral("CostFt"), reports::GatedCostPerFootText());
    reports::SetCaption(r, QStringLiteral("RchCost"), reports::GatedReachCostText());
    // The band holds a single gated line, so its total is that line's reach cost.
    reports::SetCaption(r, QStringLiteral("CostTotLbl"), reports::GatedReachCostText());
}
