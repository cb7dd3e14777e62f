// Air-vacuum calculator jobs between their working row, the stored jobs and
// the transfer directory.
#include "support/dialogdriver.h"
#include "support/jobstore.h"

#include "model/job_transfer.h"

#include <gtest/gtest.h>

using testsupport::JobStore;

namespace {

// Fixture for air-vacuum jobs: `d()` reaches the tables `store` provides, and `driver` collects
// the messages shown, so tests can check message text.
class AirVacJobsTest : public ::testing::Test {
protected:
    TDMod& d() { return store.Dm(); }

    // A working row with every field filled and the given name.
    void MakeWorkingRow(const QString& name, int seed)
    {
        db::Table* w = d().WorkAvacTable;
        JobStore::FreshRow(w);
        JobStore::FillRow(w, seed);
        JobStore::KeepToWhatTheEntriesTake(w);
        d().WorkAvacTableJobName->SetAsString(name);
        // A whole-number modulus (seed 3 gives 400003.0) survives the rounding to whole numbers
        // that stores and loads apply, so round-trip comparisons can match exactly.
        d().WorkAvacTableModulus->SetAsFloat(400000.0 + seed);
        w->Post();
    }

    // The fields the stored jobs carry (no job number, no orifices), by name,
    // of the first row of `t`.
    QStringList CarriedFields(db::Table* t)
    {
        // The first row is cut at the first ": " and split on "; " into field texts; the other
        // air-vacuum table is passed along, so both tables can be compared through this one
        // helper.
        QStringList cells = JobStore::Rows(t, t == d().JobAvacTable ? d().WorkAvacTable : d().JobAvacTable)
                                .value(0)
                                .section(QStringLiteral(": "), 1)
                                .split(QStringLiteral("; "));
        // Sorting makes the comparison independent of each table's column order.
        cells.sort();
        return cells;
    }
    QStringList WorkingStoredFields() { return CarriedFields(d().WorkAvacTable); }

    int StoreNew(const QString& name, int seed)
    {
        MakeWorkingRow(name, seed);
        // SaveState 0 makes the store save a new job; `StoreAirVacJob` then sets `Tul->JobNumber`
        // to the number it gave.
        Tul->SaveState = 0;
        EXPECT_TRUE(JobTrans->StoreAirVacJob());
        return Tul->JobNumber;
    }

    DialogDriver driver;
    JobStore store;
};

} // namespace

TEST_F(AirVacJobsTest, SavedReloadedExportedAndImportedIntoAnEmptyDatabaseKeepsEveryField)
{
    StoreNew("Ridge line", 3);
    const int number = Tul->JobNumber;
    EXPECT_GT(number, 0);
    EXPECT_EQ(Tul->SaveState, 2);
    // The working row knows its stored number now.
    EXPECT_EQ(d().WorkAvacTableJobNumber->AsInteger(), number);
    const QStringList saved = WorkingStoredFields();
    ASSERT_EQ(saved.size(), 26);
    EXPECT_EQ(CarriedFields(d().JobAvacTable), saved);
    // Storing leaves the job table closed, and loading does the same.
    EXPECT_FALSE(d().JobAvacTable->Active());

    // Both the working row and `Tul->JobNumber` are overwritten, so only the load itself can bring
    // them back.
    MakeWorkingRow("Something else", 9);
    Tul->JobNumber = 0;
    ASSERT_TRUE(JobTrans->LoadAirVacJob("Ridge line"));
    EXPECT_EQ(Tul->JobNumber, number);
    EXPECT_EQ(d().WorkAvacTable->RecordCount(), 1);
    EXPECT_EQ(d().WorkAvacTableJobNumber->AsInteger(), number);
    EXPECT_EQ(WorkingStoredFields(), saved);
    EXPECT_FALSE(d().JobAvacTable->Active());
    // Loading leaves the job table set to the name index.
    EXPECT_EQ(d().JobAvacTable->IndexName(), "JobNameIndex");

    ASSERT_TRUE(JobTrans->ExportToolJob(d().WorkAvacTable, d().TransAirvacTable));
    // The new database has no stored job of this name, so the import below cannot link the job to
    // an existing one.
    store.SwitchToEmptyDatabase();
    ASSERT_TRUE(JobTrans->ImportAirVacJob());
    EXPECT_EQ(WorkingStoredFields(), saved);
    // Nothing of that name is stored here: it will be saved as a new job.
    EXPECT_EQ(Tul->SaveState, 0);
    EXPECT_EQ(Tul->JobNumber, 0);
    EXPECT_EQ(d().WorkAvacTableJobNumber->AsInteger(), 0);

    // With SaveState 0 from the import, this store saves a new job.
    ASSERT_TRUE(JobTrans->StoreAirVacJob());
    EXPECT_EQ(CarriedFields(d().JobAvacTable), saved);
}

TEST_F(AirVacJobsTest, ModulusTravelsAsAWholeNumber)
{
    MakeWorkingRow("Modulus", 1);
    d().WorkAvacTable->Edit();
    d().WorkAvacTableModulus->SetAsFloat(400000.4);
    d().WorkAvacTable->Post();
    Tul->SaveState = 0;
    ASSERT_TRUE(JobTrans->StoreAirVacJob());
    // 400000.4 was rounded on the way in: 400000.0 is stored.
    d().JobAvacTable->Open();
    EXPECT_EQ(d().JobAvacTableModulus->AsFloat(), 400000.0);
    d().JobAvacTable->Edit();
    // 29999999.6 is written straight into the stored row, so the load must round it up to
    // 30000000.0.
    d().JobAvacTableModulus->SetAsFloat(29999999.6);
    d().JobAvacTable->Post();
    d().JobAvacTable->Close();
    ASSERT_TRUE(JobTrans->LoadAirVacJob("Modulus"));
    EXPECT_EQ(d().WorkAvacTableModulus->AsFloat(), 30000000.0);
}

TEST_F(AirVacJobsTest, AChangedStoredJobIsOverwrittenInPlace)
{
    const int first = StoreNew("East", 1);
    StoreNew("West", 2);
    ASSERT_TRUE(JobTrans->LoadAirVacJob("East"));
    d().WorkAvacTable->Edit();
    d().WorkAvacTableSlope->SetAsFloat(0.031);
    d().WorkAvacTable->Post();
    // SaveState 1 asks to overwrite the stored job numbered `Tul->JobNumber`, which the load set
    // to `first`.
    Tul->SaveState = 1;
    ASSERT_TRUE(JobTrans->StoreAirVacJob());
    EXPECT_EQ(Tul->JobNumber, first);
    db::Table* j = d().JobAvacTable;
    j->Open();
    // Still two rows, so East was replaced where it stood rather than added as a third job.
    EXPECT_EQ(j->RecordCount(), 2);
    ASSERT_TRUE(j->Locate("JobNumber", first));
    EXPECT_EQ(d().JobAvacTableSlope->AsFloat(), 0.031);
    EXPECT_EQ(d().JobAvacTableJobName->AsString(), "East");

    // Gone meanwhile: the changes are stored as a new job instead of over another.
    JobTrans->RemoveAirVacJob(first);
    EXPECT_FALSE(j->Locate("JobNumber", first));
    Tul->SaveState = 1;
    ASSERT_TRUE(JobTrans->StoreAirVacJob());
    EXPECT_NE(Tul->JobNumber, first);
    j->Open();
    // East is removed, its changes become a new job and West is untouched, so the count is still
    // two.
    EXPECT_EQ(j->RecordCount(), 2);
    ASSERT_TRUE(j->Locate("JobName", "West"));

    // Renamed to another stored job's name: refused, and that job is kept.
    const QStringList before = JobStore::Rows(j);
    d().WorkAvacTable->Edit();
    d().WorkAvacTableJobName->SetAsString("West");
    d().WorkAvacTable->Post();
    Tul->SaveState = 1;
    EXPECT_FALSE(JobTrans->StoreAirVacJob());
    EXPECT_EQ(driver.MessageTexts(), QStringList{"Job name already used, please enter a unique name."});
    // A refused store leaves SaveState as it was, so the user can rename and save again.
    EXPECT_EQ(Tul->SaveState, 1);
    EXPECT_EQ(JobStore::Rows(j), before);
}

TEST_F(AirVacJobsTest, RefusedNamesAndNothingToSaveStoreNothing)
{
    StoreNew("Taken", 1);
    const QStringList before = JobStore::Rows(d().JobAvacTable);

    MakeWorkingRow("Taken", 2);
    Tul->SaveState = 0;
    EXPECT_FALSE(JobTrans->StoreAirVacJob());
    // A name of blanks only counts as no name and is refused with its own message.
    MakeWorkingRow("   ", 3);
    EXPECT_FALSE(JobTrans->StoreAirVacJob());
    EXPECT_EQ(driver.MessageTexts(),
              (QStringList{"Job name already used, please enter a unique name.", "You must enter a Job Name"}));
    EXPECT_EQ(Tul->SaveState, 0);

    MakeWorkingRow("Fresh", 4);
    // SaveState 2 means there is nothing to save: the call returns false and the stored rows stay
    // the same.
    Tul->SaveState = 2;
    EXPECT_FALSE(JobTrans->StoreAirVacJob());
    EXPECT_EQ(JobStore::Rows(d().JobAvacTable), before);
}

TEST_F(AirVacJobsTest, LoadingANameNoLongerStoredChangesNothing)
{
    StoreNew("Alpha", 1);
    StoreNew("Gamma", 2);
    MakeWorkingRow("Current", 5);
    const QStringList working = JobStore::Rows(d().WorkAvacTable);
    // These values are set so the test can see that a failed load leaves the job object untouched.
    Tul->JobName = "Current";
    Tul->JobNumber = 77;
    EXPECT_FALSE(JobTrans->LoadAirVacJob("Beta"));
    EXPECT_EQ(driver.MessageTexts(), QStringList{"The job Beta is no longer in the database."});
    EXPECT_EQ(JobStore::Rows(d().WorkAvacTable), working);
    EXPECT_EQ(Tul->JobNumber, 77);
    EXPECT_EQ(Tul->JobName, "Current");
}

TEST_F(AirVacJobsTest, ImportFindsTheStoredJobOfItsNameAndAnEmptyTransferIsReported)
{
    // An empty transfer directory returns false with a message instead of throwing.
    EXPECT_FALSE(JobTrans->ImportAirVacJob());
    EXPECT_EQ(driver.MessageTexts(), QStringList{testsupport::JobStore::NoJobToImport()});

    const int number = StoreNew("Shared", 1);
    ASSERT_TRUE(JobTrans->ExportToolJob(d().WorkAvacTable, d().TransAirvacTable));
    MakeWorkingRow("Other", 2);
    // The import ignores the SaveState it finds: the transferred name matches a stored job, so it
    // takes that job's number and sets SaveState 1, an overwrite.
    Tul->SaveState = 2;
    ASSERT_TRUE(JobTrans->ImportAirVacJob());
    EXPECT_EQ(d().WorkAvacTableJobName->AsString(), "Shared");
    EXPECT_EQ(d().WorkAvacTableJobNumber->AsInteger(), number);
    EXPECT_EQ(Tul->JobNumber, number);
    EXPECT_EQ(Tul->SaveState, 1);
    // The export replaced only the air-vacuum transfer table.
    d().TransPipeTable->Open();
    EXPECT_TRUE(d().TransPipeTable->IsEmpty());
}

TEST_F(AirVacJobsTest, AJobWithAnImpossibleValueNeitherLoadsNorImports)
{
    StoreNew("Bad wall", 1);
    ASSERT_TRUE(JobTrans->ExportToolJob(d().WorkAvacTable, d().TransAirvacTable));
    // The bad values are written with direct SQL, one in the stored job and one in the transfer
    // file, so neither goes through the checks on field writes.
    for (const QString& alias : {db::kMersolAlias, db::kTransferAlias}) {
        db::Query q(alias);
        q.SetSQL(alias == db::kMersolAlias ? QStringLiteral("UPDATE \"JobAirvac.DB\" SET \"PipeWallT\" = -0.25")
                                           : QStringLiteral("UPDATE \"WorkAirvac.DB\" SET \"Modulus\" = 1e308"));
        q.ExecSQL();
    }
    MakeWorkingRow("Current", 5);
    const QStringList working = JobStore::Rows(d().WorkAvacTable);
    Tul->SaveState = 2;
    // A value out of range makes the load throw `db::DbError` naming the field, its value and its
    // range, instead of returning false.
    try {
        JobTrans->LoadAirVacJob("Bad wall");
        ADD_FAILURE() << "loaded";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), "The job Bad wall cannot be loaded: PipeWallT is -0.25 inches, outside 0 to 999.99999 "
                               "inches in the job's data (table JobAirvac.DB).");
    }
    try {
        JobTrans->ImportAirVacJob();
        ADD_FAILURE() << "imported";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("Modulus is 1e+308 psi, outside 0 to 9999999999 psi"))
            << e.message().toStdString();
    }
    // Neither throw changed the working row or the save state.
    EXPECT_EQ(JobStore::Rows(d().WorkAvacTable), working);
    EXPECT_EQ(Tul->SaveState, 2);
}
