#pragma once
#include <memory>

// The data cycle's sound step: the engine-start and aircraft sounds follow
// every new record. The sound effects install the real implementation; until
// then the server is silent (the aircraft sounds count as switched off).
class ICycleSounds {
public:
    virtual ~ICycleSounds() = default;
    // The tick of "&Enable acft sound" in the Settings menu.
    virtual bool AircraftSoundsEnabled() const = 0;
    // The engine-start sound of the sound settings.
    virtual bool EngineStartSoundOn() const = 0;
    // Engine e (1..4): start sound, run-up and what the engine records ask for.
    virtual void PlayEngineSounds(int engine) = 0;
    // Ground roll, wind and the other aircraft sounds.
    virtual void UpdateAircraftSounds() = 0;
};

ICycleSounds& CycleSounds();
// Installs the sounds and returns the previous ones (null restores silence).
std::unique_ptr<ICycleSounds> SetCycleSounds(std::unique_ptr<ICycleSounds> sounds);

// The step itself: nothing while the aircraft sounds are off; otherwise the
// engine sounds for engines 1..engineCount when the start sound is on, then
// the aircraft sounds while at least one client is up. `step` runs each call
// (the cycle's failure policy decides what a failing call does).
template <typename Step>
void RunSoundStep(int engineCount, bool anyClientUp, Step&& step)
{
    ICycleSounds& sounds = CycleSounds();
    if (!sounds.AircraftSoundsEnabled())
        return;
    if (sounds.EngineStartSoundOn()) {
        for (int e = 1; e <= engineCount; ++e)
            step([&sounds, e] { sounds.PlayEngineSounds(e); });
    }
    if (anyClientUp)
        step([&sounds] { sounds.UpdateAircraftSounds(); });
}
