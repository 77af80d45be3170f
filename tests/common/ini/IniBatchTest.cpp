#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/ini/IniBatch.h"
#include "common/ini/PrivateProfile.h"
#include "support/TestSupport.h"

namespace {

struct IniBatchTest : ::testing::Test {
    TempFolder dir;
    QString file = dir.File("FlapInd.ini");
    void Given(const QByteArray& bytes) { dir.Write("FlapInd.ini", bytes); }
    QByteArray Stored() const { return dir.Read("FlapInd.ini"); }
};

TEST_F(IniBatchTest, ChangesReachTheFileOnlyOnCommitAllAtOnce)
{
    Given("; kept\r\n[Tic0]\r\nTicLabels=3\r\n[Old]\r\nx=1\r\n");
    IniBatch batch(file);
    ASSERT_TRUE(batch.IsOpen());
    EXPECT_TRUE(batch.WriteKey("Tic0", "TicLabels", Variant::FromLong(9)));
    EXPECT_TRUE(batch.WriteKey("Tic0", "TicDelta", Variant::FromSingle(2.5f)));
    EXPECT_TRUE(batch.WriteString("Meta", "Name", "Flaps"));
    EXPECT_TRUE(batch.DeleteSection("Old"));
    EXPECT_EQ(batch.ReadKey("Tic0", "TicDelta").ToDotText(), "2.5");
    EXPECT_EQ(Stored(), "; kept\r\n[Tic0]\r\nTicLabels=3\r\n[Old]\r\nx=1\r\n");

    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(Stored(), "; kept\r\n[Tic0]\r\nTicLabels=9\r\nTicDelta=2.5\r\n[Meta]\r\nName=Flaps\r\n");
    EXPECT_EQ(PrivateProfile::GetString("Tic0", "TicLabels", file), "9");
    EXPECT_FALSE(dir.Exists("FlapInd.ini.tmp"));
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(IniBatchTest, RefusedChangesAndFilesLeaveEverythingAsItWas)
{
    // A value that would break the line structure is refused alone.
    IniBatch fresh(file);
    EXPECT_FALSE(fresh.WriteString("S", "k", "1\r\n[T]"));
    EXPECT_TRUE(fresh.WriteString("S", "j", "2"));
    ASSERT_TRUE(fresh.Commit());
    EXPECT_EQ(Stored(), "[S]\r\nj=2\r\n");

    // A read-only file: the commit fails and the file stays.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    IniBatch readOnly(file);
    EXPECT_TRUE(readOnly.WriteString("S", "j", "3"));
    EXPECT_FALSE(readOnly.Commit());
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(Stored(), "[S]\r\nj=2\r\n");

    // A file above the size limit is not opened, so never rewritten empty.
    const QByteArray big = QByteArray(IniDocument::kMaxFileSize + 1, ';');
    Given(big);
    IniBatch tooLarge(file);
    EXPECT_FALSE(tooLarge.IsOpen());
    EXPECT_FALSE(tooLarge.WriteString("S", "j", "3"));
    EXPECT_FALSE(tooLarge.Commit());
    EXPECT_EQ(Stored(), big);
}

}  // namespace
