#pragma once
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

// The sound device under the server's sound effects. The real one plays
// through SDL2 audio; tests use a recording one.
class ISoundOutput {
public:
    virtual ~ISoundOutput() = default;
    // The devices to choose from, in order (device k at entry k - 1).
    virtual QStringList Devices() = 0;
    // Opens device `device` (1-based); false with a reason when it cannot.
    virtual bool Open(int device, QString* error) = 0;
    // Loads a wave file; a sample number above 0, or 0 when it cannot.
    virtual int Load(const QString& wavFile) = 0;
    // Plays a sample (looping or once) at an attenuation and pan, both in
    // hundredths of a decibel; the channel, or -1.
    virtual int Play(int sample, bool loop, int attenuation, int pan) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetAttenuation(int channel, int attenuation) = 0;
    virtual void SetPan(int channel, int pan) = 0;
    virtual void StopAll() = 0;
};

// The real device: SDL2 audio with SDL2_mixer (the "dummy" driver when
// SDL_AUDIODRIVER says so, as in the tests).
std::unique_ptr<ISoundOutput> MakeSdlSoundOutput();

// Percent volume to the attenuation scale: 100 -> 0, 50 -> -603, 10 -> -2000,
// 0 (and below 0.001) -> -10000.
int VolumeToAttenuation(float volumePercent);
// Pan position 0 (left) .. 50 .. 100 (right) to the pan scale: 50 -> 0,
// 20 -> -2223, 80 -> 2222.
int PanToScale(int panPosition);

// The server's sound buffers: numbered from 1 in the order they are made,
// dropped only all together. A wave file is loaded from disk once and its
// sample shared by every buffer made from it.
class clsSound {
public:
    // Opens device `device` (1-based); when it cannot, says "Could not create
    // Directsound object" and every later operation fails.
    clsSound(std::unique_ptr<ISoundOutput> output, int device);
    bool Available() const { return available_; }
    ISoundOutput& Output() { return *output_; }

    int dxPlayLoop(const QString& wavFile, int volume);
    void dxPlayPan(int buffer, int pan);
    void dxPlayQueue(int buffer, int volume);
    void dxPlayStop(int buffer);
    int dxQueueWave(const QString& wavFile);
    void dxWaveVolume(int buffer, int volume);
    // Plays an existing buffer again, looping (a starter loop that starts again).
    void dxReplayLoop(int buffer, int volume);
    void ResetBuffer();
    int Buffers() const { return static_cast<int>(buffers_.size()); }

private:
    struct Buffer {
        int sample = 0;
        int channel = -1;
        int attenuation = 0;
        int pan = 0;
    };
    Buffer& At(int buffer);  // error 9 for a buffer that is not there
    int NewBuffer(const QString& wavFile);

    std::unique_ptr<ISoundOutput> output_;
    bool available_ = false;
    std::vector<Buffer> buffers_;
    std::map<QString, int> samples_;
};
