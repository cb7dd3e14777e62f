#pragma once
// What kind of job a header describes: which child tables it has rows in,
// which job lists show it, and how a message names it.
#include <QString>

// Which child rows a job has, by the SysHas and PumpType of its header.
// Storing, loading, export, import and the check of a job's values all
// decide by this, so a job always travels with the same tables.
struct JobRowKinds {
    bool Profile = false;   // pipeline jobs (not the manifold designer's or the gated-pipe tool's)
    bool Gated = false;     // ends in gated pipe (1) or a gated-pipe tool job (8)
    bool Trickle = false;   // ends in a manifold (2) or a manifold designer job (4)
    bool Suction = false;   // a pipeline job pumped by a centrifugal pump
};
JobRowKinds RowKindsOf(int sysHas, const QString& pumpType);

// Whether a job list of this filter mode (DMod JobFilterMode) shows the job
// of this SysType and PumpType: 0 the manifold calculator's jobs, 1 the
// pipeline jobs, 3 the gated-pipe calculator's, 4 the gravity designer's
// (known-flow gravity jobs without a pump of any kind); 2 and any other
// value every job. An import from a list takes only a job it shows.
bool JobListShows(int filterMode, const QString& sysType, const QString& pumpType);
// Whether the running program lists the job of this SysType and PumpType in
// the window that works on its kind: the gravity designer only the jobs it
// can keep whole, Mersol every kind in one window or another.
bool RunningProgramLists(const QString& sysType, const QString& pumpType);
// The jobs a list of this filter mode shows, as a message names them
// ("known-flow gravity jobs without a pump").
QString JobListKindText(int filterMode);
// The kind of the job of this SysType and PumpType, as a message names it
// ("a pumped job (turbine pump)").
QString JobKindText(const QString& sysType, const QString& pumpType);
