#include "engine/pumped_run.h"

#include "engine/gated_pipe_run.h"
#include "engine/gravity_run.h"
#include "engine/hydraulics.h"
#include "engine/run_steps.h"
#include "model/data_module.h"
#include "model/number_text.h"
#include "model/station.h"
#include "model/job.h"
#include "platform/db/db.h"
#include "platform/ui/seam/msg.h"

#include <optional>

TPump* Pump = nullptr;

void CreatePumpObject() { CreateSingleObject(Pump); }

void DeletePumpObject() { DeleteSingleObject(Pump); }

namespace {

const bool pumpObjectCreated = (CreatePumpObject(), true);

// What the line's end carries (Tul->SysHas), besides a gated pipe.
constexpr int kEndsInManifold = 2;

// Off pressure of a pressure tank: at or above this no tank will do, above
// the lower one a special tank is needed.
constexpr double kOffPsiLimit = 150.0;
constexpr double kOffPsiSpecialTank = 110.0;

const QString kPlasticVelocity =
    QStringLiteral("WARNING.. Velocity greater than 5.0 ft/sec in plastic pipe");

double VelocityHead(double v)
{
    return v * v * kVelHeadFactor;
}

// Elevation of the pipe crown.
double Top(const TSta* s)
{
    return s->DiaIn * (1.0 / 12.0) + s->InvertElev;
}

// Crown plus the clearance head the grade line must keep above it.
double Clear(const TSta* s)
{
    return Top(s) + Tul->ClearHead;
}

double PsiAt(const TSta* s)
{
    return (s->Hgl - s->InvertElev) * kPsiPerFt;
}

// One trace line of a station's number values.
template <typename... V>
void Trace(std::FILE* trace, const char* format, V... values)
{
    if (trace)
        TracePrint(trace, format, {Finite(values)...});
}

// A run needs a pipe on every reach: a node without an inside diameter would
// divide its flow by a zero area. Says which reach has none; empty when
// every reach has one.
QString PipesRefusal(TSta** sta, int n)
{
    for (int i = 0; i < n - 1; ++i) {
        if (!(sta[i]->DiaIn > 0)) {
            const QString why = QStringLiteral("ERROR.. The pipe leaving Sta ") + Hyd->StationText(sta[i]->Station)
                                + QStringLiteral(" has no inside diameter. Choose a pipe for this reach before "
                                                 "computing.");
            Fail(why);
            return why;
        }
    }
    return QString();
}

// Each middle node's reach carries what arrives, with the node's inflow
// added and its outflow taken, as the profile carries its flows; the
// entrance and the end keep the flows their rows hold.
void CarryStationFlows(TSta** sta, int n)
{
    for (int i = 1; i < n - 1; ++i)
        sta[i]->PipeQ = sta[i - 1]->PipeQ + sta[i]->InQ - sta[i]->OutQ;
}

// The booster's inlet already gives the line what it needs at the pump.
QString NoBoostText(double needEgl, double inletEgl, double psiIn, double eye)
{
    return QStringLiteral("ERROR.. Booster pump not sized: the line needs an energy grade of ") + Fixed2(needEgl)
           + QStringLiteral(" ft at the pump, and its inlet pressure of ") + Fixed2(psiIn)
           + QStringLiteral(" psi at the eye (") + Fixed2(eye) + QStringLiteral(" ft) gives ") + Fixed2(inletEgl)
           + QStringLiteral(" ft, so the line needs no boost. Compute it as a pressurised main of known pressure.");
}

// What a pump of this code is called in its refusal.
QString PumpName(int pump)
{
    switch (pump) {
    case kPumpCentrif:
        return QStringLiteral("Centrifugal pump");
    case kPumpPropeller:
        return QStringLiteral("Propeller pump");
    case kPumpAuto:
        return QStringLiteral("Pressure tank pump");
    case kPumpInlineBooster:
        return QStringLiteral("In-line booster pump");
    default:
        return QStringLiteral("Turbine pump");
    }
}

// The water the pump draws from already gives the line what it needs at the
// pump: a head of none or below zero lifts nothing.
QString NoPumpText(int pump, double needEgl, double supplyEgl)
{
    return QStringLiteral("ERROR.. ") + PumpName(pump) + QStringLiteral(" not sized: the line needs an energy grade of ")
           + Fixed2(needEgl) + QStringLiteral(" ft at the pump, and the water surface at ") + Fixed2(Tul->WSElev)
           + QStringLiteral(" ft gives ") + Fixed2(supplyEgl)
           + QStringLiteral(" ft there, so the line needs no pump. Compute it as a gravity system, known flow.");
}

// Off-pressure limits of a pressure tank, head, horsepower and motor. Says
// why the pump is not needed, empty when it is sized: a booster whose inlet,
// or any other pump whose water surface, gives the line its head sizes none.
QString SizePump(TSta** sta)
{
    TSta* s0 = sta[0];
    const double off = (Tul->OffElev - Tul->PumpEyeElev) * kPsiPerFt;
    if (Tul->TankRange > 0) {
        const QString s = FixedText(off, 6, 2);
        if (off >= kOffPsiLimit)
            FaultAt(s0, "off pressure",
                    QStringLiteral("ERROR.. Off pressure of ") + s
                        + QStringLiteral(" is over 150 psi.  Do Not use a pressure tank system."),
                    ui::MsgType::Error);
        else if (off > kOffPsiSpecialTank)
            FaultAt(s0, "off pressure",
                    QStringLiteral("WARNING.. Off pressure of ") + s
                        + QStringLiteral(" is over 110 psi.  A special pressure tank is required."));
    }

    const double egl0 = s0->Egl;
    const int pump = Tul->PumpTypeCode;
    switch (pump) {
    case kPumpCentrif:
        OpenIfClosed(DMod->WorkPipeTable);
        Tul->TDH = egl0 - Tul->PumpEyeElev + DMod->WorkPipeTableTDSH->AsFloat()
                   - VelocityHead(s0->vel);
        break;
    case kPumpPropeller:
        Tul->TDH = egl0 - Tul->WSElev + Tul->ColumnLoss;
        break;
    case kPumpBooster: {
        // The booster's inlet pressure and eye as stored in the header row.
        OpenIfClosed(DMod->WorkPipeTable);
        const double psiIn = DMod->WorkPipeTablePsiIn->AsFloat();
        const double eye = DMod->WorkPipeTablePumpEyeElev->AsFloat();
        const double inletEgl = kFtPerPsi * psiIn + eye;
        if (!(egl0 - inletEgl > kNoHeadFt)) {
            ClearPumpResults();
            return NoBoostText(egl0, inletEgl, psiIn, eye);
        }
        Tul->TDH = egl0 - inletEgl;
        break;
    }
    case kPumpPressFind:
        Tul->PsiIn = (egl0 - s0->InvertElev) * kPsiPerFt;
        return QString();
    default:
        Tul->TDH = egl0 - Tul->WSElev;
        break;
    }
    if (pump == kPumpNone || pump == kPumpPressKnown)
        return QString();
    if (!(Tul->TDH > kNoHeadFt)) {
        const QString why = NoPumpText(pump, egl0, egl0 - Tul->TDH);
        ClearPumpResults();
        return why;
    }

    if (!(Tul->PumpEffic > 0)) {
        ClearPumpResults();
        return NoPumpEfficiencyText(QStringLiteral("ERROR.. ") + PumpName(pump));
    }
    SizePumpMotor(s0->PipeQ);
    return QString();
}

} // namespace

RunStatus TPump::RunPumpCalc()
{
    // Each fault of the run is said once, when it ends.
    ui::RunMessages said;
    OpenIfClosed(DMod->WorkPipeTable);
    OpenIfClosed(DMod->WorkProfTable);
    Tul->NumNodes = DMod->WorkProfTable->RecordCount();
    Tul->PinnedEndHgl.reset();
    // A job without a surge station must not size its valves from the
    // previous job's surge.
    Tul->SurgePsi = 0.0;
    ClearPumpResults();
    if (const QString why = StationCountRefusal(Tul->NumNodes); !why.isEmpty())
        return NotComputedStatus(why);
    const FrictionFaultWatch friction;
    RunStatus status;

    db::Transaction tx(db::kMersolAlias);
    // The trace is a diagnostic: without it the run goes on.
    TraceFile trace = OpenTraceFile("pumpFlow.txt");

    // More head at the gated pipe's start or the manifold's entrance than a
    // pass leaves at the line's end (as its row stores it): the line is
    // computed again with the end grade held there, at or below the datum
    // as well as above it.
    auto pinnedEndGrade = [](double endHgl) -> std::optional<double> {
        std::optional<double> needed;
        if (Tul->SysHas == kEndsInGatedPipe)
            needed = Gated->LineGradeNeeded();
        if (Tul->SysHas == kEndsInManifold) {
            OpenIfClosed(DMod->WorkPipeTable);
            if (!DMod->WorkPipeTableTriclEntHgl->IsNull())
                needed = DMod->WorkPipeTableTriclEntHgl->AsFloat();
        }
        if (needed && *needed > endHgl)
            return needed;
        return std::nullopt;
    };
    // A pinned pass computes the whole line again: what the first pass
    // found is then its to say, with the figures that stand.
    std::optional<ui::RunMessages> firstPassSaid;
    firstPassSaid.emplace();
    // A pump the line does not need stores no line it would feed.
    bool refused = false;
    // The end grade of the pass whose results are stored.
    double endHgl = 0.0;
    auto pass = [&](bool first) {
        const int n = Tul->NumNodes;
        StationRecordsGuard recordsGuard;
        CreateStationRecords(n);
        Tul->LoadJobFromWorkTables(psta, n);
        // The flows the pass computes with are the ones checked.
        CarryStationFlows(psta, n);
        QString why = NegativeFlowRefusal(psta, n, QStringLiteral("ERROR.. "));
        if (why.isEmpty())
            why = PipesRefusal(psta, n);
        if (!why.isEmpty()) {
            status.NotComputed(why);
            return false;
        }
        const QString noPump = CalcPumpProfile(psta, trace.get());
        // A reach whose friction could not be found leaves no line to store
        // or to size a pump from; the fault was said.
        if (friction.Faulted()) {
            friction.Into(status);
            StoreStoppedRun(psta, n, status.notComputed);
            refused = true;
            return false;
        }
        if (first)
            Tul->PinnedEndHgl = pinnedEndGrade(FixedValue(Finite(psta[n - 1]->Hgl), 6, 2));
        // The pinned pass sizes the pump of a line it raises.
        if (first && Tul->PinnedEndHgl && !noPump.isEmpty())
            return true;
        if (!noPump.isEmpty()) {
            psta[0]->Warning = noPump;
            Fail(noPump);
            StoreStoppedRun(psta, n, noPump);
            status.NotComputed(noPump);
            refused = true;
            return false;
        }
        status.unsaid = StorePumpResults(psta, n);
        endHgl = psta[n - 1]->Hgl;
        return true;
    };
    auto stop = [&]() {
        if (refused)
            tx.Commit();
        return status;
    };
    if (!pass(true))
        return stop();
    if (Tul->PinnedEndHgl)
        firstPassSaid->Drop();
    firstPassSaid.reset();
    if (Tul->PinnedEndHgl && !pass(false))
        return stop();
    // The gated pipe starts from the grade the line's last pass left at its end.
    if (Tul->SysHas == kEndsInGatedPipe)
        status.Take(Gated->RunGatedPipe());
    // So does the manifold: laid out from the grade its entrance needs, it
    // moves to the grade the line gives it, which a reducer set too low
    // leaves short even in the pinned pass.
    if (Tul->SysHas == kEndsInManifold) {
        const double margin = endHgl - DMod->WorkPipeTableTriclEntHgl->AsFloat();
        if (margin != 0.0)
            Grav->CheckTrickleManifold(margin);
    }

    trace.reset();
    tx.Commit();
    friction.Into(status);
    return status;
}

QString TPump::CalcPumpProfile(TSta** sta, std::FILE* trace)
{
    const int n = Tul->NumNodes;
    const int pump = Tul->PumpTypeCode;
    const bool autoPump = pump == kPumpAuto;
    // A pressure tank works between its on and off levels.
    const bool tank = autoPump && Tul->TankRange > 0;
    const bool pressKnown = pump == kPumpPressKnown;
    TSta* s0 = sta[0];
    TSta* end = sta[n - 1];

    // Entrance.
    s0->vel = PipeVelocity(s0->PipeQ, s0->DiaIn);
    s0->Kloss = Tul->ColumnLoss;
    for (int slot = 0; slot < 3; ++slot)
        s0->Kloss += Tul->StationVelocityHeadLoss(slot, *s0, *s0, true);
    CheckPlasticVelocity(s0);
    Trace(trace, "Node 1 Sta= %f,id = %f Kloss = %f, vel = %f\n", s0->Station, s0->DiaIn,
          s0->Kloss, s0->vel);
    Tul->OffElev = 0.0;
    Tul->OnElev = 0.0;
    // The highest clearance elevation of the middle nodes, where the tank
    // switches the pump on; none on a line without middle nodes.
    std::optional<double> highestClear;

    // Middle nodes: flows, velocities and the reaches into them.
    for (int i = 1; i < n - 1; ++i) {
        TSta* s = sta[i];
        const TSta* u = sta[i - 1];
        const TSta* d = sta[i + 1];
        s->HighPointDiaIn =
            (u->InvertElev < s->InvertElev && d->InvertElev < s->InvertElev) ? s->DiaIn : 0.0;
        s->vel = PipeVelocity(s->PipeQ, s->DiaIn);
        Trace(trace, "1st run vel Sta= %f, Q= %f, vel = %f\n", s->Station, s->PipeQ, s->vel);
        Grav->SegComp(s, sta[i - 1], trace);
        if (tank && (!highestClear || Clear(s) > *highestClear))
            highestClear = Clear(s);
        CheckPlasticVelocity(s);
        Trace(trace, "1st run Sta= %f, psi = %f, vel = %f\n", s->Station, s->Psi, s->vel);
    }

    Grav->EndComp(end, sta[n - 2], s0, trace);

    // Backward from the end: the grade each node needs, kept full with the
    // clearance head above the crown.
    std::optional<double> raisedMax;   // the highest grade a clearance raised
    if (!pressKnown) {
        for (int i = n - 1; i >= 0; --i) {
            TSta* s = sta[i];
            const double hv = VelocityHead(s->vel);
            if (i == n - 1) {
                if (Tul->PinnedEndHgl)
                    s->Hgl = *Tul->PinnedEndHgl;
                s->Egl = s->Hgl + hv;
            } else {
                const TSta* d = sta[i + 1];
                s->Egl = d->Egl + d->Floss + d->Kloss;
                // A tank's pump piping lies between the pump and the line:
                // the forward pass takes its loss off at the first reach.
                if (autoPump && i == 0)
                    s->Egl += Tul->ColumnLoss;
                s->Hgl = s->Egl - hv;
                Trace(trace, "Before ClearHead Sta= %f, hgl= %f\n", s->Station, s->Hgl);
                if (i > 0 && IsReducer(s)) {
                    // A pressure reducer keeps its setting: the line above
                    // brings it that much, without the clearance raise; where
                    // the line below needs more the setting falls short.
                    const double setHgl = kFtPerPsi * s->PsiSet + s->InvertElev;
                    if (s->Hgl > setHgl + 0.01)
                        FaultAt(s, "reducer setting",
                                QStringLiteral("WARNING.. ") + ReducerSetTooLowText(s->Hgl, setHgl, s->PsiSet));
                    s->Hgl = setHgl;
                    s->Egl = s->Hgl + hv;
                } else if (autoPump && s->Hgl < Clear(s)) {
                    s->Hgl = Clear(s);
                    s->Egl = s->Hgl + hv;
                    if (!raisedMax || s->Hgl > *raisedMax)
                        raisedMax = s->Hgl;
                } else if (i == 0 && Top(s) >= s->Hgl) {
                    // At the pump only the crown counts.
                    s->Hgl = Top(s);
                    s->Egl = s->Hgl + hv;
                    Trace(trace, "After ClearHead at pump Sta= %f, hgl= %f, V= %f\n", s->Station,
                          s->Hgl, s->vel);
                } else if (i != 0 && Clear(s) >= s->Hgl) {
                    s->Hgl = Clear(s);
                    s->Egl = s->Hgl + hv;
                    Trace(trace, "After ClearHead Sta= %f, hgl= %f, V= %f\n", s->Station, s->Hgl,
                          s->vel);
                }
            }
            s->Psi = PsiAt(s);
            Trace(trace, "Final 1 Sta= %f, hgl= %f, psi = %f, egl= %f, vel = %f\n", s->Station,
                  s->Hgl, s->Psi, s->Egl, s->vel);
        }

        if (tank) {
            OpenIfClosed(DMod->DefSysTable);
            const double t = kFtPerPsi * Tul->TankRange * (DMod->DefSysTableAutoPct->AsFloat() * 0.01);
            // The pump's grade: the tank's, plus the loss in the pump piping.
            const double piping = Tul->ColumnLoss;
            if (raisedMax && (!highestClear || *raisedMax > *highestClear))
                s0->Hgl = *raisedMax + t + piping;
            else if (highestClear && *highestClear + t + piping > s0->Hgl)
                s0->Hgl = *highestClear + t + piping;
            s0->Egl = s0->Hgl + VelocityHead(s0->vel);
            Tul->OnElev = s0->Hgl - t - piping;
            Tul->OffElev = Tul->OnElev + kFtPerPsi * Tul->TankRange;
            s0->Sgl = Tul->OffElev;
            Trace(trace, "Autopump Sta= %f, hgl= %f, psi = %f, vel = %f\n", s0->Station, s0->Hgl,
                  s0->Psi, s0->vel);
            // The pump's pressure follows the grade the tank sets.
            s0->Psi = PsiAt(s0);
        }
    }

    // The grade the line stands at when its water stops, where it has one:
    // a tank's off level, or a known main's pressure grade. A line without
    // one has no static pressure (0, as its rows store it).
    std::optional<double> staticGrade;
    if (tank)
        staticGrade = Tul->OffElev;
    // A main of known pressure starts the line at its pressure head.
    if (pressKnown) {
        s0->Egl = kFtPerPsi * Tul->PsiIn + s0->InvertElev;
        staticGrade = s0->Egl;
        s0->Sgl = s0->Egl;
        s0->Hgl = s0->Egl - VelocityHead(s0->vel);
        s0->Psi = PsiAt(s0);
    }
    // From the node's own static grade, so that the two agree.
    auto staticPsi = [&](const TSta* s) {
        return staticGrade ? (s->Sgl - s->InvertElev) * kPsiPerFt : 0.0;
    };
    s0->StatPres = staticPsi(s0);

    // Forward from the entrance.
    for (int i = 1; i < n; ++i) {
        TSta* s = sta[i];
        TSta* u = sta[i - 1];
        s->Sgl = staticGrade.value_or(0.0);
        s->StaText = Hyd->StationText(s->Station);

        if (autoPump && i == 1) {
            s->Egl = u->Egl - s->Floss - s->Kloss - Tul->ColumnLoss;
            Trace(trace, "Forward AUTOPUMOP Sta= %f, hgl= %f, egl = %f, vel = %f\n", s->Station,
                  s->Hgl, s->Egl, s->vel);
        } else if (IsReducer(u) && !ReducerStarved(u->Hgl, kFtPerPsi * u->PsiSet + u->InvertElev)) {
            // The line restarts from the pressure the node above sets; a
            // reducer reached by less passes that on.
            s->Egl = kFtPerPsi * u->PsiSet + u->InvertElev + VelocityHead(u->vel) - s->Floss
                     - s->Kloss;
        } else {
            s->Egl = u->Egl - s->Floss - s->Kloss;
        }
        const double hv = VelocityHead(s->vel);
        s->Hgl = s->Egl - hv;
        if (i == n - 1)
            HoldEndAtStoredGrade(s);
        s->Psi = PsiAt(s);
        Trace(trace, "Forward 1 Sta= %f, hgl= %f, egl = %f, vel = %f\n", s->Station, s->Hgl,
              s->Egl, s->vel);

        // A tank's line keeps the static grade above, lowered at a reducer.
        if (tank) {
            s->Sgl = u->Sgl;
            if (IsReducer(s)) {
                const double setHgl = kFtPerPsi * s->PsiSet + s->InvertElev;
                s->Sgl = StaticGradeBelowReducer(setHgl, u->Sgl);
                Tul->BoosterSgl = s->Sgl;
                Tul->BoosterHgl = setHgl - hv;
            }
        }
        s->StatPres = staticPsi(s);

        const bool middle = i < n - 1;
        // A static pressure stands in both pipes of a node: where the line
        // has a static grade it is checked at every node as the line's
        // pressure, a fault of its own beside the running one's.
        if (i == 1) {
            RatingFaultAt(s0, kAtEntrance, PressureSetBelow(s0), s0->Psi, 0.0, s0->PressurRating);
            if (staticGrade)
                RatingFaultAt(s0, kAtEntrance, std::nullopt, s0->StatPres, 0.0, s0->PressurRating, "static rating");
        }
        // The end is checked at the pressure the pass leaves it, whatever the
        // outlet asked for, a two-node line's too.
        if (!middle) {
            RatingFaultAt(s, kAtEnd, std::nullopt, s->Psi, u->PressurRating, 0.0);
            if (staticGrade)
                RatingFaultAt(s, kAtEnd, std::nullopt, s->StatPres, u->PressurRating, 0.0, "static rating");
        }
        if (middle) {
            RatingFaultAt(s, kAtInnerNode, PressureSetBelow(s), s->Psi, u->PressurRating, s->PressurRating);
            if (staticGrade)
                RatingFaultAt(s, kAtInnerNode, std::nullopt, s->StatPres, u->PressurRating, s->PressurRating,
                              "static rating");
            Trace(trace, "PresMID Sta= %f, US Rating= %f, DSRating = %f\n", s->Station,
                  u->PressurRating, s->PressurRating);

            // Each node's clearance is its own row's fault.
            if (pressKnown) {
                const QString hgl = FixedText(s->Hgl, 6, 2);
                if (s->Hgl <= s->InvertElev)
                    FaultAt(s, "clearance",
                            QStringLiteral("ERROR.. HGL of ") + hgl
                                + QStringLiteral(" is below high point pipe invert. Raise inlet pressure."),
                            ui::MsgType::Error);
                else if (s->Hgl <= Clear(s))
                    FaultAt(s, "clearance",
                            QStringLiteral("WARNING.. HGL of ") + hgl
                                + QStringLiteral(" is below required clearance elevation"));
            }
        }
        // A grade line below the crown is told wherever it falls there (a
        // known main's middle nodes have their own clearance messages).
        if (s->Hgl < Top(s) && !(pressKnown && middle))
            FaultAt(s, "crown",
                    QStringLiteral("WARNING.. HGL of ") + FixedText(s->Hgl, 6, 2)
                        + QStringLiteral(" is below the top of the pipe (") + FixedText(Top(s), 6, 2)
                        + QStringLiteral("), so the pipe does not run full here."));
        if (middle && IsReducer(s) && ReducerStarved(s->Hgl, kFtPerPsi * s->PsiSet + s->InvertElev))
            ReducerStarvedAt(s, QStringLiteral("WARNING.. "));
        Trace(trace, "Final2 Sta= %f, hgl= %f, egl = %f, vel = %f\n", s->Station, s->Hgl, s->Egl,
              s->vel);
    }

    Tul->EndPsi = (end->Hgl - Tul->OutletElev) * kPsiPerFt;
    // The outlet's pressure is the end's: its row keeps the fault.
    if (pressKnown && kFtPerPsi * Tul->OutletPsi + Tul->OutletElev > end->Hgl)
        FaultAt(end, "outlet",
                QStringLiteral("WARNING.. Pressure at outlet (") + FixedText(Tul->EndPsi, 6, 2)
                    + QStringLiteral(" psi), is less than required ") + FixedText(Tul->OutletPsi, 6, 2)
                    + QStringLiteral(" psi"));

    return SizePump(sta);
}

void TPump::CheckPlasticVelocity(TSta* s)
{
    if (s->MaxVel > 0 && s->vel > s->MaxVel)
        FaultAt(s, "velocity", kPlasticVelocity);
}

QStringList TPump::StorePumpResults(TSta** sta, int n)
{
    QStringList unsaid;
    const int pump = Tul->PumpTypeCode;
    if (pump != kPumpNone && pump != kPumpPressFind && pump != kPumpPressKnown) {
        db::Table* pipe = DMod->WorkPipeTable;
        OpenIfClosed(pipe);
        pipe->Edit();
        SetFixed(DMod->WorkPipeTableOffElev, Tul->OffElev, 6, 2);
        SetFixed(DMod->WorkPipeTableOnElev, Tul->OnElev, 6, 2);
        SetFixed(DMod->WorkPipeTableTDH, Tul->TDH, 6, 2);
        SetFixed(DMod->WorkPipeTableTDSH, Tul->tdsh, 6, 2);
        SetFixed(DMod->WorkPipeTableWHP, Tul->WHP, 6, 2);
        SetFixed(DMod->WorkPipeTableBHP, Tul->BHP, 6, 2);
        DMod->WorkPipeTableMotorHP->SetAsString(Tul->MotorSize);
        pipe->Post();
    } else if (pump == kPumpPressFind) {
        // The pressure the main must give is this job's result: kept where
        // a known main's pressure is entered, for the page and the reports.
        db::Table* pipe = DMod->WorkPipeTable;
        OpenIfClosed(pipe);
        pipe->Edit();
        SetFixed(DMod->WorkPipeTablePsiIn, Tul->PsiIn, 6, 2);
        pipe->Post();
    }

    FindSurgePsi(sta, n);

    db::Table* prof = DMod->WorkProfTable;
    OpenIfClosed(prof);
    for (int i = 0; i < n; ++i) {
        const TSta* s = sta[i];
        const TSta* d = i < n - 1 ? sta[i + 1] : nullptr;
        if (!prof->Locate(QStringLiteral("Station"), s->Station)) {
            // Never write one node's results over another node's row.
            Warn(QStringLiteral("WARNING.. No profile row has Sta ") + Hyd->StationText(s->Station)
                 + QStringLiteral(", so its results were not stored."));
            continue;
        }
        prof->Edit();

        WriteStationResults(sta, n, i);
        SetFixed(DMod->WorkProfTableInvertElev, s->InvertElev, 6, 2);
        // A static grade below the datum is a grade all the same.
        SetFixed(DMod->WorkProfTableSgl, s->Sgl, 6, 2);
        SetFixed(DMod->WorkProfTableStatPres, s->StatPres, 6, 2);

        double surge = 0.0;
        QString warning;
        if (StationSurge(s, surge, warning))
            SetFixed(DMod->WorkProfTableSurge, surge, 6, 2);
        // By the fitting and soil of this row.
        const double area = d ? Hyd->ThrustBlockArea(s->DiaIn, d->DiaIn)
                              : Hyd->ThrustBlockArea(sta[i - 1]->DiaIn, 0.0);
        DMod->WorkProfTableThBlockArea->SetAsFloat(ThrustBlockAreaAt(area, s->Psi, warning, QStringLiteral("ERROR.. ")));
        DMod->WorkProfTableWarning->SetAsString(warning);
        NoteUnsaid(s, warning, unsaid);

        // The pumped rows give C four significant digits.
        if (d)
            WriteLeavingReach(s, d, 4);
        prof->Post();
    }
    prof->Close();
    return unsaid;
}
