#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/cockpits/CockpitTemplate.h"
#include "support/TestSupport.h"

namespace {

using Result = CockpitTemplate::Result;

// A program folder with one template "Jet" holding every part either
// program takes, links to a file and a folder elsewhere among them.
struct CockpitTemplateTest : ::testing::Test {
    TempFolder home, outside;

    void SetUp() override
    {
        for (const char* f :
             {"Templates/Jet/Flaps.cfg", "Templates/Jet/sound.cfg", "Templates/Jet/sound/gear.wav",
              "Templates/Jet/sound/old/click.wav", "Templates/Jet/stick/stick1.cfg",
              "Templates/Jet/stick/more/stick2.cfg", "Templates/Jet/panel1.ini", "Templates/Jet/frame1.bmp",
              "Templates/Jet/gauges1/ASI1.ini", "Templates/Jet/gauges1/sub/EGT1.ini", "Templates/Jet/gauges2/HDG1.ini",
              "Templates/Jet/notes.txt", "Cockpits/B737/Flaps.cfg"})
            Put(f);
        outside.Write("secret.txt", "secret");
        outside.Write("folder/inside.txt", "inside");
        Link(outside.File("secret.txt"), "Templates/Jet/stick/secret.cfg");
        Link(outside.File("secret.txt"), "Templates/Jet/sound/secret.wav");
        Link(outside.File("secret.txt"), "Templates/Jet/panel2.ini");
        Link(outside.File("folder"), "Templates/Jet/stick/linked");
        Link(outside.File("folder"), "Templates/Jet/gauges1/linked");
    }
    void Put(const QString& relative)
    {
        QDir().mkpath(QFileInfo(home.File(relative)).path());
        home.Write(relative, relative.toUtf8());
    }
    void Link(const QString& target, const QString& relative) { ASSERT_TRUE(QFile::link(target, home.File(relative))); }
    // Every entry below a folder, links included, as relative paths.
    QStringList Entries(const QString& relative) const
    {
        QStringList found;
        const QDir root(home.File(relative));
        std::function<void(const QString&)> walk = [&](const QString& path) {
            for (const QFileInfo& info :
                 QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
                found << root.relativeFilePath(info.filePath()) + (info.isSymLink() ? "@" : "");
                if (info.isDir() && !info.isSymLink())
                    walk(info.filePath());
            }
        };
        walk(root.path());
        found.sort();
        return found;
    }
};

TEST_F(CockpitTemplateTest, ClientCockpitTakesStickFlapsAndPanelsWithoutLinks)
{
    const CockpitTemplate templates(home.Path(), CockpitTemplate::ClientParts());
    EXPECT_EQ(templates.Templates(), QStringList{"Jet"});
    ASSERT_EQ(templates.Create("Jet", " A320 "), Result::Created);
    EXPECT_EQ(Entries("Cockpits/A320"), (QStringList{"Flaps.cfg", "frame1.bmp", "gauges1", "gauges1/ASI1.ini",
                                                     "gauges1/sub", "gauges1/sub/EGT1.ini", "panel1.ini", "stick",
                                                     "stick/more", "stick/more/stick2.cfg", "stick/stick1.cfg"}));
    EXPECT_EQ(home.Read("Cockpits/A320/gauges1/sub/EGT1.ini"), "Templates/Jet/gauges1/sub/EGT1.ini");
}

TEST_F(CockpitTemplateTest, ServerCockpitTakesSoundStickAndTheirSettingsWithoutLinks)
{
    const CockpitTemplate templates(home.Path(), CockpitTemplate::ServerParts());
    ASSERT_EQ(templates.Create("jet", "A320"), Result::Created);
    EXPECT_EQ(Entries("Cockpits/A320"),
              (QStringList{"Flaps.cfg", "sound", "sound.cfg", "sound/gear.wav", "stick", "stick/stick1.cfg"}));
}

TEST_F(CockpitTemplateTest, RefusedNamesAndTemplatesCreateNothing)
{
    Link(home.File("Cockpits/B737"), "Cockpits/Linked");
    const struct {
        const char* templateName;
        const char* name;
        Result result;
    } cases[] = {
        {"Jet", "", Result::NameTaken},
        {"Jet", "  ", Result::NameTaken},
        {"Jet", "b737", Result::NameTaken},
        {"Jet", "Linked", Result::NameTaken},
        {"Jet", "../x", Result::BadName},
        {"Jet", "a/b", Result::BadName},
        {"Jet", "..", Result::BadName},
        {"..", "New", Result::NoTemplate},
        {"", "New", Result::NoTemplate},
        {"Prop", "New", Result::NoTemplate},
        {"Jet/../Jet", "New", Result::NoTemplate},
    };
    const QStringList before = Entries("");
    for (const auto& c : cases) {
        for (const auto& parts : {CockpitTemplate::ClientParts(), CockpitTemplate::ServerParts()}) {
            EXPECT_EQ(CockpitTemplate(home.Path(), parts).Create(c.templateName, c.name), c.result)
                << c.templateName << " / " << c.name;
        }
    }
    EXPECT_EQ(Entries(""), before);
    EXPECT_FALSE(QFileInfo::exists(home.File("x")));
}

TEST_F(CockpitTemplateTest, FailsWhenTheCockpitsFolderCannotBeWritten)
{
    QFile::setPermissions(home.File("Cockpits"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool writable = QFileInfo(home.File("Cockpits")).isWritable();  // the superuser writes anyway
    const Result result = CockpitTemplate(home.Path(), CockpitTemplate::ServerParts()).Create("Jet", "New");
    QFile::setPermissions(home.File("Cockpits"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!writable) {
        EXPECT_EQ(result, Result::Failed);
    }
}

}  // namespace
