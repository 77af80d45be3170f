#include "server/shell/SoundEffects.h"
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include "common/classic/Conversions.h"
#include "common/classic/Cp1252.h"
#include "common/classic/NumberText.h"
#include "common/classic/RuntimeError.h"
#include "common/classic/SeqFile.h"
#include "common/log/Log.h"

namespace {

// A number of sound.cfg: "." as decimal point, a fraction may lack its
// leading zero; anything else fails the read.
bool Number(const QString& text, double* value)
{
    const QString t = text.trimmed();
    bool ok = false;
    *value = t.toDouble(&ok);
    return ok && std::isfinite(*value);
}

}  // namespace

std::optional<SoundSettings> ReadSoundCfg(const QString& file, bool soundOn, QString* error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = file + " not found";
        return std::nullopt;
    }
    const QStringList lines = FromCp1252(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    SoundSettings s;
    const QStringList first = lines.value(0).split(',');
    double v[8] = {};
    for (int i = 0; i < 8; ++i) {
        if (i >= first.size() || !Number(first[i], &v[i])) {
            *error = file + ": the first line needs eight numbers";
            return std::nullopt;
        }
    }
    try {
        s.Rumble.Volume = CInt(v[0]);
        s.Rumble.Factor = CSng(v[1]);
        s.Rumble.Max = CInt(v[2]);
        s.Bump.Volume = CInt(v[3]);
        s.Bump.Factor = CSng(v[4]);
        s.Bump.Max = CInt(v[5]);
        s.Tyres.Volume = CInt(v[6]);
        s.Start.Volume = CInt(v[7]);
        const QStringList second = lines.value(1).split(',');
        double w[5] = {};
        if (soundOn && lines.size() > 1 && !lines[1].trimmed().isEmpty()) {
            for (int i = 0; i < 5; ++i) {
                if (i >= second.size() || !Number(second[i], &w[i])) {
                    *error = file + ": the second line needs five numbers";
                    return std::nullopt;
                }
            }
            s.Rumble.Threshold = CInt(w[0]);
            s.Rumble.Enabled = CInt(w[1]);
            s.Bump.Enabled = CInt(w[2]);
            s.Tyres.Enabled = CInt(w[3]);
            s.Start.Enabled = CInt(w[4]);
        }
    } catch (const RuntimeError& e) {
        *error = file + ": " + e.Description();
        return std::nullopt;
    }
    return s;
}

bool WriteSoundCfg(const QString& file, const SoundSettings& s)
{
    const QStringList first = {QString::number(s.Rumble.Volume), SingleDotText(s.Rumble.Factor),
                               QString::number(s.Rumble.Max),    QString::number(s.Bump.Volume),
                               SingleDotText(s.Bump.Factor),     QString::number(s.Bump.Max),
                               QString::number(s.Tyres.Volume),  QString::number(s.Start.Volume)};
    const QStringList second = {QString::number(s.Rumble.Threshold), QString::number(s.Rumble.Enabled),
                                QString::number(s.Bump.Enabled), QString::number(s.Tyres.Enabled),
                                QString::number(s.Start.Enabled)};
    return WriteFileAtomically(file, ToCp1252(first.join(',') + "\r\n" + second.join(',') + "\r\n"));
}

AircraftSounds& Sounds()
{
    static AircraftSounds sounds;
    return sounds;
}

clsSound& AircraftSounds::Sound()
{
    if (!sound_)
        sound_ = std::make_unique<clsSound>(OutputFactory(), IDSoundDevice < 1 ? 1 : IDSoundDevice);
    return *sound_;
}

void AircraftSounds::Start()
{
    auto say = [this](const QString& text) {
        if (Status)
            Status(text);
    };
    // With no sound device there is nothing to start: the sounds are off,
    // said once in the log when the device was looked for.
    if (!Sound().Available())
        return;
    // Each sound on its own: one missing file is named and the others still play.
    const auto start = [&](auto&& body) {
        try {
            body();
        } catch (const RuntimeError& e) {
            say("Sound: " + e.Description());
        }
    };
    if (Settings.Rumble.Enabled == 1)
        start([&] {
            RumbleBuffer = Sound().dxPlayLoop(Wave(Settings.Rumble.FileName), 0);
            Sound().dxWaveVolume(RumbleBuffer, 0);
            WriteLog(QStringLiteral("Start sound "));
        });
    if (Settings.Bump.Enabled == 1)
        start([&] {
            BumpBuffer = Sound().dxQueueWave(Wave(Settings.Bump.FileName));
            WriteLog(QStringLiteral("Init sound queue 1"));
        });
    if (Settings.Tyres.Enabled == 1)
        start([&] {
            TyresBuffer = Sound().dxQueueWave(Wave(Settings.Tyres.FileName));
            WriteLog(QStringLiteral("Init sound queue 2"));
        });
}

void AircraftSounds::DropRumble()
{
    try {
        Sound().dxPlayStop(RumbleBuffer);
    } catch (const RuntimeError&) {
    }
    RumbleBuffer = 0;
    Sound().ResetBuffer();
    // The starter loops were in the dropped buffers too.
    EngineSoundBuffer = {};
    StarterPlaying = {};
}

void AircraftSounds::Stop()
{
    if (RumbleBuffer <= 0)
        return;
    DropRumble();
    WriteLog(QStringLiteral("Stop sound"));
    if (BumpBuffer > 0) {
        BumpBuffer = 0;
        WriteLog(QStringLiteral("Kill sound queue 1"));
    }
    if (TyresBuffer > 0) {
        TyresBuffer = 0;
        WriteLog(QStringLiteral("Kill sound queue 2"));
    }
}

void AircraftSounds::CockpitChange()
{
    if (RumbleBuffer > 0)
        DropRumble();
}

void AircraftSounds::PlayEngineSounds(int e, int starterSwitch, int combustion, bool jet)
{
    if (e < 1 || e > 4)
        return;
    const int startValue = jet ? 1 : 4;
    const int countLimit = jet ? 60 : 20;
    const size_t i = static_cast<size_t>(e);
    try {
        if (StarterPlaying[i] == 0 && starterSwitch == startValue) {
            // An engine's starter loop is made once and played again at each start.
            if (EngineSoundBuffer[i] > 0 && EngineSoundBuffer[i] <= Sound().Buffers())
                Sound().dxReplayLoop(EngineSoundBuffer[i], Settings.Start.Volume);
            else
                EngineSoundBuffer[i] = Sound().dxPlayLoop(Wave(Settings.Start.FileName), Settings.Start.Volume);
            Sound().dxPlayPan(EngineSoundBuffer[i], EnginePan[i]);
            StarterPlaying[i] = -1;
        }
        if (StarterPlaying[i] != 0 && combustion == 1) {
            Sound().dxPlayStop(EngineSoundBuffer[i]);
            StarterPlaying[i] = 0;
            StarterCount[i] = 0;
            if (!jet && SetMagneto)
                SetMagneto(e, MagnetoBeforeStart[i]);
        }
        if (StarterCount[i] > countLimit && starterSwitch != startValue) {
            Sound().dxPlayStop(EngineSoundBuffer[i]);
            StarterPlaying[i] = 0;
            StarterCount[i] = 0;
        }
        if (StarterPlaying[i] != 0 && combustion == 0)
            ++StarterCount[i];
    } catch (const RuntimeError&) {
        // A sound that cannot play ends this step; the cycle goes on.
    }
}

int AircraftSounds::BumpVolumeFor(float verticalSpeed) const
{
    const float product = std::fabs(verticalSpeed) * Settings.Bump.Factor;
    if (product + static_cast<float>(Settings.Bump.Volume) > static_cast<float>(Settings.Bump.Max))
        return Settings.Bump.Max;
    return CInt(product / 2 + static_cast<float>(Settings.Bump.Volume));
}

int AircraftSounds::RumbleVolumeFor(int groundSpeed, int onGround) const
{
    const float d = static_cast<float>(groundSpeed - Settings.Rumble.Threshold);
    const float product = d * Settings.Rumble.Factor;
    if (product * static_cast<float>(onGround) <= 0)
        return 0;
    return CInt(product + static_cast<float>(Settings.Rumble.Volume));
}

void AircraftSounds::UpdateAircraftSounds(const GroundSoundInputs& in)
{
    try {
        const bool rumble = Settings.Rumble.Enabled == 1;
        const bool bump = Settings.Bump.Enabled == 1;
        const bool tyres = Settings.Tyres.Enabled == 1;
        if (in.OnGround == 1) {
            const float b = in.Bank > 180 ? in.Bank - 360 : in.Bank;
            const int pan = b < -1 ? 80 : (b > 1 ? 20 : 50);
            if (Sound().Buffers() > 0) {
                if (rumble)
                    Sound().dxPlayPan(RumbleBuffer, pan);
                if (bump)
                    Sound().dxPlayPan(BumpBuffer, pan);
                if (tyres)
                    Sound().dxPlayPan(TyresBuffer, pan);
            }
        }
        if (!WasOnGround) {
            // The first step only learns where the aircraft is: a start on
            // the ground is no touchdown.
            WasOnGround = in.OnGround == 1;
        } else if (*WasOnGround && in.OnGround == 0) {
            if (rumble)
                Sound().dxWaveVolume(RumbleBuffer, 0);
            WasOnGround = false;
        } else if (!*WasOnGround && in.OnGround == 1) {
            if (rumble) {
                RumbleVolume = RumbleVolumeFor(in.GroundSpeed, 1);
                Sound().dxWaveVolume(RumbleBuffer, std::min(RumbleVolume, Settings.Rumble.Max));
            }
            if (bump) {
                BumpVolume = BumpVolumeFor(in.VerticalSpeed);
                Sound().dxWaveVolume(BumpBuffer, BumpVolume);
                Sound().dxPlayQueue(BumpBuffer, 0);
            }
            if (tyres) {
                TyresVolume = Settings.Tyres.Volume;
                Sound().dxWaveVolume(TyresBuffer, TyresVolume);
                Sound().dxPlayQueue(TyresBuffer, 0);
            }
            WasOnGround = true;
        }
        if (++GroundTick < 4 || Sound().Buffers() < 1)
            return;
        if (rumble) {
            RumbleVolume = RumbleVolumeFor(in.GroundSpeed, in.OnGround);
            Sound().dxWaveVolume(RumbleBuffer, std::min(RumbleVolume, Settings.Rumble.Max));
        }
        if (bump) {
            BumpVolume = BumpVolumeFor(in.VerticalSpeed);
            Sound().dxWaveVolume(BumpBuffer, BumpVolume);
        }
        GroundTick = 1;
    } catch (const RuntimeError&) {
        // A sound that cannot play ends this step; the cycle goes on.
    }
}
