// Temporaries of saves cut short by a kill stayed for ever; each program
// now removes its own at start, and nothing else.
#include "client/shell/VantrelSaves.h"
#include "common/files/MarkedSaveFile.h"
#include "common/files/StaleTemporaries.h"
#include "editor/core/MervaleSaves.h"
#include "server/shell/KordexSaves.h"
#include <functional>
#include <map>
#include "support/TestSupport.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

void Age(const QString& path, qint64 ageMs)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addMSecs(-ageMs), QFileDevice::FileModificationTime));
}

}  // namespace

TEST(StaleTemporaries, EachProgramRemovesOnlyItsOwnOldTemporaries)
{
    const qint64 old = 10 * 60 * 1000;
    const std::map<std::string, std::function<QList<StaleTemporaries::Folder>(const QString&)>> programs{
        {"vantrel", VantrelSaves::Folders}, {"kordex", KordexSaves::Folders}, {"mervale", MervaleSaves::Folders}};
    struct Case {
        const char* program;
        const char* file;
        qint64 ageMs;
        bool removed;
    } cases[] = {
        {"vantrel", "FMS/db/temp.mdb.kxsave-a1B2c3", old, true},
        {"vantrel", "FMS/db/zentavo.mdb.new", old, true},
        {"vantrel", "FMS/db/dbase.ini.kxsave-Qw3rTy", old, true},
        {"vantrel", "FMS/EXEC.kxsave-x9Y8z7", old, true},
        {"vantrel", "FMS/PROF.kxsave-x9Y8z7", old, true},
        {"vantrel", "FMS/ND_PC2.kxsave-AbC123", old, true},
        {"vantrel", "FMS/plan.cfg.kxsave-Zz9Zz9", old, true},
        {"vantrel", "Vantrel.ini.kxsave-Kx7Lm2", old, true},
        {"vantrel", "Cockpits/Jet/panel1.ini.kxsave-Gh5Jk6", old, true},
        {"vantrel", "Cockpits/Jet/stick/stick1.cfg.kxsave-Gh5Jk6", old, true},
        {"vantrel", "Cockpits/Jet/gauges1/Asi.ini.kxsave-p0O9i8", old, true},
        // The user's own files, named like a file and six letters: kept.
        {"vantrel", "Vantrel.ini.backup", old, false},
        {"vantrel", "Vantrel.ini.before", old, false},
        {"vantrel", "FMS/PROF.backup", old, false},
        {"vantrel", "txt/log.txt.backup", old, false},
        {"vantrel", "FMS/db/temp.mdb.a1B2c3", old, false},
        {"vantrel", "FMS/db/temp.mdb.kxsave-a1B2c3x", old, false},  // not the six-character suffix
        {"vantrel", "FMS/db/temp.mdb.kxsave-a1B2c", old, false},
        {"vantrel", "FMS/db/temp.mdb.kxsave-a1B2c3", 5000, false},  // young: a save may be running now
        {"vantrel", "FMS/db/zentavo.mdb", old, false},              // the files themselves
        {"vantrel", "FMS/EXEC", old, false},
        {"vantrel", "FMS/notes.doc.kxsave-a1B2c3", old, false},     // not a file the program writes
        {"vantrel", "Control.cfg.kxsave-a1B2c3", old, false},       // the editor's
        {"vantrel", "Cockpits/Jet/gauges1/deeper/Asi.ini.kxsave-p0O9i8", old, false},  // below its folders
        {"vantrel", "elsewhere/Vantrel.ini.kxsave-Kx7Lm2", old, false},
        {"mervale", "Control.cfg.kxsave-a1B2c3", old, true},
        {"mervale", "Control.cfg.backup", old, false},
        {"mervale", "Cockpits/Jet/gauges1/Asi.ini.kxsave-p0O9i8", old, true},
        {"mervale", "FMS/EXEC.kxsave-x9Y8z7", old, false},
        {"kordex", "Kordex.ini.kxsave-Kx7Lm2", old, true},
        {"kordex", "Cockpits/Default/sound.txt.kxsave-Kx7Lm2", old, true},
        {"kordex", "Cockpits/Default/sound.txt", old, false},
        {"kordex", "Cockpits/Default/Control.cfg.backup", old, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.file);
        TempFolder folder;
        const QString path = folder.File(QString::fromLatin1(c.file));
        QDir().mkpath(QFileInfo(path).path());
        folder.Write(QString::fromLatin1(c.file), "x");
        Age(path, c.ageMs);
        const QStringList removed = StaleTemporaries::Remove(programs.at(c.program)(folder.Path()));
        EXPECT_EQ(!QFile::exists(path), c.removed);
        EXPECT_EQ(removed, c.removed ? QStringList{path} : QStringList{});
    }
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
    const qint64 old = 10 * 60 * 1000;
    QDir().mkpath(home.File("FMS/db"));
    for (const char* name : {"temp.mdb.kxsave-a1B2c3", "cycle_info.txt.kxsave-Ab12Cd", "panel1.ini.kxsave-Gh5Jk6"}) {
        outside.Write(QString::fromLatin1(name), "someone else's");
        Age(outside.File(QString::fromLatin1(name)), old);
    }
    // A link named like a temporary, a folder named like one, and a folder
    // of the program that is a link to another place.
    ASSERT_TRUE(QFile::link(outside.File("temp.mdb.kxsave-a1B2c3"), home.File("FMS/db/temp.mdb.kxsave-Zz9Zz9")));
    QDir().mkpath(home.File("FMS/db/dbase.ini.kxsave-Qw3rTy"));
    ASSERT_TRUE(QFile::link(outside.Path(), home.File("FMS/Copyright")));
    ASSERT_TRUE(QDir().mkpath(home.File("Cockpits")));
    ASSERT_TRUE(QFile::link(outside.Path(), home.File("Cockpits/Linked")));
    const QStringList removed =
        StaleTemporaries::Remove(VantrelSaves::Folders(home.Path()));
    EXPECT_TRUE(removed.isEmpty()) << removed.join(' ').toStdString();
    EXPECT_TRUE(QFileInfo(home.File("FMS/db/temp.mdb.kxsave-Zz9Zz9")).isSymLink());
    EXPECT_TRUE(QFileInfo(home.File("FMS/db/dbase.ini.kxsave-Qw3rTy")).isDir());
    for (const char* name : {"temp.mdb.kxsave-a1B2c3", "cycle_info.txt.kxsave-Ab12Cd", "panel1.ini.kxsave-Gh5Jk6"})
        EXPECT_EQ(outside.Read(QString::fromLatin1(name)), "someone else's") << name;
}
