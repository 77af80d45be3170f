#include <gtest/gtest.h>
#include "common/navdb/AiracFields.h"
#include "common/navdb/AirportLine.h"
#include "common/navdb/FixLine.h"
#include "common/navdb/NavaidLine.h"
#include "common/navdb/RouteLine.h"
#include "common/navdb/RunwayLine.h"
#include "common/navdb/SplitLine.h"
#include "common/navdb/WorldTable.h"
#include "support/TestSupport.h"

namespace {

QString Navaid(const QString& name, const QString& ident, const QString& type, const QString& lat, const QString& lon,
               const QString& freq, const QString& rangeClass)
{
    return QStringLiteral("%1%2%3%4%5%6%7")
        .arg(name, -24)
        .arg(ident, -5)
        .arg(type, -4)
        .arg(lat, 10)
        .arg(lon, 11)
        .arg(freq, 6)
        .arg(rangeClass);
}

QString Runway(const QString& len, const QString& lat, const QString& freq, const QString& elev)
{
    return QStringLiteral("%1%2%3%4%5%6%7%8%9")
               .arg(QStringLiteral("BRUXELLES"), -24)
               .arg(QStringLiteral("EBBR"))
               .arg(QStringLiteral("25R"))
               .arg(len, 5)
               .arg(QStringLiteral("245"))
               .arg(lat, 10)
               .arg(QStringLiteral("4.5"), 11)
               .arg(freq, 6)
               .arg(QStringLiteral("245")) +
           elev.rightJustified(5);
}

}  // namespace

TEST(NavaidLine, CutsFieldsMapsTypeCodesAndFormatsTheFrequency)
{
    RegionalGuard regional('.', ',');
    struct Case {
        QString ident, type, freq;
        QString id, storedType, storedFreq;
    } cases[] = {
        {"OSE", "VORD", "114.4", "OSE ", "VOR-DME", "114.40"},
        {"IBR", "ILSD", "110.35", "IBR ", "DME-ILS", "110.35"},
        {"AB", "NDB ", "382", "AB  ", "NDB ", "382.00"},      // a trailing blank of the code stays
        {"ABCDE", "TAC", "113.9", "ABCD", "TAC ", "113.90"},  // ident cut to four
    };
    for (const Case& c : cases) {
        QString error;
        const auto row = NavaidLine::Read(Navaid("NAME", c.ident, c.type, "51.2", "-2.87", c.freq, "H"), &error);
        ASSERT_TRUE(row) << c.ident.toStdString() << ": " << error.toStdString();
        EXPECT_EQ(row->Id, c.id);
        EXPECT_EQ(row->Type, c.storedType);
        EXPECT_EQ(row->Freq, c.storedFreq);
        EXPECT_EQ(row->Name, QStringLiteral("NAME").leftJustified(24));
        EXPECT_FLOAT_EQ(row->Lat, 51.2f);
        EXPECT_FLOAT_EQ(row->Lon, -2.87f);
    }
}

TEST(NavaidLine, RefusesBadLinesAndLeavesRetiredStationsOut)
{
    struct Case {
        QString line;
        bool reported;  // false: no row and nothing to report
    } cases[] = {
        {Navaid("GONE", "GON", "-999", "1", "1", "0", "0"), false},
        {QStringLiteral("SHORT LINE"), true},
        {QString(), true},
        {Navaid("X", "X", "VOR", "", "1", "113", "H"), true},
        {Navaid("X", "X", "VOR", "north", "1", "113", "H"), true},
        {Navaid("X", "X", "VOR", "91", "1", "113", "H"), true},
        {Navaid("X", "X", "VOR", "1", "1", "", "H"), true},
        {Navaid("X", "X", "VOR", "1", "1", "nan", "H"), true},
        {Navaid("X", "X", "VOR", "1", "1", "113", "H").chopped(1), true},
    };
    for (const Case& c : cases) {
        QString error = QStringLiteral("stale");
        EXPECT_FALSE(NavaidLine::Read(c.line, &error)) << c.line.toStdString();
        EXPECT_EQ(!error.isEmpty(), c.reported) << c.line.toStdString();
    }
}

TEST(NavaidLine, RangeClasses)
{
    const std::pair<char, std::optional<int>> cases[] = {
        {'U', 100}, {'H', 100}, {'N', 100}, {'L', 25}, {'T', 18}, {'0', 0}, {'X', std::nullopt}, {' ', std::nullopt}};
    for (const auto& [cls, range] : cases)
        EXPECT_EQ(NavaidLine::RangeOfClass(QLatin1Char(cls)), range) << cls;
}

TEST(AiracFields, NumbersTakeThePointOrTheRegionalSeparator)
{
    RegionalGuard regional(',', '.');
    const std::pair<QString, std::optional<double>> cases[] = {
        {"52.3081", 52.3081},
        {"52,3081", 52.3081},
        {" -4.5 ", -4.5},
        {"382", 382.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e5", std::nullopt},
        {"inf", std::nullopt},
        {"12a", std::nullopt},
        {"+5", 5.0},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"1-2", std::nullopt},
        {"-", std::nullopt},
        {"1,5.2", std::nullopt},
        {QString(QChar(0x0663)), std::nullopt},
        {"0000000000000000000000000000000000000000000000000000000000000012.5", 12.5},
        {QString(40, QLatin1Char('1')), 1.1111111111111111e39}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(AiracFields::Number(text), value) << text.toStdString();
    // Stored frequency texts always carry ".", whatever the importing PC uses.
    EXPECT_EQ(AiracFields::FormatFreq(113.9), QStringLiteral("113.90"));
    QString error;
    const auto row = NavaidLine::Read(Navaid("A.B. STATION", "AB", "VOR", "52,3081", "4.5", "113,9", "H"), &error);
    ASSERT_TRUE(row) << error.toStdString();
    EXPECT_FLOAT_EQ(row->Lat, 52.3081f);
    EXPECT_EQ(row->Freq, QStringLiteral("113.90"));
    EXPECT_TRUE(row->Name.startsWith(QStringLiteral("A.B. STATION")));
}

TEST(AirportLine, FixedColumns)
{
    QString error;
    const auto row = AirportLine::Read(QStringLiteral("NFFN-17.755000177.443000"), &error);
    ASSERT_TRUE(row) << error.toStdString();
    EXPECT_EQ(row->Id, QStringLiteral("NFFN"));
    EXPECT_FLOAT_EQ(row->Lat, -17.755f);
    EXPECT_FLOAT_EQ(row->Lon, 177.443f);
    for (const QString& bad : {QStringLiteral("EBAW 51.189444"), QStringLiteral("     51.000000  4.000000"),
                               QStringLiteral("EBAW 51.000000   181.0")})
        EXPECT_FALSE(AirportLine::Read(bad, &error)) << bad.toStdString();
}

TEST(RunwayLine, FixedColumnsAndSixteenBitFields)
{
    QString error;
    const auto row = RunwayLine::Read(Runway("11936", "50.905", "110.35", "184"), &error);
    ASSERT_TRUE(row) << error.toStdString();
    EXPECT_EQ(row->Id, QStringLiteral("EBBR"));
    EXPECT_EQ(row->Rwy, QStringLiteral("25R"));
    EXPECT_EQ(row->Len, 11936);
    EXPECT_EQ(row->Hdg, 245);
    EXPECT_FLOAT_EQ(row->Lat, 50.905f);
    EXPECT_FLOAT_EQ(row->Lon, 4.5f);
    EXPECT_EQ(row->Freq, QStringLiteral("110.35"));
    EXPECT_EQ(row->ILSHdg, 245);
    EXPECT_EQ(row->Elev, 184);
    const QString bad[] = {Runway("99999", "50.9", "0", "1"), Runway("11936", "50.9", "0", ""),
                           Runway("11936", "50.9", "x", "1"), Runway("11936", "50.9", "0", "1").left(60)};
    for (const QString& line : bad)
        EXPECT_FALSE(RunwayLine::Read(line, &error)) << line.toStdString();
}

TEST(FixLine, NameTrimmedAndRefusedWhenLongerThanItsColumn)
{
    const auto line = [](const QString& name) {
        return QStringLiteral("%1%2%3%4")
            .arg(name, -24)
            .arg(QStringLiteral("ABCDE"))
            .arg(QStringLiteral("50.5"), 10)
            .arg(QStringLiteral("4.0"), 11);
    };
    QString error;
    const auto row = FixLine::Read(line(QStringLiteral("  ABCDE")), &error);
    ASSERT_TRUE(row) << error.toStdString();
    EXPECT_EQ(row->Name, QStringLiteral("ABCDE"));
    EXPECT_EQ(row->Id, QStringLiteral("ABCDE"));
    EXPECT_FALSE(FixLine::Read(line(QStringLiteral("LONGNAME")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(SplitLine, CutsAtSeparatorsAndTreatsRunsOfBlanksAsOne)
{
    const std::pair<QString, QStringList> cases[] = {
        {"UA1 010 ABCDE 50.9 4.5", {"UA1", "010", "ABCDE", "50.9", "4.5"}},
        {"UA1   010  ABCDE    50.9 4.5  ", {"UA1", "010", "ABCDE", "50.9", "4.5"}},
        {" UA1 010", {"", "UA1", "010"}},
        {"", {""}},
        {"single", {"single"}},
    };
    for (const auto& [text, items] : cases)
        EXPECT_EQ(SplitLine(text, " "), items) << text.toStdString();
    EXPECT_EQ(SplitLine("a,b,,c", ","), (QStringList{"a", "b", "", "c"}));
}

TEST(RouteLine, FiveItemsWithinTheirColumns)
{
    QString error;
    for (const QString& line :
         {QStringLiteral("UA1 010 ABCDE 50.9 4.5"), QStringLiteral("UA1   010 ABCDE\t50.9   4.5 ")}) {
        const auto row = RouteLine::Read(line, &error);
        ASSERT_TRUE(row) << error.toStdString();
        EXPECT_EQ(row->Id, QStringLiteral("UA1"));
        EXPECT_EQ(row->Pos, QStringLiteral("010"));
        EXPECT_EQ(row->FixId, QStringLiteral("ABCDE"));
        EXPECT_FLOAT_EQ(row->Lat, 50.9f);
        EXPECT_FLOAT_EQ(row->Lon, 4.5f);
    }
    for (const QString& bad :
         {QStringLiteral("UA1 010 ABCDE 50.9"), QStringLiteral("UA1 010 ABCDE 50.9 4.5 X"),
          QStringLiteral("TOOLONG 010 ABCDE 50.9 4.5"), QStringLiteral("UA1 0100 ABCDE 50.9 4.5"),
          QStringLiteral("UA1 010 ABCDEF 50.9 4.5"), QStringLiteral("UA1 010 ABCDE N50 4.5"), QString()})
        EXPECT_FALSE(RouteLine::Read(bad, &error)) << bad.toStdString();
}

TEST(WorldTable, OpenBoxNearestRowAndIdentWithoutCaseOrTrailingBlanks)
{
    WorldTable world;
    world.Add({"ab", 50.0f + 0.2f, 4.0f, 9, 9, 9});  // on the box's edge: outside
    world.Add({"AB", 50.0f, 4.0f - 0.2f, 8, 8, 8});  // on the box's edge: outside
    world.Add({"AB", 50.15f, 4.1f, 3, 30, 300});
    world.Add({"AB", 50.05f, 4.05f, 2, 20, 200});  // the nearest
    world.Add({"XY", 50.01f, 4.0f, 1, 10, 100});
    const QString ident = QStringLiteral("ab  ");
    auto hit = world.Nearest(50.0f, 4.0f, &ident);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Elev, 20);
    hit = world.Nearest(50.0f, 4.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Elev, 10);
    const QString other = QStringLiteral("ZZ");
    EXPECT_FALSE(world.Nearest(50.0f, 4.0f, &other));
    EXPECT_FALSE(world.Nearest(10.0f, 4.0f));
}
