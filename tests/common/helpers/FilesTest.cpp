#include <gtest/gtest.h>
#include "common/helpers/modMainHelpers.h"
#include "support/TestSupport.h"

using namespace modMain;

namespace {

// The Windows form of a path inside the temporary folder.
QString WindowsPath(const TempFolder& folder, const QString& relative)
{
    return folder.File(relative).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

}  // namespace

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Write("gauges/needle.png", "x");
        folder.Write("gauges/face.PNG", "x");
        folder.Write("gauges/0", "x");
        folder.Write("gauges/.hidden.bmp", "x");
        folder.Write("gauges/odd[1].gif", "x");
        QDir(folder.Path()).mkpath("gauges/folder.jpg");
    }
    TempFolder folder;
};

TEST_F(FilesTest, FileExistsCountsOnlyOrdinaryFiles)
{
    struct Case {
        const char* relative;
        bool exists;
    };
    const Case cases[] = {
        {"gauges/needle.png", true},
        {"gauges/*.png", true},
        {"gauges/needle.???", true},
        {"gauges/odd[1].gif", true},  // brackets are ordinary characters
        {"gauges/odd?1?.gif", true},
        {"gauges/missing.png", false},
        {"gauges/*.bmp", false},  // only the hidden one matches
        {"gauges/.hidden.bmp", false},
        {"gauges/folder.jpg", false},  // a folder
        {"gauges/*.jpg", false},
        {"gauges", false},
        {"gauges/", false},
        {"nowhere/*.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(FileExists(folder.File(c.relative)), c.exists);
        EXPECT_EQ(FileExists(WindowsPath(folder, c.relative)), c.exists);
    }
    EXPECT_FALSE(FileExists(""));
}

TEST_F(FilesTest, IsImageFileWantsAnExistingLowerCaseImage)
{
    EXPECT_TRUE(IsImageFile(WindowsPath(folder, "gauges/needle.png")));
    EXPECT_TRUE(IsImageFile(WindowsPath(folder, "gauges/odd[1].gif")));
    EXPECT_FALSE(IsImageFile(WindowsPath(folder, "gauges/face.PNG")));
    EXPECT_FALSE(IsImageFile(WindowsPath(folder, "gauges/0")));
    EXPECT_FALSE(IsImageFile(WindowsPath(folder, "gauges\\")));
    EXPECT_FALSE(IsImageFile(WindowsPath(folder, "gauges/missing.png")));
    EXPECT_FALSE(IsImageFile(WindowsPath(folder, "gauges/folder.jpg")));
    EXPECT_FALSE(IsImageFile(""));
}

TEST(Folders, CommonFilesIsEmptyAndDocumentsIsText)
{
    EXPECT_EQ(GetCommonFilesFolder(), "");
    EXPECT_TRUE(GetMyDocumentsFolder().IsText());
}
