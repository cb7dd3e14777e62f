/*
 * Checks and upkeep for the working profile and pipe tables reached through DMod. It places
 * inserted stations and returns refusals as message text (empty when nothing is wrong) for node
 * kinds, outflows, design flows, boosters and reducers. It also rewrites stored reach keywords,
 * carried flows, inverts and header pump and end fields so they agree with the rows. Refusals
 * about the current row read rows in place through DisplayValue, so they work during an edit or
 * insert. The walking writers call CheckBrowseMode before moving the cursor, and some of them
 * restore it by bookmark.
 */
#include "model/node_rules.h"

#include "model/data_module.h"
#include "model/number_text.h"
#include "model/station.h"
#include "model/job.h"
#include "platform/ui/seam/msg.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::optional<double> InsertedStation(double previous, double insertPoint, double increment)
{
    const double gap = insertPoint - previous;
    // With previous 100, insert point 150 and increment 25 the gap is 50, and 25 ≤ 49 gives 125.
    // With an increment of 50 the gap is over 10, which gives 110. With insert point 105 the
    // result is 101.
    double station = previous + 1.0;
    if (increment > 0.0 && increment <= gap - 1.0)
        station = previous + increment;
    else if (gap > 10.0)
        station = previous + 10.0;
    // This catches gaps of 1 ft or less: with previous 100 and insert point 101 the station 101
    // equals the insert point, so the result is empty.
    if (station <= previous || station >= insertPoint) return std::nullopt;
    return station;
}

QString NoRoomToInsertText(double previous, double insertPoint)
{
    return QStringLiteral("Can't insert a node here.  Stations %1 and %2 leave no room for a station between them.")
        .arg(StationTextOf(previous), StationTextOf(insertPoint));
}

namespace {

// No other row of the profile lies beyond the current row's station, in the
// direction `sign` (+1 after, -1 before).
bool currentNodeIsOutermost(int sign)
{
    db::Table* prof = DMod->WorkProfTable;
    // With no open profile, the current row counts as both first and last.
    if (!prof->Active()) return true;
    db::Field* station = DMod->WorkProfTableStation;
    const int current = prof->DisplayRow();
    const double at = station->AsFloat();
    // Read in place: the node may be in the middle of an edit or an insert.
    for (int row = 0; row < prof->DisplayRowCount(); ++row)
        if (row != current && sign * (prof->DisplayValue(row, station).toDouble() - at) > 0) return false;
    return true;
}

} // namespace

bool CurrentNodeIsLast() { return currentNodeIsOutermost(1); }
bool CurrentNodeIsFirst() { return currentNodeIsOutermost(-1); }

QString KindOutOfPlaceText(int kind)
{
    // A negative kind is never refused.
    if (kind < 0) return {};
    // A line without its entrance has nothing to compute from.
    if (CurrentNodeIsFirst())
        return kind == kEntranceNode
                   ? QString()
                   : QStringLiteral("Station %1 is the entrance of the profile: it can be no other kind of node.")
                         .arg(StationTextOf(DMod->WorkProfTableStation->AsFloat()));
    if (kind == kEntranceNode) return QStringLiteral("Only the first node of the profile can be the entrance.");
    return {};
}

std::pair<double, double> NeighbourStations()
{
    db::Table* prof = DMod->WorkProfTable;
    db::Field* station = DMod->WorkProfTableStation;
    const int current = prof->DisplayRow();
    // A row whose display value is null reads as the given fallback, so the first and last rows
    // get minus and plus infinity.
    auto at = [&](int row, double none) {
        const QVariant v = prof->DisplayValue(row, station);
        return v.isNull() ? none : v.toDouble();
    };
    return {at(current - 1, -std::numeric_limits<double>::infinity()),
            at(current + 1, std::numeric_limits<double>::infinity())};
}

QString OutflowAboveFlowReachingText()
{
    TDMod* d = DMod;
    db::Table* prof = d->WorkProfTable;
    const double out = d->WorkProfTableOutQ->AsFloat();
    if (out <= 0) return {};
    const int current = prof->DisplayRow();
    // The flow arriving is the stored PipeQ of the row above, or the header's design flow at the
    // entrance. With 300 from above and an inflow of 50, an outflow of 400 is refused with "at
    // most 350".
    double reaching = current > 0 ? prof->DisplayValue(current - 1, d->WorkProfTablePipeQ).toDouble()
                                  : d->WorkPipeTableDesignFlow->AsFloat();
    if (d->WorkProfTableInQ->AsFloat() > 0) reaching += d->WorkProfTableInQ->AsFloat();
    if (out <= reaching) return {};
    // Taking more than arrives would leave a negative flow in the reach below.
    const QString available = QString::number(std::max(reaching, 0.0), 'f', reaching == std::floor(reaching) ? 0 : 2);
    return QStringLiteral("An outflow of %1 gpm is more than the %2 gpm that reach this node. "
                          "Enter at most %2 gpm.")
        .arg(QString::number(out, 'f', 0), available);
}

QString FlowBelowZeroText(double designFlow)
{
    TDMod* d = DMod;
    db::Table* prof = d->WorkProfTable;
    if (!prof->Active()) return {};
    if (d->WorkPipeTableSysHas->AsInteger() == 2 && d->WorkPipeTableTriclEntQ->AsFloat() > 0) return {};
    // Carried as the flows are carried down: each node adds its inflow and
    // gives up its outflow.
    double flow = designFlow, lowest = 0.0, firstStation = 0.0, firstFlow = 0.0;
    bool below = false;
    for (int row = 0; row < prof->DisplayRowCount(); ++row) {
        flow += std::max(prof->DisplayValue(row, d->WorkProfTableInQ).toDouble(), 0.0)
                - std::max(prof->DisplayValue(row, d->WorkProfTableOutQ).toDouble(), 0.0);
        // lowest starts at 0 and only falls. When below is set, lowest is negative, so the least
        // design flow named is above the one given.
        lowest = std::min(lowest, flow);
        if (flow < 0 && !below) {
            below = true;
            firstStation = prof->DisplayValue(row, d->WorkProfTableStation).toDouble();
            firstFlow = flow;
        }
    }
    if (!below) return {};
    return QStringLiteral("With a design flow of %1 gpm the outflows along the line take more than it carries: "
                          "below Sta %2 the flow would be %3 gpm. Enter a design flow of at least %4 gpm, or "
                          "lower the outflows first.")
        .arg(FixedText(designFlow, 10, 0).trimmed(), StationTextOf(firstStation), FixedText(firstFlow, 10, 0).trimmed(),
             FixedText(std::ceil(designFlow - lowest), 10, 0).trimmed());
}

bool RoomForAnotherNode(int nodes)
{
    return RoomForAnother(nodes, kMaxStations, QStringLiteral("profile"), QStringLiteral("node"));
}

bool RoomForAnother(int rows, int most, const QString& whole, const QString& row)
{
    // Exactly `most` rows is already full: 99 nodes may take one more, 100 may not.
    if (rows < most) return true;
    ui::MessageDlg(QStringLiteral("A %1 can have no more than %2 %3s.  Delete a %3 before adding another.")
                       .arg(whole)
                       .arg(most)
                       .arg(row),
                   ui::MsgType::Error, ui::mbOK);
    return false;
}

QString LineWithoutBoosters(const QString& sysType)
{
    if (sysType == QLatin1String("PUMPED") || sysType == QLatin1String("PRESSURE")) return QStringLiteral("pumped");
    if (sysType == QLatin1String("FULLFLOW")) return QStringLiteral("wide open");
    return {};
}

namespace {

// The station text of the profile's first row for which `matches` holds;
// empty when none does. Leaves the profile's cursor where it was.
template <class Matches>
QString FirstStationWhere(Matches matches)
{
    db::Table* prof = DMod->WorkProfTable;
    if (!prof->Active() || prof->IsEmpty()) return {};
    prof->CheckBrowseMode();
    // The loop moves the profile's cursor, so the bookmark puts it back for the caller.
    const qint64 at = prof->GetBookmark();
    QString station;
    // The loop stops at the first match, since a non-empty station ends it.
    for (prof->First(); !prof->Eof() && station.isEmpty(); prof->Next())
        if (matches()) station = StationTextOf(DMod->WorkProfTableStation->AsFloat());
    prof->GotoBookmark(at);
    return station;
}

} // namespace

QString BoosterTheLineCannotHoldText(const QString& sysType)
{
    const QString line = LineWithoutBoosters(sysType);
    if (line.isEmpty()) return {};
    const QString at = FirstStationWhere([] { return DMod->WorkProfTableNodeType->AsInteger() == kBoosterNode; });
    return at.isEmpty() ? QString()
                        : QStringLiteral("The in-line booster pump at %1 can't stay in a %2 pipeline.").arg(at, line);
}

QString ReducerWithoutSetPressureText()
{
    const QString at = FirstStationWhere([] {
        return DMod->WorkProfTableNodeType->AsInteger() == kReducerNode && !(DMod->WorkProfTablePsiSet->AsFloat() > 0);
    });
    return at.isEmpty() ? QString() : QStringLiteral("The pressure reducer at %1 has no set pressure.").arg(at);
}

void DropInlineBoosterWhenNoneLeft()
{
    db::Table* prof = DMod->WorkProfTable;
    // The scan is skipped for an inactive profile, so the pump type is dropped.
    if (prof->Active()) {   // a closed profile has been emptied
        prof->CheckBrowseMode();
        for (prof->First(); !prof->Eof(); prof->Next())
            if (DMod->WorkProfTableNodeType->AsInteger() == 2) return;
    }
    // The job object's pump code is cleared even when the header holds another pump type.
    Tul->PumpTypeCode = 0;
    db::Table* pipe = DMod->WorkPipeTable;
    if (!pipe->Active()) pipe->Open();
    if (DMod->WorkPipeTablePumpType->AsString() != QLatin1String("INLINE BOOSTER")) return;
    // An edit the caller had open is posted with the change and then reopened, so the caller still
    // finds the header in edit.
    const bool wasEditing = pipe->State() == db::DataSetState::Edit || pipe->State() == db::DataSetState::Insert;
    if (!wasEditing) pipe->Edit();
    DMod->WorkPipeTablePumpType->SetAsString(QString());
    TakeAwayOtherKindsValues(DMod->WorkPipeTableSysType->AsString(), QStringLiteral("INLINE BOOSTER"));
    pipe->Post();
    if (wasEditing) pipe->Edit();
}

void WriteReachKeywords()
{
    TDMod* d = DMod;
    db::Table* prof = d->WorkProfTable;
    if (!prof->Active()) prof->Open();
    const QString sysType = d->WorkPipeTableSysType->AsString();
    db::Field* reach = d->WorkProfTableReachType;
    // A row being inserted, or the first row of an empty table, gets the entrance keyword (kind 0)
    // whatever kind it holds, and it is posted at once.
    if (prof->State() == db::DataSetState::Insert || prof->IsEmpty()) {
        if (prof->State() == db::DataSetState::Browse) prof->Edit();   // an empty table starts its one row
        reach->SetAsString(ReachKeywordOf(sysType, 0));
        prof->Post();
        return;
    }
    prof->CheckBrowseMode();
    const qint64 at = prof->GetBookmark();
    for (prof->First(); !prof->Eof(); prof->Next()) {
        const QString keyword = ReachKeywordOf(sysType, d->WorkProfTableNodeType->AsInteger());
        // Rows whose keyword already matches are not edited, so an up-to-date profile is walked
        // without any Post.
        if (d->WorkProfTableNodeType->IsNull() || keyword.isEmpty() || reach->AsString() == keyword) continue;
        prof->Edit();
        reach->SetAsString(keyword);
        prof->Post();
    }
    prof->GotoBookmark(at);
}

void ForgetGatedOrManifoldEnd()
{
    // The job object is cleared even when the pipe header has no row to change.
    Tul->SysHas = 0;
    db::Table* pipe = DMod->WorkPipeTable;
    if (!pipe->Active()) pipe->Open();
    if (pipe->IsEmpty()) return;
    const bool wasEditing = pipe->State() == db::DataSetState::Edit || pipe->State() == db::DataSetState::Insert;
    if (!wasEditing) pipe->Edit();
    DMod->WorkPipeTableSysHas->SetAsInteger(0);
    pipe->Post();
    if (wasEditing) pipe->Edit();
}

void CarryFlowsDown()
{
    db::Table* prof = DMod->WorkProfTable;
    db::Field* pipeQ = DMod->WorkProfTablePipeQ;
    prof->CheckBrowseMode();
    prof->First();
    // The entrance's PipeQ seeds the walk and is never rewritten. With an entrance at 200, then
    // out 50, then in 20, the rows below get 150 and 170.
    double flow = pipeQ->AsFloat();
    for (prof->Next(); !prof->Eof(); prof->Next()) {
        flow += DMod->WorkProfTableInQ->AsFloat() - DMod->WorkProfTableOutQ->AsFloat();
        // A row is written only when its flow is null or differs.
        if (pipeQ->IsNull() || pipeQ->AsFloat() != flow) {
            prof->Edit();
            pipeQ->SetAsFloat(flow);
            prof->Post();
        }
    }
}

double InvertFromCover(double ground, double depth, double wall, double bore)
{
    // Ground 100, depth 36, wall 0.5 and bore 11.5 give 100 − 48/12 = 96.00. Inches become feet
    // through the /12, then the result is rounded to two decimals.
    return FixedValue(ground - (depth + wall + bore) / 12, 6, 2);
}

std::optional<MissingNodeValue> ApplyInvertMethods()
{
    TDMod* d = DMod;
    db::Table* prof = d->WorkProfTable;
    if (!prof->Active()) prof->Open();
    prof->CheckBrowseMode();
    auto missing = [d](const char* what) {
        return MissingNodeValue{QString::fromLatin1(what), d->WorkProfTableStation->AsFloat()};
    };
    double wallBefore = 0.0, diaBefore = 0.0;
    for (prof->First(); !prof->Eof(); prof->Next()) {
        // An end node has no reach of its own: it lies on the pipe arriving.
        const bool arriving = prof->RecNo() > 1 && IsEndNodeType(d->WorkProfTableNodeType->AsInteger());
        const double wall = arriving ? wallBefore : d->WorkProfTableWallThick->AsFloat();
        const double dia = arriving ? diaBefore : d->WorkProfTableDiaIn->AsFloat();
        // A plain end that never had the pipe handed on to it (its reach
        // dialogs were never opened) takes it now, as they would give it:
        // the runs take the end's velocity from it.
        if (arriving && d->WorkProfTableNodeType->AsInteger() == 4 && !(d->WorkProfTableDiaIn->AsFloat() > 0)) {
            prof->Edit();
            d->WorkProfTableDiaIn->SetAsFloat(dia);
            d->WorkProfTableWallThick->SetAsFloat(wall);
            prof->Post();
        }
        // These are read after any fill, so the next end node inherits what this row now holds.
        wallBefore = d->WorkProfTableWallThick->AsFloat();
        diaBefore = d->WorkProfTableDiaIn->AsFloat();
        db::Field* ground = d->WorkProfTableGroundElev;
        db::Field* depth = d->WorkProfTablePipeDepth;
        db::Field* invert = d->WorkProfTableInvertElev;
        const int method = d->WorkProfTableInvElMethod->AsInteger();
        // Methods other than 0 and 2 are taken as entered. They only need a stored invert.
        if (method != 0 && method != 2) {
            // The early return leaves the cursor on the row that lacks a value. Rows before it are
            // already posted.
            if (invert->IsNull()) return missing("invert elevation");
            continue;
        }
        if (ground->IsNull()) return missing("ground elevation");
        if (method == 0 && depth->IsNull()) return missing("depth to the top of the pipe");
        if (method == 0) {
            const double wanted = InvertFromCover(ground->AsFloat(), depth->AsFloat(), wall, dia);
            // Skipping an equal invert avoids an edit that changes nothing.
            if (!invert->IsNull() && invert->AsFloat() == wanted) continue;
            prof->Edit();
            invert->SetAsFloat(wanted);
        } else {
            // At ground level the invert equals the ground and the depth is 0. Both are rewritten
            // unless they already match.
            if (!invert->IsNull() && invert->AsFloat() == ground->AsFloat() && !depth->IsNull() &&
                depth->AsFloat() == 0.0)
                continue;
            prof->Edit();
            invert->SetAsFloat(ground->AsFloat());
            depth->SetAsFloat(0.0);
        }
        // One Post serves both branches, which each opened an Edit.
        prof->Post();
    }
    return std::nullopt;
}
