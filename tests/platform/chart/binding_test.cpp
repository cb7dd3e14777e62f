// Series that take their points from a table.
#include "platform/chart/chartwidget.h"
#include "platform/db/db.h"
#include "support/qt_app.h"
#include "support/tempdb.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace chart;

namespace {

// Station is the table's primary key, and the three rows at stations 0, 500 and 1200 are what
// every test here expects to see charted.
const char* kScript = R"sql(
CREATE TABLE "Prof.DB"("Station" NUMBER, "GroundElev" NUMBER, "Label" ALPHA(10), PRIMARY KEY("Station"));
INSERT INTO "Prof.DB" VALUES(0, 350, 'a'), (500, 348, 'b'), (1200, 345, 'c');
)sql";

// Each test gets a fresh temporary database built from the script, with the profile table opened
// on it.
class BindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        prof.Open();
    }
    // temp is declared before prof because members are built in declaration order, so the database
    // exists by the time prof is constructed.
    testsupport::TempDb temp{QString::fromUtf8(kScript)};
    db::Table prof{db::kMersolAlias, "Prof.DB"};
};

TEST_F(BindingTest, RefreshReadsTheRowsAndKeepsTheCursor)
{
    ChartWidget w;
    Series* points = w.chart().AddSeries(SeriesKind::Point, "Ground");
    Series* line = w.chart().AddSeries(SeriesKind::Line, "Line");
    Series* free = w.chart().AddSeries(SeriesKind::Line, "GatedSeries1");
    free->Add(1, 1);
    points->SetDataSource(&prof, "Station", "GroundElev", "Label");
    line->SetDataSource(&prof, "Station", "GroundElev");
    // The cursor is left on a middle row so the test can see that a refresh puts it back there,
    // rather than on the first or last row.
    prof.Last();
    prof.Prior();   // on station 500
    w.RefreshData();
    EXPECT_EQ(points->XValues(), (std::vector<double>{0, 500, 1200}));
    EXPECT_EQ(points->YValues(), (std::vector<double>{350, 348, 345}));
    EXPECT_EQ(points->At(2).label, "c");
    EXPECT_EQ(line->Count(), 3);
    EXPECT_EQ(free->Count(), 1);   // unbound series are left alone
    EXPECT_EQ(prof.FieldByName("Station")->AsFloat(), 500);

    // After a post and a delete the next refresh shows them.
    prof.Append();
    prof.FieldByName("Station")->SetAsFloat(800);
    prof.FieldByName("GroundElev")->SetAsFloat(346);
    prof.Post();
    prof.First();
    prof.Delete();
    // A row without its value (a node whose ground is not entered yet) has no point.
    prof.Append();
    prof.FieldByName("Station")->SetAsFloat(1000);
    prof.Post();
    // The cursor is moved to 500 again so the last check shows the refresh restored it after
    // reading the changed rows.
    prof.Locate("Station", 500);
    w.RefreshData();
    EXPECT_EQ(points->XValues(), (std::vector<double>{500, 800, 1200}));
    EXPECT_EQ(prof.FieldByName("Station")->AsFloat(), 500);
}

TEST_F(BindingTest, ClosedOrEditedTables)
{
    Chart c;
    Series* s = c.AddSeries(SeriesKind::Point, "Ground");
    s->SetDataSource(&prof, "Station", "GroundElev");
    c.RefreshData();
    ASSERT_EQ(s->Count(), 3);
    // A pending edit is neither posted nor lost by a refresh.
    prof.First();
    prof.Edit();
    prof.FieldByName("GroundElev")->SetAsFloat(999);
    c.RefreshData();
    // The refresh must leave the table in Edit with the unposted 999, and the series must still
    // show the stored 350.
    EXPECT_EQ(prof.State(), db::DataSetState::Edit);
    EXPECT_EQ(s->YValues(), (std::vector<double>{350, 348, 345}));
    // Cancel drops the pending value. Once the table is closed, a refresh empties the bound series
    // rather than keeping its old points.
    prof.Cancel();
    prof.Close();
    c.RefreshData();
    EXPECT_EQ(s->Count(), 0);
}

TEST_F(BindingTest, ClickOnABoundPointGivesTheRowOrder)
{
    ChartWidget w;
    w.resize(400, 300);
    Series* s = w.chart().AddSeries(SeriesKind::Point, "Ground");
    s->SetDataSource(&prof, "Station", "GroundElev");
    w.RefreshData();
    int clicked = -1;
    // The handler walks the cursor forward from First by the clicked index. Index 2 reaches
    // station 1200 only when point order matches the table's row order.
    s->OnClick = [&](Series&, int index) {
        clicked = index;
        prof.First();
        for (int i = 0; i < index; ++i)
            prof.Next();
    };
    const QPointF at = w.PointPosition(*s, 2);
    QMouseEvent e(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(prof.FieldByName("Station")->AsFloat(), 1200);
}

} // namespace
