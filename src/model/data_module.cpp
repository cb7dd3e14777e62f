/*
 * Sets up the data module that holds Mersol's tables, data sources, the pipe-marking query and a
 * reusable water lookup table, and routes table events to its handlers. The constructor fills the
 * module from the init include, adds two calculated pipe fields and hooks each table event to a
 * member through a lambda that captures this. The pipe list's filter and calculated fields both
 * read PipeFilterMode, so the picker sets that mode before the list is shown. Saving or deleting
 * profile rows calls RefreshProfileChart when it is set.
 */
#include "model/data_module.h"

#include "hydraulics/formulas.h"
#include "model/number_text.h"
#include "model/job.h"
#include "model/job_row_kinds.h"
#include "platform/ui/seam/msg.h"

TDMod* DMod = nullptr;

TDMod::TDMod()
{
#include "model/data_module_init.inc"

    // Both fields are filled only by PipeTableCalcFields. They stay empty unless the picker is in
    // mode 0 and a flow and a diameter are available.
    PipeTableVelocityftsec = PipeTable->AddCalcField(QStringLiteral("Velocityftsec"), db::FieldType::Number);
    PipeTableFrictionft100ft = PipeTable->AddCalcField(QStringLiteral("Frictionft100ft"), db::FieldType::Number);
    // The pipe list opens in description order.
    PipeTable->SetIndexName(QStringLiteral("PipeDescripIndex"));
    // The pipe data editor switches editing on when it needs it.
    PipeData->AutoEdit = false;

    // The module owns the query through pipeQuery_. PipeQuery is a non-owning pointer to it, and
    // SetAllPipesMarked fills NewValue before each run.
    pipeQuery_ = std::make_unique<db::Query>(db::kMersolAlias);
    PipeQuery = pipeQuery_.get();
    PipeQuery->SetSQL(QStringLiteral("Update PipeType\n   Set Marked=:NewValue"));

    PipeTable->OnFilterRecord = [this](db::Table& t) { return PipeTableFilterRecord(t); };
    PipeTable->OnCalcFields = [this](db::Table& t) { PipeTableCalcFields(t); };
    TypeTable->OnFilterRecord = [this](db::Table& t) { return TypeTableFilterRecord(t); };
    JobPipeTable->OnFilterRecord = [this](db::Table& t) { return JobPipeTableFilterRecord(t); };
    JobSWaterTable->BeforeDelete = [this](db::Table& t) { JobSWaterTableBeforeDelete(t); };
    WorkProfTable->AfterPost = [this](db::Table& t) { WorkProfTableAfterPost(t); };
    WorkProfTable->AfterDelete = [this](db::Table& t) { WorkProfTableAfterDelete(t); };
}

TDMod::~TDMod() = default;

// Returns non-owning pointers in the order the tables were added. Ownership stays with tables_.
std::vector<db::Table*> TDMod::Tables() const
{
    std::vector<db::Table*> out;
    for (const auto& t : tables_)
        out.push_back(t.get());
    return out;
}

// A second table on WaterTable's database and table. It is reopened when it is closed, when the
// engine reports serial 0, or when the serial differs from the stored one. For example, a stored 7
// against a current 8 reopens the table and stores 8. The serial is read again after Open because
// opening may change it.
db::Table* TDMod::WaterLookupTable()
{
    if (!waterLookup_)
        waterLookup_ = std::make_unique<db::Table>(WaterTable->DatabaseName(), WaterTable->TableName());
    db::Engine& e = db::Engine::instance();
    const quint64 conn = e.ConnectionSerial(WaterTable->DatabaseName());
    if (!waterLookup_->Active() || conn == 0 || conn != waterLookupConn_) {
        waterLookup_->Close();
        waterLookup_->Open();
        waterLookupConn_ = e.ConnectionSerial(WaterTable->DatabaseName());
    }
    return waterLookup_.get();
}

db::Table* TDMod::AddTable(const QString& alias, const QString& table)
{
    // Each table lives in its own unique_ptr, so a returned pointer stays valid when tables_
    // grows.
    tables_.push_back(std::make_unique<db::Table>(alias, table));
    return tables_.back().get();
}

db::DataSource* TDMod::AddSource(db::Table* table)
{
    sources_.push_back(std::make_unique<db::DataSource>(table));
    return sources_.back().get();
}

namespace {

// Both ends count as inside. Inside(2, 2, 4) is true.
bool Inside(double v, double lo, double hi)
{
    return lo <= v && v <= hi;
}

} // namespace

bool TDMod::PipeTableFilterRecord(db::Table&)
{
    // Same material: the pipe's PType is that of the current material row.
    auto sameMaterial = [this] {
        return !TypeTablePType->IsNull() && PipeTablePType->AsInteger() == TypeTablePType->AsInteger();
    };
    switch (PipeFilterMode) {
    case 0:
        return sameMaterial() && Inside(PipeTableIDin->AsFloat(), FilterLow, FilterHigh);
    case 1:
        return PipeTableMarked->AsBoolean();
    case 2:
        return sameMaterial();
    case 3:
        // PSize is held in hundredths, so 150 is tested as 1.5.
        return Inside(PipeTablePSize->AsInteger() * 0.01, FilterLow, FilterHigh);
    case 4:
        return sameMaterial() && Inside(PipeTableNomDiam->AsFloat(), FilterLow, FilterHigh);
    case 5: {
        if (!sameMaterial())
            return false;
        const double v = FilterByWallThick ? PipeTableWallThickin->AsFloat() : PipeTableRating->AsFloat();
        if (v != WorkPipeTableTriclPipeRating->AsFloat())
            return false;
        // Only this mode counts matches. The counter is not reset in this function.
        ++FilterMatchCount;
        return true;
    }
    default:
        return true;
    }
}

void TDMod::PipeTableCalcFields(db::Table&)
{
    // Only while the pipe picker lists the sizes of one material.
    if (PipeFilterMode != 0)
        return;
    // The flow of the row the pipe is being picked for. With that table
    // closed there is no such row, and so no flow.
    db::Field* flow;
    // Any target other than 0 or 1 reads the gated table's flow.
    switch (Tul->PipePickTarget) {
    case 0: flow = WorkProfTablePipeQ; break;
    case 1: flow = WorkSuctionTablePipeQ; break;
    default: flow = WorkGatedTablePipeQ; break;
    }
    // If the chosen table is closed, Q is 0 and the function returns early, leaving both fields
    // unwritten.
    const double Q = flow->DataSet()->Active() ? flow->AsFloat() : 0.0;
    const double D = PipeTableIDin->AsFloat();
    // No flow, or a pipe without a diameter: nothing to show. Neither without
    // the material list open: there is no material to take the factors of.
    if (!(Q > 0) || !(D > 0) || !TypeTable->Active())
        return;
    const double V = PipeVelocity(Q, D);
    const double C = TypeTableCfactor->AsFloat();
    const double n = TypeTableNfactor->AsFloat();
    double friction = 0.0;
    // A Hazen–Williams C takes precedence over Manning n. When neither is positive, friction is
    // shown as 0.
    if (C > 0)
        friction = HazenWilliamsFrictionLoss(D, Q, C, 100);
    else if (n > 0)
        friction = ManningFrictionLoss(D, Q, n, 100);
    PipeTableVelocityftsec->SetAsString(FixedText(V, 6, 2));
    PipeTableFrictionft100ft->SetAsString(FixedText(friction, 6, 2));
}

bool TDMod::TypeTableFilterRecord(db::Table&)
{
    // Only material rows with a positive modulus are listed.
    return TypeTableEModulus->AsFloat() > 0;
}

bool TDMod::JobPipeTableFilterRecord(db::Table&)
{
    return JobListShows(JobFilterMode, JobPipeTableSysType->AsString(), JobPipeTablePumpType->AsString());
}

void TDMod::JobSWaterTableBeforeDelete(db::Table&)
{
    const int answer = ui::MessageDlg(QStringLiteral("Do you really want to delete ") +
                                          JobSWaterTableJobName->AsString() + QStringLiteral("?"),
                                      ui::MsgType::Confirmation, ui::mbYesNo);
    // Any answer other than Yes aborts the delete.
    if (answer != ui::mrYes)
        db::Abort();
}

void TDMod::WorkProfTableAfterPost(db::Table&)
{
    if (RefreshProfileChart)
        RefreshProfileChart();
}

void TDMod::WorkProfTableAfterDelete(db::Table& dataSet)
{
    if (RefreshProfileChart)
        RefreshProfileChart();
    // After a delete the cursor returns to the first profile row.
    dataSet.First();
}

void TDMod::SetAllPipesMarked(bool value)
{
    PipeQuery->Close();
    PipeQuery->SetParam(QStringLiteral("NewValue"), value ? QStringLiteral("T") : QStringLiteral("F"));
    PipeQuery->ExecSQL();
    // Refreshing makes an open pipe list show the new marks.
    if (PipeTable->Active())
        PipeTable->Refresh();
}
