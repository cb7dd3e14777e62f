/*
 * Lays out the air vacuum valve report over the work air-vac table: the shared title band, a job
 * comments band, and one detail band. The detail band holds the input rows, an output heading and
 * two output groups of caption, value and unit. Rows are placed by a running y that AddLines
 * advances, and the detail band's height is set from where the last row ends. Before each print of
 * the detail band, the slope value is swapped for a "not used" note according to the table's
 * slope-given field.
 */
#include "reports/air_vacuum_report.h"

#include "model/data_module.h"
#include "reports/report_forms.h"

using namespace report;

namespace {

struct Line {
    const char* name;      // the data text; its caption is name + "Cap"
    const char* caption;
    const char* field;
    const char* mask;
    const char* unit;
};

// Caption, value and unit lines from `y` down; returns where they end.
double AddLines(Band* b, db::Table* t, std::initializer_list<Line> lines, double left, double y)
{
    // Each row is a caption 3.4 wide, then the value 1.6 wide beside it, then an optional unit at
    // left + 5.0, with rows 0.19 apart; twelve rows starting at 0.35 end at 2.63.
    const QFont f = reports::ReportFont(9);
    const double step = 0.19;
    for (const Line& l : lines) {
        b->AddLabel(QString::fromLatin1(l.name) + QStringLiteral("Cap"), QString::fromLatin1(l.caption), left, y,
                    3.4)->Font = f;
        b->AddDBText(QString::fromLatin1(l.name), t, QString::fromLatin1(l.field), left + 3.4, y, 1.6,
                     QString::fromLatin1(l.mask))->Font = f;
        // An empty unit string adds no unit label.
        if (*l.unit)
            b->AddLabel(QString::fromLatin1(l.name) + QStringLiteral("Unit"), QString::fromLatin1(l.unit),
                        left + 5.0, y, 1.0)->Font = f;
        y += step;
    }
    return y;
}

// Unlike the rows, headings are given no width, and they use the bold 10 point font.
Label* Heading(Band* b, const char* name, const QString& caption, double left, double y)
{
    Label* l = b->AddLabel(QString::fromLatin1(name), caption, left, y);
    l->Font = reports::ReportFont(10, true);
    return l;
}

} // namespace

TQRAirvac::TQRAirvac(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("QRAirvac"));
    SetCaption(QStringLiteral("QRAirvac"));
    Report& r = QuickRepAirvac;
    r.ReportTitle = QStringLiteral("Air Vac Valve Orifice Computations");
    r.Title = r.ReportTitle;
    r.PrintIfEmpty = true;
    r.FirstPageHeader = true;
    r.LastPageFooter = true;
    r.OnStartPage = [this](Report& rep) { QuickRepAirvacStartPage(rep); };
    db::Table* t = DMod->WorkAvacTable;

    reports::TitleBandNames names;
    names.notes = "";   // printed below, where it may grow
    double top = 0;
    reports::AddCommonTitleBand(r, t, QString(), names, top);
    reports::SetCaption(r, QStringLiteral("QRDBText6Cap"), QStringLiteral("by:"));
    reports::SetCaption(r, QStringLiteral("PsQRDBText1Cap"), QStringLiteral("Land User:"));

    Band* comments = r.AddBand(BandType::ColumnHeader, QStringLiteral("CommentsBand"), 0.25);
    comments->AddLabel(QStringLiteral("CommentsCap"), QStringLiteral("Job Comments:"), 0, 0.02, 1.1)->Font =
        reports::ReportFont(9, true);
    // The memo starts at 1.1, where the 1.1-wide caption ends.
    Memo* notes = comments->AddMemo(QStringLiteral("QRDBText2"), QRectF(1.1, 0.02, 6.4, 0.2));
    notes->DataSet = t;
    notes->DataField = QStringLiteral("JobNotes");
    notes->Stretch = true;
    notes->Font = reports::ReportFont(9);

    // No data set: the detail band prints once.
    Band* b = r.AddBand(BandType::Detail, QStringLiteral("DetailBand1"), 4.5);
    double y = 0.1;
    // The heading stays at y = 0.1, and the input rows start a quarter below it, at 0.35.
    Heading(b, "InputLbl", QStringLiteral("INPUT DATA"), 0, y);
    y = AddLines(b, t,
                 {{"PipeDescription", "Pipe description =", "PipeDescription", "", ""},
                  {"PipeMaterial", "Type of pipe material =", "PipeMaterial", "", ""},
                  // Worked out from the outside diameter and wall when not picked.
                  {"DiaIn", "Inside pipe diameter (in) =", "DiaIn", reports::mask::Diameter, ""},
                  {"OD", "Outside pipe diameter (in) =", "OD", "", ""},
                  {"PipeWallT", "Pipe wall thickness (in) =", "PipeWallT", "", ""},
                  {"Cfac", "Hazen Williams roughness coefficient (C) =", "Cfac", "", ""},
                  {"FlowCoef", "Flow coefficient =", "FlowCoef", "", ""},
                  {"AirDen", "Air density (pcf) =", "AirDen", "", ""},
                  {"PoissonsRatio", "Poissons ratio =", "PoissonsRatio", "", ""},
                  {"Modulus", "Modulus of elasticity (psi) = ", "Modulus", "", ""},
                  {"FillVelIn", "Pipe fill velocity (ft/sec) =", "FillVel", "", ""},
                  {"Slope", "Pipe slope (ft/ft) =", "Slope", "", ""}},
                 0.3, y + 0.25);
    // Given the draining flow, the run takes no slope: whatever the slope
    // field still holds is said to be unused, not printed as an input.
    const QRectF slope = reports::ControlOf(r, QStringLiteral("Slope"))->Rect;
    // The note is laid on the Slope value's own rectangle, so whichever of the two is enabled
    // prints in the same spot; the "Pipe slope" caption stays either way.
    b->AddLabel(QStringLiteral("SlopeNotUsed"), QStringLiteral("not used: the draining flow is given"), slope.left(),
                slope.top(), 3.0)->Font = reports::ReportFont(9);
    // This runs before every print of the band, so the choice follows the record that is current
    // at print time.
    b->BeforePrint = [&r](Band&, bool&) {
        const bool used = DMod->WorkAvacTableSlpeGiven->AsBoolean();
        reports::SetEnabled(r, {"Slope"}, used);
        reports::SetEnabled(r, {"SlopeNotUsed"}, !used);
    };
    // The inputs end at 2.63, so this heading goes at 2.73, which y then becomes.
    Heading(b, "OutputLbl", QStringLiteral("OUTPUT"), 0, y + 0.1);
    y += 0.1;
    const struct {
        const char* name;
        const char* caption;
        std::initializer_list<Line> lines;
    } groups[] = {
        {"VacuumLbl", "Vacuum Relief Orifice Diameter",
         {{"VacOrifice", "Vacuum relief orifice diameter = ", "VacOrifice", "##0.00", "inches"},
          {"VacQ", "at maximum pipe discharge of:", "VacQ", "######0", "gpm"},
          {"PCollapse", "Pipe collapse pressuure = ", "PCollapse", "##0.0", "psi"}}},
        {"ReleaseLbl", "Air Release orifice Diameter",
         {{"AirRelOrifice", "Air release orifice diameter = ", "AirRelOrifice", "##0.00", "inches"},
          {"FillQ", "at a filling flow rate of:", "FillQ", "######0", "gpm"},
          {"FillVel", "Filling velocity =", "FillVel", "", "ft/sec"}}},
    };
    // Each heading sits a quarter below y and its rows half below: the first group heads at 2.98
    // and ends at 3.80, the second heads at 4.05 and ends at 4.87.
    for (const auto& g : groups) {
        Heading(b, g.name, QString::fromLatin1(g.caption), 0.3, y + 0.25);
        y = AddLines(b, t, g.lines, 0.3, y + 0.5);
    }
    // This replaces the 4.5 given at creation: 4.87 + 0.1 = 4.97.
    b->Height = y + 0.1;

    reports::AddPageFooter(r, QStringLiteral("PageFooterBand1"));
}

void TQRAirvac::FormShow()
{
    reports::ArrowCursor();
}

// Runs at the start of each page and sets the arrow cursor, as FormShow does.
void TQRAirvac::QuickRepAirvacStartPage(Report&)
{
    reports::ArrowCursor();
}
