/*
 * Fills and reads the data module's working tables so a test can set up a job without its dialogs
 * and then inspect what a run stored. WriteWorkJob replaces the header row of WorkPipeTable and
 * then the node rows of WorkProfTable. WriteEnteredProfile rewrites the rows and edits the header
 * row already there. The readers find a row by stepping the table's shared cursor from First, so
 * each call moves the current record any other code sees. PumpLine, GravityLine and
 * ThreeBoostersLine build node lists for these writers.
 */
#include "support/workprofile.h"

#include "model/data_module.h"
#include "platform/db/db.h"

#include <stdexcept>

namespace testsupport {

namespace {

// A helper may run before anything has opened the table; opening only an inactive table leaves an
// open one and its cursor as they are.
void OpenIfClosed(db::Table* t)
{
    if (!t->Active())
        t->Open();
}

// Steps Next from First to the zero-based row and checks the count afterwards: with 3 records, row
// 3 steps three times, then 3 >= 3 throws out_of_range rather than reading the last record.
db::Table* ProfRow(int row)
{
    db::Table* t = DMod->WorkProfTable;
    OpenIfClosed(t);
    t->First();
    for (int i = 0; i < row; ++i)
        t->Next();
    if (row >= t->RecordCount())
        throw std::out_of_range("no such profile row");
    return t;
}

// The header lives in one row, so the first record is the only one read.
db::Table* PipeRow()
{
    db::Table* t = DMod->WorkPipeTable;
    OpenIfClosed(t);
    t->First();
    return t;
}

} // namespace

// Writes the profile as entered through the pages would leave it: rows numbered from 1 and the
// first node named a pipe entrance. The header row must already exist, since it is edited in place
// and not appended.
void WriteEnteredProfile(const std::vector<WorkNode>& nodes, double outletElev, double outletPsi)
{
    WriteWorkProfile(nodes);
    db::Table* prof = DMod->WorkProfTable;
    int no = 1;
    for (prof->First(); !prof->Eof(); prof->Next(), ++no) {
        prof->Edit();
        DMod->WorkProfTableRecordNo->SetAsInteger(no);
        if (no == 1) DMod->WorkProfTableNodeTypeDesc->SetAsString(QStringLiteral("Pipe entrance (any type)"));
        prof->Post();
    }
    // The numbering loop leaves the cursor at Eof; rewinding puts it back on the first node.
    prof->First();
    db::Table* pipe = DMod->WorkPipeTable;
    // Edit is called only from Browse, so a header already in edit or insert state is still posted
    // with these values.
    if (pipe->State() == db::DataSetState::Browse) pipe->Edit();
    // NoEnd is set when the last node's type is below 4: GravityLine(1) gives true, while
    // PumpLine's end of type 4 gives false.
    DMod->WorkPipeTableNoEnd->SetAsBoolean(nodes.back().nodeType < 4);
    DMod->WorkPipeTableOutletElev->SetAsFloat(outletElev);
    DMod->WorkPipeTableOutletPsi->SetAsFloat(outletPsi);
    DMod->WorkPipeTableWaterTemp->SetAsFloat(60);
    pipe->Post();
}

// Empties the header table and appends a single row under a fixed job name, taking every value
// from h.
void WriteWorkJob(const WorkHeader& h, const std::vector<WorkNode>& nodes)
{
    TDMod& d = *DMod;
    OpenIfClosed(d.WorkPipeTable);
    d.WorkPipeTable->EmptyTable();
    d.WorkPipeTable->Append();
    d.WorkPipeTableJobName->SetAsString(QStringLiteral("Test job"));
    d.WorkPipeTableSysType->SetAsString(h.sysType);
    d.WorkPipeTablePumpType->SetAsString(h.pumpType);
    d.WorkPipeTableSysHas->SetAsInteger(h.sysHas);
    d.WorkPipeTableNumNodes->SetAsInteger(static_cast<int>(nodes.size()));
    d.WorkPipeTableWSElev->SetAsFloat(h.wsElev);
    d.WorkPipeTableOutletElev->SetAsFloat(h.outletElev);
    d.WorkPipeTableOutletPsi->SetAsFloat(h.outletPsi);
    d.WorkPipeTablePsiIn->SetAsFloat(h.psiIn);
    d.WorkPipeTableColumnLoss->SetAsFloat(h.columnLoss);
    d.WorkPipeTablePumpEffic->SetAsFloat(h.pumpEffic);
    d.WorkPipeTableWaterTemp->SetAsFloat(h.waterTemp);
    d.WorkPipeTableTriclEntHgl->SetAsFloat(h.triclEntHgl);
    d.WorkPipeTablePumpEyeElev->SetAsFloat(h.pumpEyeElev);
    d.WorkPipeTableTankRange->SetAsFloat(h.tankRange);
    d.WorkPipeTableTDSH->SetAsFloat(h.tdsh);
    d.WorkPipeTableClearHead->SetAsFloat(h.clearHead);
    d.WorkPipeTable->Post();
    // The profile is written only after the header is posted, and its own loop leaves
    // WorkProfTable at its end.
    WriteWorkProfile(nodes);
    // Rewinds the header to its one row for readers that do not call First.
    d.WorkPipeTable->First();
}

// Empties the profile and appends one row per node, in order, inside one transaction committed
// after the last Post. An empty list leaves an empty table.
void WriteWorkProfile(const std::vector<WorkNode>& nodes)
{
    TDMod& d = *DMod;
    OpenIfClosed(d.WorkProfTable);
    d.WorkProfTable->EmptyTable();
    db::Transaction tx(db::kMersolAlias);
    for (const WorkNode& n : nodes) {
        d.WorkProfTable->Append();
        d.WorkProfTableStation->SetAsFloat(n.station);
        // Ground is put 3 ft above each invert.
        d.WorkProfTableGroundElev->SetAsFloat(n.invert + 3.0);
        d.WorkProfTableInvertElev->SetAsFloat(n.invert);
        d.WorkProfTableInvElMethod->SetAsInteger(1);
        d.WorkProfTablePipeQ->SetAsFloat(n.pipeQ);
        d.WorkProfTableDiaIn->SetAsFloat(n.diaIn);
        d.WorkProfTableCfac->SetAsFloat(n.cfac);
        d.WorkProfTableNfac->SetAsFloat(n.nfac);
        d.WorkProfTableEfac->SetAsFloat(n.efac);
        d.WorkProfTablePressurRating->SetAsFloat(n.rating);
        d.WorkProfTableReachType->SetAsString(n.reachType);
        d.WorkProfTableNodeType->SetAsInteger(n.nodeType);
        d.WorkProfTablePsiSet->SetAsFloat(n.psiSet);
        d.WorkProfTableOutQ->SetAsFloat(n.outQ);
        d.WorkProfTableInQ->SetAsFloat(n.inQ);
        d.WorkProfTableMaxVel->SetAsFloat(n.maxVel);
        d.WorkProfTableK1->SetAsFloat(n.k1);
        d.WorkProfTableKLocate1->SetAsString(n.kLocate1);
        d.WorkProfTableKid1->SetAsFloat(n.kid1);
        d.WorkProfTableKLocate2->SetAsString(QStringLiteral("NA"));
        d.WorkProfTableKLocate3->SetAsString(QStringLiteral("NA"));
        d.WorkProfTableFitting->SetAsString(n.fitting);
        d.WorkProfTableThBlkSoil->SetAsFloat(n.soil);
        d.WorkProfTableModulus->SetAsFloat(n.modulus);
        d.WorkProfTableWallThick->SetAsFloat(n.wallThick);
        d.WorkProfTablePipeType->SetAsString(n.pipeType);
        d.WorkProfTableDownStreamPipeDescription->SetAsString(n.pipeDescription);
        d.WorkProfTable->Post();
    }
    tx.Commit();
}

// Puts one pipe's fields on every row. Stations, elevations, reach and node kinds stay as they
// were, and all three K locations become "NA".
void GivePipes(const WorkNode& pipe)
{
    TDMod& d = *DMod;
    db::Table* t = d.WorkProfTable;
    OpenIfClosed(t);
    // Ends any pending edit before the cursor is moved to the first row.
    t->CheckBrowseMode();
    for (t->First(); !t->Eof(); t->Next()) {
        t->Edit();
        d.WorkProfTablePipeQ->SetAsFloat(pipe.pipeQ);
        d.WorkProfTableDiaIn->SetAsFloat(pipe.diaIn);
        d.WorkProfTableCfac->SetAsFloat(pipe.cfac);
        d.WorkProfTablePressurRating->SetAsFloat(pipe.rating);
        d.WorkProfTableModulus->SetAsFloat(pipe.modulus);
        d.WorkProfTableWallThick->SetAsFloat(pipe.wallThick);
        d.WorkProfTablePipeType->SetAsString(pipe.pipeType);
        d.WorkProfTableDownStreamPipeDescription->SetAsString(pipe.pipeDescription);
        for (db::Field* f : {d.WorkProfTableKLocate1, d.WorkProfTableKLocate2, d.WorkProfTableKLocate3})
            f->SetAsString(QStringLiteral("NA"));
        t->Post();
    }
    t->First();
}

// Sets one field, found by its name, on the zero-based row, stepping from First as ProfRow does.
void SetProfField(int row, const char* field, const QVariant& value)
{
    db::Table* t = DMod->WorkProfTable;
    OpenIfClosed(t);
    t->CheckBrowseMode();
    t->First();
    for (int k = 0; k < row; ++k) t->Next();
    t->Edit();
    t->FieldByName(QString::fromLatin1(field))->SetValue(value);
    t->Post();
}

// The computation method is kept in the first row of DefSysTable.
void SetCompMethod(int method)
{
    db::Table* t = DMod->DefSysTable;
    OpenIfClosed(t);
    t->First();
    t->Edit();
    DMod->DefSysTableCompMethod->SetAsInteger(method);
    t->Post();
}

double ProfValue(int row, const char* field)
{
    return ProfRow(row)->FieldByName(QString::fromLatin1(field))->AsFloat();
}

QString ProfText(int row, const char* field)
{
    return ProfRow(row)->FieldByName(QString::fromLatin1(field))->AsString();
}

bool ProfIsNull(int row, const char* field)
{
    return ProfRow(row)->FieldByName(QString::fromLatin1(field))->IsNull();
}

// Names the first stored result found, looking at the header's fields before the rows in order. An
// empty string means every one of these fields is null.
QString StoredLineResult()
{
    for (const char* field : {"OffElev", "OnElev", "TDH"})
        if (!PipeRow()->FieldByName(QString::fromLatin1(field))->IsNull())
            return QStringLiteral("header ") + QString::fromLatin1(field);
    const int rows = DMod->WorkProfTable->RecordCount();
    for (int k = 0; k < rows; ++k)
        for (const char* field : {"Hgl", "Egl", "Psi", "Vel", "Sgl", "StatPres", "Kloss", "Floss", "Surge", "AirVacSize"})
            if (!ProfIsNull(k, field))
                return QStringLiteral("row %1 %2").arg(k).arg(QString::fromLatin1(field));
    return QString();
}

double PipeValue(const char* field)
{
    return PipeRow()->FieldByName(QString::fromLatin1(field))->AsFloat();
}

QString PipeText(const char* field)
{
    return PipeRow()->FieldByName(QString::fromLatin1(field))->AsString();
}

// A two-node pumped line running 1000 ft and rising from an invert of 95 to 118. Its end node has
// type 4.
std::vector<WorkNode> PumpLine()
{
    WorkNode n0{.station = 0, .invert = 95, .pipeQ = 300, .diaIn = 6, .cfac = 150, .rating = 160,
                .reachType = "PUMPBEG", .nodeType = 0, .modulus = 400000, .wallThick = 0.3};
    WorkNode n1 = n0;
    n1.station = 1000;
    n1.invert = 118;
    n1.reachType = "PUMPEND";
    n1.nodeType = 4;
    return {n0, n1};
}

// Three nodes falling from an invert of 95 to 40 to 30 over 1000 ft. endType picks the last node's
// type.
std::vector<WorkNode> GravityLine(int endType)
{
    WorkNode n0{.station = 0, .invert = 95, .pipeQ = 500, .diaIn = 6, .cfac = 150, .rating = 100,
                .reachType = "GRAVBEG", .nodeType = 0, .modulus = 400000, .wallThick = 0.3};
    WorkNode n1 = n0;
    n1.station = 500;
    n1.invert = 40;
    n1.reachType = "GRAVMID";
    n1.nodeType = 1;
    WorkNode n2 = n0;
    n2.station = 1000;
    n2.invert = 30;
    n2.reachType = "GRAVEND";
    n2.nodeType = endType;
    return {n0, n1, n2};
}

// Five nodes 1000 ft apart with a 5.995 in bore and C 150, the bore and C of kSixInchPvc. The
// three middle nodes have type 2 and a psiSet of -1, and both ends have 0.
std::vector<WorkNode> ThreeBoostersLine()
{
    std::vector<WorkNode> nodes;
    const double invert[] = {95, 90, 130, 146.97, 156.97};
    for (int i = 0; i < 5; ++i)
        nodes.push_back({.station = 1000.0 * i, .invert = invert[i], .pipeQ = 300, .diaIn = 5.995, .cfac = 150,
                         .reachType = i == 0 ? "GRAVBEG" : i == 4 ? "GRAVEND" : "GRAVMID",
                         .nodeType = i == 0 ? 0 : i == 4 ? 4 : 2, .psiSet = i == 0 || i == 4 ? 0.0 : -1.0});
    return nodes;
}

// The header paired with ThreeBoostersLine. Every field not named here keeps its default in
// WorkHeader.
WorkHeader ThreeBoostersHeader()
{
    return WorkHeader{.pumpType = "INLINE BOOSTER", .wsElev = 100, .outletElev = 160, .outletPsi = 1,
                      .pumpEffic = 75, .clearHead = 5};
}

} // namespace testsupport
