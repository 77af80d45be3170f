// The server window's settings: Kordex.ini read key by key and saved in one
// write, the connections and the share it names, and the cockpit's sounds.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHostInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <utility>
#include "common/classic/Conversions.h"
#include "common/classic/SeqFile.h"
#include "common/classic/Variant.h"
#include "common/cockpits/frmNew.h"
#include "common/helpers/modWidgetHelpers.h"
#include "common/ini/IniBatch.h"
#include "common/ini/IniDocument.h"
#include "common/ini/clsIniRw.h"
#include "common/locale/modLocale.h"
#include "common/log/Log.h"
#include "common/paths/Names.h"
#include "common/paths/ProgramPaths.h"
#include "common/paths/RuntimePaths.h"
#include "common/simwire/SimOffsets.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/shares/Shares.h"
#include "server/cycle/CycleSounds.h"
#include "server/shell/NoSlotPorts.h"
#include "server/shell/ServerTexts.h"
#include "server/shell/SoundEffects.h"
#include "server/shell/frmConnect.h"
#include "server/shell/frmDir.h"
#include "server/shell/frmMainClient.h"
#include "server/shell/frmSave.h"
#include "server/shell/frmSound.h"
#include "server/shell/frmTestMCP.h"
#include "server/simlink/LocalSocketTransport.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/simlink/clsSrv.h"
#include "server/state/ClientLinks.h"
#include "server/state/KeptTables.h"

namespace {
const QString kSection = QStringLiteral("Kordex");

// Kordex.ini, key by key: a missing or garbled key takes its default, and
// the log says so. A number beyond its range takes the nearest allowed value;
// the log and the status bar name the range, and the key is noted so that
// saving writes back what the user wrote.
class Settings {
public:
    Settings(QString file, std::map<QString, std::pair<QString, QString>>* outOfRange)
        : file_(std::move(file)), outOfRange_(outOfRange)
    {
    }
    QString Text(const QString& key) const { return rw_.ReadKey(kSection, key, file_).ToText(); }
    int Integer(const QString& key, int defaultValue, int min = -32768, int max = 32767)
    {
        const Variant v = rw_.ReadKey(kSection, key, file_);
        if (v.IsNumber() && v.ToDouble() >= min && v.ToDouble() <= max)
            return static_cast<int>(RoundHalfEven(v.ToDouble()));
        if (v.IsNumber()) {
            const int used = v.ToDouble() < min ? min : max;
            const QString told = "Kordex.ini: " + key + "=" + Text(key).trimmed() + " is out of range " +
                                 QString::number(min) + ".." + QString::number(max) + ", using " +
                                 QString::number(used);
            WriteLog(told);
            ServerWindow().SetStatusText(2, told);
            told_ << told;
            if (outOfRange_)
                (*outOfRange_)[key] = {Text(key).trimmed(), QString::number(used)};
            return used;
        }
        Fallback(key, QString::number(defaultValue));
        return defaultValue;
    }
    // The numbers beyond their ranges, as told in the log.
    const QStringList& Told() const { return told_; }
    bool Boolean(const QString& key, bool defaultValue)
    {
        const QString t = Text(key).trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok)
            return d != 0;
        Fallback(key, defaultValue ? QStringLiteral("True") : QStringLiteral("False"));
        return defaultValue;
    }

private:
    void Fallback(const QString& key, const QString& value)
    {
        WriteLog("Kordex.ini: " + key + " is missing or not valid, using " + value);
    }
    QString file_;
    std::map<QString, std::pair<QString, QString>>* outOfRange_;
    clsIniRw rw_;
    QStringList told_;
};

// The settings of one save go into the file in one write, so a program that
// ends in the middle leaves either the old file or the new one. The other
// keys and sections of the file stay as they are.
bool WriteSettingsKeys(const QString& file, const QString& section, const QList<std::pair<QString, QString>>& keys,
                       QString* why)
{
    IniBatch ini(file);
    for (const auto& [key, value] : keys)
        if (!ini.WriteKey(section, key, Variant::FromText(value)))
            return false;
    const bool stored = ini.IsOpen() && ini.Commit();
    *why = ini.Why();
    return stored;
}

}  // namespace

QString frmMainClient::SimLinkName(const QStringList& arguments, const QString& iniFile)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--sim-link"));
    if (at >= 0 && at + 1 < arguments.size())
        return RuntimePaths::SimulatorLinkPath(arguments.at(at + 1));
    const QString configured = clsIniRw().ReadKey(kSection, QStringLiteral("SimLink"), iniFile).ToText().trimmed();
    return configured.isEmpty() ? LocalSocketTransport::DefaultName() : RuntimePaths::SimulatorLinkPath(configured);
}

void frmMainClient::FillDirlist()
{
    const QStringList folders = QDir(ProgramPaths::InProgramFolder(QStringLiteral("Cockpits")))
                                    .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    cboDir->clear();
    cboDir->addItems(folders);
    modClient::SetComboSelection(cboDir, folders.isEmpty() ? -1 : 0);
}

void frmMainClient::MakeConnections(int count)
{
    for (auto& c : connections_->connections)
        c->CloseSocket();
    connections_->connections.clear();
    noSlotPorts_->Close();
    const clsIniRw rw;
    for (int i = 0; i < count; ++i) {
        auto c = std::make_unique<frmConnect>();
        c->MyID = i;
        // A connection may be kept for one cockpit PC's address.
        c->SetClientAddress(rw.ReadKey(kSection, "ClientIP" + QString::number(i), iniFile_).ToText().trimmed());
        connect(c.get(), &frmConnect::SlotChanged, this, &frmMainClient::ShowSlots);
        connections_->connections.push_back(std::move(c));
    }
    ShowSlots();
}

void frmMainClient::Init()
{
    iniFile_ = ProgramPaths::InProgramFolder(QStringLiteral("Kordex.ini"));
    outOfRange_.clear();
    Settings s(iniFile_, &outOfRange_);

    FillDirlist();
    CockpitName = s.Text(QStringLiteral("Cockpit"));
    const int found = cboDir->findText(CockpitName, Qt::MatchFixedString);
    if (found >= 0)
        modClient::SetComboSelection(cboDir, found);
    BasePort = s.Integer(QStringLiteral("Port"), 9000, 1, 32766);
    txtPort->setText(QString::number(BasePort));
    txtIP->setText(s.Text(QStringLiteral("Ip")));
    int clients = s.Integer(QStringLiteral("Clients"), 1, 0, 64);
    if (clients == 0)
        clients = 1;
    if (outOfRange_.count(QStringLiteral("Clients")))
        outOfRange_[QStringLiteral("Clients")].second = QString::number(clients);
    txtClients->setText(QString::number(clients));
    ClientCount = clients;
    master_ = s.Text(QStringLiteral("Master")).trimmed();
    MakeConnections(ClientCount);
    FuelTimer->start();

    const int sticks = s.Integer(QStringLiteral("Joysticks"), 1, 1, 8);
    txtSticks->setText(QString::number(sticks));
    cboStick->clear();
    for (int i = 1; i <= sticks; ++i)
        cboStick->addItem(QString::number(i));
    cboStick->setCurrentIndex(0);
    sticksOnSetting_ = s.Integer(QStringLiteral("JoysticksOn"), 0, 0, 1) == 1;
    chkStick->setChecked(sticksOnSetting_);
    txtPoll->setText(QString::number(s.Integer(QStringLiteral("Polling"), 200, 0, 32767)));

    mnuEnableSound->setChecked(s.Boolean(QStringLiteral("SoundOn"), false));
    cmdSound->setEnabled(mnuEnableSound->isChecked());
    ShowTip = s.Integer(QStringLiteral("ShowTip"), 0, 0, 1);
    const int device = s.Integer(QStringLiteral("IDSoundDevice"), 1, 0, 64);
    Sounds().IDSoundDevice = device == 0 ? 1 : device;
    mnuAutoTQ->setChecked(s.Boolean(QStringLiteral("AutoTQ"), false));
    mnuFsOnTop->setChecked(s.Boolean(QStringLiteral("FSOnTop"), false));
    mnuFsMaximized->setChecked(s.Boolean(QStringLiteral("FSMax"), false));
    mnuWriteMcpOffsets->setChecked(s.Boolean(QStringLiteral("WriteMcpOffsets"), false));

    ShareProgramFolder();

    // A cockpit that is not there is replaced by the first cockpit folder.
    const QString cockpits = ProgramPaths::InProgramFolder(QStringLiteral("Cockpits"));
    if (CockpitName.isEmpty() || !IsFolderName(CockpitName) ||
        !QFileInfo(ProgramPaths::ResolveCase(cockpits + "/" + CockpitName)).isDir())
        CockpitName = cboDir->currentText();
    CockpitName = QFileInfo(ProgramPaths::ResolveCase(cockpits + "/" + CockpitName)).fileName();
    CockpitDir = ProgramPaths::ResolveCase(cockpits + "/" + CockpitName) + "/";
    ReadSoundSettings();

    auto& standby = Cycle().StandbyValues;
    standby[StandbySlot::Com1] = 118;
    standby[StandbySlot::Com2] = 119;
    standby[StandbySlot::Nav1] = 108;
    standby[StandbySlot::Nav2] = 109;
    standby[StandbySlot::Adf] = 200;

    // A setting the server does not run with is said where the user looks,
    // not only in the log (the status bar's line is soon overwritten).
    if (!s.Told().isEmpty())
        MsgBox(s.Told().join('\n'), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Kordex.ini"), this);
}

void frmMainClient::ShareProgramFolder()
{
    // The planner's AIRAC update reads \\<server>\Kordex\Data: the Data folder
    // is offered under this PC's name and under the address the sockets use.
    const QString dataFolder = ProgramPaths::InProgramFolder(QStringLiteral("Data"));
    QDir().mkpath(dataFolder);
    QStringList hosts = {QHostInfo::localHostName()};
    if (!txtIP->text().trimmed().isEmpty() && txtIP->text().trimmed() != hosts.first())
        hosts << txtIP->text().trimmed();
    for (const QString& host : hosts) {
        if (QFileInfo(ProgramPaths::ToLocalPath("\\\\" + host + "\\Kordex\\Data")).isDir())
            continue;
        WriteLog("User path: share Kordex\\Data=\"" + dataFolder + "\" as \\\\" + host + "\\Kordex\\Data at " +
                 Shares::ShareRoot());
        QString error;
        if (!Shares::Publish(host, QStringLiteral("Kordex/Data"), dataFolder, &error))
            WriteLog("Share Kordex: " + error);
    }
}

void frmMainClient::ReadSoundSettings()
{
    QString error;
    const std::optional<SoundSettings> read =
        ReadSoundCfg(CockpitDir + "sound.cfg", mnuEnableSound->isChecked(), &error);
    Sounds().CockpitDir = CockpitDir;
    if (read) {
        Sounds().Settings = *read;
        return;
    }
    // Without its settings the cockpit has no aircraft sounds; the server runs on.
    Sounds().Settings = SoundSettings{};
    WriteLog("Sound: " + error + "; aircraft sounds are off");
    SetStatusText(2, "Sound: " + error);
}

void frmMainClient::SaveCFG()
{
    SetStatusText(1, QStringLiteral("Save configuration"));
    CockpitName = cboDir->currentText();
    auto integer = [](QLineEdit* box) { return QString::number(static_cast<int16_t>(Val(box->text()))); };
    auto boolean = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    QList<std::pair<QString, QString>> keys = {
        {QStringLiteral("Cockpit"), CockpitName},
        {QStringLiteral("Port"), QString::number(static_cast<int16_t>(BasePort))},
        {QStringLiteral("Ip"), txtIP->text()},
        {QStringLiteral("Clients"), integer(txtClients)},
        {QStringLiteral("Joysticks"), integer(txtSticks)},
        {QStringLiteral("JoysticksOn"), QString::number(chkStick->isChecked() ? 1 : 0)},
        {QStringLiteral("Polling"), integer(txtPoll)},
        {QStringLiteral("SoundOn"), boolean(mnuEnableSound->isChecked())},
        {QStringLiteral("ShowTip"), QString::number(static_cast<int16_t>(ShowTip))},
        {QStringLiteral("IDSoundDevice"), QString::number(static_cast<int16_t>(Sounds().IDSoundDevice))},
        {QStringLiteral("AutoTQ"), boolean(mnuAutoTQ->isChecked())},
        {QStringLiteral("FSOnTop"), boolean(mnuFsOnTop->isChecked())},
        {QStringLiteral("FSMax"), boolean(mnuFsMaximized->isChecked())},
        {QStringLiteral("WriteMcpOffsets"), boolean(WriteMcpOffsets())},
    };
    // A number read beyond its range and not changed since stays as the
    // user wrote it.
    for (auto& [key, value] : keys) {
        const auto kept = outOfRange_.find(key);
        if (kept != outOfRange_.end() && kept->second.second == value)
            value = kept->second.first;
    }
    QString why;
    if (!WriteSettingsKeys(iniFile_, kSection, keys, &why)) {
        WriteLog("Save configuration: cannot write " + iniFile_);
        // The file on the disk stays as it was; the user learns why the
        // session's settings are not in it.
        MsgBox(
            iniFile_ + " could not be saved: " + (why.isEmpty() ? QStringLiteral("Check your file permissions") : why),
            MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Kordex"));
    }
}

void frmMainClient::WriteSoundPars(const QString& folder)
{
    if (!WriteSoundCfg(folder + "sound.cfg", Sounds().Settings))
        WriteLog("Sound settings: cannot write " + folder + "sound.cfg");
}
