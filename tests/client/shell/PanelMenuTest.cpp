// The "&Panel" menu: its entries and ticks, conversion, locking, mirroring
// and the day colours, on the sample cockpit.
#include <QDirIterator>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QRegularExpression>
#include <cmath>
#include <map>
#include "ClientFolder.h"
#include "client/panel/LabelSettings.h"
#include "client/panel/RadioSettings.h"
#include "client/panel/ReadoutSettings.h"
#include "client/panel/frmPanel.h"
#include "client/shell/PanelMenu.h"

namespace {

TEST(PanelMenuRules, ConversionTargetsAndCaptions)
{
    struct Case {
        int entry;
        const char* percentage;
        bool valid;
        const char* text;
    };
    const Case cases[] = {
        {0, "", true, "640 x 480"},   {2, "", true, "1024 x 768"},    {5, "", true, "1600 x 1200"},
        {6, "50", true, "512 x 384"}, {6, "125", true, "1280 x 960"}, {6, "abc", false, ""},
        {6, "", false, ""},           {6, "1e300", false, ""},
    };
    for (const Case& c : cases) {
        const PanelMenu::Conversion got = PanelMenu::ConversionFor(c.entry, 1024, 768, c.percentage);
        EXPECT_EQ(got.valid, c.valid) << c.entry << " " << c.percentage;
        EXPECT_EQ(got.text, c.text) << c.entry << " " << c.percentage;
    }
    EXPECT_EQ(PanelMenu::PanelCaption("737", true), "Panel: 737 - Gauges are locked");
    EXPECT_EQ(PanelMenu::PanelCaption("737", false), "Panel: 737");
    EXPECT_EQ(PanelMenu::MirroredLeft(1024, 100, 200), 724);
    EXPECT_EQ(PanelMenu::ConversionItem(1024, 600), 6);
    EXPECT_EQ(PanelMenu::ConversionItem(1024, 768), 2);
}

class PanelMenuWindow : public ClientFolder {};

TEST_F(PanelMenuWindow, EntriesInOrderAndTheirTicksFollowTheSettings)
{
    frmMainClient* w = Start();
    ASSERT_EQ(w->mnuPanel.size(), 9u);
    QStringList captions;
    for (QAction* a : w->mnuPanel)
        captions << a->text();
    EXPECT_EQ(captions,
              (QStringList{"&No Border", "&Lock Gauges", "&Allow remote panel switching", "&Show gauge names",
                           "&Conversion...", "&Copy gauge", "&Mirror", "Configure &Key Commands", "Key commands On"}));
    ASSERT_EQ(w->mnuConversion.size(), 7u);
    EXPECT_EQ(w->mnuConversion[6]->text(), "Custom resolution");
    // Exactly one conversion entry is ticked: the sample panel's design size.
    int ticked = 0;
    for (QAction* a : w->mnuConversion)
        ticked += a->isChecked() ? 1 : 0;
    EXPECT_EQ(ticked, 1);

    struct Case {
        int index;
        int ClientGlobals::*setting;
    };
    for (const Case& c : {Case{1, &ClientGlobals::LockControls}, Case{2, &ClientGlobals::PanelSwitchingOn},
                          Case{8, &ClientGlobals::KeyCommandsOn}}) {
        const int before = Globals().*c.setting;
        w->Panel_Click(c.index);
        EXPECT_EQ(Globals().*c.setting, before == 1 ? 0 : 1) << c.index;
        EXPECT_EQ(w->mnuPanel[static_cast<size_t>(c.index)]->isChecked(), Globals().*c.setting == 1);
        w->Panel_Click(c.index);
        EXPECT_EQ(Globals().*c.setting, before == 1 ? 1 : 0) << c.index;
    }
}

TEST_F(PanelMenuWindow, NoBorderAndGaugeNamesRebuildThePanel)
{
    frmMainClient* w = Start();
    ASSERT_FALSE(w->mnuNoBorder->isChecked());
    w->Panel_Click(0);
    EXPECT_EQ(Globals().NoBorder, 1);
    EXPECT_EQ(Key("NoBorder"), "1");
    ASSERT_NE(w->Panel(), nullptr);
    EXPECT_TRUE(w->Panel()->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The stored size grows by the border the window no longer has.
    EXPECT_EQ(Globals().PanelWidth, 120 + 15 * w->ResolX());
    w->Panel_Click(0);
    EXPECT_EQ(Key("NoBorder"), "0");
    EXPECT_FALSE(w->Panel()->windowFlags().testFlag(Qt::FramelessWindowHint));

    EXPECT_FALSE(w->ShowGaugeNames());
    w->Panel_Click(3);
    EXPECT_TRUE(w->ShowGaugeNames());
    ASSERT_NE(w->Panel(), nullptr);
    ASSERT_FALSE(w->Panel()->Collection(PanelCollection::Acf).empty());
    for (QWidget* g : w->Panel()->Collection(PanelCollection::Acf))
        EXPECT_TRUE(qobject_cast<UserTridomo*>(g)->ShowNames()) << g->objectName().toStdString();
}

TEST_F(PanelMenuWindow, LockingNamesItInThePanelCaption)
{
    frmMainClient* w = Start();
    ASSERT_NE(w->Panel(), nullptr);
    Globals().LockControls = 0;
    w->mnuLockGauges->setChecked(false);
    w->Panel_Click(1);
    EXPECT_EQ(w->Panel()->windowTitle(), "Panel: " + Globals().CockpitName + " - Gauges are locked");
    w->Panel_Click(1);
    EXPECT_EQ(w->Panel()->windowTitle(), "Panel: " + Globals().CockpitName);
}

TEST_F(PanelMenuWindow, ConversionAsksThenWritesEveryGaugeAndThePanelsNewSize)
{
    frmMainClient* w = Start();
    w->SetResolX(1024);
    w->SetResolY(768);
    const QString panelFile = Globals().CockpitDir + Globals().PanelFileName + ".ini";
    const QByteArray before = home.Read(QDir(home.Path()).relativeFilePath(panelFile));
    dialogs->messages.clear();

    // No: nothing beyond the log line.
    dialogs->messageAnswers.push_back(MsgResult::No);
    w->Conversion_Click(4);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Do you want to convert the current subpanel to 1280 x 960 resolution?");
    EXPECT_EQ(dialogs->messages[0].title, "Panel resolution");
    EXPECT_EQ(LogLines().last(), "Convert to: 1280 x 960");

    EXPECT_EQ(home.Read(QDir(home.Path()).relativeFilePath(panelFile)), before);

    // A custom percentage names the scaled size; Yes converts: every box
    // and label file at half its place, the panel file at the new size.
    QLabel* label = nullptr;
    for (QWidget* l : w->Panel()->Collection(PanelCollection::VB))
        if (l->isEnabled() && l->y() > 1)
            label = qobject_cast<QLabel*>(l);
    ASSERT_NE(label, nullptr);
    const QString labelFile = Globals().CockpitDir + "gauges" + Globals().PanelFileName.right(1) + "/" +
                              label->objectName() + QString::number(label->property("index").toInt() + 1) + ".cfg";
    const int top = label->y();
    dialogs->messages.clear();
    dialogs->inputAnswers.push_back("50");
    w->Conversion_Click(6);
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages[0].text, "Do you want to convert the current subpanel to 512 x 384 resolution?");
    const QByteArray converted = home.Read(QDir(home.Path()).relativeFilePath(panelFile));
    EXPECT_TRUE(converted.contains("XRes=512")) << converted.constData();
    EXPECT_TRUE(converted.contains("YRes=384"));
    const LabelSettings written = LabelSettings::Parse(home.Read(QDir(home.Path()).relativeFilePath(labelFile)));
    EXPECT_EQ(written.Error, "");
    EXPECT_EQ(*written.Top, std::nearbyint(top * 0.5f));  // whole pixels
    EXPECT_TRUE(written.Font.has_value());                // the full form, font and all
    // The loaded panel keeps its design size until it is selected again.
    EXPECT_EQ(w->ResolX(), 1024);
    EXPECT_TRUE(w->mnuConversion[2]->isChecked());

    dialogs->messages.clear();
    dialogs->inputAnswers.push_back("half");
    w->Conversion_Click(6);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "This is not a valid percentage!");
}

// After a conversion the files hold the new size while the loaded panel
// still stands at the old one: a second conversion or a mirror would mix the
// two scales in the files. Both are refused with a box that says to reload
// first, the files stay as the conversion left them, and once the panel is
// selected again both work.
TEST_F(PanelMenuWindow, AConvertedPanelIsConvertedOrMirroredOnlyAfterItsReload)
{
    frmMainClient* w = Start();
    const QString gauges = Globals().CockpitDir + "gauges" + Globals().PanelFileName.right(1);
    const QString panelFile = Globals().CockpitDir + Globals().PanelFileName + ".ini";
    const auto files = [&] {
        QMap<QString, QByteArray> all;
        QDirIterator it(gauges, QDir::Files);
        while (it.hasNext()) {
            const QString f = it.next();
            all[f] = home.Read(QDir(home.Path()).relativeFilePath(f));
        }
        all[panelFile] = home.Read(QDir(home.Path()).relativeFilePath(panelFile));
        return all;
    };
    dialogs->messageAnswers.push_back(MsgResult::Yes);
    w->Conversion_Click(4);  // 1280 x 960
    const QMap<QString, QByteArray> converted = files();
    ASSERT_TRUE(converted[panelFile].contains("XRes=1280"));

    const char* refusal =
        "The panel's files are at 1280 x 960 since the conversion, the loaded panel is at "
        "1024 x 768. Select the panel again to reload it first.";
    for (int command : {0, 1}) {
        dialogs->messages.clear();
        dialogs->messageAnswers.push_back(MsgResult::Yes);
        if (command == 0)
            w->Conversion_Click(5);
        else
            w->Panel_Click(6);
        ASSERT_EQ(dialogs->messages.size(), 1u) << command;
        EXPECT_EQ(dialogs->messages[0].text, refusal) << command;
        EXPECT_EQ(files(), converted) << command;
        dialogs->messageAnswers.clear();
    }

    w->ReloadPanel();
    ASSERT_EQ(w->ResolX(), 1280);
    dialogs->messages.clear();
    dialogs->messageAnswers.push_back(MsgResult::No);
    w->Conversion_Click(2);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Do you want to convert the current subpanel to 1024 x 768 resolution?");
}

// Where each gauge and label of the built panel stands, by name and index.
std::map<QString, QRect> Places(frmPanel* panel)
{
    std::map<QString, QRect> places;
    for (int c = 0; c < 10; ++c)
        for (QWidget* w : panel->Collection(static_cast<PanelCollection>(c)))
            if (w->isEnabled())
                places[w->objectName() + QString::number(w->property("index").toInt())] = w->geometry();
    return places;
}

TEST_F(PanelMenuWindow, TheSamplePanelConvertedTo1280x960LoadsBackWithNothingRefused)
{
    frmMainClient* w = Start();
    ASSERT_NE(w->Panel(), nullptr);
    ASSERT_EQ(w->ResolX(), 1024);
    const std::map<QString, QRect> before = Places(w->Panel());
    const QString gauges = Globals().CockpitDir + "gauges" + Globals().PanelFileName.right(1) + "/";
    const QByteArray oilLabel = home.Read(QDir(home.Path()).relativeFilePath(gauges + "MfdLabel6.cfg"));
    ASSERT_TRUE(oilLabel.contains("\"OIL P\"")) << oilLabel.constData();

    dialogs->messages.clear();
    dialogs->messageAnswers.push_back(MsgResult::Yes);
    w->Conversion_Click(4);
    ASSERT_FALSE(dialogs->messages.empty());
    EXPECT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages.back().text, "Conversion ready. Select the panel again to reload it");
    EXPECT_EQ(dialogs->messages.back().icon, MsgIcon::Information);

    // Places and sizes are whole pixels in every file the conversion wrote.
    const QRegularExpression place(QStringLiteral("^\"(Top|Left|Height|Width): \",(.*)$"));
    const QRegularExpression panelKey(QStringLiteral("^Control(Top|Left|Height|Width)=(.*)$"));
    QDirIterator files(ProgramPaths::ToLocalPath(gauges), {"*.cfg", "*.ini"}, QDir::Files);
    int checked = 0;
    while (files.hasNext()) {
        const QString file = files.next();
        for (const QString& line : QString::fromLatin1(home.Read(QDir(home.Path()).relativeFilePath(file)))
                                       .split(QRegularExpression("\r?\n"))) {
            for (const QRegularExpression* re : {&place, &panelKey}) {
                const QRegularExpressionMatch m = re->match(line);
                if (!m.hasMatch())
                    continue;
                ++checked;
                EXPECT_TRUE(QRegularExpression("^-?[0-9]+$").match(m.captured(2)).hasMatch())
                    << QFileInfo(file).fileName().toStdString() << ": " << line.toStdString();
            }
        }
    }
    EXPECT_GT(checked, 100);
    // A radio in its normal layout shows a height of its own; its file's
    // height (51) is what scales.
    const RadioSettings radio =
        RadioSettings::Parse(home.Read(QDir(home.Path()).relativeFilePath(gauges + "NavCom1.cfg")), 2);
    EXPECT_EQ(radio.Error, "");
    EXPECT_EQ(radio.Height.value_or(0), 64);  // 63.75
    EXPECT_EQ(radio.Width.value_or(0), 131);  // 131.25
    // A label keeps its colour pair, not its tag.
    const LabelSettings oil =
        LabelSettings::Parse(home.Read(QDir(home.Path()).relativeFilePath(gauges + "MfdLabel6.cfg")));
    EXPECT_EQ(oil.Error, "");
    EXPECT_EQ(oil.Tag.value_or(""), "OIL P");
    EXPECT_EQ(oil.ActiveColor.value_or("?"), "");
    // A readout 18 high: 22.5, halves to even.
    const ReadoutSettings readout =
        ReadoutSettings::ParseReadout(home.Read(QDir(home.Path()).relativeFilePath(gauges + "dgN11.cfg")), 2);
    EXPECT_EQ(readout.Error, "");
    EXPECT_EQ(readout.Height.value_or(0), 22);

    // Selected again, the panel builds from the converted files with nothing
    // refused, every gauge and label a quarter larger.
    const qsizetype logged = LogLines().size();
    dialogs->messages.clear();
    w->ReloadPanel();
    ASSERT_NE(w->Panel(), nullptr);
    EXPECT_TRUE(w->Panel()->Built());
    EXPECT_EQ(w->ResolX(), 1280);
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front().text.toStdString();
    const QStringList said = LogLines().mid(logged).filter(QRegularExpression("^Init [A-Za-z ]+: "));
    EXPECT_TRUE(said.isEmpty()) << said.join("\n").toStdString();
    // The label shows its tag as its tool tip again: an empty pair takes
    // nothing from it.
    ASSERT_NE(w->Panel()->Control("MfdLabel", 5), nullptr);
    EXPECT_EQ(w->Panel()->Control("MfdLabel", 5)->toolTip(), "OIL P");
    const std::map<QString, QRect> after = Places(w->Panel());
    for (const auto& [name, r] : before) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(after.count(name), 1u);
        const QRect a = after.at(name);
        EXPECT_NEAR(a.x(), r.x() * 1.25, 1.0);
        EXPECT_NEAR(a.y(), r.y() * 1.25, 1.0);
        EXPECT_NEAR(a.height(), r.height() * 1.25, 1.0);
        EXPECT_NEAR(a.width(), r.width() * 1.25, 1.0);
    }
}

TEST_F(PanelMenuWindow, MirrorMovesEveryGaugeAndSavesItsPlace)
{
    frmMainClient* w = Start();
    frmPanel* panel = w->Panel();
    ASSERT_NE(panel, nullptr);
    const int width = w->ResolX();
    std::vector<std::tuple<QWidget*, QRect, int>> before;
    for (PanelCollection c : {PanelCollection::Acf, PanelCollection::Dig, PanelCollection::VB, PanelCollection::Eng})
        for (QWidget* g : panel->Collection(c)) {
            auto* t = qobject_cast<UserTridomo*>(g);
            before.emplace_back(g, g->geometry(), t ? t->ControlLeft() : 0);
        }
    ASSERT_FALSE(before.empty());
    w->Panel_Click(6);
    for (const auto& [g, r, controlLeft] : before) {
        const int mirrored = width - r.x() - r.width();
        if (!g->isEnabled())
            continue;
        EXPECT_EQ(g->x(), mirrored) << g->objectName().toStdString();
        if (auto* t = qobject_cast<UserTridomo*>(g)) {
            EXPECT_EQ(t->ControlLeft(), mirrored) << g->objectName().toStdString();
        }
    }
    EXPECT_TRUE(LogLines().contains("Mirror panel"));
    EXPECT_TRUE(LogLines().contains("Save all gauges"));

    // The files hold the mirrored places: the panel selected again stands
    // as it stood after the mirror.
    const std::map<QString, QRect> mirrored = Places(panel);
    w->ReloadPanel();
    ASSERT_NE(w->Panel(), nullptr);
    EXPECT_EQ(Places(w->Panel()), mirrored);
}

TEST_F(PanelMenuWindow, ConfigureKeyCommandsOpensTheDialogOnTheProgramsKeyTable)
{
    frmMainClient* w = Start();
    dialogs->modalWindows.clear();
    w->Panel_Click(7);
    ASSERT_EQ(dialogs->modalWindows.size(), 1u);
    EXPECT_EQ(dialogs->modalWindows[0], "Configure Key Commands");
}

TEST_F(PanelMenuWindow, DayColoursReturnToTheStartColours)
{
    frmMainClient* w = Start();
    frmPanel* panel = w->Panel();
    ASSERT_NE(panel, nullptr);
    const PanelColours built = panel->Colours();
    w->SetDay();
    EXPECT_EQ(panel->Colours().DefaultTextColor, 0xFFFFFF);
    EXPECT_EQ(panel->Colours().LampCautionColor, 0x40A2FF);
    EXPECT_EQ(panel->Colours().LampOffColor, 0x608080);
    EXPECT_EQ(panel->Colours().PanelBackColor, built.PanelBackColor);
    EXPECT_EQ(panel->Colours().PanelFrameColor, built.PanelFrameColor);
    w->SetNight();
    EXPECT_EQ(panel->Colours().PanelBackColor, built.PanelBackColor);
}

}  // namespace
