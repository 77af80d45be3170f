#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "TestSupport.h"
#include "platform/app/InstalledTree.h"

namespace {

// <root>/usr/bin/<program> and, when `installed`, the suite's share folder
// with its font set and a sample program folder.
QString MakeTree(const TempFolder& root, bool installed)
{
    root.Write("usr/bin/kordex", "#!/bin/sh\n");
    if (installed) {
        root.Write("usr/share/" KX_SHARE_NAME "/fonts/kx-fonts.conf", "<fontconfig/>\n");
        root.Write("usr/share/" KX_SHARE_NAME "/Kordex/Kordex.ini", "[Kordex]\r\nPort=5000\r\n");
        root.Write("usr/share/" KX_SHARE_NAME "/Kordex/Cockpits/Default/Flaps.cfg", "1,5,15\r\n");
    }
    return root.File("usr/bin/kordex");
}

}  // namespace

TEST(InstalledTree, AProgramIsInstalledOnlyBesideTheSuitesShareFolder)
{
    TempFolder installed;
    EXPECT_EQ(InstalledTree::ShareFolderOf(MakeTree(installed, true)), installed.File("usr/share/" KX_SHARE_NAME));
    TempFolder build;  // a build folder: no share folder beside bin
    EXPECT_EQ(InstalledTree::ShareFolderOf(MakeTree(build, false)), QString());
    TempFolder other;  // the share folder, but the program not in a bin folder
    MakeTree(other, true);
    other.Write("usr/tools/kordex", "");
    EXPECT_EQ(InstalledTree::ShareFolderOf(other.File("usr/tools/kordex")), QString());
    EXPECT_EQ(InstalledTree::ShareFolderOf(QString()), QString());
}

TEST(InstalledTree, TheFirstStartMakesTheUsersFolderFromTheSampleAndLaterStartsTakeIt)
{
    TempFolder root;
    MakeTree(root, true);
    const QString share = root.File("usr/share/" KX_SHARE_NAME);
    // The sample is read-only, as a package installs it for a user.
    QFile::setPermissions(share + "/Kordex/Kordex.ini", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    TempFolder user;
    const QString folder = user.File("data/kordex");
    // What a start cut short left behind is not taken for the folder.
    user.Write("data/kordex.new/half.txt", "x");

    const InstalledTree::FolderChoice first = InstalledTree::ChooseFolder(share, folder, "Kordex");
    EXPECT_EQ(first.error, QString());
    EXPECT_EQ(first.folder, folder);
    EXPECT_EQ(first.note, "Program folder " + folder + " made from the sample folder " + share + "/Kordex");
    EXPECT_EQ(user.Read("data/kordex/Kordex.ini"), QByteArray("[Kordex]\r\nPort=5000\r\n"));
    EXPECT_EQ(user.Read("data/kordex/Cockpits/Default/Flaps.cfg"), QByteArray("1,5,15\r\n"));
    EXPECT_TRUE(QFileInfo(folder + "/Kordex.ini").isWritable()) << "the copy is the user's to change";
    EXPECT_FALSE(user.Exists("data/kordex/half.txt"));
    EXPECT_FALSE(user.Exists("data/kordex.new"));

    // The user's changes stay: a later start copies nothing.
    user.Write("data/kordex/Kordex.ini", "[Kordex]\r\nPort=6000\r\n");
    const InstalledTree::FolderChoice later = InstalledTree::ChooseFolder(share, folder, "Kordex");
    EXPECT_EQ(later.error, QString());
    EXPECT_EQ(later.folder, folder);
    EXPECT_TRUE(later.note.startsWith("Program folder " + folder + " (the user's own")) << later.note.toStdString();
    EXPECT_EQ(user.Read("data/kordex/Kordex.ini"), QByteArray("[Kordex]\r\nPort=6000\r\n"));
}

TEST(InstalledTree, AMissingSampleIsAnErrorAndMakesNoFolder)
{
    TempFolder root;
    MakeTree(root, true);
    TempFolder user;
    const InstalledTree::FolderChoice choice =
        InstalledTree::ChooseFolder(root.File("usr/share/" KX_SHARE_NAME), user.File("vantrel"), "Vantrel");
    EXPECT_TRUE(choice.error.contains("is not installed")) << choice.error.toStdString();
    EXPECT_FALSE(user.Exists("vantrel"));
}

TEST(InstalledTree, TheUsersFolderFollowsXdgDataHome)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/srv/pilot/data");
    EXPECT_EQ(InstalledTree::UserFolder("kordex"), "/srv/pilot/data/kordex");
    // One share root for every installed program of the user, server and client alike.
    EXPECT_EQ(InstalledTree::UserShareRoot(), "/srv/pilot/data/cockpitsuite/net");
    qputenv("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
    EXPECT_EQ(InstalledTree::UserFolder("kordex"), QDir::homePath() + "/.local/share/kordex");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(InstalledTree::UserFolder("vantrel"), QDir::homePath() + "/.local/share/vantrel");
    if (!saved.isEmpty())
        qputenv("XDG_DATA_HOME", saved);
    // Run from the build folder, the test itself is not installed.
    EXPECT_EQ(InstalledTree::ShareFolder(), QString());
    EXPECT_EQ(InstalledTree::ChooseProgramFolder({"kordex"}, "kordex", "Kordex").folder, QString());
}

// A folder name that is not UTF-8 is refused with its option named, never
// taken as another folder of U+FFFD characters.
TEST(InstalledTree, AFolderNameThatIsNotUtf8IsRefused)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_HOME");
    // What the program's arguments hold for the bytes "/tmp/\xFF\xFE".
    const QString bad = QString::fromUtf8("/tmp/\xFF\xFE");
    ASSERT_TRUE(bad.contains(QChar::ReplacementCharacter));
    for (const char* option : {"--home", "--share-root"}) {
        SCOPED_TRACE(option);
        const InstalledTree::FolderChoice c =
            InstalledTree::ChooseProgramFolder({"kordex", option, bad}, "kordex", "Kordex");
        EXPECT_EQ(c.error, QString("the folder named by ") + option + " (" + bad +
                               ") is not UTF-8 text: name a folder whose name is UTF-8");
        EXPECT_TRUE(c.folder.isEmpty());
    }
    EXPECT_EQ(InstalledTree::NotUtf8({"kordex", "--share-root", "/tmp/d\u00e9j\u00e0"}), QString());
    qputenv("XDG_DATA_HOME", QByteArray("/tmp/\xFF\xFE"));
    EXPECT_TRUE(InstalledTree::ChooseProgramFolder({"kordex"}, "kordex", "Kordex")
                    .error.startsWith("the folder named by XDG_DATA_HOME ("));
    qputenv("XDG_DATA_HOME", QByteArray("/tmp/d\xC3\xA9j\xC3\xA0"));
    EXPECT_EQ(InstalledTree::NotUtf8({"kordex"}), QString());
    if (saved.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
}
