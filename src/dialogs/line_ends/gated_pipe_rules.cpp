/*
 * Checks a gated pipe's gate layout against its gated stations and computes the entrance velocity
 * from the flow and the inside diameter. Keeps the inlet pressure and the water-surface elevation
 * of the working header consistent, deriving whichever side was not given. The pure functions take
 * their values as arguments. StoreGatedVelocity and KeepEntrancePair read and write the working
 * tables of DMod, opening them and entering edit as they need.
 */
#include "dialogs/line_ends/gated_pipe_rules.h"

#include "engine/hydraulics.h"
#include "engine/run_steps.h"
#include "model/data_module.h"
#include "model/number_text.h"
#include "platform/ui/seam/msg.h"

#include <cmath>

namespace {

// The two factors are reciprocals to about eight digits, so converting a pressure to a surface and
// back returns nearly the same pressure.
constexpr double kFeetPerPsi = 2.3071244;
constexpr double kPsiPerFoot = 0.43344;

} // namespace

GateLayoutResult CheckGateLayout(double q, double gateFlow, double gateSpace, double startSta, double endSta)
{
    GateLayoutResult r;
    // Written as !(x > 0) so a NaN gate flow is refused as well as zero or a negative one.
    if (!(gateFlow > 0.0)) {
        r.check = GateLayoutCheck::NoGateFlow;
        r.text = QStringLiteral("Enter the design flow per gate: it must be more than 0 gpm.");
        return r;
    }
    if (!(endSta > startSta)) {
        r.check = GateLayoutCheck::NoLength;
        r.text = QStringLiteral("The end gated station must lie beyond the start gated station.");
        return r;
    }
    GateLayout& g = r.layout;
    // For q 300 gpm and a gate flow of 40, the 7.5 gates truncate to 7. A gate spacing of 30 in
    // then gives an open length of 2.5 ft times 7, which is 17.5 ft.
    g.gates = static_cast<int>(q / gateFlow);   // whole gates only: truncated
    g.openLength = gateSpace / 12.0 * g.gates;
    g.firstEnd = startSta + g.openLength;
    g.lastStart = endSta - g.openLength;
    // The flow times one gate's spacing in ft. Dividing it by a length gives the flow per gate
    // that would fit that length.
    const double perFoot = q * gateSpace / 12.0;
    // With a start of 0 and an end of 100, the first open segment ends at 17.5 and the last starts
    // at 82.5, so the layout fits. With an end of 30, the last starts at 12.5, before 17.5, which
    // gives Overlap with a flow of 750 / 15 = 50.
    if (endSta < g.firstEnd) {
        r.check = GateLayoutCheck::TooManyGates;
        r.text = QStringLiteral("Review design. Too many gates for length of pipe. Minimum flow required = ")
                 + FixedText(perFoot / (endSta - startSta), 8, 2);
    } else if (g.firstEnd > g.lastStart) {
        r.check = GateLayoutCheck::Overlap;
        r.text = QStringLiteral("Review design. Begin and end segments overlap. Flow for abutting segments = ")
                 + FixedText(perFoot / (0.5 * (endSta - startSta)), 8, 2);
    } else {
        // The intermediate segment must end before the last one starts, so its start runs up to
        // lastStart minus one open length. In the first example that range is 17.5 to 65.
        r.text = QStringLiteral("Intermediate start station must be between stations") + Hyd->StationText(g.firstEnd)
                 + QStringLiteral(" and ") + Hyd->StationText(g.lastStart - g.openLength) + QStringLiteral(".");
    }
    return r;
}

std::optional<double> EntranceVelocity(double q, double diaIn)
{
    if (!(diaIn > 0.0))
        return std::nullopt;
    // A zero, negative or NaN diameter gives no value instead of dividing by zero.
    return q * kCfsPerGpm / (kSqFtPerSqIn * diaIn * diaIn);
}

bool StoreGatedVelocity()
{
    TDMod* m = DMod;
    const auto v = EntranceVelocity(m->WorkGatedTablePipeQ->AsFloat(), m->WorkGatedTableDiaIn->AsFloat());
    // Editing starts before either branch, so that the Clear of a missing velocity is written to
    // the row too.
    EditIfBrowsing(m->WorkGatedTable);
    if (!v) {
        m->WorkGatedTablePipeVel->Clear();
        ui::MessageDlg(QStringLiteral("The gated pipe has no inside diameter yet: choose its pipe to get the velocity."),
                       ui::MsgType::Warning, ui::mbOK);
        return false;
    }
    SetFixed(m->WorkGatedTablePipeVel, *v, 6, 2);
    return true;
}

// Unrounded: the run starts from the pressure (ft above the start ground),
// so a surface rounded on its way there would start it off the one given
// (105 ft over 100 ft is 2.1672 psi; 2.17 would start the line at 105.01).
double WaterSurfaceFromPsi(double startElev, double psi)
{
    // A start elevation of 100 and 2 psi give a surface of 104.614 ft.
    return startElev + kFeetPerPsi * psi;
}

double PsiFromWaterSurface(double startElev, double wsElev)
{
    return (wsElev - startElev) * kPsiPerFoot;
}

void KeepEntrancePair(bool psiGiven)
{
    TDMod* m = DMod;
    OpenIfClosed(m->WorkPipeTable);
    OpenIfClosed(m->WorkGatedTable);
    // Without a gated row, the start elevation is taken as 0, so both sides are measured from
    // datum.
    const double startElev = m->WorkGatedTable->IsEmpty() ? 0.0 : m->WorkGatedTableStartElev->AsFloat();
    // Nothing given yet (a new job): nothing to derive, and an inlet
    // pressure of 0 still asks for the entrance condition.
    if ((psiGiven ? m->WorkPipeTablePsiIn : m->WorkPipeTableWSElev)->IsNull())
        return;
    // Only the derived field is written. The given field keeps exactly what the user entered.
    EditIfBrowsing(m->WorkPipeTable);
    if (psiGiven)
        m->WorkPipeTableWSElev->SetAsFloat(WaterSurfaceFromPsi(startElev, m->WorkPipeTablePsiIn->AsFloat()));
    else
        m->WorkPipeTablePsiIn->SetAsFloat(PsiFromWaterSurface(startElev, m->WorkPipeTableWSElev->AsFloat()));
}
