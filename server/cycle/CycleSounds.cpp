#include "server/cycle/CycleSounds.h"

namespace {

class SilentSounds : public ICycleSounds {
public:
    bool AircraftSoundsEnabled() const override { return false; }
    bool EngineStartSoundOn() const override { return false; }
    void PlayEngineSounds(int) override {}
    void UpdateAircraftSounds() override {}
};

std::unique_ptr<ICycleSounds>& Installed()
{
    static std::unique_ptr<ICycleSounds> sounds = std::make_unique<SilentSounds>();
    return sounds;
}

}  // namespace

ICycleSounds& CycleSounds() { return *Installed(); }

std::unique_ptr<ICycleSounds> SetCycleSounds(std::unique_ptr<ICycleSounds> sounds)
{
    std::unique_ptr<ICycleSounds> previous = std::move(Installed());
    Installed() = sounds ? std::move(sounds) : std::make_unique<SilentSounds>();
    return previous;
}
