// The 3D gauge savers: the order of each family, the fit before the write,
// the back picture check, the ADF's private key, switched-off gauges and a
// failed save that leaves the file as it was.
#include <QImage>
#include "TwinPanel.h"
#include "client/panel/TridomoSaver.h"
#include "common/classic/RuntimeError.h"

namespace {

using TridomoSaverTest = TwinPanel;
using TridomoSaver::Family;
using TridomoSaver::Step;

QStringList Names(const std::vector<Step>& steps)
{
    QStringList out;
    for (const Step& s : steps)
        switch (s.kind) {
            case Step::Group:
                out << s.group;
                break;
            case Step::BackImageCheck:
                out << "back check";
                break;
            case Step::RmiModeKey:
                out << "RMI key";
                break;
            case Step::InitScale:
                out << "InitScale";
                break;
        }
    return out;
}

TEST(TridomoSaverOrder, EachFamilyWritesItsGroupsInItsOwnOrder)
{
    const struct {
        Family family;
        const char* order;
    } cases[] = {
        {Family::Engine,
         "Panel Meta|back check|Back Annulars Bugs Captions Fonts Hubs Needles Scales Tics Frame|"
         "InitScale"},
        {Family::Glass, "Meta Panel Needles Annulars Bugs Scales Tics Captions Fonts Frame"},
        {Family::Nav, "Panel Meta|back check|Back Fonts|RMI key|Captions Needles Hubs Tics Frame|InitScale"},
        {Family::Aircraft,
         "Panel Meta|back check|Back Annulars Icons Bugs Hubs Needles Scales Tics Captions Fonts "
         "Frame|InitScale"},
    };
    for (const auto& c : cases) {
        QString want = c.order;
        want.replace('|', ' ');
        EXPECT_EQ(Names(TridomoSaver::Order(c.family)).join(' '), want);
    }
}

TEST_F(TridomoSaverTest, TheFitTakesTheControlPlaceAndTheVerticalFactorForBothSides)
{
    UserTridomo* asi = panel->Gauge3D("Asi");
    ASSERT_NE(asi, nullptr);
    asi->resize(150, 200);
    asi->SetControlTop(40);
    asi->SetControlLeft(70);
    TridomoSaver::SaveGauge(*asi, Family::Aircraft, File("Asi.ini"), 1, 1);
    EXPECT_EQ(asi->geometry(), QRect(70, 40, 150, 200));
    EXPECT_EQ(asi->RenderHeight(), 200);
    EXPECT_EQ(asi->RenderWidth(), 200);
    EXPECT_EQ(PanelKey("Asi.ini", "Height"), 200);
    EXPECT_EQ(PanelKey("Asi.ini", "Width"), 150);

    TridomoSaver::SaveGauge(*asi, Family::Aircraft, File("Asi.ini"), 2, 1);
    EXPECT_EQ(asi->geometry(), QRect(70, 80, 300, 400));
    EXPECT_EQ(PanelKey("Asi.ini", "Left"), 70);
    EXPECT_EQ(PanelKey("Asi.ini", "Width"), 300);
    EXPECT_FALSE(QFileInfo::exists(File("~Asi.saving.ini")));
}

TEST_F(TridomoSaverTest, TheBackPictureCountsOnlyAsAnImageFileThatIsThere)
{
    UserTridomo* asi = panel->Gauge3D("Asi");
    QImage(4, 4, QImage::Format_RGB32).save(home.File("face.png"));
    QFile::copy(home.File("face.png"), home.File("face.tga"));
    const struct {
        QString picture;
        bool has;
    } cases[] = {
        {home.File("face.png"), true},  {"0", false}, {home.File("missing.png"), false},
        {home.File("face.tga"), false}, {"", false},
    };
    for (const auto& c : cases) {
        asi->SetBackPicture(c.picture);
        asi->SetHasBackImage(!c.has);
        TridomoSaver::SaveGauge(*asi, Family::Aircraft, File("Asi.ini"), 1, 1);
        EXPECT_EQ(asi->HasBackImage(), c.has) << c.picture.toStdString();
    }
}

TEST_F(TridomoSaverTest, OnlyTheAdfKeepsItsRmiModeAndTheGlassSaverLeavesTheBackAlone)
{
    UserTridomo* asi = panel->Gauge3D("Asi");
    QFile::copy(File("Asi.ini"), File("AdfInd.ini"));
    QFile::copy(File("Asi.ini"), File("Vor1.ini"));
    asi->SetAdfInRmiMode(true);
    asi->setObjectName("AdfInd");
    TridomoSaver::SaveGauge(*asi, Family::Nav, File("AdfInd.ini"), 1, 1);
    asi->setObjectName("Vor1");
    TridomoSaver::SaveGauge(*asi, Family::Nav, File("Vor1.ini"), 1, 1);
    asi->setObjectName("Asi");
    IniDocument adf, vor;
    adf.Parse(Read("AdfInd.ini"));
    vor.Parse(Read("Vor1.ini"));
    EXPECT_EQ(adf.Get("Private", "RmiMode"), "True");
    EXPECT_FALSE(vor.HasSection("Private"));

    // The ND's back section is its own: the glass saver does not touch it.
    UserTridomo* nd = panel->Gauge3D("ND");
    ASSERT_NE(nd, nullptr);
    const QString file = "ND" + nd->ModeId() + ".ini";
    IniDocument before;
    before.Parse(Read(file));
    nd->SetBackPicture("changed.png");
    TridomoSaver::SaveGauge(*nd, Family::Glass, File(file), 1, 1);
    IniDocument after;
    after.Parse(Read(file));
    EXPECT_EQ(after.Get("Back", "BackPicture"), before.Get("Back", "BackPicture"));
}

TEST_F(TridomoSaverTest, ASwitchedOffGaugeKeepsItsFileSizeAndAFailedSaveChangesNothing)
{
    UserTridomo* egt = panel->Gauge3D("Egtemp", 0);
    ASSERT_NE(egt, nullptr);
    const double height = PanelKey("Egtemp1.ini", "Height"), width = PanelKey("Egtemp1.ini", "Width");
    egt->setEnabled(false);
    egt->resize(int(width) + 33, int(height) + 44);
    TridomoSaver::SaveGauge(*egt, Family::Engine, File("Egtemp1.ini"), 1, 1);
    EXPECT_EQ(egt->size(), QSize(int(width), int(height)));
    EXPECT_EQ(PanelKey("Egtemp1.ini", "Height"), height);

    // Its file without a height: nothing is written.
    QByteArray bytes = Read("Egtemp1.ini");
    bytes.replace("Height=", "Hoehe=");
    QFile f(File("Egtemp1.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    egt->SetFamily("Changed");
    EXPECT_THROW(TridomoSaver::SaveGauge(*egt, Family::Engine, File("Egtemp1.ini"), 1, 1), RuntimeError);
    EXPECT_EQ(Read("Egtemp1.ini"), bytes);
}

}  // namespace
