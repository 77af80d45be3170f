#include "server/shell/frmSound.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "common/classic/NumberText.h"
#include "common/log/Log.h"
#include "platform/dialogs/Dialogs.h"
#include "server/shell/SoundEffects.h"
#include "server/shell/frmMainClient.h"

namespace {
QLineEdit* Box(QWidget* parent, const QString& text, const QString& tip = QString())
{
    auto* b = new QLineEdit(text, parent);
    b->setToolTip(tip);
    b->setMaximumWidth(70);
    return b;
}

bool ReadInt(QLineEdit* box, int* out)
{
    bool ok = false;
    const double v = box->text().trimmed().toDouble(&ok);
    if (!ok || v < -32768 || v > 32767)
        return false;
    *out = static_cast<int>(std::lround(v));
    return true;
}

bool ReadFloat(QLineEdit* box, float* out)
{
    bool ok = false;
    const double v = box->text().trimmed().replace(',', '.').toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *out = static_cast<float>(v);
    return true;
}
}  // namespace

frmSound::frmSound(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSound"));
    setWindowTitle(QStringLiteral("Sound settings"));
    const SoundSettings& s = Sounds().Settings;
    auto* grid = new QGridLayout(this);
    const QStringList heads = {"Volume", "+Factor", "Max", "Treshold (kts)"};
    for (int i = 0; i < heads.size(); ++i)
        grid->addWidget(new QLabel(heads[i], this), 0, i + 1);
    chkRum = new QCheckBox(QStringLiteral("Ground Rumble"), this);
    chkBump = new QCheckBox(QStringLiteral("Touchdown Bump"), this);
    chkTyres = new QCheckBox(QStringLiteral("Wheel Spinup"), this);
    chkStart = new QCheckBox(QStringLiteral("Starter Sound"), this);
    chkRum->setChecked(s.Rumble.Enabled != 0);
    chkBump->setChecked(s.Bump.Enabled != 0);
    chkTyres->setChecked(s.Tyres.Enabled != 0);
    chkStart->setChecked(s.Start.Enabled != 0);
    txtRum[0] = Box(this, QString::number(s.Rumble.Volume), QStringLiteral("Base volume of tyre rumble"));
    txtRum[1] = Box(this, SingleText(s.Rumble.Factor), QStringLiteral("Factor to multiply with speed"));
    txtRum[2] = Box(this, QString::number(s.Rumble.Max), QStringLiteral("Max volume"));
    txtRum[3] = Box(this, QString::number(s.Rumble.Threshold), QStringLiteral("Max volume"));
    txtBump[0] = Box(this, QString::number(s.Bump.Volume), QStringLiteral("Base volume of touchdown bump"));
    txtBump[1] = Box(this, SingleText(s.Bump.Factor), QStringLiteral("Factor to multiply with speed"));
    txtBump[2] = Box(this, QString::number(s.Bump.Max), QStringLiteral("Max volume"));
    txtTyres0 = Box(this, QString::number(s.Tyres.Volume), QStringLiteral("Volume of type spinup"));
    txtStart0 = Box(this, QString::number(s.Start.Volume), QStringLiteral("Volume of engine starter"));
    grid->addWidget(chkRum, 1, 0);
    for (int i = 0; i < 4; ++i)
        grid->addWidget(txtRum[i], 1, i + 1);
    grid->addWidget(chkBump, 2, 0);
    for (int i = 0; i < 3; ++i)
        grid->addWidget(txtBump[i], 2, i + 1);
    grid->addWidget(chkTyres, 3, 0);
    grid->addWidget(txtTyres0, 3, 1);
    grid->addWidget(chkStart, 4, 0);
    grid->addWidget(txtStart0, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral(" Sound device"), this), 5, 0);
    cboSoundDevice = new QComboBox(this);
    grid->addWidget(cboSoundDevice, 5, 1, 1, 4);
    // Listing the devices needs no open device; a failure leaves the list empty.
    std::unique_ptr<ISoundOutput> probe = Sounds().OutputFactory();
    if (probe)
        cboSoundDevice->addItems(probe->Devices());
    cboSoundDevice->setCurrentIndex(Sounds().IDSoundDevice - 1);
    connect(cboSoundDevice, &QComboBox::activated, this, [](int k) { Sounds().IDSoundDevice = k + 1; });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    grid->addWidget(ok, 6, 3);
    grid->addWidget(cancel, 6, 4);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (cmdOK_Click())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmSound::cmdOK_Click()
{
    SoundSettings s = Sounds().Settings;
    const bool ok = ReadInt(txtRum[0], &s.Rumble.Volume) && ReadFloat(txtRum[1], &s.Rumble.Factor) &&
                    ReadInt(txtRum[2], &s.Rumble.Max) && ReadInt(txtRum[3], &s.Rumble.Threshold) &&
                    ReadInt(txtBump[0], &s.Bump.Volume) && ReadFloat(txtBump[1], &s.Bump.Factor) &&
                    ReadInt(txtBump[2], &s.Bump.Max) && ReadInt(txtTyres0, &s.Tyres.Volume) &&
                    ReadInt(txtStart0, &s.Start.Volume);
    if (!ok) {
        MsgBox(QStringLiteral("Please enter numbers in every box"), MsgButtons::Ok, MsgIcon::Exclamation, QString(),
               this);
        return false;
    }
    s.Rumble.Enabled = chkRum->isChecked() ? 1 : 0;
    s.Bump.Enabled = chkBump->isChecked() ? 1 : 0;
    s.Tyres.Enabled = chkTyres->isChecked() ? 1 : 0;
    s.Start.Enabled = chkStart->isChecked() ? 1 : 0;
    Sounds().Settings = s;
    const QString file = Sounds().CockpitDir + "sound.cfg";
    if (!WriteSoundCfg(file, s))
        WriteLog("Sound settings: cannot write " + file);
    if (auto* main = qobject_cast<frmMainClient*>(parentWidget()))
        main->SetSoundMenu(s.Rumble.Enabled || s.Bump.Enabled || s.Tyres.Enabled || s.Start.Enabled);
    return true;
}
