// An AIRAC set that is empty, garbled or not made of plain files must never
// replace the navigation database: the import through mkairac refuses the
// swap, says why, and the old database answers every query as before.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include "NavTestDatabase.h"
#include "common/navdb/AiracChecks.h"
#include "common/navdb/clsNav.h"
#include "support/TestSupport.h"

namespace {

const QStringList kFiles{"wpNavAid.txt", "airports.dat", "wpNavApt.txt", "wpNavFix.txt", "wpNavRTE.txt"};

// Every answer of the database: each table whole in row order, the map
// window's rows over the whole globe for each table, and the version.
QStringList Answers(const QString& database)
{
    QStringList out;
    clsNav nav(database);
    if (!nav.IsOpen())
        return {QStringLiteral("not open: ") + nav.Error()};
    for (const char* table : {"Navaids", "Airports", "Runways", "Fixes", "Routes", "World", "Props"}) {
        QSqlQuery q(nav.NavDatabase());
        if (!q.exec(QStringLiteral("SELECT * FROM ") + QLatin1String(table)))
            out << QString::fromLatin1(table) + ": fails";
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << QString::fromLatin1(table) + ": " + row.join('|');
        }
    }
    nav.SetMinLatitude(-90);
    nav.SetMaxLatitude(90);
    nav.SetMinLongitude(-180);
    nav.SetMaxLongitude(180);
    for (const char* table : {"Navaids", "Airports", "Runways", "Fixes", "Routes"}) {
        NavRecordset rows;
        int32_t count = -1;
        out << QStringLiteral("map %1: %2 %3")
                   .arg(QLatin1String(table))
                   .arg(nav.GetMapElements(QString::fromLatin1(table), rows, count))
                   .arg(count);
    }
    return out;
}

QByteArray Noise(int lines, uint32_t seed)
{
    QRandomGenerator random(seed);
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        const int length = random.bounded(1, 90);
        for (int c = 0; c < length; ++c)
            text += static_cast<char>(random.bounded(0x21, 0x7f));
        text += "\r\n";
    }
    return text;
}

class AiracGuard : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_ = folder_.File(QStringLiteral("FMS/db/zentavo.mdb"));
        QDir().mkpath(QFileInfo(db_).path());
        NavTest::WriteWorld(db_);
        const Run first = Import(FixturePath(QStringLiteral("airac")));
        ASSERT_EQ(first.exit, 0) << first.err.toStdString();
    }

    struct Run {
        int exit = -1;
        QString out, err;
    };
    Run Import(const QString& source, const QStringList& options = {}) const
    {
        QProcess p;
        p.start(QStringLiteral(KX_MKAIRAC), QStringList{QStringLiteral("import")} + options + QStringList{source, db_});
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }
    // A copy of the fixture set, one fresh folder per case.
    QString Source(const QString& name) const
    {
        const QString to = folder_.File(QStringLiteral("sets/") + name);
        QDir().mkpath(to);
        for (const QString& file : QDir(FixturePath(QStringLiteral("airac"))).entryList(QDir::Files))
            QFile::copy(FixturePath(QStringLiteral("airac/") + file), to + QLatin1Char('/') + file);
        for (const QString& file : QDir(to).entryList(QDir::Files))
            QFile(to + QLatin1Char('/') + file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }
    static void Put(const QString& folder, const QString& file, const QByteArray& bytes)
    {
        QFile::remove(folder + QLatin1Char('/') + file);
        QFile f(folder + QLatin1Char('/') + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    TempFolder folder_;
    QString db_;
};

}  // namespace

TEST_F(AiracGuard, EmptyOrGarbledSetsAreRefusedAndTheOldDatabaseAnswersAsBefore)
{
    const QStringList before = Answers(db_);
    ASSERT_GT(before.size(), 30);
    const QByteArray bytesBefore = folder_.Read(QStringLiteral("FMS/db/zentavo.mdb"));

    struct Case {
        const char* name;
        std::function<void(const QString&)> spoil;
        const char* says;  // in the refusal
    };
    const QByteArray header = "header line\r\n";
    const auto all = [](const std::function<QByteArray(int)>& text) {
        return [text](const QString& folder) {
            for (int i = 0; i < kFiles.size(); ++i)
                Put(folder, kFiles[i], text(i));
        };
    };
    const Case cases[] = {
        {"five empty files", all([](int) { return QByteArray(); }), "empty"},
        {"headers only", all([&](int) { return header; }), "empty"},
        {"noise", all([&](int i) { return header + Noise(200, 7 + i); }), "empty"},
        {"NUL bytes", all([&](int) { return header + QByteArray(5000, '\0'); }), "is not a text file"},
        {"blank lines", all([&](int) { return header + QByteArray(300, '\n'); }), "empty"},
        {"commas only", all([&](int) { return header + QByteArray(40, ',') + "\r\n,,,,\r\n"; }), "empty"},
        {"one 20 MB line", all([&](int) { return header + QByteArray(20 * 1024 * 1024, 'Q'); }),
         "wpNavAid.txt line 2 is longer than 4096 characters"},
        {"one long line among good ones",
         [](const QString& folder) {
             QFile f(folder + QStringLiteral("/wpNavRTE.txt"));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write(QByteArray(4098, 'Q') + "\r\n");
         },
         "wpNavRTE.txt line 10 is longer than 4096 characters"},
        {"UTF-16",
         [](const QString& folder) {
             for (const QString& file : kFiles) {
                 QFile f(folder + QLatin1Char('/') + file);
                 ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                 const QString text = QString::fromLatin1(f.readAll());
                 f.close();
                 Put(folder, file,
                     QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
             }
         },
         "is not a text file"},
        {"a link to another AIRAC file",
         [](const QString& folder) {
             const QString fixes = folder + QStringLiteral("/wpNavFix.txt");
             QFile::remove(fixes);
             ASSERT_TRUE(QFile::link(FixturePath(QStringLiteral("airac/wpNavFix.txt")), fixes));
         },
         "wpNavFix.txt is a symbolic link, not followed"},
        {"a named pipe",
         [](const QString& folder) {
             const QString fixes = folder + QStringLiteral("/wpNavRTE.txt");
             QFile::remove(fixes);
             ASSERT_EQ(::mkfifo(QFile::encodeName(fixes).constData(), 0600), 0);
         },
         "wpNavRTE.txt is not a regular file"},
        {"a folder",
         [](const QString& folder) {
             QFile::remove(folder + QStringLiteral("/airports.dat"));
             QDir().mkpath(folder + QStringLiteral("/airports.dat"));
         },
         "airports.dat is not a regular file"},
        {"one file garbled", [](const QString& folder) { Put(folder, "wpNavFix.txt", "header\r\n" + Noise(50, 3)); },
         "Fixes (wpNavFix.txt had no usable line)"},
        {"one file half copied", [](const QString& folder) { Put(folder, "wpNavRTE.txt", "header\r\n"); },
         "Routes (wpNavRTE.txt had no usable line)"},
        {"too many lines skipped",
         [](const QString& folder) {
             QFile f(folder + QStringLiteral("/wpNavAid.txt"));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write(QByteArray("SHORT\r\n").repeated(12));
         },
         "21 of 46 lines skipped, more than 1 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = Source(QString::fromLatin1(c.name));
        c.spoil(source);
        const Run run = Import(source);
        EXPECT_EQ(run.exit, 1) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.says))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Update AIRAC"))) << run.err.toStdString();
        EXPECT_EQ(folder_.Read(QStringLiteral("FMS/db/zentavo.mdb")), bytesBefore);
        EXPECT_FALSE(QFile::exists(db_ + QStringLiteral(".new")));
        EXPECT_EQ(Answers(db_), before);
    }
}

TEST_F(AiracGuard, AGoodSetStillImportsAndAFewBadLinesAreBorne)
{
    // The sample cycle with three garbled lines in its fixes.
    const QString source = folder_.File(QStringLiteral("sets/sample"));
    CopyTree(DataPath(QStringLiteral("Kordex/Data")), source);
    QFile f(source + QStringLiteral("/wpNavFix.txt"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("garbage\r\n\r\n,,,,\r\n");
    f.close();
    const Run run = Import(source);
    EXPECT_EQ(run.exit, 0) << run.err.toStdString();
    // The blank line is no data line: two skipped.
    EXPECT_TRUE(run.out.contains(QStringLiteral("Update AIRAC finished, 2 lines skipped (see log)")))
        << run.out.toStdString();
    EXPECT_EQ(NavTest::Value(db_, QStringLiteral("SELECT COUNT(*) FROM Navaids WHERE Id = 'AML '")).toInt(), 1);
}

// Blank lines are no data lines: a set whose every data line reads imports
// without a skip however it is spaced; only lines with text are judged.
TEST_F(AiracGuard, BlankLinesAreNoDataLines)
{
    struct Case {
        const char* name;
        std::function<QByteArray(const QByteArray&)> space;
    };
    const Case cases[] = {
        {"double-spaced", [](const QByteArray& text) { return QByteArray(text).replace("\r\n", "\r\n\r\n"); }},
        {"12 blank lines added", [](const QByteArray& text) { return text + QByteArray("\r\n").repeated(12); }},
        {"blanks and tabs", [](const QByteArray& text) { return QByteArray(text).replace("\r\n", "\r\n  \t \r\n\n"); }},
    };
    // The sample cycle reads whole: none of its lines is skipped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = folder_.File(QStringLiteral("sets/") + QString::fromLatin1(c.name));
        CopyTree(DataPath(QStringLiteral("Kordex/Data")), source);
        for (const QString& file : kFiles) {
            QFile f(source + QLatin1Char('/') + file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray text = f.readAll();
            f.close();
            Put(source, file, c.space(text));
        }
        const Run run = Import(source);
        EXPECT_EQ(run.exit, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("Update AIRAC finished\n"))) << run.out.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

// A set in which a table loses more than half its rows against the database
// in use (a cut download, a half-copied folder) is refused with the numbers;
// mkairac's --accept-smaller takes it on purpose. Losing half is borne.
TEST_F(AiracGuard, ASetThatLosesMostOfATableIsRefusedUnlessAccepted)
{
    const QByteArray bytesBefore = folder_.Read(QStringLiteral("FMS/db/zentavo.mdb"));
    struct Case {
        const char* name;
        const char* file;
        int keep;          // data lines kept after the header
        const char* says;  // in the refusal; "" when it imports
    };
    const Case cases[] = {
        {"airports 4 to 1", "airports.dat", 1, "shrink Airports from 4 to 1 rows, more than 50 % lost"},
        {"fixes 5 to 2", "wpNavFix.txt", 2, "shrink Fixes from 5 to 2 rows"},
        {"airports 4 to 2: half", "airports.dat", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = Source(QString::fromLatin1(c.name));
        QFile f(source + QLatin1Char('/') + QLatin1String(c.file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        f.close();
        QByteArray kept = lines[0] + '\n';
        for (int i = 1; i <= c.keep && i < lines.size(); ++i)
            kept += lines[i] + '\n';
        Put(source, QLatin1String(c.file), kept);
        const Run refused = Import(source);
        if (QByteArray(c.says).isEmpty()) {
            EXPECT_EQ(refused.exit, 0) << refused.err.toStdString();
            ASSERT_EQ(Import(FixturePath(QStringLiteral("airac"))).exit, 0);
            continue;
        }
        EXPECT_EQ(refused.exit, 1);
        EXPECT_TRUE(refused.err.contains(QLatin1String(c.says))) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("--accept-smaller"))) << refused.err.toStdString();
        EXPECT_EQ(folder_.Read(QStringLiteral("FMS/db/zentavo.mdb")), bytesBefore);
        const Run accepted = Import(source, {QStringLiteral("--accept-smaller")});
        EXPECT_EQ(accepted.exit, 0) << accepted.err.toStdString();
        EXPECT_NE(folder_.Read(QStringLiteral("FMS/db/zentavo.mdb")), bytesBefore);
        ASSERT_EQ(Import(FixturePath(QStringLiteral("airac"))).exit, 0);
    }
    // Even accepted, a table never comes out empty.
    const QString source = Source(QStringLiteral("emptied"));
    Put(source, QStringLiteral("wpNavFix.txt"), "header\r\n");
    const Run emptied = Import(source, {QStringLiteral("--accept-smaller")});
    EXPECT_EQ(emptied.exit, 1);
    EXPECT_TRUE(emptied.err.contains(QStringLiteral("would leave Fixes (wpNavFix.txt had no usable line) empty")))
        << emptied.err.toStdString();
}

TEST(AiracChecks, SwapRule)
{
    using T = AiracChecks::TableCount;
    struct Case {
        std::array<T, 5> tables;
        bool refused;
    };
    const T full{100, 100, 100, 0};
    const Case cases[] = {
        {{full, full, full, full, full}, false},
        {{full, full, full, T{100, 0, 0, 0}, full}, true},             // emptied
        {{full, full, full, T{-1, 0, 5, 5}, full}, true},              // a fresh table whose lines all failed
        {{full, full, full, T{-1, 0, 0, 0}, full}, false},             // nothing there before, nothing now
        {{full, full, full, T{100, 100, 110, 10}, full}, true},        // 10 of 510 lines: above 1 %
        {{full, full, full, T{100, 100, 1100, 9}, full}, false},       // under the floor of 10 lines
        {{full, full, full, T{100, 10000, 10100, 100}, full}, false},  // 100 of 10400: within 1 %
        {{full, T{28070, 2, 2, 0}, full, full, full}, true},           // airports cut to 2 rows
        {{full, full, full, T{119720, 11971, 11971, 0}, full}, true},  // fixes to a tenth
        {{full, full, full, T{100, 50, 50, 0}, full}, false},          // half is borne
        {{full, full, full, T{100, 49, 49, 0}, full}, true},
    };
    for (const Case& c : cases) {
        bool shrunk = false;
        EXPECT_EQ(!AiracChecks::SwapRefusal(c.tables, false, &shrunk).isEmpty(), c.refused);
        // Accepting a smaller set lifts the shrink rule alone.
        EXPECT_EQ(!AiracChecks::SwapRefusal(c.tables, true).isEmpty(), c.refused && !shrunk);
    }
    using std::array;
    EXPECT_EQ(AiracChecks::SwapRefusal(
                  {full, T{28070, 2, 2, 0}, T{67334, 67334, 67334, 0}, T{119720, 11971, 11971, 0}, full}),
              "Update AIRAC refused: the new set would shrink Airports from 28070 to 2 rows, Fixes from 119720 to "
              "11971 rows, more than 50 % lost against the database in use, the navigation database and its cycle "
              "were kept");
}
