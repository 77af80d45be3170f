#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/cockpits/CockpitFolders.h"
#include "common/cockpits/FileTree.h"
#include "support/TestSupport.h"

namespace {

using Result = CockpitFolders::Result;
using NameCheck = CockpitFolders::NameCheck;
using Slots = std::array<CockpitFolders::Slot, CockpitFolders::kSlots>;

// Templates "A-jet" (panels 1 and 2, 4 but no 3) and "B-prop" (panel 1 named
// like A-jet's first, with blanks), the stick files of "1-eng-prop", and the
// cockpits "Default" and "Mine".
struct CockpitFoldersTest : ::testing::Test {
    TempFolder home, outside;

    void SetUp() override
    {
        Panel("templates/A-jet/panel1.ini", "Main panel");
        Put("templates/A-jet/gauges1/Asi.ini", "A-jet asi");
        Panel("templates/A-jet/panel2.ini", "Engines");
        Put("templates/A-jet/gauges2/Egtemp1.ini", "A-jet egt 1");
        Put("templates/A-jet/gauges2/Egtemp2.ini", "A-jet egt 2");
        Put("templates/A-jet/gauges2/NavCom9.cfg", "A-jet radio 9");
        Put("templates/A-jet/gauges2/NavCom1.cfg", "A-jet radio 1");
        Put("templates/A-jet/gauges2/Asi.ini", "A-jet asi 2");
        Panel("templates/A-jet/panel4.ini", "Never offered");
        Panel("templates/B-prop/panel1.ini", "  Main panel ");
        Put("templates/B-prop/gauges1/Asi.ini", "B-prop asi");
        Panel("templates/1-eng-prop/panel1.ini", "Prop panel");
        Put("templates/1-eng-prop/gauges1/Asi.ini", "prop asi");
        Put("templates/1-eng-prop/stick/stick1.cfg", "stick one");
        Put("Cockpits/Default/flaps.cfg", "default flaps");
        Put("Cockpits/Default/frame1.bmp", "default frame 1");
        Put("Cockpits/Default/frame2.bmp", "default frame 2");
        Panel("Cockpits/Mine/panel1.ini", "Main panel");
        Put("Cockpits/Mine/gauges1/Asi.ini", "mine asi");
        Panel("Cockpits/Mine/panel2.ini", "Engines");
        Put("Cockpits/Mine/gauges2/Egtemp1.ini", "mine egt");
        Panel("Cockpits/Mine/panel3.ini", "Prop panel");
        Put("Cockpits/Mine/gauges3/Asi.ini", "mine asi 3");
        Put("Cockpits/Mine/frame3.bmp", "frame 3");
        Put("Cockpits/Mine/frame3.jpg", "frame 3 jpg");
        Put("Cockpits/Mine/Flaps.cfg", "mine flaps");
        Put("examples/Engines.jpg", "jpg");
        Put("examples/Notfound.jpg", "none");
    }
    void Put(const QString& relative, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(home.File(relative)).path());
        home.Write(relative, text);
    }
    void Panel(const QString& relative, const QString& name)
    {
        Put(relative, "[General]\r\nName=" + name.toUtf8() + "\r\n");
    }
    QString PanelFile(const QString& relative) const { return home.File(relative); }
    Slots Ticked(std::initializer_list<std::pair<int, QString>> chosen) const
    {
        Slots s;
        for (const auto& [k, file] : chosen)
            s[static_cast<size_t>(k - 1)] = {true, home.File(file), true};
        return s;
    }
    QStringList Hidden(const QString& relative) const
    {
        return QDir(home.File(relative))
            .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
            .filter(QStringLiteral(".new-"));
    }
};

TEST_F(CockpitFoldersTest, TemplatePanelsAreOfferedOncePerTrimmedName)
{
    const CockpitFolders folders(home.Path());
    QStringList names, files;
    for (const auto& p : folders.TemplatePanels()) {
        names << p.name;
        files << QDir(home.Path()).relativeFilePath(p.file);
    }
    EXPECT_EQ(names, (QStringList{"Prop panel", "Main panel", "Engines"}));
    EXPECT_EQ(files, (QStringList{"templates/1-eng-prop/panel1.ini", "templates/A-jet/panel1.ini",
                                  "templates/A-jet/panel2.ini"}));
    EXPECT_EQ(folders.CockpitPanels("Mine"), (QStringList{"Main panel", "Engines", "Prop panel"}));
    EXPECT_EQ(folders.CockpitPanels("../templates/A-jet"), QStringList{});
}

TEST_F(CockpitFoldersTest, PreviewPictures)
{
    const CockpitFolders folders(home.Path());
    EXPECT_EQ(folders.PreviewPicture("Engines"), home.File("examples/Engines.jpg"));
    EXPECT_EQ(folders.PreviewPicture("Main panel"), home.File("examples/Notfound.jpg"));
    EXPECT_EQ(folders.PreviewPicture("../Cockpits/Default/frame1"), home.File("examples/Notfound.jpg"));
}

TEST_F(CockpitFoldersTest, CockpitNames)
{
    const CockpitFolders folders(home.Path());
    const std::pair<const char*, NameCheck> cases[] = {{"New", NameCheck::Free},        {"mine", NameCheck::Taken},
                                                       {"Mine", NameCheck::Taken},      {"default", NameCheck::Default},
                                                       {"DEFAULT", NameCheck::Default}, {"a/b", NameCheck::Bad},
                                                       {"..", NameCheck::Bad},          {"", NameCheck::Bad}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(folders.CheckCockpitName(name), expected) << name;
}

TEST_F(CockpitFoldersTest, ANewCockpitTakesStickFlapsFramesAndTheChosenPanels)
{
    const CockpitFolders folders(home.Path());
    Slots choice = Ticked(
        {{1, "templates/A-jet/panel1.ini"}, {5, "templates/A-jet/panel2.ini"}, {10, "templates/B-prop/panel1.ini"}});
    int asked = 0;
    EXPECT_EQ(folders.BuildCockpit("Fresh", "Default", choice, 2, [&](const QString&) { return ++asked, true; }),
              Result::Done);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(home.Read("Cockpits/Fresh/stick/stick1.cfg"), "stick one");
    EXPECT_EQ(home.Read("Cockpits/Fresh/flaps.cfg"), "default flaps");
    EXPECT_EQ(home.Read("Cockpits/Fresh/frame2.bmp"), "default frame 2");
    EXPECT_EQ(home.Read("Cockpits/Fresh/gauges1/Asi.ini"), "A-jet asi");
    // Slot 5 from the template's panel2: panel5.ini with gauges5 from gauges2.
    EXPECT_EQ(home.Read("Cockpits/Fresh/panel5.ini"), home.Read("templates/A-jet/panel2.ini"));
    EXPECT_EQ(home.Read("Cockpits/Fresh/gauges5/Egtemp2.ini"), "A-jet egt 2");
    // Slot 10 keeps the build's rule: the last character of panel10.
    EXPECT_TRUE(home.Exists("Cockpits/Fresh/panel10.ini"));
    EXPECT_EQ(home.Read("Cockpits/Fresh/gauges0/Asi.ini"), "B-prop asi");
    EXPECT_FALSE(home.Exists("Cockpits/Fresh/gauges10"));
    EXPECT_TRUE(Hidden("Cockpits").isEmpty());
}

TEST_F(CockpitFoldersTest, ANewCockpitThatCannotBeBuiltLeavesNothing)
{
    QFile::remove(home.File("templates/A-jet/gauges2/Egtemp1.ini"));
    QDir(home.File("templates/A-jet/gauges2")).removeRecursively();
    const CockpitFolders folders(home.Path());
    QString error;
    EXPECT_EQ(folders.BuildCockpit(
                  "Broken", "Default", Ticked({{1, "templates/A-jet/panel1.ini"}, {2, "templates/A-jet/panel2.ini"}}),
                  1, [](const QString&) { return true; }, &error),
              Result::Failed);
    EXPECT_TRUE(error.contains("gauges2")) << error.toStdString();
    EXPECT_FALSE(home.Exists("Cockpits/Broken"));
    EXPECT_TRUE(Hidden("Cockpits").isEmpty());
}

TEST_F(CockpitFoldersTest, AnExistingCockpitChangesOnlyWhatChanged)
{
    const CockpitFolders folders(home.Path());
    Slots choice = Ticked({{1, "templates/A-jet/panel1.ini"}, {2, "templates/A-jet/panel2.ini"}});
    choice[0].changed = false;
    QString pattern;
    EXPECT_EQ(folders.BuildCockpit("mine", "Mine", choice, 3, [&](const QString& p) { return pattern = p, false; }),
              Result::Done);
    EXPECT_EQ(home.Read("Cockpits/Mine/gauges1/Asi.ini"), "mine asi");
    EXPECT_EQ(home.Read("Cockpits/Mine/gauges2/Egtemp1.ini"), "A-jet egt 1");
    // Slot 3 unticked: its panel and gauges go, the frames only when confirmed.
    EXPECT_FALSE(home.Exists("Cockpits/Mine/panel3.ini"));
    EXPECT_FALSE(home.Exists("Cockpits/Mine/gauges3"));
    EXPECT_EQ(pattern, home.File("Cockpits/Mine/frame3.*"));
    EXPECT_TRUE(home.Exists("Cockpits/Mine/frame3.bmp"));
    EXPECT_FALSE(home.Exists("Cockpits/mine"));

    Slots again = Ticked({{1, "templates/A-jet/panel1.ini"}});
    EXPECT_EQ(folders.BuildCockpit("Mine", "Mine", again, 3, [](const QString&) { return true; }), Result::Done);
    EXPECT_FALSE(home.Exists("Cockpits/Mine/frame3.bmp"));
    EXPECT_FALSE(home.Exists("Cockpits/Mine/frame3.jpg"));
    EXPECT_FALSE(home.Exists("Cockpits/Mine/panel2.ini"));
}

TEST_F(CockpitFoldersTest, CopiesFollowNoLinks)
{
    outside.Write("secret.txt", "secret");
    ASSERT_TRUE(QFile::link(outside.File("secret.txt"), home.File("templates/A-jet/gauges1/Linked.ini")));
    ASSERT_TRUE(QFile::link(outside.Path(), home.File("templates/A-jet/gauges1/away")));
    const CockpitFolders folders(home.Path());
    EXPECT_EQ(folders.BuildCockpit("Fresh", "Default", Ticked({{1, "templates/A-jet/panel1.ini"}}), 1,
                                   [](const QString&) { return true; }),
              Result::Done);
    EXPECT_TRUE(home.Exists("Cockpits/Fresh/gauges1/Asi.ini"));
    EXPECT_FALSE(QFileInfo(home.File("Cockpits/Fresh/gauges1/Linked.ini")).exists());
    EXPECT_FALSE(QFileInfo(home.File("Cockpits/Fresh/gauges1/away")).exists());
    // A delete removes a link, never what it points to.
    ASSERT_TRUE(QFile::link(outside.Path(), home.File("Cockpits/Mine/gauges3/away")));
    EXPECT_TRUE(FileTree::RemoveFolder(home.File("Cockpits/Mine/gauges3"), home.Path()));
    EXPECT_EQ(outside.Read("secret.txt"), "secret");
    EXPECT_FALSE(FileTree::RemoveFolder(outside.Path(), home.Path()));
    EXPECT_FALSE(FileTree::RemoveFolder(home.Path(), home.Path()));
    EXPECT_TRUE(QFileInfo::exists(outside.File("secret.txt")));
}

TEST_F(CockpitFoldersTest, GaugeCopyTakesTheTemplatePanelsGaugesFolder)
{
    const CockpitFolders folders(home.Path());
    const auto panels = folders.TemplatePanels();
    const CockpitFolders::TemplatePanel& engines = panels[2];
    struct Case {
        const char* control;
        const char* extension;
        QStringList files;
    };
    const Case cases[] = {{"Egtemp", ".ini", {"Egtemp1.ini", "Egtemp2.ini"}},
                          {"NavCom", ".cfg", {"NavCom1.cfg", "NavCom9.cfg"}},
                          {"Asi", ".ini", {"Asi.ini"}},
                          {"Missing", ".ini", {}}};
    for (const Case& c : cases) {
        const auto copy = folders.PlanGaugeCopy(engines, "Mine", "gauges1", c.control, c.extension);
        EXPECT_EQ(copy.files, c.files) << c.control;
        EXPECT_EQ(copy.sourceFolder, home.File("templates/A-jet/gauges2"));
        EXPECT_EQ(copy.targetFolder, home.File("Cockpits/Mine/gauges1"));
    }
    EXPECT_EQ(folders.CopyGauge(folders.PlanGaugeCopy(engines, "Mine", "gauges1", "Asi", ".ini")), Result::Done);
    EXPECT_EQ(home.Read("Cockpits/Mine/gauges1/Asi.ini"), "A-jet asi 2");
    EXPECT_EQ(folders.CopyGauge(folders.PlanGaugeCopy(engines, "Mine", "gauges1", "Egtemp", ".ini")), Result::Done);
    EXPECT_EQ(home.Read("Cockpits/Mine/gauges1/Egtemp2.ini"), "A-jet egt 2");
    EXPECT_EQ(folders.CopyGauge(folders.PlanGaugeCopy(engines, "Mine", "gauges1", "Missing", ".ini")), Result::Missing);
    EXPECT_EQ(folders.CopyGauge(folders.PlanGaugeCopy(engines, "Mine", "gauges7", "Asi", ".ini")), Result::Missing);
    EXPECT_TRUE(folders.PlanGaugeCopy(engines, "Mine", "gauges1", "../Asi", ".ini").files.isEmpty());
}

TEST_F(CockpitFoldersTest, ATemplateIsSavedWholeOnceUnderAFreeName)
{
    const CockpitFolders folders(home.Path());
    EXPECT_EQ(folders.SaveTemplate("Mine", "Template1"), Result::Done);
    for (const char* f : {"panel1.ini", "gauges2/Egtemp1.ini", "frame3.bmp", "Flaps.cfg"})
        EXPECT_EQ(home.Read(QStringLiteral("templates/Template1/") + f),
                  home.Read(QStringLiteral("Cockpits/Mine/") + f));
    home.Write("Cockpits/Mine/panel1.ini", "changed");
    EXPECT_EQ(folders.SaveTemplate("Mine", "Template1"), Result::Exists);
    EXPECT_EQ(folders.SaveTemplate("Mine", "TEMPLATE1"), Result::Exists);
    EXPECT_NE(home.Read("templates/Template1/panel1.ini"), "changed");
    for (const char* name : {"", " x", "a/b", ".."})
        EXPECT_EQ(folders.SaveTemplate("Mine", name), Result::BadName) << name;
    EXPECT_EQ(folders.SaveTemplate("Nobody", "T2"), Result::Missing);
    EXPECT_TRUE(Hidden("templates").isEmpty());
}

}  // namespace
