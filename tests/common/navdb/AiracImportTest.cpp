#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "NavTestDatabase.h"
#include "common/classic/Cp1252.h"
#include "common/files/DiskSync.h"
#include "common/navdb/AiracImport.h"
#include "common/navdb/FixLine.h"
#include "common/navdb/NavVersion.h"
#include "common/navdb/clsNav.h"
#include "support/TestSupport.h"

namespace {

class AiracImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_ = folder_.File(QStringLiteral("zentavo.mdb"));
        NavTest::WriteWorld(db_);
    }
    QVariant Value(const QString& sql) const { return NavTest::Value(db_, sql); }
    // The fixture set, copied so that a test may take files away.
    QString SourceCopy() const
    {
        const QString to = folder_.File(QStringLiteral("Data"));
        QDir().mkpath(to);
        for (const QString& name : QDir(FixturePath(QStringLiteral("airac"))).entryList(QDir::Files))
            QFile::copy(FixturePath(QStringLiteral("airac/") + name), to + QLatin1Char('/') + name);
        return to;
    }

    TempFolder folder_;
    QString db_;
};

}  // namespace

TEST_F(AiracImportTest, BuildsTablesIndexesAndVersionAndCountsSkippedLines)
{
    RegionalGuard regional('.', ',');
    QStringList statuses;
    AiracImport import(db_);
    import.SetStatus([&](const QString& text) { statuses.append(text);
});
const AiracImport::Result result = import.Run(FixturePath(QStringLiteral("airac")));
ASSERT_TRUE(result.Ok) << result.Error.toStdString();
EXPECT_EQ(statuses,
          (QStringList{"Updating Navaids...", "Updating Airports...", "Updating Runways...", "Updating Routes...",
                       "Creating indexes...", "Update AIRAC finished, 9 lines skipped (see log)"}));
EXPECT_EQ(result.Navaids, 7);
EXPECT_EQ(result.Airports, 4);
EXPECT_EQ(result.Runways, 2);
EXPECT_EQ(result.Fixes, 5);
EXPECT_EQ(result.Routes, 6);
ASSERT_EQ(result.Skipped.size(), 9);
EXPECT_EQ(result.Skipped[0].File, QStringLiteral("wpNavAid.txt"));
EXPECT_EQ(result.Skipped[0].Line, 9);  // "SHORT LINE": after the comment and the retired station

// Header records never become rows; World gives Var, Elev and Range when
// it has the ident near the navaid, the range class otherwise.
EXPECT_EQ(Value("SELECT COUNT(*) FROM Navaids WHERE Id = 'HDR '").toInt(), 0);
EXPECT_EQ(Value("SELECT Var || '/' || Elev || '/' || Range FROM Navaids WHERE Id = 'OSE '").toString(), "1.5/13/130");
EXPECT_EQ(Value("SELECT Var || '/' || Elev || '/' || Range || '/' || Freq FROM Navaids WHERE Id = 'AB  '").toString(),
          "2.5/200/60/382.00");
EXPECT_EQ(Value("SELECT Var || '/' || Elev || '/' || Range FROM Navaids WHERE Id = 'FS  '").toString(), "0.0/0/25");
EXPECT_EQ(Value("SELECT Type || '/' || Range FROM Navaids WHERE Id = 'ODC '").toString(), "TAC /0");
EXPECT_EQ(Value("SELECT Type FROM Navaids WHERE Id = 'IBR '").toString(), "DME-ILS");
// Float-rounded SINGLE values.
EXPECT_EQ(Value("SELECT Lat FROM Navaids WHERE Id = 'OSE '").toDouble(), static_cast<double>(51.2f));
// The runways' variation is the nearest World row's.
EXPECT_EQ(Value("SELECT group_concat(Var) FROM Runways").toString(), "1.0,1.0");
EXPECT_EQ(Value("SELECT Name FROM Fixes WHERE Lat > 50.4 AND Lat < 50.6").toString(), "ABCDE");
EXPECT_EQ(Value("SELECT group_concat(Pos) FROM Routes WHERE Id = 'Z9'").toString(), "9,10,11");

EXPECT_EQ(Value("SELECT COUNT(*) FROM Props").toInt(), 1);
EXPECT_EQ(Value("SELECT Version FROM Props").toString(), QString::fromLatin1(kNavDatabaseVersion));
EXPECT_EQ(QString::fromLatin1(kNavDatabaseVersion), "7.0");
EXPECT_EQ(Value("SELECT COUNT(*) FROM World").toInt(), 5);
EXPECT_EQ(Value("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN ('Airports_IdNdx', "
                "'Airports_LatNdx', 'Runways_IdNdx', 'Runways_LatNdx', 'Runways_NameNdx', 'Navaids_IdNdx', "
                "'Navaids_LatNdx', 'Navaids_NameNdx', 'Navaids_DblNdx', 'Fixes_IdNdx', 'Fixes_LatNdx', "
                "'Fixes_NameNdx', 'Fixes_DblNdx', 'Routes_IdNdx', 'Routes_FixNdx', 'Routes_IdFixNdx', "
                "'Routes_IdPosNdx', 'World_IdNdx', 'World_LatNdx')")
              .toInt(),
          19);
EXPECT_FALSE(QFile::exists(db_ + ".new"));

// A second import replaces the content; it does not add to it.
ASSERT_TRUE(AiracImport(db_).Run(FixturePath(QStringLiteral("airac"))).Ok);
EXPECT_EQ(Value("SELECT COUNT(*) FROM Navaids").toInt(), 7);
EXPECT_EQ(Value("SELECT COUNT(*) FROM World").toInt(), 5);
}

TEST_F(AiracImportTest, MissingOrUnreadableFileKeepsTheOldDatabase)
{
    ASSERT_TRUE(AiracImport(db_).Run(FixturePath(QStringLiteral("airac"))).Ok);
    const QByteArray before = folder_.Read(QStringLiteral("zentavo.mdb"));
    for (const QString& name :
         {QStringLiteral("wpNavAid.txt"), QStringLiteral("wpNavFix.txt"), QStringLiteral("wpNavRTE.txt")}) {
        const QString source = SourceCopy();
        QFile::remove(source + QLatin1Char('/') + name);
        QFile::remove(db_ + ".new");
        QStringList statuses;
        AiracImport import(db_);
        import.SetStatus([&](const QString& text) { statuses.append(text);
    });
    const AiracImport::Result result = import.Run(source);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Error.contains(name)) << result.Error.toStdString();
    EXPECT_EQ(statuses.last(), result.Error);
    EXPECT_EQ(folder_.Read(QStringLiteral("zentavo.mdb")), before);
    EXPECT_FALSE(QFile::exists(db_ + ".new"));
    QFile::copy(FixturePath(QStringLiteral("airac/") + name), source + QLatin1Char('/') + name);
}
}

TEST_F(AiracImportTest, OpenReaderKeepsAnsweringFromTheOldFileUntilItReopens)
{
    ASSERT_TRUE(AiracImport(db_).Run(FixturePath(QStringLiteral("airac"))).Ok);
    clsNav panel(db_);
    ASSERT_TRUE(panel.IsOpen()) << panel.Error().toStdString();
    const auto oseVisible = [](clsNav& nav) {
        nav.SetMinLatitude(51.0f);
        nav.SetMaxLatitude(51.5f);
        nav.SetMinLongitude(2.5f);
        nav.SetMaxLongitude(3.0f);
        NavRecordset rows;
        int32_t count = 0;
        return nav.GetMapElements(QStringLiteral("Navaids"), rows, count) && count == 1;
    };
    ASSERT_TRUE(oseVisible(panel));

    clsNav importer(db_);
    int answeredDuringImport = 0;
    const AiracImport::Result result =
        importer.UpdateFromAirac(DataPath(QStringLiteral("Kordex/Data")),
                                 [&](const QString&) { answeredDuringImport += oseVisible(panel) ? 1 : 0; });
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    EXPECT_EQ(answeredDuringImport, 6);
    EXPECT_TRUE(oseVisible(panel));
    EXPECT_FALSE(oseVisible(importer));  // reopened on the sample set
    ASSERT_TRUE(panel.Reopen());
    EXPECT_FALSE(oseVisible(panel));
    EXPECT_EQ(NavTest::Value(db_, "SELECT COUNT(*) FROM Navaids WHERE Id = 'AML '").toInt(), 1);
}

// Texts are stored as the UTF-8 of their code-page characters, the bytes
// above 0x7F as well as the plain ones, in every column of a row.
TEST_F(AiracImportTest, StoresCodePageCharactersAsTheirUtf8)
{
    const QString data = SourceCopy();
    QFile fixes(data + QStringLiteral("/wpNavFix.txt"));
    ASSERT_TRUE(fixes.open(QIODevice::Append));
    const QString name = QStringLiteral(u"\u00C9C\u20ACU");
    fixes.write(ToCp1252(FixLine::Write(name, QStringLiteral(u"\u00DFZZ"), 48.25, 9.5)) + "\r\n");
    fixes.close();
    ASSERT_TRUE(AiracImport(db_).Run(data).Ok);
    EXPECT_EQ(Value("SELECT Name FROM Fixes WHERE Lat = 48.25").toString(), name);
    EXPECT_EQ(Value("SELECT hex(Name) || '/' || hex(Id) FROM Fixes WHERE Lat = 48.25").toString(),
              "C38943E282AC55/C39F5A5A2020");
    EXPECT_EQ(Value("SELECT Name FROM Fixes WHERE Id = 'ABCDE'").toString(), "ABCDE");
}

// The new database is synced to the disk before it is renamed into place,
// and its folder after: a power cut finds the old database or the new one
// whole, never a renamed file whose data never reached the disk.
TEST_F(AiracImportTest, TheNewDatabaseIsSyncedBeforeItsRenameAndTheFolderAfter)
{
    RegionalGuard regional('.', ',');
    QStringList syncs;
    QString fresh;
    bool freshThereAtFolderSync = true;
    DiskSync::SetObserver([&](const QString& path) {
        syncs << path;
        if (syncs.size() == 1)
            fresh = path;
        else
            freshThereAtFolderSync = QFileInfo::exists(fresh);
    });
    AiracImport import(db_);
    const AiracImport::Result result = import.Run(FixturePath(QStringLiteral("airac")));
    DiskSync::SetObserver(nullptr);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    ASSERT_EQ(syncs.size(), 2) << syncs.join(", ").toStdString();
    // The new file under its own name beside the database, before the rename...
    EXPECT_NE(syncs[0], db_);
    EXPECT_EQ(QFileInfo(syncs[0]).absolutePath(), QFileInfo(db_).absolutePath());
    // ... and the folder after it, the new file gone to the database's name.
    EXPECT_EQ(syncs[1], QFileInfo(db_).absolutePath());
    EXPECT_FALSE(freshThereAtFolderSync);
}
