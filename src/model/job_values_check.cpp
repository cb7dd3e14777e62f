#include "model/job_values_check.h"

#include "model/data_module.h"
#include "model/job.h"
#include "model/job_row_kinds.h"
#include "platform/db/memo_limit.h"
#include "model/node_rules.h"
#include "model/number_text.h"
#include "model/station.h"
#include "hydraulics/formulas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// What a number field holds, as far as its possible values go.
enum class Kind { Other, Flow, WorkedFlow, Temperature, Diameter, Friction, NotNegative, Elevation, Station };

// The widest the job's entry fields take, and what the program makes of
// them: a flow is entered as up to 9999999.99 cfs, elevations with up to
// five digits (a manifold's inverts), stations with up to seven. Anything
// beyond was never entered, and no run can use it.
constexpr double kMostFlowGpm = 9999999.99 * 448.83;
// A flow the program carries along a line or a manifold is the sum of what
// was entered at its entrance and at its nodes or outlets (at most 150).
constexpr double kMostCarriedFlowGpm = kMostFlowGpm * (kMaxManifoldNodes + 1);
constexpr double kMostElevation = 99999.9;
constexpr double kMostStation = 9999999;

// The other numbers a user types, held to what their entry fields take
// (the widest where several fields or the local defaults fill one). Where
// the program also works a value out, the range is what that can give: an
// outlet's or an inlet's pressure from two elevations (99999.9 ft apart
// each way, at 0.43344 psi a foot), an outlet level from an elevation and
// the most pressure typed for it, a set pressure found by a run (above 0,
// so no top), a reach's length between two stations, a size change coded
// as a K of -1 to -4.
struct Range {
    const char* field;
    double low, high;
    const char* unit;
};
constexpr double kNoTop = std::numeric_limits<double>::infinity();
constexpr double kMostHeadPsi = 86688;
constexpr double kMostOutletLevel = 102307;
// A pipe's values come from the pipe tables, held to what their editors
// take: the pipe editor (a bore of 999.9999 in, a nominal size of 999.99 in,
// a rating of 99999 psi, Manning's n 9.999, a modulus of 99999999 psi), the
// pipe type editor (C 9999, n 9.9999, e 9.9999999, a modulus of 9999999999
// psi) and the pipe weight calculator, which takes a wall of up to
// 999.99999 in and works out the weight of a 999.999 in bore in two such
// walls of a material of 99.99999 lb per cubic inch.
constexpr double kMostBore = 999.9999;
constexpr double kMostWall = 999.99999;
constexpr double kMostPipeWeight =
    3.141592653589793 / 4 * ((999.999 + 2 * kMostWall) * (999.999 + 2 * kMostWall) - 999.999 * 999.999) * 12 * 99.99999;
constexpr Range kRanges[] = {
    {"PumpEffic", -99.9, 99.9, "percent"},        {"ClearHead", -999.99, 999.99, "ft"},
    {"ColumnLoss", 0, 999, "ft"},                 {"TankRange", 0, 999, "psi"},
    {"PsiIn", -kMostHeadPsi, kMostHeadPsi, "psi"}, {"OutletPsi", -kMostHeadPsi, kMostHeadPsi, "psi"},
    {"PlusPsi", -kMostHeadPsi, kMostHeadPsi, "psi"},
    {"ReqOutletWS", -kMostOutletLevel, kMostOutletLevel, "ft"},
    {"TriclLPsi", 0, 999, "psi"},                 {"TriclMVel", 0, 9999, "ft/sec"},
    {"TriclMFric", 0, 99.9, "ft"},                {"TriclPipeRating", 0, 999.9, ""},
    {"TriclLowSz", 0, 99.99, "inches"},           {"TriclHiSz", 0, 99.99, "inches"},
    {"PsiSet", -1, kNoTop, "psi"},                {"PipeLength", -kMostStation, kMostStation, "ft"},
    {"ThBlkSoil", 0, 9999999999, ""},             {"GateSpace", 0, 999, ""},
    {"K1", -4, 99999.999999, ""},                 {"K2", -4, 99999.999999, ""},
    {"K3", -4, 99999.999999, ""},                 {"MultiOpenKm", 0, 99999.999999, ""},
    {"MultiOpenSpcng", 0, 999, ""},               {"ML1", -99.9, 99.9, "ft"},
    {"ML2", -99.9, 99.9, "ft"},                   {"PipeDepth", -99.9, 999, "inches"},
    // The pipe's, and the size of a loss item (a bore).
    {"DiaIn", 0, kMostBore, "inches"},            {"NomDia", 0, 999.99, "inches"},
    {"Kid1", 0, kMostBore, "inches"},             {"Kid2", 0, kMostBore, "inches"},
    {"Kid3", 0, kMostBore, "inches"},             {"WallThick", 0, kMostWall, "inches"},
    {"PipeWallT", 0, kMostWall, "inches"},        {"WtPerFt", 0, kMostPipeWeight, "lb/ft"},
    {"PressurRating", 0, 99999, "psi"},           {"PressureRating", 0, 99999, "psi"},
    {"TriclPresRating", 0, 99999, "psi"},         {"Modulus", 0, 9999999999, "psi"},
    {"Cfac", 0, 9999, ""},                        {"Nfac", 0, 9.9999, ""},
    {"Efac", 0, 9.9999999, ""},
    // The material's largest velocity has no editor: it is held as the
    // velocity limits typed for a manifold are.
    {"MaxVel", 0, 9999, "ft/sec"},
    // The calculators' (the stock-water and air-vacuum jobs').
    {"MaxLivestock", 0, 99999, "head"},           {"HrDelivery", 0, 99, "hours"},
    {"PctSpill", 0, 99.9, "percent"},             {"StorageTime", 0, 999, "days"},
    {"Slope", 0, 9.999, ""},                      {"FillVel", 0, 999.99, "ft/sec"},
    {"PoissonsRatio", 0, 9.99, ""},               {"AirDen", 0, 9.9999, "lb/cu ft"},
    {"FlowCoef", 0, 9.999, ""},
};

// The tables of a job, whichever family (stored, working, transfer) they
// are read from.
enum class JobTable { Header, Profile, Gated, Trickle, Suction };

// What a check needs to know of the job beyond the row it reads.
struct Header {
    int sysHas = 0;
    bool centrifugal = false;
    bool pump = false;   // a pump of its own to size
    // The nodes the header counts; none while no node dialog has counted them.
    std::optional<int> numNodes;
    bool hasSysType = false;
};

// Values the program works out itself rather than takes as typed: a run's
// results (the suction line's loss), and the flows and lengths it carries
// along the line from the entries. Whatever the program made of the entries
// is kept, so these are held only to being numbers (and a flow to not being
// below zero, which no line carries); the kinds and ranges above are for
// what a user types. `when` tells the rows where the program
// wrote the value, for fields that other jobs have typed.
struct Worked {
    JobTable table;
    const char* field;
    // `method` is the row's invert method.
    bool (*when)(const Header& job, int method);
};
bool Always(const Header&, int) { return true; }
const Worked kWorked[] = {
    {JobTable::Header, "ColumnLoss", [](const Header& job, int) { return job.centrifugal; }},
    // A manifold end asks the line for the flow of its outlets.
    {JobTable::Header, "DesignFlow", [](const Header& job, int) { return job.sysHas == 2; }},
    {JobTable::Header, "TriclEntQ", Always},
    {JobTable::Profile, "PipeQ", Always},
    {JobTable::Profile, "PipeLength", Always},
    // Worked out from the ground and the cover unless typed (method 1).
    {JobTable::Profile, "InvertElev", [](const Header&, int method) { return method != 1; }},
    // The flow arriving at a gated end; the gated-pipe tool's is typed.
    {JobTable::Gated, "PipeQ", [](const Header& job, int) { return job.sysHas != 8; }},
    {JobTable::Trickle, "PipeQ", Always},
    {JobTable::Trickle, "PipeLength", Always},
    {JobTable::Suction, "PipeQ", Always},
};

const Worked* WorkedOf(JobTable jobTable, const QString& field)
{
    for (const Worked& w : kWorked)
        if (w.table == jobTable && field == QLatin1String(w.field))
            return &w;
    return nullptr;
}

const Range* RangeOf(const QString& field)
{
    for (const Range& r : kRanges)
        if (field == QLatin1String(r.field))
            return &r;
    return nullptr;
}

// Values without which a row is no part of a job: what places a node, a
// manifold outlet or a suction segment, and a node's kind. An empty one
// reads as 0, which only the entrance is: the system dialogs start the
// entrance as a first row without either, which the node dialogs fill in.
// (The header's node count is not one: the program leaves it empty until a
// node dialog counts the nodes, and the runs count the rows.) So are the
// entrance values a kind's dialog fills with its defaults and takes no OK
// without: a pump's efficiency and a centrifugal pump's water temperature,
// which would otherwise be run as an efficiency of 0 and as the defaults'
// water. The temperature's field takes none below 0.1 deg F either, where
// its kind's check (0 to 212) would take a 0 that stands for none.
struct Needed {
    JobTable table;
    const char* field;
    bool (*when)(const Header& job) = nullptr;   // every job's when none
    double least = 0;                            // the least its entry takes, at or above 0
};
constexpr Needed kNeeded[] = {
    {JobTable::Profile, "Station"},
    {JobTable::Profile, "NodeType"},
    {JobTable::Trickle, "Station"},
    {JobTable::Suction, "SegmentNo"},
    {JobTable::Header, "PumpEffic", [](const Header& job) { return job.pump; }},
    {JobTable::Header, "WaterTemp", [](const Header& job) { return job.centrifugal; }, 0.1},
};

const Needed* NeededOf(JobTable jobTable, const QString& field, const Header& job)
{
    for (const Needed& n : kNeeded)
        if (n.table == jobTable && field == QLatin1String(n.field))
            return !n.when || n.when(job) ? &n : nullptr;
    return nullptr;
}

// The codes and counts of a job, and the values the program gives them (its
// dialogs and its runs): the node kinds of the profile (entrance, in line,
// booster, reducer, open end, gated end, manifold end), its invert methods,
// what a job has (nothing, gated pipe, a manifold, the manifold designer's
// and the gated-pipe tool's jobs), the counts of nodes and suction segments
// (a count may lag one node behind the profile, so 0 is one), a suction
// segment's number, an outlet's place in its manifold, the kind of a
// suction segment or a manifold outlet (first or not), and the open gates a
// gated run counts. `only`, when not 0, holds a bit for each value taken.
struct Code {
    JobTable table;
    const char* field;
    int low, high;
    unsigned only = 0;
};
constexpr Code kCodes[] = {
    {JobTable::Profile, "NodeType", 0, 6},
    {JobTable::Profile, "InvElMethod", 0, 2},
    {JobTable::Header, "SysHas", 0, 8, 1u << 0 | 1u << 1 | 1u << 2 | 1u << 4 | 1u << 8},
    {JobTable::Header, "NumNodes", 0, kMaxStations},
    {JobTable::Header, "NoSucSegs", 0, kMaxStations},
    {JobTable::Suction, "SegmentNo", 1, kMaxStations},
    {JobTable::Suction, "NodeType", 0, 1},
    {JobTable::Trickle, "NodeType", 0, 1},
    {JobTable::Trickle, "RecNo", 1, kMaxManifoldNodes},
    {JobTable::Gated, "NoOfGates", 0, 32767},
};

const Code* CodeOf(JobTable jobTable, const QString& field)
{
    for (const Code& c : kCodes)
        if (c.table == jobTable && field == QLatin1String(c.field))
            return &c;
    return nullptr;
}

// Why a code or count is none the program gives; empty when it is one.
QString CodeProblem(const Code& code, int v)
{
    if (v < code.low || v > code.high)
        return QStringLiteral("is %1, outside %2 to %3").arg(v).arg(code.low).arg(code.high);
    if (code.only && !(code.only >> v & 1u)) {
        QStringList taken;
        for (int c = code.low; c <= code.high; ++c)
            if (code.only >> c & 1u)
                taken << QString::number(c);
        return QStringLiteral("is %1, not one of %2").arg(v).arg(taken.join(QStringLiteral(", ")));
    }
    return QString();
}

// The keywords the program writes, and which field holds which; an empty
// one is a job without it yet (no system or pump chosen, an entrance not
// entered). Any other text is a keyword no run knows: it would be taken as
// none, or as whatever the job had before.
QStringList KeywordsOf(QString (*keyword)(int), int first)
{
    QStringList words;
    for (int code = first; !keyword(code).isEmpty(); ++code)
        words << keyword(code);
    return words;
}
struct Keywords {
    JobTable table;
    const char* field;
    QStringList words;
};
const std::vector<Keywords>& AllKeywords()
{
    static const std::vector<Keywords> all = {
        {JobTable::Header, "SysType", KeywordsOf(SysTypeKeyword, 0)},
        {JobTable::Header, "PumpType", KeywordsOf(PumpTypeKeyword, 1)},
        {JobTable::Profile, "ReachType", KeywordsOf(ReachKeyword, 0)},
    };
    return all;
}

const Keywords* KeywordsOf(JobTable jobTable, const QString& field)
{
    for (const Keywords& k : AllKeywords())
        if (k.table == jobTable && field == QLatin1String(k.field))
            return &k;
    return nullptr;
}

Kind KindOf(const QString& field)
{
    static const QStringList flows = {"DesignFlow", "TriclEntQ", "OutQ", "InQ", "PipeQ", "MultiOpenQ",
                                      "GateFlow", "GpmAtOutlet"};
    if (flows.contains(field))
        return Kind::Flow;
    if (field == QLatin1String("WaterTemp"))
        return Kind::Temperature;
    static const QStringList elevations = {"WSElev",     "PumpEyeElev", "Altitude", "OutletElev", "GroundElev",
                                           "InvertElev", "StartElev",   "EndElev",  "MidElev"};
    if (elevations.contains(field))
        return Kind::Elevation;
    static const QStringList stations = {"Station", "StartSta", "EndSta", "MidSta"};
    if (stations.contains(field))
        return Kind::Station;
    if (field == QLatin1String("DiaIn") || field == QLatin1String("NomDia"))
        return Kind::Diameter;
    if (field == QLatin1String("Cfac") || field == QLatin1String("Nfac") || field == QLatin1String("Efac"))
        return Kind::Friction;
    return Kind::Other;
}

// Why a value of a field of this kind cannot be used; empty when it can.
QString Problem(Kind kind, const Range* range, double v)
{
    if (std::isnan(v))
        return QStringLiteral("is not a number");
    if (std::isinf(v))
        return QStringLiteral("is infinite");
    if (range && !(v >= range->low && v <= range->high)) {
        const QString unit = *range->unit ? QStringLiteral(" ") + QLatin1String(range->unit) : QString();
        auto text = [](double x) { return QString::number(x, 'g', 12); };
        if (range->high == kNoTop)
            return QStringLiteral("is %1%2, below %3%2").arg(QString::number(v, 'g', 6), unit, text(range->low));
        return QStringLiteral("is %1%2, outside %3 to %4%2")
            .arg(QString::number(v, 'g', 6), unit, text(range->low), text(range->high));
    }
    // Every value of a job goes through here: one that no field finds fault
    // with needs no look at its kind.
    if (v >= 0.01 && v <= 212)
        return QString();
    if (kind == Kind::NotNegative && v < 0)
        return QStringLiteral("is %1, below zero").arg(QString::number(v, 'g', 6));
    if ((kind == Kind::Flow || kind == Kind::WorkedFlow) && v < 0)
        return QStringLiteral("is %1, a flow below zero").arg(QString::number(v, 'g', 6));
    if (kind == Kind::WorkedFlow && v > kMostCarriedFlowGpm)
        return QStringLiteral("is %1 gpm, beyond the %2 gpm the flows a line is entered with add up to")
            .arg(QString::number(v, 'g', 6), QString::number(kMostCarriedFlowGpm, 'g', 6));
    if (kind == Kind::Flow && v > kMostFlowGpm)
        return QStringLiteral("is %1 gpm, beyond the %2 gpm (9999999.99 cfs) its entry takes")
            .arg(QString::number(v, 'g', 6), QString::number(kMostFlowGpm, 'f', 0));
    if (kind == Kind::Elevation && std::abs(v) > kMostElevation)
        return QStringLiteral("is %1 ft, outside the -%2 to %2 ft its entry takes")
            .arg(QString::number(v, 'g', 6), QString::number(kMostElevation, 'f', 1));
    if (kind == Kind::Station && (v < 0 || v > kMostStation))
        return QStringLiteral("is %1 ft, outside the 0 to %2 ft its entry takes")
            .arg(QString::number(v, 'g', 6), QString::number(kMostStation, 'f', 0));
    if (kind == Kind::Temperature && (v < 0 || v > 212))
        return QStringLiteral("is %1 deg F, outside 0 to 212").arg(QString::number(v, 'g', 6));
    if (kind == Kind::Diameter && v != 0 && !(v >= 0.01))
        return QStringLiteral("is %1 inches, not a pipe diameter").arg(QString::number(v, 'g', 6));
    // A factor of 0 marks an equation the material does not use; whether
    // the pipe has one the computation can use is the row's question.
    if (kind == Kind::Friction && v < 0)
        return QStringLiteral("is %1, not a friction factor above 0").arg(QString::number(v, 'g', 6));
    return QString();
}

// A row by its place in the file: a table shows its rows in key order, where
// an empty or unreadable key sorts first and its number says nothing.
QString RowInFile(const db::Table* t, qint64 bookmark)
{
    return QStringLiteral("in row %1").arg(t->PlaceInFile(bookmark));
}

// Where a row is: its station, its segment, or else its place in the file
// (also where the value refused is the station or segment itself).
QString RowPlace(const db::Table* t, const db::RowValues& values, const db::Field* station, const db::Field* segment,
                 const db::Field* unreadable)
{
    if (unreadable && (unreadable == station || unreadable == segment))
        return RowInFile(t, values.Bookmark());
    if (station && !values.IsNull(station)) {
        const double s = values.AsFloat(station);
        if (s >= 0 && s <= kMostStation) return QStringLiteral("at station %1").arg(StationTextOf(s));
        // A station no entry takes is named by its number.
        if (std::isfinite(s)) return QStringLiteral("at station %1 ft").arg(QString::number(s, 'g', 6));
    }
    if (!station && segment && !values.IsNull(segment))
        return QStringLiteral("in segment %1").arg(values.AsInteger(segment));
    return RowInFile(t, values.Bookmark());
}

// A row with a pipe (a diameter) whose friction factors give the
// computation method no equation: its friction would be taken as nothing.
// Empty when the method can use one of them.
QString NoUsableFactor(const db::RowValues& row, const db::Field* diameter, db::Field* const (&factors)[3],
                       const db::Field* nodeType, int compMethod)
{
    if (!diameter || !(row.AsFloat(diameter) > 0) || !factors[0] || !factors[1] || !factors[2])
        return QString();
    // An end node's bore is the pipe arriving there: no reach of its own.
    if (nodeType && IsEndNodeType(row.AsInteger(nodeType)))
        return QString();
    if (UsableFrictionEquation(compMethod, row.AsFloat(factors[2]), row.AsFloat(factors[0]), row.AsFloat(factors[1]))
        >= 0)
        return QString();
    QStringList held;
    for (db::Field* f : factors)
        held << QStringLiteral("%1 %2").arg(f->FieldName(), row.IsNull(f) ? QStringLiteral("empty")
                                                                           : QString::number(row.AsFloat(f), 'g', 6));
    return QStringLiteral("%1 give the computation method no friction factor above 0 to use")
        .arg(held.join(QStringLiteral(", ")));
}

// What a check looks at: every value of a pipeline job, those of a stored
// one being loaded (its notes are cut to their box), every value of a
// calculator's row (none below zero), working or stored, or only whether
// each pipe has a friction equation.
enum class Look { PipelineJob, StoredJob, CalculatorRow, StoredCalculatorRow, Friction };

QString Check(db::Table* t, JobTable jobTable, Look look = Look::PipelineJob, const Header& job = {})
{
    const bool noneNegative = look == Look::CalculatorRow || look == Look::StoredCalculatorRow;
    const bool stored = look == Look::StoredJob || look == Look::StoredCalculatorRow;
    const bool opened = !t->Active();
    if (opened)
        t->Open();
    t->CheckBrowseMode();
    QString found;
    // The fields, sorted out once: a profile has a hundred rows.
    struct Number {
        db::Field* field;
        Kind kind;
        const Range* range;
        const Worked* worked;
    };
    struct Whole {
        db::Field* field;
        const Code* code;
    };
    std::vector<Number> numbers;
    std::vector<Whole> wholes;
    std::vector<std::pair<db::Field*, const Keywords*>> keywords;
    std::vector<db::Field*> notes;
    std::vector<std::pair<db::Field*, const Needed*>> needed;
    db::Field* jobName = nullptr;
    for (int i = 0; i < t->FieldCount() && look != Look::Friction; ++i) {
        db::Field* f = t->Fields(i);
        if (f->Calculated())
            continue;
        const db::FieldType type = f->DataType();
        if (type == db::FieldType::Number)
            numbers.push_back({f, noneNegative ? Kind::NotNegative : KindOf(f->FieldName()), RangeOf(f->FieldName()),
                               noneNegative ? nullptr : WorkedOf(jobTable, f->FieldName())});
        if (!noneNegative && (type == db::FieldType::Short || type == db::FieldType::Long))
            if (const Code* code = CodeOf(jobTable, f->FieldName()))
                wholes.push_back({f, code});
        if (type == db::FieldType::Alpha)
            if (const Keywords* k = KeywordsOf(jobTable, f->FieldName()))
                keywords.push_back({f, k});
        if (type == db::FieldType::Alpha && jobTable == JobTable::Header && f->FieldName() == QLatin1String("JobName"))
            jobName = f;
        if (type == db::FieldType::Memo && !stored)
            notes.push_back(f);
        if (const Needed* n = noneNegative ? nullptr : NeededOf(jobTable, f->FieldName(), job))
            needed.push_back({f, n});
    }
    const db::Field* station = t->FindField(QStringLiteral("Station"));
    const db::Field* segment = t->FindField(QStringLiteral("SegmentNo"));
    const db::Field* method = t->FindField(QStringLiteral("InvElMethod"));
    const db::Field* diameter = t->FindField(QStringLiteral("DiaIn"));
    const db::Field* nodeType = t->FindField(QStringLiteral("NodeType"));
    db::Field* const factors[3] = {t->FindField(QStringLiteral("Cfac")), t->FindField(QStringLiteral("Nfac")),
                                   t->FindField(QStringLiteral("Efac"))};
    int compMethod = 0;
    if (look == Look::Friction && diameter) {
        db::Table* defaults = DMod->DefSysTable;
        const bool closed = !defaults->Active();
        if (closed)
            defaults->Open();
        compMethod = DMod->DefSysTableCompMethod->AsInteger();
        if (closed)
            defaults->Close();
    }
    // A profile's first row may be the entrance still without its station
    // and kind, as the system dialogs start it: read as 0, they stand for the
    // entrance while it is no other kind and no other node is at 0+00.
    std::optional<qint64> firstStationEmpty;
    int row = 0;
    t->EachRow([&](const db::RowValues& values) {
        ++row;
        // What the file holds that no field of the row could read comes
        // first: the field shows it as empty, or rounded.
        QString what;
        const db::Field* misfit = look == Look::Friction ? nullptr : values.FirstMisfitField(&what);
        if (misfit)
            what = QStringLiteral("%1 %2").arg(misfit->FieldName(), what);
        const bool entrance = jobTable == JobTable::Profile && row == 1
                              && (values.IsNull(nodeType) || values.AsInteger(nodeType) == 0);
        if (firstStationEmpty && row == 2 && !(values.AsFloat(station) > 0)) {
            found = QStringLiteral("Station is empty %1 (table %2)").arg(RowInFile(t, *firstStationEmpty), t->TableName());
            return false;
        }
        for (const auto& [f, need] : needed) {
            if (!what.isEmpty())
                break;
            // Below 0 its kind's own check names.
            if (const double v = values.AsFloat(f); !values.IsNull(f) && v >= 0 && v < need->least)
                what = QStringLiteral("%1 is %2, below the %3 its entry takes")
                           .arg(f->FieldName(), QString::number(v, 'g', 6), QString::number(need->least, 'g', 6));
            if (!values.IsNull(f))
                continue;
            if (entrance && f == station)
                firstStationEmpty = values.Bookmark();
            else if (!(entrance && f == nodeType))
                what = QStringLiteral("%1 is empty").arg(f->FieldName());
        }
        if (jobName && what.isEmpty())
            if (const QString why = JobNameFault(values.AsString(jobName)); !why.isEmpty())
                what = QStringLiteral("JobName ") + why;
        for (const auto& [f, words] : keywords) {
            if (!what.isEmpty())
                break;
            if (const QString text = values.AsString(f); !text.isEmpty() && !words->words.contains(text))
                what = QStringLiteral("%1 holds '%2', not one of %3").arg(f->FieldName(), text,
                                                                         words->words.join(QStringLiteral(", ")));
        }
        for (const auto& [f, code] : wholes) {
            if (!what.isEmpty())
                break;
            if (!values.IsNull(f))
                if (const QString why = CodeProblem(*code, values.AsInteger(f)); !why.isEmpty())
                    what = QStringLiteral("%1 %2").arg(f->FieldName(), why);
        }
        const int invertMethod = method ? values.AsInteger(method) : 0;
        for (const auto& [f, kind, range, worked] : numbers) {
            if (!what.isEmpty())
                break;
            if (values.IsNull(f))
                continue;
            const bool byProgram = worked && worked->when(job, invertMethod);
            // A flow the program carries along the line is still never below 0.
            const Kind held = !byProgram ? kind : kind == Kind::Flow ? Kind::WorkedFlow : Kind::Other;
            const QString why = Problem(held, byProgram ? nullptr : range, values.AsFloat(f));
            if (!why.isEmpty())
                what = QStringLiteral("%1 %2").arg(f->FieldName(), why);
        }
        for (db::Field* f : notes) {
            if (!what.isEmpty())
                break;
            if (const qsizetype n = values.AsString(f).size(); n > db::kMostMemoChars)
                what = QStringLiteral("%1 holds %2 characters, more than the %3 its entry takes")
                           .arg(f->FieldName())
                           .arg(n)
                           .arg(db::kMostMemoChars);
        }
        // A pipe without an equation is no impossible value: the job loads,
        // and its run names the pipe to pick again.
        if (what.isEmpty() && look == Look::Friction)
            what = NoUsableFactor(values, diameter, factors, nodeType, compMethod);
        if (what.isEmpty())
            return true;
        found = what;
        found += jobTable == JobTable::Header ? QStringLiteral(" in the job's data")
                                      : QStringLiteral(" ") + RowPlace(t, values, station, segment, misfit);
        found += QStringLiteral(" (table %1)").arg(t->TableName());
        return false;
    });
    if (opened)
        t->Close();
    return found;
}

// A node of a profile as the line's checks read it.
struct Node {
    double station;
    int kind;   // -1 for none yet
    bool flow;
};

// Where the gated pipe of a line starts when no node of `nodes` is there
// (or it has no start), described; empty when it starts at a node.
QString GatedStartProblem(db::Table* gated, const std::vector<Node>& nodes)
{
    QString found;
    const bool opened = !gated->Active();
    if (opened)
        gated->Open();
    gated->CheckBrowseMode();
    const db::Field* start = gated->FieldByName(QStringLiteral("StartSta"));
    gated->EachRow([&](const db::RowValues& row) {
        if (row.IsNull(start)) {
            found = QStringLiteral("StartSta is empty %1").arg(RowInFile(gated, row.Bookmark()));
        } else {
            const double s = row.AsFloat(start);
            if (std::any_of(nodes.begin(), nodes.end(), [s](const Node& n) { return n.station == s; }))
                return true;
            found = QStringLiteral("StartSta is %1, where no node of the profile stands").arg(StationTextOf(s));
        }
        found += QStringLiteral(" (table %1)").arg(gated->TableName());
        return false;
    });
    if (opened)
        gated->Close();
    return found;
}

// What keeps the rows of a profile from making a line, in the order they
// are read: nodes of a job without its system type, more nodes counted than
// the profile has (the count lags behind while nodes are added, it is never
// ahead), the entrance anywhere but first or an end anywhere but last (a run
// takes the line from the first node to the last), a reach of a line with
// its end node that carries no flow (read as none, it gives another answer
// with no word), and a gated pipe starting where no node of the line is.
// Empty when the rows make a line. The values themselves have passed Check.
QString LineProblem(const JobTables& tables, const Header& job)
{
    db::Table* prof = tables.profile;
    if (!prof)
        return QString();
    std::vector<Node> nodes;
    const bool opened = !prof->Active();
    if (opened)
        prof->Open();
    prof->CheckBrowseMode();
    const db::Field* station = prof->FieldByName(QStringLiteral("Station"));
    const db::Field* kind = prof->FieldByName(QStringLiteral("NodeType"));
    const db::Field* flow = prof->FieldByName(QStringLiteral("PipeQ"));
    prof->EachRow([&](const db::RowValues& row) {
        nodes.push_back({row.AsFloat(station), row.IsNull(kind) ? -1 : row.AsInteger(kind), !row.IsNull(flow)});
        return true;
    });
    if (opened)
        prof->Close();
    const QString profTable = QStringLiteral(" (table %1)").arg(prof->TableName());
    auto at = [](double s) { return StationTextOf(s); };
    const int count = int(nodes.size());
    // A job is given its system before its first node.
    if (count > 0 && !job.hasSysType)
        return QStringLiteral("SysType is empty, where the job has %1 profile nodes in the job's data (table %2)")
            .arg(count)
            .arg(tables.header->TableName());
    if (job.numNodes && *job.numNodes > count)
        return QStringLiteral("NumNodes is %1, more than the %2 nodes of the profile in the job's data (table %3)")
            .arg(*job.numNodes)
            .arg(count)
            .arg(tables.header->TableName());
    for (int i = 1; i < count; ++i)
        if (nodes[size_t(i)].kind == 0)
            return QStringLiteral("NodeType 0 (%1) is at station %2, after the first node at station %3")
                       .arg(NodeTypeText(0), at(nodes[size_t(i)].station), at(nodes.front().station))
                   + profTable;
    for (int i = 0; i + 1 < count; ++i)
        if (const int k = nodes[size_t(i)].kind; IsEndNodeType(k))
            return QStringLiteral("NodeType %1 (%2) is at station %3, before the node at station %4")
                       .arg(k)
                       .arg(NodeTypeText(k), at(nodes[size_t(i)].station), at(nodes[size_t(i) + 1].station))
                   + profTable;
    if (count > 0 && IsEndNodeType(nodes.back().kind))
        for (const Node& n : nodes)
            if (!n.flow)
                return QStringLiteral("PipeQ is empty at station %1").arg(at(n.station)) + profTable;
    return tables.gated && job.sysHas == 1 ? GatedStartProblem(tables.gated, nodes) : QString();
}

} // namespace

QString JobNameFault(const QString& name)
{
    for (const QChar c : name) {
        if (c == u'\t')
            return QStringLiteral("holds a tab");
        if (c == u'\n' || c == u'\r' || c == QChar(0x85) || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            return QStringLiteral("holds a line break");
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("holds the control character U+%1")
                .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
    if (name.isEmpty())
        return QStringLiteral("is empty");
    if (name.trimmed().isEmpty())
        return QStringLiteral("is blank");
    return QString();
}

QString FirstImpossibleValue(const JobTables& tables, const db::Table* only)
{
    Header job;
    {
        db::Table* header = tables.header;
        const bool opened = !header->Active();
        if (opened)
            header->Open();
        header->CheckBrowseMode();
        job.sysHas = header->FieldByName(QStringLiteral("SysHas"))->AsInteger();
        const QString pumpType = header->FieldByName(QStringLiteral("PumpType"))->AsString();
        job.centrifugal = JobHasItsOwnWaterTemp(pumpType);
        job.pump = KindHasAPump(header->FieldByName(QStringLiteral("SysType"))->AsString(), pumpType);
        if (const db::Field* count = header->FieldByName(QStringLiteral("NumNodes")); !count->IsNull())
            job.numNodes = count->AsInteger();
        job.hasSysType = !header->FieldByName(QStringLiteral("SysType"))->AsString().isEmpty();
        if (opened)
            header->Close();
    }
    const std::pair<db::Table*, JobTable> each[] = {
        {tables.header, JobTable::Header}, {tables.profile, JobTable::Profile}, {tables.gated, JobTable::Gated},
        {tables.trickle, JobTable::Trickle}, {tables.suction, JobTable::Suction},
    };
    for (const auto& [t, jobTable] : each) {
        if (!t || (only && t != only))
            continue;
        const QString found = Check(t, jobTable, tables.loading ? Look::StoredJob : Look::PipelineJob, job);
        if (!found.isEmpty())
            return found;
    }
    return only ? QString() : LineProblem(tables, job);
}

QString FirstImpossibleValue()
{
    TDMod& d = *DMod;
    JobRowKinds kinds;
    {
        db::Table* pipe = d.WorkPipeTable;
        const bool opened = !pipe->Active();
        if (opened)
            pipe->Open();
        kinds = RowKindsOf(d.WorkPipeTableSysHas->AsInteger(), d.WorkPipeTablePumpType->AsString());
        if (opened)
            pipe->Close();
    }
    // Only the rows the job keeps: a store, load or import moves no others.
    return FirstImpossibleValue({d.WorkPipeTable, kinds.Profile ? d.WorkProfTable : nullptr,
                                 kinds.Gated ? d.WorkGatedTable : nullptr, kinds.Trickle ? d.WorkTrickleTable : nullptr,
                                 kinds.Suction ? d.WorkSuctionTable : nullptr});
}

QString FirstImpossibleToolValue(db::Table* row, bool loading)
{
    return Check(row, JobTable::Header, loading ? Look::StoredCalculatorRow : Look::CalculatorRow);
}

QString FirstEntranceValueNeverEntered()
{
    TDMod& d = *DMod;
    db::Table* pipe = d.WorkPipeTable;
    const bool opened = !pipe->Active();
    if (opened)
        pipe->Open();
    const bool fromWaterSurface =
        EntranceIsAWaterSurface(d.WorkPipeTableSysType->AsString(), d.WorkPipeTablePumpType->AsString());
    const bool entered = !d.WorkPipeTableWSElev->IsNull();
    const bool ownWater = JobHasItsOwnWaterTemp(d.WorkPipeTablePumpType->AsString());
    const bool waterEntered = d.WorkPipeTableWaterTemp->AsFloat() > 0;
    if (opened)
        pipe->Close();
    if (fromWaterSurface && !entered)
        return QStringLiteral("the water surface elevation of the entrance (WSElev) was never entered");
    if (ownWater && !waterEntered)
        return QStringLiteral("the water temperature of the centrifugal pump (WaterTemp) was never entered");
    return QString();
}

QString FirstPipeWithoutFriction()
{
    TDMod& d = *DMod;
    const std::pair<db::Table*, JobTable> tables[] = {
        {d.WorkProfTable, JobTable::Profile}, {d.WorkGatedTable, JobTable::Gated},
        {d.WorkTrickleTable, JobTable::Trickle}, {d.WorkSuctionTable, JobTable::Suction},
    };
    for (const auto& [t, jobTable] : tables) {
        const QString found = Check(t, jobTable, Look::Friction);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

bool CutNotesToTheirBox(db::Table* work)
{
    const bool opened = !work->Active();
    if (opened)
        work->Open();
    work->CheckBrowseMode();
    bool cut = false;
    for (work->First(); !work->Eof(); work->Next())
        for (int i = 0; i < work->FieldCount(); ++i) {
            db::Field* f = work->Fields(i);
            if (f->Calculated() || f->DataType() != db::FieldType::Memo || f->AsString().size() <= db::kMostMemoChars)
                continue;
            work->Edit();
            f->SetAsString(f->AsString().left(db::kMostMemoChars));
            work->Post();
            cut = true;
        }
    work->First();
    if (opened)
        work->Close();
    return cut;
}
