#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "common/cockpits/GaugeTypeRepository.h"
#include "support/TestSupport.h"

namespace {

using Kind = GaugeTypeRepository::Kind;
using Gauge = GaugeTypeRepository::Gauge;
using SaveResult = GaugeTypeRepository::SaveResult;
using ApplyResult = GaugeTypeRepository::ApplyResult;

// A program folder with the repository in the spelling given, types A, B and
// C, and one cockpit gauges folder.
struct GaugeTypeRepositoryTest : ::testing::Test {
    TempFolder home;
    const QString gauges = QStringLiteral("Cockpits/C/gauges1");

    void Put(const QString& relative, const QByteArray& text = "x")
    {
        QDir().mkpath(QFileInfo(home.File(relative)).path());
        home.Write(relative, text.isEmpty() ? relative.toUtf8() : text);
    }
    QString Gauges() const { return home.File(gauges); }
};

TEST_F(GaugeTypeRepositoryTest, ListsTheTypesHoldingTheGaugesListingFile)
{
    Put("Repository/beta/N11.ini");
    Put("Repository/Alpha/N11.ini");
    Put("Repository/Gamma/N12.ini");
    Put("Repository/Delta/ND3.ini");
    Put("Repository/Delta/Asi.ini");
    Put("Repository/N11.ini");  // a plain file is no type
    const GaugeTypeRepository repository(home.Path());
    EXPECT_EQ(repository.TypesFor({"N1", Kind::Engine, {}}), (QStringList{"Alpha", "beta"}));
    EXPECT_EQ(repository.TypesFor({"ND", Kind::Nd, "3"}), QStringList{"Delta"});
    EXPECT_EQ(repository.TypesFor({"ND", Kind::Nd, "4"}), QStringList{});
    EXPECT_EQ(repository.TypesFor({"Asi", Kind::Single, {}}), QStringList{"Delta"});
}

TEST_F(GaugeTypeRepositoryTest, FilesOfEachKindOfGauge)
{
    EXPECT_EQ(GaugeTypeRepository::DefinitionFiles({"N1", Kind::Engine, {}}),
              (QStringList{"N11.ini", "N12.ini", "N13.ini", "N14.ini"}));
    EXPECT_EQ(GaugeTypeRepository::DefinitionFiles({"SFuel", Kind::Fuel, {}}),
              (QStringList{"SFuel1.ini", "SFuel2.ini", "SFuel3.ini"}));
    EXPECT_EQ(GaugeTypeRepository::DefinitionFiles({"Fuel", Kind::Fuel, {}}), (QStringList{"Fuel1.ini", "Fuel2.ini"}));
    EXPECT_EQ(GaugeTypeRepository::DefinitionFiles({"ND", Kind::Nd, "3"}).size(), 7);
    EXPECT_EQ(GaugeTypeRepository::DefinitionFiles({"PFD", Kind::Single, {}}), QStringList{"PFD.ini"});
    EXPECT_EQ(GaugeTypeRepository::TextureFolder({"Clock1", Kind::Single, {}}), "Clock_1_1");
    EXPECT_EQ(GaugeTypeRepository::TextureFolder({"Asi", Kind::Single, {}}), "Asi_1_1");
}

TEST_F(GaugeTypeRepositoryTest, ApplyingCopiesEveryFileTheTypeHolds)
{
    for (int i = 1; i <= 7; ++i)
        Put(QStringLiteral("Repository/Wide/ND%1.ini").arg(i), QByteArray("wide ") + QByteArray::number(i));
    for (int i = 1; i <= 4; ++i)
        Put(QStringLiteral("Repository/Wide/N1%1.ini").arg(i), "wide N1");
    Put("Repository/Wide/PFD.ini", "wide PFD");
    Put(gauges + "/ND1.ini", "own");
    Put(gauges + "/N11.ini", "own");
    Put(gauges + "/PFD.ini", "own");
    const GaugeTypeRepository repository(home.Path());
    EXPECT_EQ(repository.Apply({"ND", Kind::Nd, "3"}, "Wide", Gauges()), ApplyResult::Applied);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(home.Read(gauges + QStringLiteral("/ND%1.ini").arg(i)), QByteArray("wide ") + QByteArray::number(i));
    EXPECT_EQ(repository.Apply({"N1", Kind::Engine, {}}, "Wide", Gauges()), ApplyResult::Applied);
    EXPECT_EQ(home.Read(gauges + "/N14.ini"), "wide N1");
    EXPECT_EQ(repository.Apply({"PFD", Kind::Single, {}}, "Wide", Gauges()), ApplyResult::Applied);
    EXPECT_EQ(home.Read(gauges + "/PFD.ini"), "wide PFD");
}

TEST_F(GaugeTypeRepositoryTest, ATypeThatDoesNotListTheGaugeReplacesNothing)
{
    Put("Repository/Other/Alti.ini", "other");
    Put(gauges + "/Asi.ini", "own");
    const GaugeTypeRepository repository(home.Path());
    for (const char* type : {"Other", "Missing", "", "../Other", "Repository"})
        EXPECT_EQ(repository.Apply({"Asi", Kind::Single, {}}, type, Gauges()), ApplyResult::NotListed) << type;
    EXPECT_EQ(home.Read(gauges + "/Asi.ini"), "own");
}

TEST_F(GaugeTypeRepositoryTest, SaveAsANewTypeTakesFilesAndTexturesOfTheOldOne)
{
    Put(gauges + "/Asi.ini", "old asi");
    Put("GBmp/Old/Asi_1_1/face.png", "face");
    Put("GBmp/Old/ann.png", "ann");
    Put("GBmp/Old/tic.png", "tic");
    const GaugeTypeRepository repository(home.Path());
    int saves = 0, questions = 0;
    const SaveResult result = repository.SaveAsType(
        {"Asi", Kind::Single, {}}, "New", "Old", Gauges(), [&](const QString&) { return ++questions, true; },
        [&] {
            ++saves;
            home.Write(gauges + "/Asi.ini", "Family=New");
            return true;
        });
    EXPECT_EQ(result, SaveResult::Saved);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(home.Read("Repository/New/Asi.ini"), "Family=New");
    EXPECT_EQ(home.Read("GBmp/New/Asi_1_1/face.png"), "face");
    EXPECT_EQ(home.Read("GBmp/New/ann.png"), "ann");
    EXPECT_EQ(home.Read("GBmp/New/tic.png"), "tic");
}

TEST_F(GaugeTypeRepositoryTest, TheClockTakesItsTextureFolderWithoutTheNumber)
{
    Put(gauges + "/Clock1.ini");
    Put("GBmp/Old/Clock_1_1/face.png", "clock face");
    const GaugeTypeRepository repository(home.Path());
    EXPECT_EQ(repository.SaveAsType(
                  {"Clock1", Kind::Single, {}}, "New", "Old", Gauges(), [](const QString&) { return true; },
                  [] { return true; }),
              SaveResult::Saved);
    EXPECT_EQ(home.Read("GBmp/New/Clock_1_1/face.png"), "clock face");
}

TEST_F(GaugeTypeRepositoryTest, AnExistingTypeIsAskedAboutBeforeAnythingChanges)
{
    for (int i = 1; i <= 4; ++i) {
        Put(QStringLiteral("Repository/Kept/Egt%1.ini").arg(i), "kept");
        Put(gauges + QStringLiteral("/Egt%1.ini").arg(i), "edited");
    }
    const GaugeTypeRepository repository(home.Path());
    QString asked;
    bool saved = false;
    const Gauge egt{"Egt", Kind::Engine, {}};
    EXPECT_EQ(repository.SaveAsType(
                  egt, "Kept", "Old", Gauges(), [&](const QString& q) { return asked = q, false; },
                  [&] { return saved = true; }),
              SaveResult::Declined);
    EXPECT_EQ(asked, "gauge .ini files exist, overwrite?");
    EXPECT_FALSE(saved);
    EXPECT_EQ(home.Read("Repository/Kept/Egt3.ini"), "kept");

    EXPECT_EQ(repository.SaveAsType(
                  egt, "Kept", "Old", Gauges(), [](const QString&) { return true; }, [] { return true; }),
              SaveResult::Saved);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(home.Read(QStringLiteral("Repository/Kept/Egt%1.ini").arg(i)), "edited");
    Put("Repository/Kept/Asi.ini");
    EXPECT_EQ(repository.SaveAsType(
                  {"Asi", Kind::Single, {}}, "Kept", "Old", Gauges(),
                  [&](const QString& q) { return asked = q, false; }, [] { return true; }),
              SaveResult::Declined);
    EXPECT_EQ(asked, "gauge .ini file exists, overwrite?");
}

TEST_F(GaugeTypeRepositoryTest, NamesThatAreNoPlainFolderNameAreRefused)
{
    Put(gauges + "/Asi.ini");
    const GaugeTypeRepository repository(home.Path());
    for (const char* name : {"", " New", "a/b", "..", "a\\b", "C:", "x*"}) {
        bool saved = false;
        EXPECT_EQ(repository.SaveAsType(
                      {"Asi", Kind::Single, {}}, name, "Old", Gauges(), [](const QString&) { return true; },
                      [&] { return saved = true; }),
                  SaveResult::BadName)
            << name;
        EXPECT_FALSE(saved);
    }
    EXPECT_FALSE(QFileInfo::exists(home.File("Repository")));
}

TEST_F(GaugeTypeRepositoryTest, AGaugeThatCouldNotBeSavedMakesNoType)
{
    Put(gauges + "/Asi.ini", "stale");
    const GaugeTypeRepository repository(home.Path());
    EXPECT_EQ(repository.SaveAsType(
                  {"Asi", Kind::Single, {}}, "New", "Old", Gauges(), [](const QString&) { return true; },
                  [] { return false; }),
              SaveResult::SaveFailed);
    EXPECT_FALSE(QFileInfo::exists(home.File("Repository/New/Asi.ini")));
}

TEST_F(GaugeTypeRepositoryTest, FoldersInAnotherLetterCaseAreUsedNeverTwinned)
{
    Put("repository/Old/Asi.ini");
    Put("Gbmp/Old/ann.png", "ann");
    Put(gauges + "/Asi.ini", "mine");
    const GaugeTypeRepository repository(home.Path());
    EXPECT_EQ(repository.TypesFor({"Asi", Kind::Single, {}}), QStringList{"Old"});
    EXPECT_EQ(repository.SaveAsType(
                  {"Asi", Kind::Single, {}}, "new", "Old", Gauges(), [](const QString&) { return true; },
                  [] { return true; }),
              SaveResult::Saved);
    EXPECT_EQ(home.Read("repository/new/Asi.ini"), "mine");
    EXPECT_EQ(home.Read("Gbmp/new/ann.png"), "ann");
    EXPECT_FALSE(QFileInfo::exists(home.File("Repository")));
    EXPECT_FALSE(QFileInfo::exists(home.File("GBmp")));
}

TEST_F(GaugeTypeRepositoryTest, TheInstalledTypesListTheSampleGauges)
{
    const GaugeTypeRepository repository(DataPath("Vantrel"));
    EXPECT_EQ(repository.TypesFor({"Asi", Kind::Single, {}}), (QStringList{"Classic", "Generic"}));
    EXPECT_EQ(repository.TypesFor({"N1", Kind::Engine, {}}), (QStringList{"Classic", "Generic"}));
    EXPECT_EQ(repository.TypesFor({"ND", Kind::Nd, "1"}), QStringList{"Generic"});
}

}  // namespace
