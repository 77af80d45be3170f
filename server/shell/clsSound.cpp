#include "server/shell/clsSound.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"

int VolumeToAttenuation(float volumePercent)
{
    const float ratio = std::max(volumePercent / 100.0f, 0.00001f);
    return static_cast<int>(std::floor(2000.0f * std::log10(ratio)));
}

int PanToScale(int panPosition)
{
    double q = panPosition <= 50 ? (50.0 - panPosition) * 20.0 : 1.0 / ((panPosition - 50.0) * 20.0);
    if (q == 0)
        q = 1;
    return static_cast<int>(std::floor(-800.0 * std::log10(q)));
}

clsSound::clsSound(std::unique_ptr<ISoundOutput> output, int device) : output_(std::move(output))
{
    QString error;
    available_ = output_ && output_->Open(device, &error);
    // No sound device (no sound server, no ALSA device) is no reason to stop
    // serving: the sounds are off, said once in the log, and no box waits
    // for an answer while the clients go without data.
    if (!available_)
        WriteLog("Sounds off: no sound device (" + (error.isEmpty() ? QStringLiteral("none") : error) + ")");
}

clsSound::Buffer& clsSound::At(int buffer)
{
    if (!available_ || buffer < 1 || buffer > Buffers())
        throw RuntimeError(ErrSubscript);
    return buffers_[static_cast<size_t>(buffer - 1)];
}

int clsSound::NewBuffer(const QString& wavFile)
{
    if (!available_)
        throw RuntimeError(ErrObjectNotSet);
    auto found = samples_.find(wavFile);
    int sample = found != samples_.end() ? found->second : 0;
    if (sample == 0) {
        if (!QFileInfo(wavFile).isFile())
            throw RuntimeError(ErrFileNotFound, QStringLiteral("File not found: ") + wavFile);
        sample = output_->Load(wavFile);
        if (sample == 0)
            throw RuntimeError(ErrBadFileName);
        samples_[wavFile] = sample;
    }
    buffers_.push_back(Buffer{sample, -1, 0, 0});
    return Buffers();
}

int clsSound::dxPlayLoop(const QString& wavFile, int volume)
{
    const int i = NewBuffer(wavFile);
    dxReplayLoop(i, volume);
    return i;
}

void clsSound::dxReplayLoop(int buffer, int volume)
{
    Buffer& b = At(buffer);
    if (volume > 0)
        b.attenuation = VolumeToAttenuation(static_cast<float>(volume));
    if (b.channel >= 0)
        output_->Stop(b.channel);
    b.channel = output_->Play(b.sample, true, b.attenuation, b.pan);
}

void clsSound::dxPlayPan(int buffer, int pan)
{
    Buffer& b = At(buffer);
    b.pan = PanToScale(pan);
    if (b.channel >= 0)
        output_->SetPan(b.channel, b.pan);
}

void clsSound::dxPlayQueue(int buffer, int volume)
{
    Buffer& b = At(buffer);
    if (volume > 0)
        b.attenuation = VolumeToAttenuation(static_cast<float>(volume));
    if (b.channel >= 0)
        output_->Stop(b.channel);
    b.channel = output_->Play(b.sample, false, b.attenuation, b.pan);
}

void clsSound::dxPlayStop(int buffer)
{
    Buffer& b = At(buffer);
    if (b.channel >= 0)
        output_->Stop(b.channel);
    b.channel = -1;
}

int clsSound::dxQueueWave(const QString& wavFile) { return NewBuffer(wavFile); }

void clsSound::dxWaveVolume(int buffer, int volume)
{
    Buffer& b = At(buffer);
    b.attenuation = VolumeToAttenuation(static_cast<float>(volume));
    if (b.channel >= 0)
        output_->SetAttenuation(b.channel, b.attenuation);
}

void clsSound::ResetBuffer()
{
    if (available_)
        output_->StopAll();
    buffers_.clear();
}

namespace {

// SDL2_mixer: one chunk per wave file, one mixer channel per playing buffer.
class SdlSoundOutput : public ISoundOutput {
public:
    ~SdlSoundOutput() override
    {
        if (open_) {
            Mix_HaltChannel(-1);
            for (Mix_Chunk* c : chunks_)
                Mix_FreeChunk(c);
            Mix_CloseAudio();
        }
        if (sdl_)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    QStringList Devices() override
    {
        QStringList list;
        if (!InitSdl())
            return list;
        const int n = SDL_GetNumAudioDevices(0);
        for (int i = 0; i < n; ++i)
            list << QString::fromUtf8(SDL_GetAudioDeviceName(i, 0));
        if (list.isEmpty())
            list << QStringLiteral("Default device");
        return list;
    }

    bool Open(int device, QString* error) override
    {
        if (!InitSdl()) {
            *error = QString::fromUtf8(SDL_GetError());
            return false;
        }
        const QStringList devices = Devices();
        const char* name = nullptr;
        QByteArray chosen;
        if (SDL_GetNumAudioDevices(0) > 0 && device >= 1 && device <= devices.size()) {
            chosen = devices.at(device - 1).toUtf8();
            name = chosen.constData();
        }
        if (Mix_OpenAudioDevice(22050, AUDIO_S16SYS, 2, 1024, name, SDL_AUDIO_ALLOW_ANY_CHANGE) != 0) {
            *error = QString::fromUtf8(Mix_GetError());
            return false;
        }
        Mix_AllocateChannels(32);
        open_ = true;
        return true;
    }

    int Load(const QString& wavFile) override
    {
        Mix_Chunk* chunk = Mix_LoadWAV(wavFile.toLocal8Bit().constData());
        if (!chunk)
            return 0;
        chunks_.push_back(chunk);
        return static_cast<int>(chunks_.size());
    }

    int Play(int sample, bool loop, int attenuation, int pan) override
    {
        if (sample < 1 || sample > static_cast<int>(chunks_.size()))
            return -1;
        const int channel = Mix_PlayChannel(-1, chunks_[static_cast<size_t>(sample - 1)], loop ? -1 : 0);
        if (channel >= 0) {
            SetAttenuation(channel, attenuation);
            SetPan(channel, pan);
        }
        return channel;
    }

    void Stop(int channel) override { Mix_HaltChannel(channel); }

    void SetAttenuation(int channel, int attenuation) override
    {
        const double linear = std::pow(10.0, attenuation / 2000.0);
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(linear, 0.0, 1.0) * MIX_MAX_VOLUME)));
    }

    void SetPan(int channel, int pan) override
    {
        // A positive pan turns the left side down, a negative one the right.
        const double left = pan > 0 ? std::pow(10.0, -pan / 2000.0) : 1.0;
        const double right = pan < 0 ? std::pow(10.0, pan / 2000.0) : 1.0;
        Mix_SetPanning(channel, static_cast<Uint8>(std::lround(left * 255)),
                       static_cast<Uint8>(std::lround(right * 255)));
    }

    void StopAll() override { Mix_HaltChannel(-1); }

private:
    bool InitSdl()
    {
        if (!sdl_)
            sdl_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        return sdl_;
    }

    bool sdl_ = false;
    bool open_ = false;
    std::vector<Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<ISoundOutput> MakeSdlSoundOutput() { return std::make_unique<SdlSoundOutput>(); }
