// Every gauge of both sample cockpits, drawn on OpenGL (run under xvfb-run):
// "Instrument setup", "Advanced", the designer's OK with no field changed,
// then "Save Gauge"; and "Save Gauge" with no designer at all. Each time
// every file of the gauge folder must be the file it was, byte for byte.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <map>
#include "PanelTestHost.h"
#include "TestSupport.h"
#include "client/designers/DesignerDialog.h"
#include "client/designers/frmAGauge.h"
#include "client/panel/frmPanel.h"
#include "client/setupwindows/PanelDesigners.h"
#include "client/setupwindows/frmLocate.h"
#include "client/state/ClientGlobals.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/render/gl/GlDevice.h"

namespace {

// The designer's window, whatever designer it is, gets OK pressed.
class OkDialogs : public ScriptedDialogs {
public:
    int ExecModal(QDialog* dialog) override
    {
        modalWindows.push_back(dialog->windowTitle());
        dialog->setResult(QDialog::Rejected);
        if (beforeOk)
            beforeOk(dialog);
        if (auto* designer = dynamic_cast<DesignerDialog*>(dialog))
            designer->cmdExit_Click();
        return dialog->result();
    }
    // What the user does in the designer before OK.
    std::function<void(QDialog*)> beforeOk;
};

using Files = std::map<QString, QByteArray>;

// The lines of `after` that differ from `before`, for the failure message.
std::string Changes(const QByteArray& before, const QByteArray& after)
{
    const QList<QByteArray> a = before.split('\n'), b = after.split('\n');
    std::string out;
    int shown = 0;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && shown < 12; ++i) {
        const QByteArray x = i < a.size() ? a[i] : QByteArray("(none)");
        const QByteArray y = i < b.size() ? b[i] : QByteArray("(none)");
        if (x != y) {
            out += "  line " + std::to_string(i + 1) + ": " + x.toStdString() + " -> " + y.toStdString() + "\n";
            ++shown;
        }
    }
    return out;
}

class UnchangedSave : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        QString why;
        if (!GlDevice::Available(&why))
            KX_SKIP_WITHOUT_GL(why.toStdString());
        auto scripted = std::make_unique<OkDialogs>();
        dialogs = scripted.get();
        previous = SetDialogs(std::move(scripted));
        cockpit = QString::fromLatin1(GetParam());
        for (const QString& folder :
             {"Cockpits/" + cockpit, QStringLiteral("GBmp"), QStringLiteral("MBmp"), QStringLiteral("txt")})
            CopyTree(DataPath(QStringLiteral("Vantrel/") + folder), home.File(folder));
        // The glass displays need the FMS; their files are left out here.
        QString ini = QString::fromLatin1(home.Read(Panel()));
        ini.replace(QRegularExpression(QStringLiteral("^(PFD|ND|CDU)=1"), QRegularExpression::MultilineOption),
                    QStringLiteral("\\1=0"));
        home.Write(Panel(), ini.toLatin1());
        UseCockpit(home.Path(), cockpit);
        panel = std::make_unique<frmPanel>(&host);
        panel->resize(1024, 768);
        ASSERT_TRUE(panel->InitPanel());
        panel->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        panel.reset();
        if (previous)
            SetDialogs(std::move(previous));
    }
    QString Panel() const { return "Cockpits/" + cockpit + "/panel1.ini"; }
    Files Read() const
    {
        Files files;
        const QDir dir(home.File("Cockpits/" + cockpit + "/gauges1"));
        for (const QString& f : dir.entryList(QDir::Files))
            files[f] = home.Read("Cockpits/" + cockpit + "/gauges1/" + f);
        return files;
    }
    // Every gauge of the panel that "Instrument setup" opens on.
    std::vector<QWidget*> Gauges() const
    {
        std::vector<QWidget*> out;
        for (int c = 0; c <= static_cast<int>(PanelCollection::Glass); ++c)
            for (QWidget* w : panel->Collection(static_cast<PanelCollection>(c)))
                if (w && !w->isHidden() && std::find(out.begin(), out.end(), w) == out.end())
                    out.push_back(w);
        return out;
    }
    // "Instrument setup" on `gauge`, the designer's OK when `advanced`, then
    // "Save Gauge"; the files that changed, as the message gives them.
    std::string SaveUnchanged(QWidget* gauge, bool advanced)
    {
        const Files before = Read();
        panel->cntgauge = gauge;
        {
            frmLocate window(*panel, designers);
            if (advanced) {
                if (!window.cmdAdvanced->isEnabled())
                    return std::string();
                window.cmdAdvanced->click();
            }
            window.cmdExit->click();
        }
        const Files after = Read();
        std::string changed;
        for (const auto& [name, bytes] : before) {
            const auto it = after.find(name);
            if (it == after.end())
                changed += name.toStdString() + ": gone\n";
            else if (it->second != bytes)
                changed += name.toStdString() + ":\n" + Changes(bytes, it->second);
        }
        for (const auto& [name, bytes] : after)
            if (!before.count(name))
                changed += name.toStdString() + ": new\n";
        return changed;
    }

    OkDialogs* dialogs = nullptr;
    std::unique_ptr<IDialogs> previous;
    QString cockpit;
    TempFolder home;
    PanelTestHost host;
    std::unique_ptr<frmPanel> panel;
    PanelDesigners designers;
};

TEST_P(UnchangedSave, SaveGaugeWithNoChangeWritesTheFileItRead)
{
    const std::vector<QWidget*> gauges = Gauges();
    ASSERT_GT(gauges.size(), 10u);
    for (QWidget* gauge : gauges)
        EXPECT_EQ(SaveUnchanged(gauge, false), "") << gauge->objectName().toStdString();
}

TEST_P(UnchangedSave, EveryDesignersOkWithNoChangeSavesTheFileItRead)
{
    const std::vector<QWidget*> gauges = Gauges();
    ASSERT_GT(gauges.size(), 10u);
    for (QWidget* gauge : gauges) {
        const size_t opened = dialogs->modalWindows.size();
        const std::string changed = SaveUnchanged(gauge, true);
        const std::string designer = dialogs->modalWindows.size() > opened ? dialogs->modalWindows.back().toStdString()
                                                                           : std::string("no designer");
        EXPECT_EQ(changed, "") << gauge->objectName().toStdString() << " (" << designer << ")";
    }
    EXPECT_GT(dialogs->modalWindows.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(SampleCockpits, UnchangedSave, ::testing::Values("Default", "C172P"));

// The C172P's airspeed dial, only Vstall changed to 55 in its designer: the
// save changes one line of one file, the start of the green arc (annular 1).
class VstallOnly : public UnchangedSave {};

TEST_P(VstallOnly, ChangingOnlyVstallMovesOnlyTheGreenArcsStart)
{
    dialogs->beforeOk = [](QDialog* dialog) {
        if (auto* designer = dynamic_cast<frmAGauge*>(dialog)) {
            QLineEdit* vs = designer->Texts[static_cast<size_t>(Txt::Vs)];
            vs->setText(QStringLiteral("55"));
            emit vs->textEdited(vs->text());
        }
    };
    QWidget* asi = nullptr;
    for (QWidget* w : Gauges())
        if (w->objectName() == QLatin1String("Asi"))
            asi = w;
    ASSERT_NE(asi, nullptr);
    const Files before = Read();
    SaveUnchanged(asi, true);
    const Files after = Read();
    for (const auto& [name, bytes] : before) {
        if (name != QLatin1String("Asi.ini")) {
            EXPECT_EQ(after.at(name), bytes) << name.toStdString();
        }
    }
    const QList<QByteArray> a = before.at("Asi.ini").split('\n'), b = after.at("Asi.ini").split('\n');
    ASSERT_EQ(a.size(), b.size());
    QByteArray section;
    std::vector<std::string> changed;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].startsWith('['))
            section = a[i].trimmed();
        if (a[i] != b[i])
            changed.push_back(section.toStdString() + " " + b[i].trimmed().toStdString());
    }
    ASSERT_EQ(changed.size(), 1u) << Changes(before.at("Asi.ini"), after.at("Asi.ini"));
    EXPECT_EQ(changed[0], "[Annular1] AnnularStartValue=55");
}

INSTANTIATE_TEST_SUITE_P(SampleCockpits, VstallOnly, ::testing::Values("C172P"));

}  // namespace
