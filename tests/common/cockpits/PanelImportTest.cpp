#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/cockpits/FileTree.h"
#include "common/cockpits/PanelImport.h"
#include "common/ini/clsIniRw.h"
#include "support/TestSupport.h"

namespace {

using Check = PanelImport::Check;

// A program folder with the installed replacement gauges and templates, and
// a copy of the older installation of the fixtures beside it.
struct PanelImportTest : ::testing::Test {
    TempFolder home, older;

    void SetUp() override
    {
        ASSERT_TRUE(FileTree::CopyFolder(DataPath("Vantrel/NwGauges"), home.File("NwGauges"), home.Path(), true));
        Put("templates/1-eng-prop/stick/stick1.cfg", "current stick");
        ASSERT_TRUE(FileTree::CopyFolder(FixturePath("vantrel6"), older.Path(), older.Path(), true));
    }
    void Put(const QString& relative, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(home.File(relative)).path());
        home.Write(relative, text);
    }
    QString Key(const QString& file, const QString& section, const QString& key) const
    {
        return clsIniRw().ReadKey(section, key, home.File(file)).ToText();
    }
    // The whole import as the window runs it, every cockpit confirmed.
    void ImportAll(PanelImport& import)
    {
        QString cockpits;
        ASSERT_EQ(import.CheckOlderFolder(older.Path(), &cockpits), Check::Ok);
        QStringList entries;
        ASSERT_TRUE(PanelImport::Entries(cockpits, &entries, nullptr));
        ASSERT_TRUE(import.PrepareWorkFolder());
        for (const QString& entry : entries)
            ASSERT_TRUE(import.CopyCockpit(cockpits, entry)) << entry.toStdString();
        import.ConvertAll();
        QString error;
        ASSERT_TRUE(import.SwapTemplates(&error)) << error.toStdString();
    }
};

TEST_F(PanelImportTest, TheOlderFolderMustBeAnotherInstallation)
{
    const PanelImport import(home.Path());
    QString cockpits;
    EXPECT_EQ(import.CheckOlderFolder(home.Path(), &cockpits), Check::ProgramFolder);
    EXPECT_EQ(import.CheckOlderFolder(home.Path() + "/", &cockpits), Check::ProgramFolder);
    EXPECT_EQ(import.CheckOlderFolder(older.File("cockpits"), &cockpits), Check::NoCockpits);
    EXPECT_EQ(import.CheckOlderFolder(older.Path(), &cockpits), Check::Ok);
    EXPECT_EQ(cockpits, older.File("cockpits"));
    EXPECT_TRUE(import.MissingReplacements().isEmpty());
    QFile::remove(home.File("NwGauges/Turnc.ini"));
    EXPECT_EQ(import.MissingReplacements(), QStringList{home.File("NwGauges/Turnc.ini")});
    QStringList entries;
    EXPECT_TRUE(PanelImport::Entries(older.File("cockpits"), &entries, nullptr));
    EXPECT_EQ(entries, (QStringList{"classic", "Jet", "readme.txt", "Spare"}));
}

TEST_F(PanelImportTest, ThePanelsAreBroughtUpToTheCurrentRelease)
{
    PanelImport import(home.Path());
    ImportAll(import);
    const QString g = QStringLiteral("templates/classic/gauges1/");
    EXPECT_EQ(Key("templates/classic/panel1.ini", "Gauges", "VoltsEng"), "0");
    EXPECT_EQ(Key("templates/classic/panel1.ini", "Gauges", "AmpsEng"), "0");
    EXPECT_EQ(home.Read(g + "VoltsEng3.ini"), home.Read("NwGauges/VoltsEng3.ini"));
    EXPECT_EQ(home.Read(g + "AmpsEng4.ini"), home.Read("NwGauges/AmpsEng4.ini"));
    EXPECT_EQ(Key(g + "BPress.ini", "Meta", "GaugeName"), "Brake Pressure Indicator");
    EXPECT_EQ(Key(g + "Volts.ini", "Needle0", "NeedleParameter"), "213");
    EXPECT_EQ(Key(g + "Volts.ini", "Meta", "Annulars"), "4");
    EXPECT_EQ(Key(g + "Volts.ini", "Meta", "GaugeName"), "Volts indicator");
    EXPECT_EQ(Key(g + "Amps.ini", "Needle0", "NeedleParameter"), "214");
    EXPECT_EQ(home.Read(g + "ApGa.cfg"), home.Read("NwGauges/ApGa.cfg"));
    EXPECT_FALSE(home.Exists(g + "rdalt.ini"));
    // Replaced instruments keep place and size, halves to the even number.
    EXPECT_EQ(Key(g + "Alti.ini", "Meta", "GaugeName"), "Altimeter");
    EXPECT_EQ(Key(g + "Alti.ini", "Panel", "Top"), "100");
    EXPECT_EQ(Key(g + "RadAlt.ini", "Panel", "Top"), "102");
    EXPECT_EQ(Key(g + "RadAlt.ini", "Panel", "Left"), "33");
    EXPECT_EQ(Key(g + "RadAlt.ini", "Panel", "Width"), "100");
    EXPECT_EQ(Key(g + "HSInd.ini", "Meta", "GaugeName"), "HSI");
    EXPECT_EQ(Key(g + "Verti.ini", "Needle0", "NeedleStopValue"), "-2000");
    EXPECT_EQ(Key(g + "Hori.ini", "Needle1", "NeedleStopValue"), "-45");
    EXPECT_EQ(Key(g + "Hori.ini", "Needle1", "NeedleColor"), "255");
    EXPECT_EQ(Key(g + "PFD.ini", "Needle13", "NeedleStopValue"), "-128");
    EXPECT_EQ(Key(g + "PFD.ini", "Meta", "BlackGaugeEnabled"), "1");
    EXPECT_EQ(Key(g + "ND1.ini", "Needle5", "NeedleStopValue"), "-128");
    EXPECT_EQ(Key(g + "ND1.ini", "Meta", "BlackGaugeEnabled"), "1");
    // The airspeed curve goes straight only where the curve is used.
    EXPECT_EQ(Key(g + "Asi.ini", "Needle0", "NeedleX3"), "2.5");
    EXPECT_EQ(Key(g + "Asi.ini", "Needle0", "NeedleM1"), "1");
    EXPECT_EQ(Key(g + "Asi.ini", "Needle1", "NeedleM1"), "3");
    EXPECT_EQ(Key("templates/Jet/gauges1/Asi.ini", "Needle0", "NeedleM1"), "3");
    EXPECT_EQ(Key(g + "Oil1.ini", "Needle0", "NeedleSmoothing"), "False");
    EXPECT_EQ(Key(g + "Oil1.ini", "Needle1", "NeedleSmoothing"), "False");
    EXPECT_EQ(Key(g + "Oil2.ini", "Needle0", "NeedleSmoothing"), "False");
    // Frame pictures in "classic" only, and only in the files it has.
    EXPECT_EQ(Key(g + "Vor1.ini", "Frame", "FramePicture"), "");  // replaced after the frame was set
    EXPECT_EQ(Key(g + "DirInd.ini", "Frame", "FramePicture"), "gen_frame.png");
    EXPECT_EQ(Key(g + "DirInd.ini", "Frame", "FramePicScale"), "0.8");
    EXPECT_EQ(Key(g + "egtemp1.ini", "Frame", "FramePicScale"), "0.75");
    EXPECT_EQ(Key("templates/Jet/gauges1/Vor1.ini", "Meta", "GaugeName"), "VOR1");
    EXPECT_EQ(Key("templates/Jet/gauges1/Vor1.ini", "Frame", "FramePicture"), "");
}

TEST_F(PanelImportTest, MissingGaugesStayMissing)
{
    PanelImport import(home.Path());
    ImportAll(import);
    const QString g = QStringLiteral("templates/classic/gauges1/");
    for (const char* file : {"Torq3.ini", "ND7.ini", "aind.ini", "Vor2.ini", "Turnc.ini", "egtemp2.ini"})
        EXPECT_FALSE(home.Exists(g + file)) << file;
    // Panel 3 comes after a missing panel 2: not converted.
    EXPECT_EQ(Key("templates/classic/panel3.ini", "Gauges", "VoltsEng"), "");
    EXPECT_EQ(Key("templates/classic/gauges3/Alti.ini", "Meta", "GaugeName"), "Third panel altimeter");
    // A cockpit without panel 1 and a plain file come over unchanged.
    EXPECT_EQ(home.Read("templates/Spare/gauges2/Asi.ini"), older.Read("cockpits/Spare/gauges2/Asi.ini"));
    EXPECT_EQ(home.Read("templates/readme.txt"), older.Read("cockpits/readme.txt"));
}

TEST_F(PanelImportTest, TheTemplatesAreSwappedInLastAndTheBackupReplaced)
{
    Put("oldtemplates/Earlier/panel1.ini", "earlier backup");
    {
        PanelImport import(home.Path());
        ImportAll(import);
    }
    EXPECT_EQ(home.Read("oldtemplates/1-eng-prop/stick/stick1.cfg"), "current stick");
    EXPECT_FALSE(home.Exists("oldtemplates/Earlier"));
    EXPECT_FALSE(home.Exists("temp"));
    EXPECT_TRUE(home.Exists("templates/classic/panel1.ini"));
    EXPECT_FALSE(home.Exists("templates/1-eng-prop"));
    // A second import sets the first one's templates aside in turn.
    PanelImport again(home.Path());
    ImportAll(again);
    EXPECT_TRUE(home.Exists("oldtemplates/classic/panel1.ini"));
    EXPECT_FALSE(home.Exists("oldtemplates/1-eng-prop"));
}

TEST_F(PanelImportTest, AFailedSwapPutsTheFoldersBack)
{
    Put("templates/Mine/panel1.ini", "mine");
    PanelImport import(home.Path());
    // No work folder: the last move fails.
    QString error;
    EXPECT_FALSE(import.SwapTemplates(&error));
    EXPECT_EQ(home.Read("templates/Mine/panel1.ini"), "mine");
    EXPECT_FALSE(home.Exists("oldtemplates"));
}

TEST_F(PanelImportTest, OnlyThoseFourCockpitNamesGetFrames)
{
    for (const char* name : {"classic", "Classic"}) {
        Put(QStringLiteral("temp/%1/panel1.ini").arg(name), "[General]\r\nName=x\r\n");
        Put(QStringLiteral("temp/%1/gauges1/AdfInd.ini").arg(name), "[Meta]\r\nGaugeName=ADF\r\n");
    }
    PanelImport import(home.Path());
    import.ConvertAll();
    EXPECT_EQ(Key("temp/classic/gauges1/AdfInd.ini", "Frame", "FramePicture"), "gen_frame.png");
    EXPECT_EQ(Key("temp/Classic/gauges1/AdfInd.ini", "Frame", "FramePicture"), "");
}

TEST_F(PanelImportTest, PanelTenConvertsInGaugesZero)
{
    for (int i = 1; i <= 10; ++i)
        Put(QStringLiteral("temp/Big/panel%1.ini").arg(i), "[General]\r\nName=x\r\n");
    Put("temp/Big/gauges0/BPress.ini", "[Meta]\r\nGaugeName=old\r\n");
    Put("temp/Big/gauges10/BPress.ini", "[Meta]\r\nGaugeName=old\r\n");
    PanelImport import(home.Path());
    import.ConvertAll();
    EXPECT_EQ(Key("temp/Big/gauges0/BPress.ini", "Meta", "GaugeName"), "Brake Pressure Indicator");
    EXPECT_EQ(Key("temp/Big/gauges10/BPress.ini", "Meta", "GaugeName"), "old");
}

TEST_F(PanelImportTest, UnreadableValuesAreLeftAndNoted)
{
    Put("temp/X/panel1.ini", "[General]\r\nName=x\r\n");
    Put("temp/X/gauges1/Alti.ini", "[Panel]\r\nTop=high\r\nLeft=1\r\nHeight=2\r\nWidth=3\r\n");
    Put("temp/X/gauges1/Verti.ini", "[Scale2]\r\nScaleMinvalue=99999\r\n");
    Put("temp/X/gauges1/Oil1.ini", "[Meta]\r\nNeedles=30000\r\n");
    PanelImport import(home.Path());
    import.ConvertAll();
    EXPECT_EQ(Key("temp/X/gauges1/Alti.ini", "Panel", "Top"), "high");
    EXPECT_EQ(Key("temp/X/gauges1/Alti.ini", "Meta", "GaugeName"), "");
    EXPECT_EQ(Key("temp/X/gauges1/Verti.ini", "Needle0", "NeedleStopValue"), "");
    EXPECT_EQ(Key("temp/X/gauges1/Oil1.ini", "Needle0", "NeedleSmoothing"), "");
    const QString notes = import.Notes().join('\n');
    for (const char* file : {"Alti.ini", "Verti.ini", "Oil1.ini"})
        EXPECT_TRUE(notes.contains(file)) << file;
}

}  // namespace
