// Jobs with a gated-pipe or manifold end, stored by Mersol, reviewed and
// saved again by the gravity designer: nothing of them is lost on the way.
#include "support/dialogdriver.h"
#include "support/jobstore.h"
#include "support/qt_app.h"
#include "support/running_program.h"

#include "dialogs/jobs/save_job_dialog.h"
#include "gravity/dunstrow_window.h"
#include "engine/single_objects.h"
#include "model/job_transfer.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/notebook.h"

#include <QFile>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using testsupport::JobSample;
using testsupport::JobStore;

class GravityJobTransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        // Reviewing a job computes it: the run objects must be there.
        CreateGravitySingleObjects();
        form = new TDunstrowForm();
        DunstrowForm = form;
        form->Show();
    }
    void TearDown() override
    {
        // Deleted without closing: the close would end the program's single objects.
        delete form;
        DunstrowForm = nullptr;
    }
    TDMod& d() { return store.Dm(); }

    int storeJob(const JobSample& sample)
    {
        store.MakeWorkingJob(sample);
        Tul->SaveState = 0;
        EXPECT_TRUE(JobTrans->StoreWorkingJob());
        store.EmptyWorkingTables();
        return Tul->JobNumber;
    }
    // The job as it was exported to the transfer directory; the working
    // tables are left empty.
    void exportJob(const JobSample& sample)
    {
        store.MakeWorkingJob(sample);
        ASSERT_TRUE(JobTrans->ExportWorkingJob());
        store.EmptyWorkingTables();
    }
    // Previous Job, importing from its list; `listed` gets the names it showed.
    void importFromJobList(QStringList* listed = nullptr)
    {
        driver.OnceForm("TJobListForm", [listed](ui::Form& f) {
            auto* grid = ui::DBGrid::Of(f.Control<QTableView>("DBGrid1"));
            for (int r = 0; listed && r < grid->RowCount(); ++r) *listed << grid->CellText(r, 0);
            DialogDriver::Press(f, "ImportJobBtn");
        });
        DialogDriver::Press(*form, "PrevJobBtn");
    }
    // The rows of the job's profile, gated pipe and manifold by what was
    // entered into them: a reviewed job is computed on the output page, which
    // rewrites their results.
    QStringList childRows(int number)
    {
        static const QStringList entered = {"Station", "NodeType", "GroundElev", "InvertElev", "StartSta",
                                            "EndSta", "GateSpace", "GpmAtOutlet", "RecNo"};
        QStringList rows;
        for (db::Table* t : {d().JobProfTable, d().JobGatedTable, d().JobTrickleTable}) {
            rows << QString::number(JobStore::CountRows(t, number));
            for (const QString& row : JobStore::Rows(t)) {
                const QStringList items = row.section(QStringLiteral(": "), 1).split(QStringLiteral("; "));
                // An invert worked out from the ground (and the depth) is the
                // run's to set; one entered directly is the user's.
                const bool invertEntered = !items.contains(QStringLiteral("InvElMethod=0")) &&
                                           !items.contains(QStringLiteral("InvElMethod=2"));
                QStringList kept;
                for (const QString& item : items) {
                    const QString name = item.section(QLatin1Char('='), 0, 0);
                    if (entered.contains(name) && (name != QLatin1String("InvertElev") || invertEntered)) kept << item;
                }
                rows << kept.join(QStringLiteral("; "));
            }
        }
        return rows;
    }

    DialogDriver driver;
    JobStore store;
    TDunstrowForm* form = nullptr;
};

TEST_F(GravityJobTransferTest, ReviewedAndSavedJobsKeepTheirEndRows)
{
    const JobSample gated{"Gates End", "GRAVITY", 1, "", 6, 0, 0, 1};
    const JobSample manifold{"Lateral End", "GRAVITY", 2, "", 5, 4, 0, 2};
    for (const JobSample& sample : {gated, manifold}) {
        SCOPED_TRACE(sample.name.toStdString());
        const int number = storeJob(sample);
        const QStringList before = childRows(number);
        ASSERT_GT(JobStore::CountRows(d().JobProfTable, number), 0);

        driver.OnceForm("TJobListForm", [&sample](ui::Form& f) {
            auto* grid = ui::DBGrid::Of(f.Control<QTableView>("DBGrid1"));
            for (int r = 0; r < grid->RowCount(); ++r)
                if (grid->CellText(r, 0) == sample.name) grid->SelectRow(r);
            DialogDriver::Press(f, "OKBitBtn1");
        });
        DialogDriver::Press(*form, "PrevJobBtn");
        ASSERT_EQ(d().WorkPipeTableJobName->AsString(), sample.name);
        form->OvcNotebook1->SetPageIndex(0);
        DialogDriver::Type(*form, "JobLocationDBSF", "Changed in Dunstrow");
        DialogDriver::Focus(*form, "JobDesignerDBSF");
        driver.OnceForm("TSaveForm", [](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn"); });
        DialogDriver::Press(*form, "SaveJobBtn");
        ASSERT_EQ(Tul->SaveState, 2);

        EXPECT_EQ(store.NumberOf(sample.name), number);
        EXPECT_EQ(childRows(number).join("\n").toStdString(), before.join("\n").toStdString());
        d().JobPipeTable->Open();
        ASSERT_TRUE(d().JobPipeTable->Locate("JobNumber", number));
        EXPECT_EQ(d().JobPipeTableLocation->AsString(), "Changed in Dunstrow");
        d().JobPipeTable->Close();
        DialogDriver::Press(*form, "CancelJobBitBtn");
    }
}

// A job the gravity designer cannot design whole is neither listed nor
// imported: the import names its kind and writes nothing. A plain gravity
// job still imports.
TEST_F(GravityJobTransferTest, JobsOfAnotherKindAreNeitherListedNorImported)
{
    storeJob({"Plain", "GRAVITY", 0, "", 3, 0, 0, 7});
    const std::pair<JobSample, QString> others[] = {
        {{"Lateral", "MANIFOLD", 4, "", 0, 5, 0, 3}, "a manifold calculator job"},
        {{"Gates", "GATED", 8, "", 0, 0, 0, 4}, "a gated pipe calculator job"},
        {{"Hill Pump", "PUMPED", 0, "TURBINE", 4, 0, 0, 5}, "a pumped job (turbine pump)"},
        {{"Wide Open", "FULLFLOW", 0, "", 3, 0, 0, 6}, "a maximum-flow gravity job"},
        {{"Lift", "GRAVITY", 0, "INLINE BOOSTER", 3, 0, 0, 6}, "a known-flow gravity job with an in-line booster pump"},
        // As an earlier import made a turbine job gravity and stored it so.
        {{"Mixed", "GRAVITY", 0, "TURBINE", 3, 0, 0, 8}, "a known-flow gravity job holding the pump type TURBINE"},
    };
    auto files = [] {
        QStringList bytes;
        const QString mersol = db::Engine::instance().DatabaseFile(db::kMersolAlias);
        for (const QString& name : {mersol, mersol + "-wal", db::Engine::instance().DatabaseFile(db::kTransferAlias)}) {
            QFile f(name);
            bytes << (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QString());
        }
        return bytes;
    };
    for (const auto& [sample, kind] : others) {
        SCOPED_TRACE(sample.name.toStdString());
        {
            testsupport::RunningAs mersol(Program::Mersol);
            storeJob(sample);
        }
        exportJob(sample);
        driver.ClearLog();
        QStringList listed, before, after;
        driver.OnceForm("TJobListForm", [&](ui::Form& f) {
            auto* grid = ui::DBGrid::Of(f.Control<QTableView>("DBGrid1"));
            for (int r = 0; r < grid->RowCount(); ++r) listed << grid->CellText(r, 0);
            before = files();
            DialogDriver::Press(f, "ImportJobBtn");
            after = files();
            DialogDriver::Press(f, "CancelBitBtn2");
        });
        DialogDriver::Press(*form, "PrevJobBtn");
        EXPECT_EQ(listed, QStringList{"Plain"});
        EXPECT_EQ(driver.MessageTexts(),
                  QStringList{"Cannot import the job " + sample.name + " from " +
                              db::Engine::instance().DatabaseFile(db::kTransferAlias) + ": it is " + kind +
                              ", and this list takes known-flow gravity jobs without a pump only. Nothing was "
                              "imported."});
        EXPECT_TRUE(after == before);
        EXPECT_FALSE(form->JobImported);
        EXPECT_FALSE(form->SaveJobBtn->isEnabled());
    }
    exportJob({"Plain Import", "GRAVITY", 1, "", 3, 0, 0, 9});
    importFromJobList();
    EXPECT_TRUE(form->JobImported);
    EXPECT_EQ(d().WorkPipeTableJobName->AsString(), "Plain Import");
}

// An imported gravity job of the name of a stored job of another kind takes
// its place only on a Yes, and then whole: without the pump's suction line.
TEST_F(GravityJobTransferTest, ImportedJobReplacesAStoredJobOfAnotherKindOnlyAfterAYes)
{
    const JobSample pumped{"Hill Pump", "PUMPED", 0, "CENTRIF", 4, 0, 2, 5};
    int number = 0;
    {
        // Stored by Mersol, with its suction line.
        testsupport::RunningAs mersol(Program::Mersol);
        number = storeJob(pumped);
    }
    ASSERT_EQ(JobStore::CountRows(d().JobSuctionTable, number), 2);
    const QStringList storedBefore = store.StoredRows();
    exportJob({pumped.name, "GRAVITY", 0, "", 4, 0, 0, 5});
    importFromJobList();
    ASSERT_EQ(d().WorkPipeTableJobName->AsString(), pumped.name);
    EXPECT_EQ(Tul->SaveState, 1);   // the stored job of its name is the one a save replaces

    const QString question = QStringLiteral(
        "The stored job Hill Pump is a PUMPED job; this one is a GRAVITY job.  "
        "Do you want to replace the stored job with it?");
    // No: nothing is stored and the prompt stays until it is left.
    driver.ClearLog();
    driver.Answer(ui::mrNo);
    bool promptStayed = false;
    driver.OnceForm("TSaveForm", [&promptStayed](ui::Form& f) {
        DialogDriver::Press(f, "OKBitBtn");
        promptStayed = f.isVisible();
        DialogDriver::Press(f, "NoBitBtn");
    });
    DialogDriver::Press(*form, "SaveJobBtn");
    EXPECT_EQ(driver.MessageTexts(), QStringList{question});
    EXPECT_TRUE(promptStayed);
    EXPECT_EQ(store.StoredRows(), storedBefore);

    // Yes: the gravity job takes its number, without the pump's suction line.
    form->OvcNotebook1->SetPageIndex(0);
    DialogDriver::Type(*form, "JobLocationDBSF", "Now by gravity");
    DialogDriver::Focus(*form, "JobDesignerDBSF");
    ASSERT_EQ(Tul->SaveState, 1);
    driver.ClearLog();
    driver.Answer(ui::mrYes);
    driver.OnceForm("TSaveForm", [](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn"); });
    DialogDriver::Press(*form, "SaveJobBtn");
    EXPECT_EQ(driver.MessageTexts(), QStringList{question});
    EXPECT_EQ(Tul->SaveState, 2);
    EXPECT_EQ(store.NumberOf(pumped.name), number);
    d().JobPipeTable->Open();
    ASSERT_TRUE(d().JobPipeTable->Locate("JobNumber", number));
    EXPECT_EQ(d().JobPipeTableSysType->AsString(), "GRAVITY");
    EXPECT_EQ(d().JobPipeTablePumpType->AsString(), "");
    EXPECT_EQ(d().JobPipeTableLocation->AsString(), "Now by gravity");
    d().JobPipeTable->Close();
    EXPECT_EQ(JobStore::CountRows(d().JobProfTable, number), 4);
    EXPECT_EQ(JobStore::CountRows(d().JobSuctionTable, number), 0);
}

// The gravity designer's export closes its prompt without a word.
TEST_F(GravityJobTransferTest, ExportClosesThePromptSilently)
{
    const JobSample sample{"Outbound", "GRAVITY", 1, "", 3, 0, 0, 8};
    store.MakeWorkingJob(sample);
    const QStringList working = JobStore::Rows(d().WorkProfTable);
    Tul->SaveState = 1;
    bool closed = false;
    driver.OnceForm("TSaveForm", [&closed](ui::Form& f) {
        DialogDriver::Press(f, "ExportBtn");
        closed = !f.isVisible();
    });
    TSaveForm prompt(form);
    prompt.ShowModal();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(driver.MessageTexts().isEmpty());
    EXPECT_EQ(Tul->SaveState, 1);
    EXPECT_EQ(JobStore::Rows(d().TransProfTable, d().WorkProfTable), working);
    EXPECT_EQ(JobStore::Rows(d().TransGatedTable).size(), 1);
}

// Exported, a gravity job does not take the place of the transfer folder's
// job of its name of another kind without a Yes.
TEST_F(GravityJobTransferTest, ExportOverAJobOfAnotherKindAsks)
{
    auto transferKind = [this] {
        db::Table* t = d().TransPipeTable;
        t->Open();
        const QString kind = t->IsEmpty() ? QString() : t->FieldByName("SysType")->AsString();
        t->Close();
        return kind;
    };
    auto exportFromPrompt = [this](int answer) {
        driver.ClearLog();
        driver.Answer(answer);
        bool stayed = false;
        driver.OnceForm("TSaveForm", [&stayed](ui::Form& f) {
            DialogDriver::Press(f, "ExportBtn");
            stayed = f.isVisible();
            if (stayed) DialogDriver::Press(f, "NoBitBtn");
        });
        Tul->SaveState = 1;
        DialogDriver::Press(*form, "SaveJobBtn");
        return stayed;
    };

    storeJob({"Hill Pump", "GRAVITY", 0, "", 4, 0, 0, 9});
    exportJob({"Hill Pump", "PUMPED", 0, "CENTRIF", 4, 0, 2, 5});
    driver.OnceForm("TJobListForm", [](ui::Form& f) { DialogDriver::Press(f, "OKBitBtn1"); });
    DialogDriver::Press(*form, "PrevJobBtn");
    ASSERT_EQ(d().WorkPipeTableJobName->AsString(), "Hill Pump");
    EXPECT_TRUE(exportFromPrompt(ui::mrNo));
    EXPECT_EQ(driver.MessageTexts(), QStringList{"The transfer folder holds the job Hill Pump as a PUMPED job; this one "
                                                 "is a GRAVITY job.  Do you want to replace it with this one?"});
    EXPECT_EQ(transferKind(), "PUMPED");
    EXPECT_FALSE(exportFromPrompt(ui::mrYes));
    EXPECT_EQ(transferKind(), "GRAVITY");
}

} // namespace
