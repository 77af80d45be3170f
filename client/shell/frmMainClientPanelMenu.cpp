// The main window's "&Panel" menu: border, locking, remote switching, gauge
// names, conversion, mirror, key commands; and the day and night colours.
#include <QComboBox>
#include <QMenu>
#include "client/commands/frmKeyCmd.h"
#include "client/panel/frmPanel.h"
#include "client/shell/PanelMenu.h"
#include "client/shell/frmMainClient.h"
#include "client/shell/modClient.h"
#include "client/state/ClientGlobals.h"
#include "common/classic/Conversions.h"
#include "common/ini/clsIniRw.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"

namespace {
// Every collection of gauges and labels, as a conversion saves them.
const PanelCollection kSavedCollections[] = {
    PanelCollection::Glass, PanelCollection::Acf,  PanelCollection::Eng, PanelCollection::Nav,  PanelCollection::Radio,
    PanelCollection::Misc,  PanelCollection::Fuel, PanelCollection::Dig, PanelCollection::Tape, PanelCollection::VB};
}  // namespace

void frmMainClient::BuildPanelMenu(QMenu* panel)
{
    const std::vector<PanelMenu::Entry>& entries = PanelMenu::Entries();
    mnuPanel.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        const PanelMenu::Entry& e = entries[i];
        QAction* a = nullptr;
        if (e.kind == PanelMenu::EntryKind::Submenu) {
            QMenu* conversion = panel->addMenu(QLatin1String(e.caption));
            a = conversion->menuAction();
            const std::vector<QString>& items = PanelMenu::ConversionEntries();
            for (size_t n = 0; n < items.size(); ++n) {
                QAction* item = conversion->addAction(items[n]);
                item->setCheckable(true);
                connect(item, &QAction::triggered, this, [this, n] { Conversion_Click(static_cast<int>(n)); });
                mnuConversion.push_back(item);
            }
        } else {
            a = panel->addAction(QLatin1String(e.caption));
            a->setCheckable(e.kind == PanelMenu::EntryKind::Check);
            // The handler flips the tick itself.
            connect(a, &QAction::triggered, this, [this, i, a] {
                if (a->isCheckable())
                    a->setChecked(!a->isChecked());
                Panel_Click(static_cast<int>(i));
            });
        }
        mnuPanel.push_back(a);
    }
    mnuNoBorder = mnuPanel[0];
    mnuLockGauges = mnuPanel[1];
    mnuRemoteSwitching = mnuPanel[2];
    mnuShowNames = mnuPanel[3];
    mnuKeyCommands = mnuPanel[8];
    if (!ShowKeyCommands)
        ShowKeyCommands = [this] { ShowKeyCommandDialog(); };
}

void frmMainClient::ShowKeyCommandDialog()
{
    frmKeyCmd::Files files;
    files.TextPath = ProgramPaths::InProgramFolder(QStringLiteral("txt"));
    files.RequireFile = [](const QString& path) { modClient::RequireFile(path); };
    files.LoadKeyConfig = [] { modMain::LoadKeyConfig(); };
    files.SaveKeyConfig = [] { modMain::SaveKeyConfig(); };
    files.Log = [](const QString& line) { WriteLog(line); };
    frmKeyCmd dialog(Keys(), files, this);
    Dialogs().ExecModal(&dialog);
}

void frmMainClient::Panel_Click(int index)
{
    ClientGlobals& g = Globals();
    const auto flip = [](QAction* a) {
        a->setChecked(!a->isChecked());
        return a->isChecked() ? 1 : 0;
    };
    switch (index) {
        case 0: {
            g.NoBorder = flip(mnuNoBorder);
            g.PreviousCockpitDir = g.CockpitDir;
            QString entry = cboSub->currentText();
            if (!entry.isEmpty()) {
                g.PanelFileName = getnext(entry, QStringLiteral(" "));
                g.GaugesFolder = "gauges" + g.PanelFileName.right(1);
            }
            if (g.NoBorder == 1)
                SetPanelFull(120, 60);
            else
                SetPanelFull(0, -60);
            SaveCfg();
            ReLoadAcft();
            break;
        }
        case 1:
            g.LockControls = flip(mnuLockGauges);
            if (Panel())
                Panel()->setWindowTitle(PanelMenu::PanelCaption(g.CockpitName, g.LockControls == 1));
            break;
        case 2:
            g.PanelSwitchingOn = flip(mnuRemoteSwitching);
            break;
        case 3:
            flip(mnuShowNames);
            ReLoadAcft();
            break;
        case 5:
            if (ShowCopyGauge)
                ShowCopyGauge();
            break;
        case 6:
            MirrorPanel();
            break;
        case 7:
            if (ShowKeyCommands)
                ShowKeyCommands();
            break;
        case 8:
            g.KeyCommandsOn = flip(mnuKeyCommands);
            break;
        default:
            break;
    }
}

bool frmMainClient::ShowGaugeNames() const { return mnuShowNames && mnuShowNames->isChecked(); }

void frmMainClient::SetConversionMenuChecks(int item)
{
    for (size_t n = 0; n < mnuConversion.size(); ++n)
        mnuConversion[n]->setChecked(static_cast<int>(n) == item);
}

void frmMainClient::Conversion_Click(int index)
{
    QString percentage;
    if (index == 6) {
        bool ok = false;
        percentage = Dialogs().InputBox(QStringLiteral("Please enter a percentage:"), QString(), QString(), &ok, this);
        if (!ok)
            percentage.clear();
    }
    const PanelMenu::Conversion c = PanelMenu::ConversionFor(index, ResolX(), ResolY(), percentage);
    if (!c.valid) {
        MsgBox(QStringLiteral("This is not a valid percentage!"), MsgButtons::Ok, MsgIcon::Exclamation, QString(),
               this);
        return;
    }
    if (RefusedBeforeReload())
        return;
    WriteLog("Convert to: " + c.text);
    const MsgResult answer = MsgBox("Do you want to convert the current subpanel to " + c.text + " resolution?",
                                    MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Panel resolution"), this);
    if (answer != MsgResult::Yes)
        return;
    if (Panel()) {
        // Every gauge and label is written for the new size; the panel file
        // then names it, and the next build shows the converted panel. The
        // loaded panel keeps its design size until then, so a second
        // conversion still starts from the gauges as they stand.
        ClientGlobals& g = Globals();
        Panel()->SetSaveOffsets({});
        Panel()->SourceXRes = static_cast<float>(ResolX());
        Panel()->SourceYRes = static_cast<float>(ResolY());
        for (const PanelCollection collection : kSavedCollections)
            Panel()->convertgauges(collection, static_cast<float>(c.height), static_cast<float>(c.width));
        const QString panelFile = ProgramPaths::ToLocalPath(g.CockpitDir + g.PanelFileName + ".ini");
        clsIniRw().WriteKey(QStringLiteral("General"), QStringLiteral("XRes"), Variant::FromLong(c.width), panelFile);
        clsIniRw().WriteKey(QStringLiteral("General"), QStringLiteral("YRes"), Variant::FromLong(c.height), panelFile);
        MsgBox(QStringLiteral("Conversion ready. Select the panel again to reload it"), MsgButtons::Ok,
               MsgIcon::Information, QString(), this);
    }
    SetConversionMenuChecks(PanelMenu::ConversionItem(ResolX(), ResolY()));
}

bool frmMainClient::RefusedBeforeReload()
{
    // A conversion writes the files at the new size while the loaded panel
    // keeps the size it was built at: working on it again would write one
    // part of the files at one scale and the rest at another.
    const ClientGlobals& g = Globals();
    const QString panelFile = ProgramPaths::ToLocalPath(g.CockpitDir + g.PanelFileName + ".ini");
    const clsIniRw ini;
    const Variant x = ini.ReadKey(QStringLiteral("General"), QStringLiteral("XRes"), panelFile);
    const Variant y = ini.ReadKey(QStringLiteral("General"), QStringLiteral("YRes"), panelFile);
    if (!x.IsNumber() || !y.IsNumber())
        return false;
    const int fileX = static_cast<int>(RoundHalfEven(x.ToDouble()));
    const int fileY = static_cast<int>(RoundHalfEven(y.ToDouble()));
    if (fileX == ResolX() && fileY == ResolY())
        return false;
    MsgBox(QStringLiteral("The panel's files are at %1 x %2 since the conversion, the loaded panel is at %3 x %4. "
                          "Select the panel again to reload it first.")
               .arg(fileX)
               .arg(fileY)
               .arg(ResolX())
               .arg(ResolY()),
           MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Panel resolution"), this);
    return true;
}

void frmMainClient::MirrorPanel()
{
    WriteLog(QStringLiteral("Mirror panel"));
    if (!Panel() || RefusedBeforeReload())
        return;
    Panel()->MirrorGauges(ResolX());
    Panel()->SetSaveOffsets({});
    Panel()->SaveBatch();
}

void frmMainClient::SetDay()
{
    if (Panel())
        Panel()->SetDay();
}

void frmMainClient::SetNight() {}
