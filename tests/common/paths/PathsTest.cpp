#include <gtest/gtest.h>
#include <QFileInfo>
#include "TestSupport.h"
#include "common/paths/Names.h"
#include "common/paths/ProgramPaths.h"
#include "common/paths/RuntimePaths.h"
#include "platform/shares/Shares.h"

TEST(ProgramPaths, StoredWindowsPathsFindFilesWhateverTheirCase)
{
    TempFolder home;
    home.Write("Cockpits/B737/gauges1/ADI.ini", "x");
    ProgramPaths::SetProgramFolder(home.Path());
    EXPECT_EQ(ProgramPaths::ToLocalPath(home.Path() + "\\cockpits\\b737\\GAUGES1\\adi.INI"),
              home.File("Cockpits/B737/gauges1/ADI.ini"));
    EXPECT_EQ(ProgramPaths::InProgramFolder("COCKPITS/b737/"), home.File("Cockpits/B737/"));
    // A file still to be made keeps its own spelling below the last level found.
    EXPECT_EQ(ProgramPaths::ToLocalPath(home.Path() + "\\cockpits\\b737\\New\\x.ini"),
              home.File("Cockpits/B737/New/x.ini"));
    EXPECT_EQ(ProgramPaths::ToLocalPath("txt\\log.txt"), "txt/log.txt");
}

TEST(Shares, UncPathsMapOntoTheShareRoot)
{
    TempFolder root;
    root.Write("FMSPC/Vantrel/FMS/EXEC", "1");
    Shares::SetShareRoot(root.Path());
    EXPECT_EQ(ProgramPaths::ToLocalPath("\\\\fmspc\\vantrel\\FMS\\EXEC"), root.File("FMSPC/Vantrel/FMS/EXEC"));
    EXPECT_EQ(Shares::MapUnc("\\\\FMSPC\\Vantrel\\FMS\\"), root.File("FMSPC/Vantrel/FMS/"));
    for (const char* bad : {"\\\\host", "\\\\host\\..\\x", "\\\\host\\share\\..\\..\\etc\\passwd", "\\\\..\\share\\x"})
        EXPECT_EQ(Shares::MapUnc(bad), QString()) << bad;
}

TEST(Shares, AnUnreadableShareFileNamesWhatIsMissing)
{
    TempFolder root;
    root.Write("FMSPC/Vantrel/FMS/plan.cfg", "[Position]\r\n");
    Shares::SetShareRoot(root.Path());
    EXPECT_EQ(Shares::MissingReason("\\\\fmspc\\Vantrel\\FMS\\plan.cfg"), QString());  // there: no reason
    EXPECT_EQ(Shares::MissingReason("\\\\FMSPC\\Vantrel\\FMS\\gone.cfg"),
              root.File("FMSPC/Vantrel/FMS/gone.cfg") + " does not exist");
    const struct {
        const char* path;
        const char* share;
    } missing[] = {{"\\\\OTHER\\Vantrel\\FMS\\plan.cfg", "\\\\OTHER\\Vantrel"},
                   {"\\\\FMSPC\\Kordex\\Data\\cycle_info.txt", "\\\\FMSPC\\Kordex"}};
    for (const auto& m : missing) {
        const QString reason = Shares::MissingReason(m.path);
        EXPECT_TRUE(reason.startsWith(QString("the share ") + m.share + " is not in the share root " + root.Path()))
            << m.path << " " << qPrintable(reason);
    }
    EXPECT_EQ(Shares::MissingReason("\\\\host\\..\\x"), QString());  // no share path at all
}

TEST(ProgramPaths, TheInstalledProgramsShareOneShareRoot)
{
    TempFolder home;
    const QStringList bare{"kordex"};
    ProgramPaths::ApplyArguments(bare, home.Path(), "/srv/shares");
    EXPECT_EQ(Shares::ShareRoot(), "/srv/shares");
    ProgramPaths::ApplyArguments(bare, home.Path());
    EXPECT_EQ(Shares::ShareRoot(), home.File("net"));
    ProgramPaths::ApplyArguments({"kordex", "--share-root", home.File("mine")}, home.Path(), "/srv/shares");
    EXPECT_EQ(Shares::ShareRoot(), home.File("mine"));
}

TEST(RuntimePaths, ABareLinkNameLiesInTheRuntimeFolder)
{
    const QString folder = RuntimePaths::RuntimeFolder();
    ASSERT_FALSE(folder.isEmpty());
    // Every end of the link reads a name the same way: the sample's
    // "SimLink=kordex-sim" is the default socket itself.
    EXPECT_EQ(RuntimePaths::SimulatorLinkPath("kordex-sim"), RuntimePaths::SimulatorLinkSocket());
    EXPECT_EQ(RuntimePaths::SimulatorLinkPath("other"), folder + "/other");
    EXPECT_EQ(RuntimePaths::SimulatorLinkPath(""), RuntimePaths::SimulatorLinkSocket());
    EXPECT_EQ(RuntimePaths::SimulatorLinkPath("/srv/link/sim.sock"), "/srv/link/sim.sock");
    EXPECT_EQ(RuntimePaths::SimulatorLinkPath("run/sim.sock"), "run/sim.sock");
}

TEST(Shares, PublishingOffersAFolderAsAShareOfThisHost)
{
    TempFolder root;
    TempFolder program;
    program.Write("FMS/plan.cfg", "[Position]\r\n");
    Shares::SetShareRoot(root.Path());
    QString error;
    ASSERT_TRUE(Shares::Publish("cockpit1", "Vantrel", program.Path(), &error)) << qPrintable(error);
    EXPECT_TRUE(QFileInfo::exists(Shares::MapUnc("\\\\COCKPIT1\\Vantrel\\FMS\\plan.cfg")));
    // Publishing again replaces the link; a real folder of that name is never replaced.
    EXPECT_TRUE(Shares::Publish("cockpit1", "Vantrel", program.Path(), &error));
    root.Write("cockpit1/Data/keep.txt", "x");
    EXPECT_FALSE(Shares::Publish("cockpit1", "Data", program.Path(), &error));
    EXPECT_TRUE(root.Exists("cockpit1/Data/keep.txt"));
    EXPECT_FALSE(Shares::Publish("..", "Vantrel", program.Path(), &error));
}

TEST(Names, NamesFromOutsideAreOneFolderOrOneHost)
{
    for (const char* good : {"Default", "B737 NG", "a.b"})
        EXPECT_TRUE(IsFolderName(good)) << good;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "../x", "c:", " lead"})
        EXPECT_FALSE(IsFolderName(bad)) << bad;
    for (const char* good : {"pc7", "fms-pc.local", "192.168.0.7"})
        EXPECT_TRUE(IsHostName(good)) << good;
    for (const char* bad : {"", "..", "a..b", "a/b", "a\\b", "-pc", "pc 7", "pc7."})
        EXPECT_FALSE(IsHostName(bad)) << bad;
}

TEST(Names, AResolvedNameGivesItsFirstIPv4Address)
{
    const QHostAddress v6(QStringLiteral("2001:db8::7")), a(QStringLiteral("192.0.2.7")),
        b(QStringLiteral("192.0.2.8"));
    EXPECT_EQ(FirstIPv4({v6, a, b}), "192.0.2.7");
    EXPECT_EQ(FirstIPv4({b, a}), "192.0.2.8");
    EXPECT_EQ(FirstIPv4({v6}), "");
    EXPECT_EQ(FirstIPv4({}), "");
}
