// fgnav: FlightGear's navigation data into the AIRAC set, on small worlds in
// tests/fixtures/fgnav, read back through the client's own import.
#include <gtest/gtest.h>
#include <zlib.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include "common/navdb/AiracImport.h"
#include "support/TestSupport.h"
#include "tools/fgnav/FgAirac.h"
#include "tools/fgnav/FgNavConvert.h"

namespace {

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QByteArray> Lines(const QString& path)
{
    QList<QByteArray> lines = Read(path).split('\n');
    for (QByteArray& l : lines)
        l = l.endsWith('\r') ? l.chopped(1) : l;
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// A copy of a fixture world, so a test may change its files.
QString CopyWorld(const TempFolder& folder, const QString& world)
{
    const QString to = folder.File(QStringLiteral("fg"));
    for (const QString& sub : {QStringLiteral("Navaids"), QStringLiteral("Airports")}) {
        QDir().mkpath(to + QLatin1Char('/') + sub);
        const QString from = FixturePath(QStringLiteral("fgnav/%1/%2").arg(world, sub));
        for (const QString& name : QDir(from).entryList(QDir::Files))
            QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + sub + QLatin1Char('/') + name);
    }
    return to;
}

void Gzip(const QString& plain, qsizetype keepBytes = -1)
{
    const QByteArray bytes = Read(plain);
    const QString gzPath = plain + QStringLiteral(".gz");
    gzFile gz = gzopen(QFile::encodeName(gzPath).constData(), "wb");
    ASSERT_NE(gz, nullptr);
    gzwrite(gz, bytes.constData(), static_cast<unsigned>(bytes.size()));
    gzclose(gz);
    QFile::remove(plain);
    if (keepBytes >= 0) {
        QFile f(gzPath);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(keepBytes);
    }
}

// Every file below a folder with its bytes, to compare a folder before and after.
QMap<QString, QByteArray> Tree(const QString& root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out[QDir(root).relativeFilePath(path)] = QFileInfo(path).isDir() ? QByteArray("<folder>") : Read(path);
    }
    return out;
}

bool Mentions(const QStringList& summary, const QString& text)
{
    for (const QString& s : summary) {
        if (s.contains(text))
            return true;
    }
    return false;
}

}  // namespace

TEST(Fgnav, ConvertsAWorldIntoFixedColumnsThatImportWithoutARefusal)
{
    TempFolder folder;
    const QString out = folder.File(QStringLiteral("Data"));
    const FgNavConvert::Result result = FgNavConvert::Run(FixturePath(QStringLiteral("fgnav/world")), out);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();

    // Navaids: a DME beside a VOR or an ILS of its ident makes it "...D"; a
    // lone DME stays one; NDB frequencies in kHz; range class nearest the range.
    EXPECT_EQ(Lines(out + QStringLiteral("/wpNavAid.txt")),
              (QList<QByteArray>{";Navaids converted from FlightGear's nav.dat by fgnav",
                                 "SCHIPHOL                SPL  NDB  52.339167   4.738333   336L",
                                 "AMSTEL                  AML  VORD 52.331389   4.711944113.95H",
                                 "SPIJKERBOOR             SPY  VOR  52.540278   4.853611113.30L",
                                 "EHAM 18R                ZWA  ILSD 52.362222   4.711944110.10T",
                                 "NORTHSHORE              NSH  DME  53.100000   4.800000116.40L"}));
    // Runways: both ends of each, threshold moved by its displacement (36L by
    // 100 m), true heading, length between the ends, the localizer of the end.
    const QList<QByteArray> runways = Lines(out + QStringLiteral("/wpNavApt.txt"));
    ASSERT_EQ(runways.size(), 9);
    EXPECT_EQ(runways[1], "Schiphol                EHAM18R12281183 52.362222   4.711944110.10183  -11");
    EXPECT_EQ(runways[2], "Schiphol                EHAM36L12281003 52.329509   4.708971     0000  -11");
    EXPECT_EQ(runways[5], "Rotterdam The Hague AirpEHRD06  7178058 51.950556   4.424722     0000  -15");
    EXPECT_EQ(runways[6], "Rotterdam The Hague AirpEHRD24  7178238 51.961111   4.451667110.90238  -15");
    // Airports: the reference point when given, else the middle of the runways.
    EXPECT_EQ(Lines(out + QStringLiteral("/airports.dat")).mid(1),
              (QList<QByteArray>{"EHAM 52.308056  4.764167", "EHRD 51.953889  4.438796", "EHYY 52.000000  4.005000"}));
    // Airways: segments in any order and direction chained into one run; a
    // segment on two airways ("UL980-UN872") on both; a repeated one once.
    EXPECT_EQ(Lines(out + QStringLiteral("/wpNavRTE.txt")).mid(1),
              (QList<QByteArray>{"UL980 001 SUGOL 52.525000 3.966667", "UL980 002 SPY 52.540278 4.853611",
                                 "UL980 003 TULIP 52.750000 5.250000", "UL980 004 ARTIP 52.516667 5.566667",
                                 "UL980 005 NARIX 52.355833 6.128889", "UL980 006 PETOR 52.400000 6.800000",
                                 "UN872 001 TULIP 52.750000 5.250000", "UN872 002 ARTIP 52.516667 5.566667"}));
    EXPECT_EQ(Lines(out + QStringLiteral("/wpNavFix.txt"))[1], "ARTIP                   ARTIP 52.516667   5.566667");
    EXPECT_EQ(Read(out + QStringLiteral("/fmc_ident.TXT")),
              "[Ident]\r\nNavData=FG1310\r\nOpProgram=FlightGear data\r\n");

    // world.sql: the VORs' variation, elevation and range, which the import
    // gives the navaids and the runways near them.
    const QString db = folder.File(QStringLiteral("zentavo.mdb"));
    {
        QSqlDatabase world = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fgnav_world"));
        world.setDatabaseName(db);
        ASSERT_TRUE(world.open());
        for (const QByteArray& statement : Read(out + QStringLiteral("/world.sql")).split(';')) {
            QByteArray sql;
            for (const QByteArray& line : statement.split('\n'))
                sql += line.startsWith("--") ? QByteArray() : line + '\n';
            if (!sql.trimmed().isEmpty()) {
                ASSERT_TRUE(QSqlQuery(world).exec(QString::fromLatin1(sql))) << sql.toStdString();
            }
        }
        world.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fgnav_world"));
    AiracImport import(db);
    const AiracImport::Result imported = import.Run(out);
    ASSERT_TRUE(imported.Ok) << imported.Error.toStdString();
    EXPECT_TRUE(imported.Skipped.isEmpty()) << imported.Skipped.value(0).Message.toStdString();
    {
        QSqlDatabase nav = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fgnav_nav"));
        nav.setDatabaseName(db);
        ASSERT_TRUE(nav.open());
        const auto value = [&](const char* sql) {
            QSqlQuery q(nav);
            return q.exec(QString::fromLatin1(sql)) && q.next() ? q.value(0).toString() : QStringLiteral("?");
        };
        EXPECT_EQ(value("SELECT COUNT(*) FROM World"), "2");
        EXPECT_EQ(value("SELECT Var || '/' || Elev || '/' || Range FROM Navaids WHERE Id = 'AML '"), "1.0/-8/130");
        EXPECT_EQ(value("SELECT Range FROM Navaids WHERE Id = 'SPL '"), "25");  // an NDB: its range class
        EXPECT_EQ(value("SELECT Var FROM Runways WHERE Id = 'EHAM' AND Rwy = '18R'"), "1");
        nav.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fgnav_nav"));
    EXPECT_EQ(imported.Navaids, 5);
    EXPECT_EQ(imported.Airports, 3);
    EXPECT_EQ(imported.Runways, 8);
    EXPECT_EQ(imported.Fixes, 5);
    EXPECT_EQ(imported.Routes, 8);
}

TEST(Fgnav, CountsEveryLineItLeavesOutOrRefusesAndLogsTheRefusedOnes)
{
    TempFolder folder;
    const QString out = folder.File(QStringLiteral("Data"));
    const FgNavConvert::Result result = FgNavConvert::Run(FixturePath(QStringLiteral("fgnav/world")), out);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    EXPECT_EQ(result.Refused, 16);
    const QStringList expected[] = {
        {"nav.dat: 16 data lines"},
        {"noted 2: DMEs merged"},
        {"left out 1: glideslopes"},
        {"left out 1: marker beacons"},
        {"left out 1: localizers without DME"},
        {"refused 1: position out of range"},
        {"refused 1: frequency out of range"},
        {"refused 1: ident longer than the 4 characters"},
        {"refused 1: unknown row code 42"},
        {"fix.dat: 8 data lines"},
        {"refused 1: ident longer than the 5 characters"},
        {"awy.dat: 8 data lines"},
        {"refused 1: airway ident longer than 5 characters"},
        {"noted 1: airway segments listed twice"},
        {"apt.dat: 22 data lines"},
        {"left out 1: heliports"},
        {"left out 5: airport layout lines"},
        {"refused 1: airport ident longer than the 4 characters"},
        {"refused 1: runway of an airport whose ident is longer than 4 characters"},
        {"refused 1: airport without runway or reference point"},
        {"refused 1: runway end out of range"},
    };
    for (const QStringList& text : expected)
        EXPECT_TRUE(Mentions(result.Summary, text[0])) << text[0].toStdString();
    const QByteArray log = Read(out + QStringLiteral("/fgnav.log"));
    for (const char* line :
         {"nav.dat line 14 refused: position out of range:", "nav.dat line 17 refused: ident longer",
          "fix.dat line 10 refused: too few fields:", "awy.dat line 11 refused: too few fields:",
          "apt.dat line 21 refused: airport ident longer", "apt.dat line 28 refused: too few fields:"})
        EXPECT_TRUE(log.contains(line)) << line;
}

TEST(Fgnav, ReadsTheRegionFormatsAndPlacesAirwayPointsFromFixesAndNavaids)
{
    TempFolder folder;
    const QString out = folder.File(QStringLiteral("Data"));
    const FgNavConvert::Result result = FgNavConvert::Run(FixturePath(QStringLiteral("fgnav/world1100")), out);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    EXPECT_EQ(Lines(out + QStringLiteral("/wpNavAid.txt")).mid(1),
              (QList<QByteArray>{"SAN FRANCISCO           SFO  VORD 37.619483-122.373892115.80L",
                                 "OAKLAND                 OA   NDB  37.720000-122.220000   362L"}));
    EXPECT_EQ(Lines(out + QStringLiteral("/wpNavRTE.txt")).mid(1),
              (QList<QByteArray>{"V25 001 ALLBE 37.500000 -122.500000", "V25 002 SFO 37.619483 -122.373892",
                                 "V25 003 OA 37.720000 -122.220000", "V25 004 BRINY 37.800000 -122.800000"}));
    EXPECT_TRUE(Read(out + QStringLiteral("/fgnav.log"))
                    .contains("awy.dat line 7 refused: an end of the segment is in neither fix.dat nor nav.dat"));
    EXPECT_EQ(Lines(out + QStringLiteral("/wpNavApt.txt")).value(2).mid(28, 3), "28R");
    EXPECT_EQ(Lines(out + QStringLiteral("/wpNavApt.txt")).value(2).mid(60, 9), "111.70292");
    // Names in UTF-8 and the odd one in Latin-1 both become Windows-1252.
    EXPECT_EQ(Lines(out + QStringLiteral("/wpNavApt.txt")).value(3).left(28),
              "Zweibr\xfc"
              "cken             EDRZ");
    EXPECT_EQ(Lines(out + QStringLiteral("/wpNavApt.txt")).value(5).left(28),
              "Riesa-G\xf6"
              "hlis            EDAU");
}

TEST(Fgnav, ReadsGzipFilesAndReportsACutOffOne)
{
    TempFolder folder;
    const QString fg = CopyWorld(folder, QStringLiteral("world"));
    Gzip(fg + QStringLiteral("/Navaids/nav.dat"));
    Gzip(fg + QStringLiteral("/Navaids/fix.dat"));
    const FgNavConvert::Result whole = FgNavConvert::Run(fg, folder.File(QStringLiteral("whole")));
    ASSERT_TRUE(whole.Ok) << whole.Error.toStdString();
    ASSERT_TRUE(FgNavConvert::Run(FixturePath(QStringLiteral("fgnav/world")), folder.File(QStringLiteral("plain"))).Ok);
    for (const QString& name : {QStringLiteral("wpNavAid.txt"), QStringLiteral("wpNavFix.txt")})
        EXPECT_EQ(Read(folder.File(QStringLiteral("whole/") + name)),
                  Read(folder.File(QStringLiteral("plain/") + name)));

    // The apt.dat cut in the middle of its last runway line: the reader says
    // the file ends without its "99" and refuses the last line it has.
    QByteArray apt = Read(fg + QStringLiteral("/Airports/apt.dat"));
    apt.truncate(apt.indexOf("100 30.00 1 0 0.25 0 0 0 09 52.0 4.0 0 0 1 0 0 0 27 52.0 4.01") + 40);
    QFile f(fg + QStringLiteral("/Airports/apt.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(apt);
    f.close();
    Gzip(fg + QStringLiteral("/Airports/apt.dat"));
    // A smaller world is no AIRAC set: the cut file is refused and nothing is written.
    const FgNavConvert::Result cut = FgNavConvert::Run(fg, folder.File(QStringLiteral("cut")));
    EXPECT_FALSE(cut.Ok);
    EXPECT_TRUE(
        cut.Error.contains(QStringLiteral("apt.dat.gz ends without its closing \"99\" line: the file is cut off")))
        << cut.Error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.File(QStringLiteral("cut"))));
}

TEST(Fgnav, AFileItCannotReadOrAnEmptyResultLeavesTheAiracSetAsItWas)
{
    struct Case {
        const char* name;
        const char* file;    // below the world folder
        QByteArray content;  // written in its place; empty with remove
        bool remove;
        const char* error;
    };
    const Case cases[] = {
        {"missing", "Navaids/awy.dat", {}, true, "awy.dat (or"},
        {"empty", "Navaids/fix.dat", "", false, "is empty or has no header"},
        {"not a data file", "Navaids/nav.dat", "hello\nworld\n", false, "is no FlightGear data file"},
        {"unknown version", "Airports/apt.dat", "I\n700 Version - old\n99\n", false, "format version 700"},
        {"no rows", "Navaids/fix.dat", "I\n600 Version - none\n99\n", false, "nothing converted for wpNavFix.txt"},
        {"only refused rows", "Navaids/nav.dat", "I\n810 Version - x\n3 95.0 4.0 0 11300 40 0.0 ABC BAD VOR\n99\n",
         false, "nothing converted for wpNavAid.txt"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const QString fg = CopyWorld(folder, QStringLiteral("world"));
        const QString path = fg + QLatin1Char('/') + QString::fromLatin1(c.file);
        QFile::remove(path);
        if (!c.remove) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        const QString out = folder.File(QStringLiteral("Data"));
        QDir().mkpath(out);
        QFile old(out + QStringLiteral("/wpNavFix.txt"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous cycle\r\n");
        old.close();
        const FgNavConvert::Result result = FgNavConvert::Run(fg, out);
        EXPECT_FALSE(result.Ok) << c.name;
        EXPECT_TRUE(result.Error.contains(QString::fromLatin1(c.error)))
            << c.name << ": " << result.Error.toStdString();
        EXPECT_EQ(Read(out + QStringLiteral("/wpNavFix.txt")), "previous cycle\r\n") << c.name;
        EXPECT_FALSE(QFile::exists(out + QStringLiteral("/wpNavAid.txt"))) << c.name;
    }
}

// A damaged or cut source is refused as a missing one is: what was read
// before the damage would be a smaller world. The output folder keeps its set
// byte for byte, and no temporary is left beside it.
TEST(Fgnav, ADamagedOrCutSourceIsRefusedAndTheAiracSetIsKept)
{
    struct Case {
        const char* name;
        const char* file;                        // below the world folder, gzip-compressed first
        std::function<void(QByteArray*)> spoil;  // on the file's bytes; after compression when gz
        bool gz;
        const char* error;
    };
    const Case cases[] = {
        {"gzip cut at 10 %", "Airports/apt.dat", [](QByteArray* b) { b->truncate(b->size() / 10); }, true,
         "apt.dat.gz: read failed"},
        {"gzip cut before its check", "Navaids/fix.dat", [](QByteArray* b) { b->chop(6); }, true,
         "fix.dat.gz: read failed"},
        {"gzip with flipped bits", "Navaids/nav.dat",
         [](QByteArray* b) {
             for (int i = 0; i < 10; ++i)
                 (*b)[20 + i * (b->size() - 40) / 10] ^= 0x10;
         },
         true, "nav.dat.gz: read failed"},
        {"gzip with a bad check", "Navaids/awy.dat", [](QByteArray* b) { (*b)[b->size() - 8] ^= 0x01; }, true,
         "awy.dat.gz: read failed"},
        {"plain file cut", "Navaids/nav.dat", [](QByteArray* b) { b->truncate(b->size() / 2); }, false,
         "nav.dat ends without its closing \"99\" line"},
        {"a line longer than any", "Navaids/fix.dat",
         [](QByteArray* b) { b->insert(b->indexOf('\n', 40) + 1, QByteArray(100000, 'x') + '\n'); }, false,
         "is longer than 8192 bytes, more than any FlightGear data line"},
        {"a long line in gzip", "Airports/apt.dat",
         [](QByteArray* b) { b->insert(b->indexOf('\n', 40) + 1, QByteArray(5 * 1024 * 1024, ' ') + '\n'); }, false,
         "is longer than 8192 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString fg = CopyWorld(folder, QStringLiteral("world"));
        const QString out = folder.File(QStringLiteral("Data"));
        ASSERT_TRUE(FgNavConvert::Run(FixturePath(QStringLiteral("fgnav/world1100")), out).Ok);
        const QMap<QString, QByteArray> before = Tree(folder.File(QString()));
        QString path = fg + QLatin1Char('/') + QString::fromLatin1(c.file);
        if (c.gz) {
            Gzip(path);
            path += QStringLiteral(".gz");
        }
        QByteArray bytes = Read(path);
        c.spoil(&bytes);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        if (!c.gz && QString::fromLatin1(c.name).contains(QStringLiteral("gzip")))
            Gzip(path);
        QMap<QString, QByteArray> expected = before;
        for (auto it = expected.begin(); it != expected.end();) {
            if (it.key().startsWith(QStringLiteral("fg/")))
                it = expected.erase(it);
            else
                ++it;
        }
        const FgNavConvert::Result result = FgNavConvert::Run(fg, out);
        EXPECT_FALSE(result.Ok);
        EXPECT_TRUE(result.Error.contains(QString::fromLatin1(c.error))) << result.Error.toStdString();
        QMap<QString, QByteArray> after = Tree(folder.File(QString()));
        for (auto it = after.begin(); it != after.end();) {
            if (it.key().startsWith(QStringLiteral("fg/")))
                it = after.erase(it);
            else
                ++it;
        }
        EXPECT_EQ(after.keys(), expected.keys());
        EXPECT_TRUE(after == expected);
    }
}

// The set stands in the output folder whole: a conversion that cannot finish
// leaves the last set as it was, one that finishes replaces it in one step,
// keeps the folder's other files, and a staging folder that a killed run left
// is taken away by the next.
TEST(Fgnav, TheSetIsPutInPlaceWhole)
{
    TempFolder folder;
    const QString out = folder.File(QStringLiteral("Data"));
    ASSERT_TRUE(FgNavConvert::Run(FixturePath(QStringLiteral("fgnav/world1100")), out).Ok);
    folder.Write(QStringLiteral("Data/notes.txt"), "my own notes\n");
    QDir().mkpath(out + QStringLiteral("/keep"));
    folder.Write(QStringLiteral("Data/keep/a.txt"), "kept\n");

    // A set name that is no file: refused before anything changes (one by
    // one, the first files of the new set would have stood beside the old rest).
    ASSERT_TRUE(QFile::remove(out + QStringLiteral("/world.sql")));
    ASSERT_TRUE(QDir().mkpath(out + QStringLiteral("/world.sql")));
    const QMap<QString, QByteArray> before = Tree(folder.File(QString()));
    const FgNavConvert::Result refused = FgNavConvert::Run(FixturePath(QStringLiteral("fgnav/world")), out);
    EXPECT_FALSE(refused.Ok);
    EXPECT_TRUE(refused.Error.contains(QStringLiteral("world.sql is not a regular file")))
        << refused.Error.toStdString();
    EXPECT_TRUE(Tree(folder.File(QString())) == before);
    QDir().rmdir(out + QStringLiteral("/world.sql"));

    // A staging folder a killed run left: removed; a like-named folder with
    // something of the user's in it keeps it.
    QDir().mkpath(folder.File(QStringLiteral(".Data.fgnav-Ab12Cd")));
    folder.Write(QStringLiteral(".Data.fgnav-Ab12Cd/wpNavAid.txt"), "half a set\r\n");
    QDir().mkpath(folder.File(QStringLiteral(".Data.fgnav-Zz99Zz")));
    folder.Write(QStringLiteral(".Data.fgnav-Zz99Zz/mine.txt"), "mine\n");

    const FgNavConvert::Result done = FgNavConvert::Run(FixturePath(QStringLiteral("fgnav/world")), out);
    ASSERT_TRUE(done.Ok) << done.Error.toStdString();
    TempFolder fresh;
    ASSERT_TRUE(FgNavConvert::Run(FixturePath(QStringLiteral("fgnav/world")), fresh.File(QStringLiteral("Data"))).Ok);
    for (const char* name :
         {"wpNavAid.txt", "airports.dat", "wpNavApt.txt", "wpNavFix.txt", "wpNavRTE.txt", "fmc_ident.TXT", "world.sql"})
        EXPECT_EQ(Read(out + QLatin1Char('/') + QLatin1String(name)),
                  Read(fresh.File(QStringLiteral("Data/") + QLatin1String(name))))
            << name;
    EXPECT_EQ(Read(out + QStringLiteral("/notes.txt")), "my own notes\n");
    EXPECT_EQ(Read(out + QStringLiteral("/keep/a.txt")), "kept\n");
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{".Data.fgnav-Zz99Zz", "Data"}));
    EXPECT_EQ(QDir(out)
                  .entryList(QDir::Files | QDir::Hidden)
                  .filter(QRegularExpression(QStringLiteral("\\.[A-Za-z0-9]{6}$"))),
              QStringList{});
}

TEST(Fgnav, NumbersAirwayPointsInThreeCharactersThatSortAsText)
{
    const struct {
        int index, count;
        QByteArray pos;
    } cases[] = {
        {0, 5, "001"},     {998, 999, "999"},  {0, 1000, "001"},      {9, 1000, "00A"},
        {35, 1000, "010"}, {998, 1000, "0RR"}, {46654, 50000, "ZZZ"}, {46655, 50000, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FgAiracSet::Position(c.index, c.count), c.pos) << c.index;
    for (int i = 1; i < 46655; ++i)
        ASSERT_LT(FgAiracSet::Position(i - 1, 50000), FgAiracSet::Position(i, 50000)) << i;

    const struct {
        int range;
        char cls;
    } ranges[] = {{0, '0'}, {8, '0'}, {10, 'T'}, {18, 'T'}, {22, 'L'}, {40, 'L'}, {62, 'L'}, {63, 'H'}, {130, 'H'}};
    for (const auto& r : ranges)
        EXPECT_EQ(FgAiracSet::RangeClass(r.range), r.cls) << r.range;
}

TEST(Fgnav, AnswersItsCommandLineAsTheOtherProgramsDo)
{
    TempFolder folder;
    const struct {
        QStringList args;
        int status;
        const char* says;
    } cases[] = {
        {{"--help"}, 0, "--fg-root <DIR>"},
        {{"--version"}, 0, "fgnav"},
        {{"--bogus", "out"}, 2, "Unknown option 'bogus'"},
        {{}, 2, "wants one output folder"},
        {{"--fg-root", folder.File("nothing"), folder.File("out")}, 1, "not found"},
        {{"--fg-root", FixturePath("fgnav/world"), folder.File("out")}, 0, "AIRAC set written to"},
    };
    for (const auto& c : cases) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(KX_FGNAV), c.args);
        ASSERT_TRUE(p.waitForFinished(60000)) << c.args.join(' ').toStdString();
        const QString output = QString::fromUtf8(p.readAll());
        EXPECT_EQ(p.exitCode(), c.status) << c.args.join(' ').toStdString() << "\n" << output.toStdString();
        EXPECT_TRUE(output.contains(QString::fromLatin1(c.says))) << output.toStdString();
    }
}
