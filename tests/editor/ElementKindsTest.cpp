// A gauge lacking one kind of element, made from the full fixture gauge by
// setting that kind's count to 0 and dropping its sections: every page shows
// and applies, Save writes a file that reads back whole, and the other kinds
// keep what they had.
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include "EditDialogFixture.h"
#include "common/classic/RuntimeError.h"
#include "editor/edit/ColourSwatch.h"

namespace {

struct Corrected {
    const char* section = nullptr;
    const char* key = nullptr;
    const char* value = nullptr;
};

struct KindCase {
    const char* countKey;  // in [Meta]
    const char* section;   // numbered from 0
    int tab;
    // Needles and bugs take their values through their scales: without
    // scales the file cannot be read, and the editor will not save over it.
    bool readable = true;
    // Captions, tic labels and readouts name fonts: without fonts the gauge
    // is kept but not drawn.
    bool drawn = true;
    // A key of another kind that the pages correct on the way.
    Corrected corrected = {};
};

const KindCase kKinds[] = {
    {.countKey = "Annulars", .section = "Annular", .tab = 3},
    {.countKey = "Bugs", .section = "Bug", .tab = 5},
    {.countKey = "Captions", .section = "Caption", .tab = 0},
    // The caption shown names font 1; its font box checks that against no
    // fonts and gives 0, which the caption's Apply stores.
    {.countKey = "Fonts", .section = "Font", .tab = 8, .drawn = false, .corrected = {"Caption1", "CaptionFontID", "0"}},
    {.countKey = "Hubs", .section = "Hub", .tab = 7},
    {.countKey = "Icons", .section = "Icon", .tab = 6},
    {.countKey = "Needles", .section = "Needle", .tab = 4},
    {.countKey = "Scales", .section = "Scale", .tab = 1, .readable = false},
    {.countKey = "tics", .section = "Tic", .tab = 2},
};

void PrintTo(const KindCase& kind, std::ostream* os) { *os << kind.section; }

// The sections of one kind, or of every element kind.
QRegularExpression SectionsOf(const QString& kinds)
{
    return QRegularExpression(QStringLiteral("^(%1)\\d+$").arg(kinds));
}

const QRegularExpression kElementSection =
    SectionsOf(QStringLiteral("Annular|Bug|Caption|Font|Hub|Icon|Needle|Scale|Tic"));

using Sections = std::map<QString, std::map<QString, QString>>;

Sections Parse(const QByteArray& file)
{
    Sections out;
    QString section;
    for (const QString& raw : QString::fromLatin1(file).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            out[section = line.mid(1, line.size() - 2)];
        else if (const qsizetype eq = line.indexOf(QLatin1Char('=')); eq > 0)
            out[section][line.left(eq)] = line.mid(eq + 1);
    }
    return out;
}

QByteArray Without(const QByteArray& file, const KindCase& kind)
{
    const QRegularExpression own = SectionsOf(QLatin1String(kind.section));
    const QString count = QLatin1String(kind.countKey) + QLatin1Char('=');
    QStringList kept;
    bool dropping = false;
    for (const QString& line : QString::fromLatin1(file).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
            dropping = own.match(trimmed.mid(1, trimmed.size() - 2)).hasMatch();
        if (!dropping)
            kept << (line.startsWith(count) ? count + QLatin1Char('0') : line);
    }
    return kept.join(QLatin1Char('\n')).toLatin1();
}

// Equal texts, or numbers equal but for the drift of the degree factors.
bool SameValue(const QString& a, const QString& b)
{
    bool numberA = false;
    bool numberB = false;
    const double x = a.toDouble(&numberA);
    const double y = b.toDouble(&numberB);
    if (numberA && numberB)
        return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(y));
    return a == b;
}

bool Intended(const MessageRequest& m, bool readable)
{
    // An unreadable gauge is reported once per load and never saved over.
    return !readable && ((m.text.startsWith(QLatin1String("Gauge file ")) && m.text.contains(" cannot be read: ")) ||
                         m.text == QLatin1String("Gauge Dial was not read; nothing was saved."));
}

}  // namespace

class GaugeLackingOneKind : public EditDialog, public ::testing::WithParamInterface<KindCase> {};

TEST_P(GaugeLackingOneKind, EveryPageAppliesAndSaveKeepsTheOtherKinds)
{
    const KindCase& kind = GetParam();
    const QByteArray full = GaugeFile();
    const QByteArray lacking = Without(full, kind);
    home.Folder().Write(QStringLiteral("Cockpits/Jet/gauges1/Dial.ini"), lacking);

    frmTest& w = Open();
    for (int tab = 0; tab < 12; ++tab) {
        frmEdit& dialog = ShowTab(tab);
        EditPage* page = dialog.Page(tab);
        ASSERT_NE(page, nullptr) << tab;
        if (tab == kind.tab) {
            // The page of the missing kind: nothing to show, and stepping,
            // swatches and sliders address no element.
            auto* element = qobject_cast<ElementPage*>(page);
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(element->txtCount->text(), QStringLiteral("0"));
            element->cmdMinus->click();
            element->cmdPlus->click();
            for (ColourSwatch* swatch : element->findChildren<ColourSwatch*>()) {
                dialogs->colourAnswers.push_back(QColor(1, 2, 3));
                swatch->Pick();
            }
            for (QSlider* slider : element->findChildren<QSlider*>())
                slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        }
        const size_t shown = dialogs->messages.size();
        page->cmdApply->click();  // may save and reopen the dialog
        for (size_t i = shown; i < dialogs->messages.size(); ++i)
            EXPECT_TRUE(Intended(dialogs->messages[i], kind.readable))
                << "tab " << tab << ": " << dialogs->messages[i].text.toStdString();
    }
    w.cmdSave_Click();
    for (const MessageRequest& m : dialogs->messages)
        EXPECT_TRUE(Intended(m, kind.readable)) << m.text.toStdString();

    if (!kind.readable) {
        EXPECT_FALSE(dialogs->messages.empty());
        EXPECT_EQ(GaugeFile(), lacking);
        return;
    }
    EXPECT_EQ(w.RenderLoopActive(), kind.drawn);

    // Read back by a control of its own: every count as before, the
    // removed kind's 0.
    UserTridomo back;
    back.SetVantrelPath(home.Path());
    back.SetCockpitPath(QStringLiteral("Cockpits\\Jet\\gauges1"));
    try {
        back.ReadIniFile(QStringLiteral("Dial"));
    } catch (const RuntimeError& e) {
        FAIL() << "the saved gauge does not read back: " << e.Description().toStdString();
    }
    const Sections before = Parse(full);
    const std::map<QString, int16_t> counts = {
        {"Annulars", back.Annulars()}, {"Bugs", back.Bugs()},     {"Captions", back.Captions()},
        {"Fonts", back.Fonts()},       {"Hubs", back.Hubs()},     {"Icons", back.Icons()},
        {"Needles", back.Needles()},   {"Scales", back.Scales()}, {"tics", back.tics()}};
    for (const auto& [key, count] : counts) {
        const int expected = key == QLatin1String(kind.countKey) ? 0 : before.at("Meta").at(key).toInt();
        EXPECT_EQ(count, expected) << key.toStdString();
    }

    // Every section of the other kinds holds what it held.
    const QRegularExpression removed = SectionsOf(QLatin1String(kind.section));
    const Sections after = Parse(GaugeFile());
    for (const auto& [section, keys] : after)
        EXPECT_FALSE(removed.match(section).hasMatch()) << section.toStdString();
    for (const auto& [section, keys] : before) {
        if (!kElementSection.match(section).hasMatch() || removed.match(section).hasMatch())
            continue;
        const auto saved = after.find(section);
        ASSERT_NE(saved, after.end()) << section.toStdString();
        for (const auto& [key, value] : keys) {
            const bool corrected =
                section == QLatin1String(kind.corrected.section) && key == QLatin1String(kind.corrected.key);
            const QString expected = corrected ? QString::fromLatin1(kind.corrected.value) : value;
            const auto got = saved->second.find(key);
            ASSERT_NE(got, saved->second.end()) << section.toStdString() << " " << key.toStdString();
            EXPECT_TRUE(SameValue(got->second, expected))
                << "[" << section.toStdString() << "] " << key.toStdString() << ": " << got->second.toStdString()
                << ", not " << expected.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, GaugeLackingOneKind, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& row) { return std::string(row.param.section); });
