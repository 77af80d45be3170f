#include <gtest/gtest.h>
#include <QSqlQuery>
#include <chrono>
#include <cmath>
#include <future>
#include "client/planning/Navigate.h"
#include "common/navdb/AiracImport.h"
#include "common/navdb/clsNav.h"
#include "support/TestSupport.h"

namespace {

class NavigateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_ = folder_.File(QStringLiteral("zentavo.mdb"));
        ASSERT_TRUE(AiracImport(db_).Run(FixturePath(QStringLiteral("airac"))).Ok);
        nav_ = std::make_unique<clsNav>(db_);
        ASSERT_TRUE(nav_->IsOpen());
    }
    Navigate Nav() const { return Navigate(nav_->NavDatabase()); }

    TempFolder folder_;
    QString db_;
    std::unique_ptr<clsNav> nav_;
};

QStringList Column(NavRecordset rows, const QString& column)
{
    QStringList values;
    for (rows.MoveFirst(); !rows.IsEnd(); rows.MoveNext())
        values.append(rows.Value(column).toString().trimmed());
    return values;
}

// The area's rows as text, each cell with whether it holds a value.
QStringList AreaText(const QVector<Navigate::AreaItem>& items)
{
    QStringList text;
    for (const Navigate::AreaItem& item : items) {
        QStringList cells;
        for (const QVariant& cell : item)
            cells << (cell.isNull() ? QStringLiteral("-") : cell.toString());
        text << cells.join(QLatin1Char('|'));
    }
    return text;
}

}  // namespace

TEST_F(NavigateTest, TheAreaSearchNeverWaitsForTheSharedCopyAndAnswersAlikeFromIt)
{
    const std::array<float, 4> boxes[] = {
        {50.1f, 50.6f, 4.1f, 4.6f}, {-90, 90, -180, 180}, {50.1f, 50.5f, 4.2f, 4.5f}, {0, 1, 0, 1}};
    std::vector<std::pair<bool, QStringList>> fromFile;
    for (const auto& box : boxes) {
        QVector<Navigate::AreaItem> items;
        const bool found = Nav().GetNavaidsInArea(box[0], box[1], box[2], box[3], items);
        fromFile.emplace_back(found, AreaText(items));
    }
    ASSERT_TRUE(fromFile[1].first);
    ASSERT_GT(fromFile[1].second.size(), 4);

    // A file of its own, so that its copy is read anew; the worker reading it
    // is held until the searches are done (or a bound long past them).
    const QString other = folder_.File(QStringLiteral("other.mdb"));
    ASSERT_TRUE(QFile::copy(db_, other));
    std::promise<void> letGo;
    const std::shared_future<void> gate = letGo.get_future().share();
    std::atomic<bool> heldToTheBound{false};
    NavMapCopy::SetBuildGate([gate, &heldToTheBound] {
        if (gate.wait_for(std::chrono::minutes(2)) == std::future_status::timeout)
            heldToTheBound = true;
    });
    clsNav handle(other);
    ASSERT_TRUE(handle.IsOpen());
    const Navigate planner(handle.NavDatabase(), handle.MapCopy());
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        QVector<Navigate::AreaItem> items;
        const auto& box = boxes[i];
        EXPECT_EQ(planner.GetNavaidsInArea(box[0], box[1], box[2], box[3], items), fromFile[i].first) << i;
        EXPECT_EQ(AreaText(items), fromFile[i].second) << i;
    }
    EXPECT_FALSE(handle.MapCopy()->Ready());
    letGo.set_value();
    NavMapCopy::SetBuildGate({});
    handle.MapCopy()->Wait();
    EXPECT_FALSE(heldToTheBound) << "the searches waited for the copy";
    ASSERT_TRUE(handle.MapCopy()->Ready());

    // Whole, the copy answers: the file is no longer asked.
    handle.NavDatabase().close();
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        QVector<Navigate::AreaItem> items;
        const auto& box = boxes[i];
        EXPECT_EQ(planner.GetNavaidsInArea(box[0], box[1], box[2], box[3], items), fromFile[i].first) << i;
        EXPECT_EQ(AreaText(items), fromFile[i].second) << i;
    }
}

TEST_F(NavigateTest, NavaidsInAreaWithInclusiveLowerAndExclusiveUpperBounds)
{
    // AB stands at 50.1 / 4.1, FS at 50.5 / 4.5.
    QVector<Navigate::AreaItem> items;
    ASSERT_TRUE(Nav().GetNavaidsInArea(50.1f, 50.6f, 4.1f, 4.6f, items));
    ASSERT_EQ(items.size(), 4);  // two rows and two empty ones
    EXPECT_EQ(items[0][0].toString(), "AB  ");
    EXPECT_EQ(items[0][1].toString(), "NDB ");
    EXPECT_FLOAT_EQ(items[0][2].toFloat(), 50.1f);
    EXPECT_FLOAT_EQ(items[0][3].toFloat(), 4.1f);
    EXPECT_EQ(items[0][4].toString(), QStringLiteral("AB STATION").leftJustified(24));
    EXPECT_EQ(items[0][5].toString(), "382.00");
    EXPECT_FALSE(items[0][8].isValid());
    EXPECT_EQ(items[1][0].toString(), "FS  ");
    EXPECT_FALSE(items[2][0].isValid());

    const std::array<float, 4> empty[] = {{50.1f, 50.5f, 4.2f, 4.5f}, {50.2f, 50.5f, 4.0f, 5.0f}, {0, 1, 0, 1}};
    for (const auto& box : empty) {
        QVector<Navigate::AreaItem> kept(1);
        kept[0][0] = QStringLiteral("kept");
        EXPECT_FALSE(Nav().GetNavaidsInArea(box[0], box[1], box[2], box[3], kept));
        EXPECT_EQ(kept[0][0].toString(), "kept");
    }
}

TEST_F(NavigateTest, AirwayLegsRunInFlightOrder)
{
    // UA1: 010 ABCDE, 020 BRAVO, 030 CHARL; Z9: 9 ALPHA, 10 BRAVO, 11 CHARL.
    struct Case {
        QString airway, entry, exit;
        QStringList fixes;
    } cases[] = {
        {"UA1", "ABCDE", "CHARL", {"BRAVO", "CHARL"}},
        {"UA1", "CHARL", "ABCDE", {"BRAVO", "ABCDE"}},
        {"ua1 ", "abcde", "bravo", {"BRAVO"}},
        {"UA1", "BRAVO", "BRAVO", {}},
        {"UA1", "ABCDE", "ALPHA", {}},  // exit off the airway
        {"UA1", "ZULU", "CHARL", {}},
        {"UB9", "ABCDE", "CHARL", {}},
        {"Z9", "ALPHA", "CHARL", {"BRAVO", "CHARL"}},  // 9 before 10, as numbers
        {"Z9", "CHARL", "ALPHA", {"BRAVO", "ALPHA"}},
    };
    for (const Case& c : cases) {
        int count = -1;
        const NavRecordset legs = Nav().GetAirwayLegs(c.airway, c.entry, c.exit, count);
        EXPECT_EQ(Column(legs, "FixId"), c.fixes) << c.airway.toStdString() << " " << c.entry.toStdString();
        EXPECT_EQ(count, c.fixes.size());
        EXPECT_EQ(legs.Position(), 0);
    }
    EXPECT_LT(Navigate::ComparePos("9", "10"), 0);
    EXPECT_GT(Navigate::ComparePos("9A", "10"), 0);  // text when either is no number
    EXPECT_EQ(Navigate::ComparePos("010", "10"), 0);
}

TEST_F(NavigateTest, FindFixByTypeWithinOneWholeDegree)
{
    struct Case {
        QString ident, type;
        float lat, lon;
        bool found;
        float rowLat;
        QString name;
    } cases[] = {
        {"ABCDE", "INT", 50.1f, 4.0f, true, 50.5f, "ABCDE"},
        {"abcde", " INT ", 52.99f, 4.9f, true, 51.5f, "ABCDE"},  // 51 against 52
        {"ABCDE", "INT", 53.0f, 4.0f, false, 0, ""},             // 51 against 53
        {"ABCDE", "INT", 50.5f, 6.0f, false, 0, ""},             // 4 against 6
        {"EBBR", "APT", 50.0f, 4.0f, true, 50.9f, "EBBR"},       // no name: the ident
        {"EBBR25R", "RWY", 50.0f, 4.0f, true, 50.905f, QStringLiteral("BRUXELLES").leftJustified(24)},
        {"EBBR", "RWY", 50.0f, 4.0f, false, 0, ""},
        {"OSE", "VOR", 51.0f, 2.0f, true, 51.2f, QStringLiteral("OSTEND").leftJustified(24)},
        {"OSE", "APT", 51.0f, 2.0f, false, 0, ""},
    };
    for (const Case& c : cases) {
        NavRecordset rows;
        QString name = QStringLiteral("unchanged");
        const bool found = Nav().FindFix(c.ident, c.type, c.lat, c.lon, rows, name);
        EXPECT_EQ(found, c.found) << c.ident.toStdString() << " " << c.lat;
        if (found) {
            EXPECT_FLOAT_EQ(rows.Value("Lat").toFloat(), c.rowLat) << c.ident.toStdString();
            EXPECT_EQ(name, c.name);
        } else {
            EXPECT_TRUE(rows.IsEnd());
            EXPECT_EQ(name, "unchanged");
        }
    }
}

TEST_F(NavigateTest, FindNearestByIdGivesTheSouthernmostRow)
{
    NavRecordset rows;
    ASSERT_TRUE(Nav().FindNearestById("Airports", "ebbr", rows, 60.0f, 10.0f));
    EXPECT_EQ(rows.Count(), 2);
    EXPECT_FLOAT_EQ(rows.Value("Lat").toFloat(), 50.9f);
    ASSERT_TRUE(Nav().FindNearestById("Runways", "EBBR", rows, 0, 0));
    EXPECT_EQ(rows.Value("Rwy").toString(), "07L");
    EXPECT_FALSE(Nav().FindNearestById("Runways", "EBXX", rows, 0, 0));
    EXPECT_FALSE(Nav().FindNearestById("Routes; DROP TABLE Navaids", "EBBR", rows, 0, 0));
}

TEST_F(NavigateTest, IdentSearchesUseTheIdentIndex)
{
    QSqlQuery q(nav_->NavDatabase());
    ASSERT_TRUE(q.exec("EXPLAIN QUERY PLAN SELECT * FROM Fixes WHERE rtrim(Id) = rtrim('x') COLLATE NOCASE"));
    QString plan;
    while (q.next())
        plan += q.value(3).toString();
    EXPECT_TRUE(plan.contains("Fixes_IdNdx")) << plan.toStdString();
}

TEST(IntersectBearing, CrossingOfTheCourseWithTheMapLine)
{
    const Navigate::Position centre{10.0f, 10.0f};
    const double k = 1 / std::tan(230 * 0.0174532930056254);  // the map line's latitude per longitude
    struct Case {
        QString bearing;
        Navigate::Position from;
        bool crosses;
        double lat, lon;
    } cases[] = {
        {"0", {0, 0}, true, 10 - 10 * k, 0},  {"180", {0, 0}, true, 10 - 10 * k, 0},
        {"90", {0, 0}, true, 0, 10 - 10 / k}, {"230", {0, 0}, false, 0, 0},
        {"50", {0, 0}, false, 0, 0},          {"north", {0, 0}, false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto point = Navigate::IntersectBearing(c.bearing, c.from, centre);
        ASSERT_EQ(point.has_value(), c.crosses) << c.bearing.toStdString();
        if (point) {
            EXPECT_NEAR(point->Lat, c.lat, 1e-4) << c.bearing.toStdString();
            EXPECT_NEAR(point->Lon, c.lon, 1e-4) << c.bearing.toStdString();
        }
    }
    // Any other bearing: the two slope lines' crossing.
    const Navigate::Position a{1.0f, 2.0f}, m{5.0f, 3.0f};
    const double c = 1 / std::tan(45 * 0.0174532930056254);
    const double lon = (m.Lat - k * m.Lon - (a.Lat - c * a.Lon)) / (c - k);
    const auto point = Navigate::IntersectBearing("45", a, m);
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->Lon, lon, 1e-3);
    EXPECT_NEAR(point->Lat, c * lon + (a.Lat - c * a.Lon), 1e-3);
}
