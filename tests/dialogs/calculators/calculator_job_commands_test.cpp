// The row of job commands each calculator shows: its buttons in their order,
// their captions and hints, and the window's caption, as every calculator
// has always shown them.
#include "dialogs/calculators/air_vacuum_calculator.h"
#include "dialogs/calculators/gated_pipe_calculator.h"
#include "dialogs/calculators/manifold_calculator.h"
#include "dialogs/calculators/stock_water_calculator.h"
#include "dialogs/dialog_helpers.h"
#include "support/dialogdriver.h"
#include "support/jobstore.h"
#include "support/journey.h"
#include "support/qt_app.h"

#include <QLayout>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Row {
    QString caption;
    QStringList buttons;   // caption, then hint, of each button in order
};

Row RowOf(ui::Form& calculator)
{
    Row row{calculator.windowTitle(), {}};
    QLayout* top = calculator.layout()->itemAt(0)->layout();
    for (int i = 0; i < top->count(); ++i)
        if (auto* b = qobject_cast<QPushButton*>(top->itemAt(i)->widget()))
            row.buttons << b->text() + QLatin1Char('|') + b->toolTip();
    return row;
}

TEST(CalculatorJobCommandsTest, EachCalculatorKeepsItsCaptionsOrderAndHints)
{
    testsupport::QtApp();
    testsupport::JobStore store;
    const QString neu = QStringLiteral("&New Job|Start a new pipeline job");
    const QString prev = QStringLiteral("&Previous Job|Get a previous job");
    const QString save = QStringLiteral("&Save Job|Save this job");

    const std::unique_ptr<ui::Form> calculators[] = {
        std::make_unique<TManifoldDlg>(nullptr), std::make_unique<TStockCalcDlg>(nullptr),
        std::make_unique<TAirVacDlg>(nullptr), std::make_unique<TGatedToolDlg>(nullptr)};
    const Row expected[] = {
        {"Manafold Calculator", {"&Close|", "Cancel|", neu, prev, save, "&Help|"}},
        {"Stockwater Calculator", {"Close|", "Cancel|", neu, prev, save, "Help|"}},
        {"Air-Vac Calculator", {save, "Close|", "Help|", "Cancel|", neu, prev}},
        {"Gated Pipe Calculator", {"&New Job|", "&Previous Job|", "&Save Job|", "&Close|", "Cancel|", "&Help|"}},
    };
    for (int i = 0; i < 4; ++i) {
        const Row shown = RowOf(*calculators[i]);
        EXPECT_EQ(shown.caption, expected[i].caption);
        EXPECT_EQ(shown.buttons, expected[i].buttons) << expected[i].caption.toStdString();
    }
}

// A new job is offered for saving once anything was entered into it, by
// every command that leaves it, and kept unless the offer is answered Yes or
// No; nothing entered, Close and the frame leave at once, and Cancel always
// does. A list of stored jobs left by Cancel first changes none of that.
TEST(CalculatorJobCommandsTest, ANewJobIsOfferedOnceEnteredAndCancelAlwaysLeaves)
{
    testsupport::QtApp();
    testsupport::JobStore store;
    store.StoreNewJob({"Stored gated", "GATED", 8});
    store.StoreNewJob({"Stored drip", "MANIFOLD", 4, {}, 0, 3});
    for (db::Table* t : {DMod->JobSWaterTable, DMod->JobAvacTable})   // each list has a job to load
        t->Open(), t->Append(), t->FieldByName("JobName")->SetAsString("Stored"), t->Post(), t->Close();
    DialogDriver driver;
    const std::function<void()> open[] = {[] { ShowOwned(ManifoldDlg, nullptr); },
                                          [] { ShowOwned(StockCalcDlg, nullptr); },
                                          [] { ShowOwned(AirVacDlg, nullptr); },
                                          [] { ShowOwned(GatedToolDlg, nullptr); }};
    const char* names[] = {"TManifoldDlg", "TStockCalcDlg", "TAirVacDlg", "TGatedToolDlg"};
    const char* numberFields[] = {"MinPresDBNF", "OvcDbNumericField4", "SlopeDBNF", "InflowNF"};
    for (int i = 0; i < 4; ++i)
        for (const QString close : {"CloseBtn", "CancelBtn", "frame"}) {
            driver.ClearLog();
            driver.OnceForm(names[i], [&](ui::Form& c) {
                if (i == 0 || i == 3) {   // the two with a list of stored jobs
                    driver.OnceForm("TJobListForm", [](ui::Form& l) { DialogDriver::Escape(l); });
                    DialogDriver::Press(c, "PrevJobBtn");
                }
                DialogDriver::Press(c, "NewJobBtn");
                DialogDriver::KeyIn(c, "JobNameDBEdit", close == "frame" ? names[i] : "");
                if (close == "frame") {   // its last job is a new one with nothing entered
                    testsupport::ExpectFrameKeepsARefusedEntry(driver, c, numberFields[i], "5x");
                    testsupport::ExpectJobKeptByThePrompt(driver, c);
                    driver.ClearLog();
                }
                close == "frame" ? DialogDriver::CloseBox(c) : DialogDriver::Press(c, close);
                EXPECT_FALSE(c.isVisible()) << names[i] << close.toStdString();
            });
            open[i]();
            EXPECT_EQ(driver.FormsShown().filter("TSave").size(), 0) << names[i] << close.toStdString();
        }
}

} // namespace
