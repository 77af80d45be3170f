// Temporaries of saves cut short by a kill stayed for ever; each program
// now removes its own at start, and nothing else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include "common/files/MarkedSaveFile.h"
#include "common/files/StaleTemporaries.h"
#include "support/StaleTemporaryCases.h"
#include "support/TestSupport.h"

namespace {

using stale_cases::kOld;

// A program's folders as the programs hand them in: names with wildcards,
// exact leftovers, and the cockpit folders with the folders right below.
QList<StaleTemporaries::Folder> SomeProgramsFolders(const QString& programFolder)
{
    const QDir home(programFolder);
    QList<StaleTemporaries::Folder> folders;
    folders.append({home.path(), {QStringLiteral("*.ini")}, {}});
    folders.append({home.filePath(QStringLiteral("FMS")), {QStringLiteral("EXEC"), QStringLiteral("ND_*")}, {}});
    folders.append({home.filePath(QStringLiteral("FMS/db")),
                    {QStringLiteral("temp.mdb"), QStringLiteral("dbase.ini")},
                    {QStringLiteral("zentavo.mdb.new")}});
    folders.append(StaleTemporaries::CockpitFolders(programFolder, {QStringLiteral("*.ini"), QStringLiteral("*.cfg")}));
    return folders;
}

}  // namespace

TEST(StaleTemporaries, OnlyOldTemporariesOfTheNamesHandedInAreRemoved)
{
    stale_cases::Expect(SomeProgramsFolders,
                        {
                            {"FMS/db/temp.mdb.kxsave-a1B2c3", kOld, true},
                            {"FMS/db/zentavo.mdb.new", kOld, true},
                            {"FMS/db/dbase.ini.kxsave-Qw3rTy", kOld, true},
                            {"FMS/EXEC.kxsave-x9Y8z7", kOld, true},
                            {"FMS/ND_PC2.kxsave-AbC123", kOld, true},
                            {"Vantrel.ini.kxsave-Kx7Lm2", kOld, true},
                            {"Cockpits/Jet/panel1.ini.kxsave-Gh5Jk6", kOld, true},
                            {"Cockpits/Jet/stick/stick1.cfg.kxsave-Gh5Jk6", kOld, true},
                            {"Cockpits/Jet/gauges1/Asi.ini.kxsave-p0O9i8", kOld, true},
                            // The user's own files, named like a file and a dot and six letters
                            // or digits but without the mark our saves give: kept.
                            {"Vantrel.ini.backup", kOld, false},
                            {"Vantrel.ini.before", kOld, false},
                            {"Cockpits/Jet/panel1.ini.backup", kOld, false},
                            {"FMS/db/temp.mdb.a1B2c3", kOld, false},
                            {"FMS/db/temp.mdb.kxsave-a1B2c3x", kOld, false},  // not the six-character suffix
                            {"FMS/db/temp.mdb.kxsave-a1B2c", kOld, false},
                            {"FMS/db/temp.mdb.kxsave-a1B2c3", 5000, false},  // young: a save may be running now
                            {"FMS/db/zentavo.mdb", kOld, false},             // the files themselves
                            {"FMS/EXEC", kOld, false},
                            {"FMS/notes.doc.kxsave-a1B2c3", kOld, false},  // not a name handed in
                            {"Control.cfg.kxsave-a1B2c3", kOld, false},
                            {"Cockpits/Jet/gauges1/deeper/Asi.ini.kxsave-p0O9i8", kOld, false},  // below the folders
                            {"elsewhere/Vantrel.ini.kxsave-Kx7Lm2", kOld, false},
                        });
}

// A save goes through a temporary that carries the mark, is renamed over the
// file and keeps its access; one not committed leaves nothing behind.
TEST(MarkedSaveFile, SavesThroughAMarkedTemporaryAndLeavesNoneBehind)
{
    TempFolder folder;
    const QString path = folder.File("Vantrel.ini");
    folder.Write("Vantrel.ini", "old");
    ::chmod(QFile::encodeName(path).constData(), 0640);
    {
        MarkedSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("new"), 3);
        const QStringList during = QDir(folder.Path()).entryList(QDir::Files);
        ASSERT_EQ(during.size(), 2);
        EXPECT_TRUE(StaleTemporaries::IsTemporaryOf(during.filter(".kxsave-").value(0), {QStringLiteral("*.ini")}))
            << during.join(' ').toStdString();
        EXPECT_EQ(folder.Read("Vantrel.ini"), "old");
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(folder.Read("Vantrel.ini"), "new");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    {
        MarkedSaveFile cancelled(path);
        ASSERT_TRUE(cancelled.open(QIODevice::WriteOnly));
        cancelled.write("half");
    }
    EXPECT_EQ(folder.Read("Vantrel.ini"), "new");
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList{"Vantrel.ini"});
}

TEST(StaleTemporaries, LinksAndFoldersAreNeverTouchedNorFollowed)
{
    TempFolder home, outside;
    QDir().mkpath(home.File("FMS/db"));
    for (const char* name : {"temp.mdb.kxsave-a1B2c3", "cycle_info.txt.kxsave-Ab12Cd", "panel1.ini.kxsave-Gh5Jk6"}) {
        outside.Write(QString::fromLatin1(name), "someone else's");
        stale_cases::Age(outside.File(QString::fromLatin1(name)), kOld);
    }
    // A link named like a temporary, a folder named like one, and a folder
    // of the program that is a link to another place.
    ASSERT_TRUE(QFile::link(outside.File("temp.mdb.kxsave-a1B2c3"), home.File("FMS/db/temp.mdb.kxsave-Zz9Zz9")));
    QDir().mkpath(home.File("FMS/db/dbase.ini.kxsave-Qw3rTy"));
    ASSERT_TRUE(QFile::link(outside.Path(), home.File("FMS/Copyright")));
    ASSERT_TRUE(QDir().mkpath(home.File("Cockpits")));
    ASSERT_TRUE(QFile::link(outside.Path(), home.File("Cockpits/Linked")));
    QList<StaleTemporaries::Folder> folders{
        {home.File("FMS/db"), {QStringLiteral("temp.mdb"), QStringLiteral("dbase.ini")}, {}},
        {home.File("FMS/Copyright"), {QStringLiteral("cycle_info.txt")}, {}},
    };
    folders.append(StaleTemporaries::CockpitFolders(home.Path(), {QStringLiteral("*.ini")}));
    const QStringList removed = StaleTemporaries::Remove(folders);
    EXPECT_TRUE(removed.isEmpty()) << removed.join(' ').toStdString();
    EXPECT_TRUE(QFileInfo(home.File("FMS/db/temp.mdb.kxsave-Zz9Zz9")).isSymLink());
    EXPECT_TRUE(QFileInfo(home.File("FMS/db/dbase.ini.kxsave-Qw3rTy")).isDir());
    for (const char* name : {"temp.mdb.kxsave-a1B2c3", "cycle_info.txt.kxsave-Ab12Cd", "panel1.ini.kxsave-Gh5Jk6"})
        EXPECT_EQ(outside.Read(QString::fromLatin1(name)), "someone else's") << name;
}
