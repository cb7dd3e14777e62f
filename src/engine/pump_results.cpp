/*
 * Sizes pumps from head, flow and efficiency into water horsepower, brake horsepower and a nominal
 * motor, and turns those figures into text. PumpFor does the arithmetic. SizePumpMotor copies its
 * result into the job object, and PumpFiguresText formats it for display. The Stored* functions
 * rebuild results after a run by reading the working tables: the header row of WorkPipeTable and
 * whichever WorkProfTable row is current, opening each table if it is closed.
 */
#include "engine/pump_results.h"

#include "engine/gravity_run.h"
#include "engine/run_steps.h"
#include "model/data_module.h"
#include "model/job.h"
#include "model/station.h"
#include "platform/db/db.h"

namespace {

// The header's motor field holds this many characters.
constexpr int kMotorFieldChars = 16;

} // namespace

QString MotorSizeFor(double bhp)
{
    struct Rung {
        double limit;
        const char* size;
    };
    static const Rung ladder[] = {
        {0.333, "1/3"}, {0.505, "1/2"},   {0.7575, "3/4"}, {1.01, "1"},    {2.02, "2"},
        {3.03, "3"},    {5.05, "5"},      {7.575, "7-1/2"}, {10.1, "10"},  {15.15, "15"},
        {20.2, "20"},   {25.25, "25"},    {30.3, "30"},    {40.4, "40"},   {50.5, "50"},
        {60.6, "60"},   {75.75, "75"},    {101.0, "100"},  {126.25, "125"}, {151.5, "150"},
        {202.0, "200"},
    };
    for (const Rung& r : ladder)
        if (bhp <= r.limit)
            return QString::fromLatin1(r.size);
    return QStringLiteral("Special design");
}

PumpSizing PumpFor(double head, double flowGpm, double efficiencyPct)
{
    PumpSizing p;
    // Dividing by 3960 turns ft times gpm into horsepower: 47.92 ft at 300 gpm gives 3.63 water
    // hp, and at 75 percent efficiency that becomes 4.84 brake hp.
    p.whp = head * flowGpm * (1.0 / 3960.0);
    // An efficiency of zero or below leaves bhp at 0 and the motor empty; callers test that empty
    // motor.
    if (efficiencyPct > 0) {
        p.bhp = p.whp / efficiencyPct * 100.0;
        p.motor = MotorSizeFor(p.bhp);
    }
    return p;
}

void SizePumpMotor(double flowGpm)
{
    const PumpSizing p = PumpFor(Tul->TDH, flowGpm, Tul->PumpEffic);
    Tul->WHP = p.whp;
    // Results of an earlier run must not pass for this one's.
    Tul->BHP = p.bhp;
    Tul->MotorSize = p.motor;
}

QString NoPumpEfficiencyText(const QString& pump)
{
    return pump + QStringLiteral(" not sized: the pump efficiency is 0, so its brake horsepower and motor size "
                                 "can't be found. Enter the pump efficiency.");
}

QString PumpFiguresText(double head, double flowGpm, double efficiencyPct)
{
    const PumpSizing p = PumpFor(head, flowGpm, efficiencyPct);
    QString text = QStringLiteral("head ") + Fixed2(head) + QStringLiteral(" ft, ") + Fixed2(p.whp)
                   + QStringLiteral(" water hp");
    // Brake figures are shown only when a motor was found. "Special design" starts with a letter,
    // so it gets " motor" rather than " hp motor".
    if (!p.motor.isEmpty())
        text += QStringLiteral(", ") + Fixed2(p.bhp) + QStringLiteral(" brake hp, ") + p.motor
                + (p.motor.front().isDigit() ? QStringLiteral(" hp motor") : QStringLiteral(" motor"));
    return text;
}

QString MotorsText(const QStringList& motors)
{
    const QString all = motors.join(QStringLiteral(" + "));
    // Compares the joined text's character count, so "15 + 5" is 6 characters and fits.
    return all.size() <= kMotorFieldChars ? all : QStringLiteral("See each booster");
}

double StoredBoosterHead()
{
    const TDMod* d = DMod;
    return BoosterHead(d->WorkProfTableVel->AsFloat(), d->WorkProfTablePsiSet->AsFloat(),
                       d->WorkProfTableInvertElev->AsFloat(), d->WorkProfTableEgl->AsFloat());
}

double StoredGradeBelowNode()
{
    const TDMod* d = DMod;
    OpenIfClosed(d->WorkPipeTable);
    const double arriving = d->WorkProfTableHgl->AsFloat();
    const double invert = d->WorkProfTableInvertElev->AsFloat();
    const std::optional<double> set = PressureSetBelow(
        d->WorkProfTableNodeType->AsInteger(),
        PumpTypeCodeOf(d->WorkPipeTablePumpType->AsString()) == kPumpInlineBooster,
        d->WorkProfTablePsiSet->AsFloat(), arriving, invert);
    // With no set pressure below the node, the grade arriving at it passes on unchanged.
    return set ? kGravFtPerPsi * *set + invert : arriving;
}

QString RequiredInletPressureText()
{
    db::Table* pipe = DMod->WorkPipeTable;
    OpenIfClosed(pipe);
    // Only a job whose main pressure is to be found has this line; any other job gets an empty
    // string, and StoredPumpResults then adds nothing.
    if (PumpTypeCodeOf(DMod->WorkPipeTablePumpType->AsString()) != kPumpPressFind)
        return QString();
    return QString::fromLatin1(kRequiredInletCaption) + QLatin1Char(' ') + Fixed2(DMod->WorkPipeTablePsiIn->AsFloat())
           + QStringLiteral(" psi");
}

QStringList StoredPumpResults()
{
    TDMod* d = DMod;
    OpenIfClosed(d->WorkPipeTable);
    QStringList lines;
    if (PumpTypeCodeOf(d->WorkPipeTablePumpType->AsString()) == kPumpInlineBooster) {
        db::Table* prof = d->WorkProfTable;
        OpenIfClosed(prof);
        const double effic = d->WorkPipeTablePumpEffic->AsFloat();
        // StoredBoosterHead and the flow are read from whichever profile row is current, so the
        // loop moves the cursor row by row. The saved bookmark puts the caller's row back
        // afterwards.
        const qint64 at = prof->GetBookmark();
        for (prof->First(); !prof->Eof(); prof->Next())
            if (d->WorkProfTableNodeType->AsInteger() == kBoosterNode)
                lines << QStringLiteral("In-line booster at Sta ") + d->WorkProfTableTSta->AsString()
                             + QStringLiteral(": ")
                             + PumpFiguresText(StoredBoosterHead(), d->WorkProfTablePipeQ->AsFloat(), effic);
        prof->GotoBookmark(at);
    }
    const QString mainPressure = RequiredInletPressureText();
    if (!mainPressure.isEmpty())
        lines << mainPressure;
    return lines;
}
