#include "model/kept_job.h"

#include "model/data_module.h"
#include "model/job.h"

namespace {

// Every stored field of every row as the table shows it: the row being
// edited with what it holds so far.
std::vector<std::vector<QVariant>> ShownRows(db::Table* t)
{
    std::vector<std::vector<QVariant>> rows;
    for (int r = 0; r < t->DisplayRowCount(); ++r) {
        std::vector<QVariant>& row = rows.emplace_back();
        for (int i = 0; i < t->FieldCount(); ++i)
            row.push_back(t->Fields(i)->Calculated() ? QVariant() : t->DisplayValue(r, t->Fields(i)));
    }
    return rows;
}

// A table whose rows carry a number of their own (an AutoInc field, by
// which other tables name a row: a pipe its material) gets each kept row
// back on the row of its number, so that none is numbered anew. False,
// writing nothing, where rows came or went since, or none are numbered.
bool PutBackOnTheirNumbers(db::Table* t, const std::vector<std::vector<QVariant>>& kept)
{
    int number = -1;
    for (int i = 0; i < t->FieldCount(); ++i)
        if (!t->Fields(i)->Calculated() && t->Fields(i)->DataType() == db::FieldType::AutoInc) number = i;
    if (number < 0 || t->DisplayRowCount() != int(kept.size())) return false;
    const QString key = t->Fields(number)->FieldName();
    for (const std::vector<QVariant>& row : kept)
        if (!t->Locate(key, row[size_t(number)])) return false;
    for (const std::vector<QVariant>& row : kept) {
        t->Locate(key, row[size_t(number)]);
        for (int i = 0; i < t->FieldCount(); ++i) {
            db::Field* f = t->Fields(i);
            if (!f->Calculated() && !f->ReadOnly() && f->Value() != row[size_t(i)]) f->SetValue(row[size_t(i)]);
        }
        if (t->State() != db::DataSetState::Browse) t->Post();
    }
    return true;
}

// The table holds the kept rows and no others.
void WriteAnew(db::Table* t, const std::vector<std::vector<QVariant>>& kept)
{
    t->EmptyTable();
    for (const std::vector<QVariant>& row : kept) {
        t->Append();
        for (int i = 0; i < t->FieldCount(); ++i) {
            db::Field* f = t->Fields(i);
            if (!f->Calculated() && !f->ReadOnly()) f->SetValue(row[size_t(i)]);
        }
        t->Post();
    }
}

} // namespace

KeptTables::KeptTables(const std::vector<db::Table*>& tables)
{
    for (db::Table* t : tables) {
        const bool active = t->Active();
        if (!active) t->Open();
        kept_.push_back({t, active, t->DisplayRow(), ShownRows(t)});
        if (!active) t->Close();
    }
}

void KeptTables::PutBack()
{
    for (const Kept& k : kept_) {
        db::Table* t = k.table;
        if (t->Active())
            t->Cancel();
        else
            t->Open();
        if (ShownRows(t) != k.rows) {
            db::Transaction scope(t->DatabaseName());
            if (!PutBackOnTheirNumbers(t, k.rows)) WriteAnew(t, k.rows);
            scope.Commit();
        }
        if (k.row >= 0) t->SetRecNo(k.row + 1);
        if (!k.active) t->Close();
    }
}

bool KeptTables::Unchanged() const
{
    for (const Kept& k : kept_) {
        // A table closed now holds rows all the same: they are compared too.
        db::Table* t = k.table;
        const bool open = t->Active();
        if (!open) t->Open();
        const bool same = ShownRows(t) == k.rows;
        if (!open) t->Close();
        if (!same) return false;
    }
    return true;
}

KeptJob::KeptJob()
    : tables_({DMod->WorkPipeTable, DMod->WorkProfTable, DMod->WorkGatedTable, DMod->WorkTrickleTable,
               DMod->WorkSuctionTable}),
      job_(std::make_unique<TTul>(*Tul))
{
}

KeptJob::~KeptJob() = default;

void KeptJob::PutBack()
{
    tables_.PutBack();
    const bool cancelled = Tul->Cancelled, wasCancelled = Tul->WasCancelled;
    *Tul = *job_;
    Tul->Cancelled = cancelled;
    Tul->WasCancelled = wasCancelled;
}

void KeptJob::Done() const
{
    if (!Unchanged()) MarkJobChanged();
}

void NewJobEntries::Started(std::initializer_list<db::DataSource*> job)
{
    job_.assign(job);
    std::vector<db::Table*> tables;
    for (db::DataSource* source : job_) tables.push_back(source->DataSet());
    started_.emplace(tables);
}

bool NewJobEntries::ToOffer() const
{
    if (Tul->SaveState == 2) return false;
    if (Tul->SaveState != 0 || !started_) return true;
    for (db::DataSource* source : job_) {
        db::Table* t = source->DataSet();
        if (t->Active() && (t->State() == db::DataSetState::Edit || t->State() == db::DataSetState::Insert))
            source->UpdateRecord();
    }
    return !started_->Unchanged();
}

bool NewJobEntries::LetGo(const std::function<void()>& prompt) const
{
    if (ToOffer()) prompt();
    return !ToOffer();
}

void MarkJobChanged()
{
    if (Tul->SaveState != 0) Tul->SaveState = 1;
}
