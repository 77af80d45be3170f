// Temporaries of saves cut short by a kill stayed for ever; each program
// now removes its own at start, and nothing else.
#include "common/files/StaleTemporaries.h"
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
    struct Case {
        const char* program;
        const char* file;
        qint64 ageMs;
        bool removed;
    } cases[] = {
        {"vantrel", "FMS/db/temp.mdb.a1B2c3", old, true},
        {"vantrel", "FMS/db/zentavo.mdb.new", old, true},
        {"vantrel", "FMS/db/dbase.ini.Qw3rTy", old, true},
        {"vantrel", "FMS/EXEC.x9Y8z7", old, true},
        {"vantrel", "FMS/PROF.x9Y8z7", old, true},
        {"vantrel", "FMS/ND_PC2.AbC123", old, true},
        {"vantrel", "FMS/plan.cfg.Zz9Zz9", old, true},
        {"vantrel", "Vantrel.ini.Kx7Lm2", old, true},
        {"vantrel", "Cockpits/Jet/panel1.ini.Gh5Jk6", old, true},
        {"vantrel", "Cockpits/Jet/stick/stick1.cfg.Gh5Jk6", old, true},
        {"vantrel", "Cockpits/Jet/gauges1/Asi.ini.p0O9i8", old, true},
        {"vantrel", "FMS/db/temp.mdb.a1B2c3x", old, false},     // not the six-character suffix
        {"vantrel", "FMS/db/temp.mdb.a1B2c", old, false},
        {"vantrel", "FMS/db/temp.mdb.a1B2c3", 5000, false},       // young: a save may be running now
        {"vantrel", "FMS/db/zentavo.mdb", old, false},            // the files themselves
        {"vantrel", "FMS/EXEC", old, false},
        {"vantrel", "FMS/notes.doc.a1B2c3", old, false},          // not a file the program writes
        {"vantrel", "Control.cfg.a1B2c3", old, false},            // the editor's
        {"vantrel", "Cockpits/Jet/gauges1/deeper/Asi.ini.p0O9i8", old, false},  // below its folders
        {"vantrel", "elsewhere/Vantrel.ini.Kx7Lm2", old, false},
        {"mervale", "Control.cfg.a1B2c3", old, true},
        {"mervale", "Cockpits/Jet/gauges1/Asi.ini.p0O9i8", old, true},
        {"mervale", "FMS/EXEC.x9Y8z7", old, false},
        {"kordex", "Kordex.ini.Kx7Lm2", old, true},
        {"kordex", "Cockpits/Default/sound.txt.Kx7Lm2", old, true},
        {"kordex", "Cockpits/Default/sound.txt", old, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.file);
        TempFolder folder;
        const QString path = folder.File(QString::fromLatin1(c.file));
        QDir().mkpath(QFileInfo(path).path());
        folder.Write(QString::fromLatin1(c.file), "x");
        Age(path, c.ageMs);
        const QStringList removed =
            StaleTemporaries::Remove(StaleTemporaries::ProgramFolders(QString::fromLatin1(c.program), folder.Path()));
        EXPECT_EQ(!QFile::exists(path), c.removed);
        EXPECT_EQ(removed, c.removed ? QStringList{path} : QStringList{});
    }
}

TEST(StaleTemporaries, LinksAndFoldersAreNeverTouchedNorFollowed)
{
    TempFolder home, outside;
    const qint64 old = 10 * 60 * 1000;
    QDir().mkpath(home.File("FMS/db"));
    for (const char* name : {"temp.mdb.a1B2c3", "cycle_info.txt.Ab12Cd", "panel1.ini.Gh5Jk6"}) {
        outside.Write(QString::fromLatin1(name), "someone else's");
        Age(outside.File(QString::fromLatin1(name)), old);
    }
    // A link named like a temporary, a folder named like one, and a folder
    // of the program that is a link to another place.
    ASSERT_TRUE(QFile::link(outside.File("temp.mdb.a1B2c3"), home.File("FMS/db/temp.mdb.Zz9Zz9")));
    QDir().mkpath(home.File("FMS/db/dbase.ini.Qw3rTy"));
    ASSERT_TRUE(QFile::link(outside.Path(), home.File("FMS/Copyright")));
    ASSERT_TRUE(QDir().mkpath(home.File("Cockpits")));
    ASSERT_TRUE(QFile::link(outside.Path(), home.File("Cockpits/Linked")));
    const QStringList removed =
        StaleTemporaries::Remove(StaleTemporaries::ProgramFolders(QStringLiteral("vantrel"), home.Path()));
    EXPECT_TRUE(removed.isEmpty()) << removed.join(' ').toStdString();
    EXPECT_TRUE(QFileInfo(home.File("FMS/db/temp.mdb.Zz9Zz9")).isSymLink());
    EXPECT_TRUE(QFileInfo(home.File("FMS/db/dbase.ini.Qw3rTy")).isDir());
    for (const char* name : {"temp.mdb.a1B2c3", "cycle_info.txt.Ab12Cd", "panel1.ini.Gh5Jk6"})
        EXPECT_EQ(outside.Read(QString::fromLatin1(name)), "someone else's") << name;
}
