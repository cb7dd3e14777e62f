#pragma once
// The gated-pipe run: the hydraulics of a straight run of surface pipe whose
// gates discharge the whole flow, N gates open at a time. The open set is
// placed at the start, optionally at an intermediate station, and at the end
// of the gated pipe; each position is computed with Christiansen's
// multiple-outlet factor and written back into the WorkGated row.
#include "engine/run_status.h"

#include <QString>

#include <optional>

class TSta;
namespace db { class Field; }

class TGated {
public:
    TGated() = default;

    // Level of the static grade line the gated pipe's static pressures
    // stand under: a known main's static grade (the Sgl of the first profile
    // row), else the water surface (WorkPipe WSElev); none for a line whose
    // entrance has neither (a booster, a main whose pressure is found).
    std::optional<double> StaticLevel;
    // The intermediate open segment is laid out and checked (cleared for this
    // run when it cannot be laid out).
    bool IsMidSeg = false;
    int OpenGates = 0;        // N, the gates open at a time
    double GateSpace = 0.0;   // in
    double GateFlow = 0.0;    // gpm per gate

    // Loads, lays out, computes, checks and stores the current WorkGated row.
    // A line's gated pipe starts from the grade the line's run stored at its
    // end node, less the loss of the device at its start.
    RunStatus RunGatedPipe();
    // The grade a line must bring to its end node for the gated pipe to get
    // the required pressure (WorkPipe OutletPsi) at its start, past the start
    // device; none when the gated pipe has no start node or pipe to find it on.
    std::optional<double> LineGradeNeeded();
    // Reads the tables into the job object, this object and the six records
    // (start, A, Mid, C, D, end). Empty when the run can be computed from
    // what it found; else the refusal it said.
    QString LoadGatedInputs(TSta* start, TSta* a, TSta* mid, TSta* c, TSta* d, TSta* end);
    // Writes the records into the current WorkGated row and deletes them.
    void StoreGatedResults();
};

// The WorkGated row without results, its warning saying the gated pipe was
// not computed and `why`: no earlier design is shown as the current one.
void ForgetGatedResults(const QString& why);

// Whether the WorkGated row holds an intermediate open segment: asked for,
// and laid out by the last run (one that overlaps the others is dropped).
bool GatedMidSegmentStored();

// Whether a device slot's state (K1State, K2State) is a K factor: the one
// state whose loss the run works out and stores in the slot's ML field.
bool IsKDevice(const db::Field* state);
// The head loss a device slot's ML field shows as taken: nothing for a slot
// without a device ("N"), whatever head was typed before that was chosen.
bool DeviceLossShown(const db::Field* state);

// The one gated-pipe object.
extern TGated* Gated;
void CreateGatedObject();
void DeleteGatedObject();
