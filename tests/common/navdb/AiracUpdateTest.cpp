#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "common/navdb/AiracUpdate.h"
#include "support/TestSupport.h"

TEST(AiracUpdate, TermsOfUseGoesWithoutFollowingLinks)
{
    TempFolder folder;
    folder.Write("outside/keep.txt", "keep");
    folder.Write("db/Terms_of_Use/terms.txt", "terms");
    ASSERT_TRUE(QFile::link(folder.File("outside"), folder.File("db/Terms_of_Use/link")));
    AiracUpdate update(folder.File("db"), folder.File("Data"));
    update.RemoveTermsOfUse();
    EXPECT_FALSE(folder.Exists("db/Terms_of_Use"));
    EXPECT_TRUE(folder.Exists("outside/keep.txt"));

    // A link named Terms_of_Use goes as a link.
    ASSERT_TRUE(QFile::link(folder.File("outside"), folder.File("db/Terms_of_Use")));
    update.RemoveTermsOfUse();
    EXPECT_FALSE(QFileInfo(folder.File("db/Terms_of_Use")).isSymLink());
    EXPECT_TRUE(folder.Exists("outside/keep.txt"));
    update.RemoveTermsOfUse();  // nothing there: nothing happens
}

TEST(AiracUpdate, CycleRecordedInDbaseIniAndCopyright)
{
    TempFolder folder;
    folder.Write("Data/fmc_ident.TXT", "[Ident]\r\nNavData=TST2601001\r\nOpProgram=01JAN26/28JAN26\r\n");
    folder.Write("Data/cycle_info.txt", "AIRAC cycle    : 2601\r\n");
    folder.Write("db/Copyright/cycle_info.txt", "older cycle");
    AiracUpdate update(folder.File("db"), folder.File("Data"));
    QString message;
    ASSERT_TRUE(update.CheckCycleInfo(&message));
    ASSERT_TRUE(update.WriteCycle(&message)) << message.toStdString();
    EXPECT_EQ(folder.Read("db/Copyright/cycle_info.txt"), "AIRAC cycle    : 2601\r\n");
    const QByteArray ini = folder.Read("db/dbase.ini");
    EXPECT_TRUE(ini.contains("NavData=TST2601001")) << ini.constData();
    EXPECT_TRUE(ini.contains("Valid=01JAN26/28JAN26")) << ini.constData();

    // Each failure names its own reason: a file or folder that is not there
    // is no question of permissions.
    const QString data = QDir(folder.File("Data")).absolutePath();
    QFile::setPermissions(folder.File("Data/cycle_info.txt"), QFileDevice::WriteOwner);
    if (!QFile(folder.File("Data/cycle_info.txt")).open(QIODevice::ReadOnly)) {  // root reads it anyway
        EXPECT_FALSE(update.CheckCycleInfo(&message));
        EXPECT_EQ(message, "Couldn't  read from " + data + "/\nCheck your file permissions");
    }
    QFile::remove(folder.File("Data/cycle_info.txt"));
    EXPECT_FALSE(update.CheckCycleInfo(&message));
    EXPECT_EQ(message,
              "Couldn't  read from " + data + "/\nThere is no cycle_info.txt there: the AIRAC files are not in place");
    AiracUpdate nowhere(folder.File("db"), folder.File("NoData"));
    EXPECT_FALSE(nowhere.CheckCycleInfo(&message));
    EXPECT_EQ(message,
              "Couldn't  read from " + QDir(folder.File("NoData")).absolutePath() + "/\nThe folder does not exist");
}
