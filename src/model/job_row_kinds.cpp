/*
 * Works out, from a job header's SysHas, SysType and PumpType, which child tables a job has rows
 * in, which job lists show it, and how messages name a job or a list. RunningProgramLists puts the
 * gravity designer's list rule together with whether that designer is running. The filter-mode
 * constants are shared by JobListShows and JobListKindText, so a list's rule and the text naming
 * it stay matched.
 */
#include "model/job_row_kinds.h"

#include "model/program_kind.h"

JobRowKinds RowKindsOf(int sysHas, const QString& pumpType)
{
    JobRowKinds k;
    // Only SysHas 4 and 8 are not pipeline jobs; any other value, 0 or unknown included, gets
    // profile rows. For example, 2 gives Profile and Trickle, while 4 gives Trickle alone.
    const bool pipeline = sysHas != 4 && sysHas != 8;
    k.Profile = pipeline;
    k.Gated = sysHas == 1 || sysHas == 8;
    k.Trickle = sysHas == 2 || sysHas == 4;
    // Suction needs both a pipeline job and exactly "CENTRIF", so a SysHas 4 job with a
    // centrifugal pump keyword has no suction rows.
    k.Suction = pipeline && pumpType == QLatin1String("CENTRIF");
    return k;
}

namespace {

// Mode 2 has no constant here, so it falls to the default and shows every job.
constexpr int kManifoldJobs = 0;
constexpr int kPipelineJobs = 1;
constexpr int kGatedJobs = 3;
constexpr int kGravityDesignerJobs = 4;

} // namespace

bool JobListShows(int filterMode, const QString& sysType, const QString& pumpType)
{
    switch (filterMode) {
    case kManifoldJobs:
        return sysType == QLatin1String("MANIFOLD");
    case kPipelineJobs:
        return sysType != QLatin1String("MANIFOLD") && sysType != QLatin1String("GATED");
    case kGatedJobs:
        return sysType == QLatin1String("GATED");
    case kGravityDesignerJobs:
        // A pump keyword left in a gravity header (an in-line booster, or a
        // pump the job once had) is a job the gravity designer cannot keep
        // whole.
        return sysType == QLatin1String("GRAVITY") && pumpType.isEmpty();
    default:
        return true;
    }
}

bool RunningProgramLists(const QString& sysType, const QString& pumpType)
{
    // When the gravity designer is not running, every job passes; otherwise only what filter mode
    // 4 shows.
    return !GravityDesignerRunning() || JobListShows(kGravityDesignerJobs, sysType, pumpType);
}

QString JobListKindText(int filterMode)
{
    switch (filterMode) {
    case kManifoldJobs:
        return QStringLiteral("manifold calculator jobs");
    case kPipelineJobs:
        return QStringLiteral("pipeline jobs");
    case kGatedJobs:
        return QStringLiteral("gated pipe calculator jobs");
    case kGravityDesignerJobs:
        return QStringLiteral("known-flow gravity jobs without a pump");
    default:
        return QStringLiteral("jobs of every kind");
    }
}

QString JobKindText(const QString& sysType, const QString& pumpType)
{
    if (sysType == QLatin1String("GRAVITY")) {
        if (pumpType.isEmpty())
            return QStringLiteral("a known-flow gravity job");
        if (pumpType == QLatin1String("INLINE BOOSTER"))
            return QStringLiteral("a known-flow gravity job with an in-line booster pump");
        return QStringLiteral("a known-flow gravity job holding the pump type %1").arg(pumpType);
    }
    if (sysType == QLatin1String("FULLFLOW"))
        return QStringLiteral("a maximum-flow gravity job");
    if (sysType == QLatin1String("PUMPED")) {
        static const char* const pumps[][2] = {{"CENTRIF", "centrifugal pump"},
                                               {"TURBINE", "turbine pump"},
                                               {"PROPELLER", "propeller pump"},
                                               {"BOOSTER", "booster pump"},
                                               {"AUTOPUMP", "automatic pressure tank"}};
        // Keywords are compared exactly; a pump keyword not in the table leaves the plain "a
        // pumped job".
        for (const auto& [keyword, name] : pumps)
            if (pumpType == QLatin1String(keyword))
                return QStringLiteral("a pumped job (%1)").arg(QLatin1String(name));
        return QStringLiteral("a pumped job");
    }
    if (sysType == QLatin1String("PRESSURE"))
        return QStringLiteral("a pressurized job");
    if (sysType == QLatin1String("MANIFOLD"))
        return QStringLiteral("a manifold calculator job");
    if (sysType == QLatin1String("GATED"))
        return QStringLiteral("a gated pipe calculator job");
    // An empty SysType is tested only after every known keyword; any other unknown value is quoted
    // as it stands.
    if (sysType.isEmpty())
        return QStringLiteral("a job without a system type");
    return QStringLiteral("a job of system type %1").arg(sysType);
}
