#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "common/ini/PrivateProfile.h"
#include "support/TestSupport.h"

namespace PP = PrivateProfile;

namespace {

struct PrivateProfileTest : ::testing::Test {
    TempFolder dir;
    QString file = dir.File("settings.ini");
    void Given(const QByteArray& bytes) { dir.Write("settings.ini", bytes); }
    QByteArray Stored() const { return dir.Read("settings.ini"); }
};

// The NUL-separated form of section texts.
QString Lines(std::initializer_list<const char*> lines)
{
    QString text;
    for (const char* l : lines)
        text += QString::fromLatin1(l) + QChar(0);
    return text;
}

}  // namespace

TEST_F(PrivateProfileTest, ReadsNamesWithoutRegardToCaseOrBlanks)
{
    Given("  [ Main Panel ]  \r\n  Speed  =  250 knots  \r\nNAME=x\r\n");
    EXPECT_EQ(PP::GetString("MAIN PANEL", "speed", file), "250 knots");
    EXPECT_EQ(PP::GetString(" main panel ", " Name ", file), "x");
    EXPECT_EQ(PP::GetString("Main Panel", "Missing", file), "");
    EXPECT_EQ(PP::GetString("Other", "Speed", file), "");
}

TEST_F(PrivateProfileTest, ReadsValueRules)
{
    const QString long300(300, QLatin1Char('v'));
    Given("[S]\nquoted=\"  a b  \"\nhalfQuoted=\"abc\nsplit=a=b\n;comment=1\nno key line\nempty=\nlong=" +
          long300.toLatin1() + "\n");
    EXPECT_EQ(PP::GetString("S", "quoted", file), "  a b  ");
    EXPECT_EQ(PP::GetString("S", "halfQuoted", file), "\"abc");
    EXPECT_EQ(PP::GetString("S", "split", file), "a=b");
    EXPECT_EQ(PP::GetString("S", ";comment", file), "");
    EXPECT_EQ(PP::GetString("S", "no key line", file), "");
    EXPECT_EQ(PP::GetString("S", "empty", file), "");
    EXPECT_EQ(PP::GetString("S", "long", file), long300.left(PP::kMaxValue));
}

TEST_F(PrivateProfileTest, FirstOfDuplicateSectionsIsReadAndWritten)
{
    Given("[A]\r\nk=1\r\n[B]\r\nk=2\r\n[a]\r\nk=3\r\nj=4\r\n");
    EXPECT_EQ(PP::GetString("A", "k", file), "1");
    EXPECT_EQ(PP::GetString("A", "j", file), "");
    ASSERT_TRUE(PP::WriteString("A", "j", "5", file));
    EXPECT_EQ(Stored(), "[A]\r\nk=1\r\nj=5\r\n[B]\r\nk=2\r\n[a]\r\nk=3\r\nj=4\r\n");
}

TEST_F(PrivateProfileTest, MissingFileReadsEmptyAndIsNotCreated)
{
    EXPECT_EQ(PP::GetString("S", "k", file), "");
    EXPECT_EQ(PP::GetSection("S", file), "");
    EXPECT_TRUE(PP::DeleteKey("S", "k", file));
    EXPECT_FALSE(dir.Exists("settings.ini"));
}

TEST_F(PrivateProfileTest, WriteCreatesTheFile)
{
    ASSERT_TRUE(PP::WriteString("Main", "Speed", "250", file));
    EXPECT_EQ(Stored(), "[Main]\r\nSpeed=250\r\n");
}

TEST_F(PrivateProfileTest, WriteReplacesInPlaceKeepingNameAndEveryOtherByte)
{
    // LF-only line ends, a comment, a line without "=", a Windows-1252 letter
    // and a byte the code page leaves undefined must all survive the rewrite.
    const QByteArray before = "; top comment\n[Main]\nSpeed = 1\n  odd line\nCaf\xe9=\x81\xe9\n[Other]\nSpeed=2";
    Given(before);
    ASSERT_TRUE(PP::WriteString("main", "SPEED", "250", file));
    QByteArray expected = before;
    expected.replace("Speed = 1\n", "Speed=250\n");
    EXPECT_EQ(Stored(), expected);
}

TEST_F(PrivateProfileTest, NewKeyGoesAfterTheLastLineOfItsSection)
{
    Given("[A]\r\nx=1\r\n;note\r\n\r\n\r\n[B]\r\ny=2\r\n");
    ASSERT_TRUE(PP::WriteString("A", "z", "3", file));
    ASSERT_TRUE(PP::WriteString("B", "w", "4", file));
    EXPECT_EQ(Stored(), "[A]\r\nx=1\r\n;note\r\nz=3\r\n\r\n\r\n[B]\r\ny=2\r\nw=4\r\n");
}

TEST_F(PrivateProfileTest, NewSectionIsAppendedAlsoAfterAnUnfinishedLastLine)
{
    Given("[A]\r\nx=1");
    ASSERT_TRUE(PP::WriteString("B", "k", "v", file));
    EXPECT_EQ(Stored(), "[A]\r\nx=1\r\n[B]\r\nk=v\r\n");
}

TEST_F(PrivateProfileTest, TextIsStoredAsWindows1252)
{
    ASSERT_TRUE(PP::WriteString("S", "Name", QString::fromUtf8("Zürich €"), file));
    EXPECT_EQ(Stored(), "[S]\r\nName=Z\xfcrich \x80\r\n");
    EXPECT_EQ(PP::GetString("S", "name", file), QString::fromUtf8("Zürich €"));
}

TEST_F(PrivateProfileTest, DeleteKeyLeavesTheSection)
{
    Given("[A]\r\nx=1\r\ny=2\r\n[B]\r\nx=3\r\n");
    ASSERT_TRUE(PP::DeleteKey("a", "X", file));
    EXPECT_EQ(Stored(), "[A]\r\ny=2\r\n[B]\r\nx=3\r\n");
    ASSERT_TRUE(PP::DeleteKey("A", "y", file));
    EXPECT_EQ(Stored(), "[A]\r\n[B]\r\nx=3\r\n");
    EXPECT_TRUE(PP::DeleteKey("A", "gone", file));
    EXPECT_EQ(Stored(), "[A]\r\n[B]\r\nx=3\r\n");
}

TEST_F(PrivateProfileTest, DeleteSectionTakesItsLinesAway)
{
    Given("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nz=3\r\n");
    ASSERT_TRUE(PP::DeleteSection("b", file));
    EXPECT_EQ(Stored(), "[A]\r\nx=1\r\n\r\n[C]\r\nz=3\r\n");
}

TEST_F(PrivateProfileTest, SectionReadGivesTrimmedLinesEachEndingInNul)
{
    Given("[A]\r\n  x = 1 \r\n\r\n;note\r\ny=2\r\n[B]\r\nz=3\r\n");
    EXPECT_EQ(PP::GetSection("a", file), Lines({"x = 1", ";note", "y=2"}));

    QByteArray big = "[Big]\r\n";
    for (int i = 0; i < 200; ++i)
        big += "key" + QByteArray::number(i) + "=value\r\n";
    Given(big);
    const QString section = PP::GetSection("Big", file);
    EXPECT_EQ(section.size(), PP::kMaxSection);
    EXPECT_TRUE(section.startsWith(Lines({"key0=value", "key1=value"})));
}

TEST_F(PrivateProfileTest, WriteSectionReplacesTheLinesOnly)
{
    Given("[A]\r\nold=1\r\n;old note\r\n\r\n[B]\r\ny=2\r\n");
    ASSERT_TRUE(PP::WriteSection("A", Lines({"p=1", "q=2", ""}), file));
    EXPECT_EQ(Stored(), "[A]\r\np=1\r\nq=2\r\n\r\n[B]\r\ny=2\r\n");
    ASSERT_TRUE(PP::WriteSection("C", Lines({"r=3"}), file));
    EXPECT_EQ(Stored(), "[A]\r\np=1\r\nq=2\r\n\r\n[B]\r\ny=2\r\n[C]\r\nr=3\r\n");
}

TEST_F(PrivateProfileTest, FailedWritesChangeNothing)
{
    // A missing folder: nothing is created.
    const QString inMissing = dir.File("no/such/folder/settings.ini");
    EXPECT_FALSE(PP::WriteString("S", "k", "v", inMissing));
    EXPECT_FALSE(PP::WriteSection("S", "k=v", inMissing));
    EXPECT_FALSE(dir.Exists("no"));

    // Texts that would break the line structure are refused, not written.
    Given("[S]\r\nk=1\r\n");
    EXPECT_FALSE(PP::WriteString("S", "k", "2\r\n[Other]", file));
    EXPECT_FALSE(PP::WriteString("S", "a=b", "2", file));
    EXPECT_FALSE(PP::WriteString("S]", "k", "2", file));
    EXPECT_FALSE(PP::WriteString("S", "", "2", file));
    EXPECT_FALSE(PP::WriteSection("S", "k=1\nj=2", file));
    EXPECT_EQ(Stored(), "[S]\r\nk=1\r\n");

    // A read-only file stays as it is.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_FALSE(PP::WriteString("S", "k", "2", file));
    EXPECT_FALSE(PP::DeleteKey("S", "k", file));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(Stored(), "[S]\r\nk=1\r\n");
}

TEST_F(PrivateProfileTest, EveryChangeOfTheFileIsSeenByTheNextRead)
{
    // Reads reuse the parsed file; a rewrite of the same size within the same
    // clock tick, by this program or another, must still be read.
    Given("[S]\r\nk=1\r\n");
    EXPECT_EQ(PP::GetString("S", "k", file), "1");
    Given("[S]\r\nk=2\r\n");
    EXPECT_EQ(PP::GetString("S", "k", file), "2");
    ASSERT_TRUE(PP::WriteString("S", "k", "3", file));
    EXPECT_EQ(PP::GetString("S", "k", file), "3");
    EXPECT_EQ(PP::GetSection("S", file), Lines({"k=3"}));
    QFile::remove(file);
    EXPECT_EQ(PP::GetString("S", "k", file), "");
}

TEST_F(PrivateProfileTest, FilesAboveTheSizeLimitAreNeitherReadNorRewritten)
{
    QByteArray big = "[S]\r\nk=1\r\n";
    big += QByteArray(IniDocument::kMaxFileSize, ';');
    Given(big);
    EXPECT_EQ(PP::GetString("S", "k", file), "");
    EXPECT_FALSE(PP::WriteString("S", "k", "2", file));
    EXPECT_FALSE(PP::WriteSection("S", Lines({"k=2"}), file));
    EXPECT_EQ(Stored(), big);

    // Just at the limit still reads.
    Given(big.left(IniDocument::kMaxFileSize));
    EXPECT_EQ(PP::GetString("S", "k", file), "1");
}

TEST_F(PrivateProfileTest, OnlyRegularFilesAreRewritten)
{
    // A link is never written through to the file it points at, nor replaced.
    TempFolder outside;
    outside.Write("target.ini", "[S]\r\nk=1\r\n");
    const QString link = dir.File("linked.ini");
    ASSERT_TRUE(QFile::link(outside.File("target.ini"), link));
    EXPECT_EQ(PP::GetString("S", "k", link), "1");
    EXPECT_FALSE(PP::WriteString("S", "k", "2", link));
    EXPECT_FALSE(PP::DeleteKey("S", "k", link));
    EXPECT_EQ(outside.Read("target.ini"), "[S]\r\nk=1\r\n");
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    // A dangling link is no place to create the file either.
    const QString dangling = dir.File("dangling.ini");
    ASSERT_TRUE(QFile::link(outside.File("missing.ini"), dangling));
    EXPECT_FALSE(PP::WriteString("S", "k", "2", dangling));
    EXPECT_FALSE(outside.Exists("missing.ini"));
}
