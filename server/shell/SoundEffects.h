#pragma once
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include "server/shell/clsSound.h"

// One of the four aircraft sound effects of a cockpit.
struct SoundEffect {
    QString FileName;
    int Volume = 0;     // percent
    float Factor = 0;   // volume added per knot (rumble) or per ft/min (bump)
    int Max = 0;        // percent
    int Enabled = 0;    // 1 = on
    int Threshold = 0;  // rumble: ground speed in knots from which it grows
};

struct SoundSettings {
    SoundEffect Rumble{QStringLiteral("rumble.wav")};
    SoundEffect Bump{QStringLiteral("bump.wav")};
    SoundEffect Tyres{QStringLiteral("tyres.wav")};
    SoundEffect Start{QStringLiteral("start.wav")};
};

// sound.cfg: line 1 the volumes, factors and maxima, line 2 the threshold and
// the four switches, "," between values, "." as decimal point. The switches
// are read only when the aircraft sounds are on; off, they are all 0.
// Nothing when the file cannot be read or its first line is short; `error`
// then says why.
std::optional<SoundSettings> ReadSoundCfg(const QString& file, bool soundOn, QString* error);
bool WriteSoundCfg(const QString& file, const SoundSettings& settings);

// What one data cycle gives the ground sounds.
struct GroundSoundInputs {
    int GroundSpeed = 0;      // knots
    float VerticalSpeed = 0;  // ft/min
    int OnGround = 0;         // 1 on the ground
    float Bank = 0;           // degrees 0..360
};

// The server's sound effects: the ground rumble, touchdown bump and wheel
// spin-up, and a starter loop per engine.
class AircraftSounds {
public:
    SoundSettings Settings;
    QString CockpitDir;  // with its trailing "/"
    std::array<int, 5> EnginePan{0, 50, 50, 50, 50};
    std::array<int, 5> MagnetoBeforeStart{};
    // Puts an engine's starter switch back (non-jet engines after they fire).
    std::function<void(int engine, int position)> SetMagneto;
    // Status panel 1.
    std::function<void(const QString&)> Status;

    // The sound device: made on first use from this factory and device.
    std::function<std::unique_ptr<ISoundOutput>()> OutputFactory = MakeSdlSoundOutput;
    int IDSoundDevice = 1;
    clsSound& Sound();
    bool HasSound() const { return sound_ != nullptr; }
    void ReleaseSound() { sound_.reset(); }

    // The first client is accepted: the ground buffers are made, the rumble
    // loop runs silent.
    void Start();
    // Stop Clients.
    void Stop();
    // Cockpit change: the rumble loop and every buffer go.
    void CockpitChange();

    // One starter step for engine e (1..4): S the starter switch, C the
    // combustion flag, jet for engine type 1.
    void PlayEngineSounds(int e, int starterSwitch, int combustion, bool jet);
    // One ground step.
    void UpdateAircraftSounds(const GroundSoundInputs& in);

    int RumbleBuffer = 0, BumpBuffer = 0, TyresBuffer = 0;
    std::array<int, 5> EngineSoundBuffer{};
    std::array<int, 5> StarterPlaying{};
    std::array<int, 5> StarterCount{};
    std::optional<bool> WasOnGround;  // unknown until the first ground step
    int GroundTick = 0;
    int RumbleVolume = 0, BumpVolume = 0, TyresVolume = 0;

private:
    QString Wave(const QString& name) const { return CockpitDir + "sound/" + name; }
    void DropRumble();
    int BumpVolumeFor(float verticalSpeed) const;
    int RumbleVolumeFor(int groundSpeed, int onGround) const;
    std::unique_ptr<clsSound> sound_;
};

AircraftSounds& Sounds();
