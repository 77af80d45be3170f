#include <gtest/gtest.h>
#include "TestSupport.h"
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "server/shell/SoundEffects.h"

namespace {

// A sound device that records what it is asked to do.
struct RecordingOutput : ISoundOutput {
    struct Channel {
        int sample;
        bool loop;
        int attenuation;
        int pan;
        bool playing;
    };
    QStringList loads;
    std::vector<Channel> channels;
    QStringList Devices() override { return {"Test device"}; }
    bool Open(int, QString*) override { return true; }
    int Load(const QString& file) override
    {
        loads << file;
        return static_cast<int>(loads.size());
    }
    int Play(int sample, bool loop, int attenuation, int pan) override
    {
        channels.push_back({sample, loop, attenuation, pan, true});
        return static_cast<int>(channels.size()) - 1;
    }
    void Stop(int c) override { channels.at(static_cast<size_t>(c)).playing = false; }
    void SetAttenuation(int c, int a) override { channels.at(static_cast<size_t>(c)).attenuation = a; }
    void SetPan(int c, int p) override { channels.at(static_cast<size_t>(c)).pan = p; }
    void StopAll() override
    {
        for (auto& c : channels)
            c.playing = false;
    }
};

TEST(SoundScales, VolumeAndPan)
{
    const struct {
        float volume;
        int attenuation;
    } volumes[] = {{100, 0}, {50, -603}, {10, -2000}, {0, -10000}, {0.0001f, -10000}};
    for (const auto& v : volumes)
        EXPECT_EQ(VolumeToAttenuation(v.volume), v.attenuation) << v.volume;
    const struct {
        int position, pan;
    } pans[] = {{50, 0}, {20, -2223}, {30, -2082}, {70, 2081}, {80, 2222}};
    for (const auto& p : pans)
        EXPECT_EQ(PanToScale(p.position), p.pan) << p.position;
}

TEST(SoundCfg, ReadWriteAndDefaults)
{
    TempFolder dir;
    dir.Write("sound.cfg", "20,.2,100,20,0.2,100,50,60\r\n10,1,1,0,1\r\n");
    QString error;
    auto s = ReadSoundCfg(dir.File("sound.cfg"), true, &error);
    ASSERT_TRUE(s) << qPrintable(error);
    EXPECT_FLOAT_EQ(s->Rumble.Factor, 0.2f);
    EXPECT_EQ(s->Start.Volume, 60);
    EXPECT_EQ(s->Rumble.Threshold, 10);
    EXPECT_EQ(s->Tyres.Enabled, 0);
    auto off = ReadSoundCfg(dir.File("sound.cfg"), false, &error);
    ASSERT_TRUE(off);
    EXPECT_EQ(off->Rumble.Enabled, 0);
    EXPECT_EQ(off->Rumble.Threshold, 0);

    ASSERT_TRUE(WriteSoundCfg(dir.File("copy.cfg"), *s));
    EXPECT_EQ(dir.Read("copy.cfg"), "20,0.2,100,20,0.2,100,50,60\r\n10,1,1,0,1\r\n");

    EXPECT_FALSE(ReadSoundCfg(dir.File("none.cfg"), true, &error));
    dir.Write("short.cfg", "20,0.2\r\n");
    EXPECT_FALSE(ReadSoundCfg(dir.File("short.cfg"), true, &error));
}

class Effects : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.Write("sound/rumble.wav", "RIFF");
        dir.Write("sound/bump.wav", "RIFF");
        dir.Write("sound/tyres.wav", "RIFF");
        dir.Write("sound/start.wav", "RIFF");
        sounds.CockpitDir = dir.Path() + "/";
        sounds.OutputFactory = [this] {
            auto o = std::make_unique<RecordingOutput>();
            output = o.get();
            return o;
        };
        SoundSettings& s = sounds.Settings;
        s.Rumble = {"rumble.wav", 20, 0.5f, 100, 1, 10};
        s.Bump = {"bump.wav", 20, 0.2f, 100, 1, 0};
        s.Tyres = {"tyres.wav", 50, 0, 0, 1, 0};
        s.Start = {"start.wav", 80, 0, 0, 1, 0};
        sounds.Start();
    }
    RecordingOutput::Channel& LastPlayOf(const QString& name)
    {
        const int sample = static_cast<int>(output->loads.indexOf(dir.File("sound/" + name))) + 1;
        for (auto it = output->channels.rbegin(); it != output->channels.rend(); ++it)
            if (it->sample == sample)
                return *it;
        throw std::runtime_error("never played");
    }

    TempFolder dir;
    AircraftSounds sounds;
    RecordingOutput* output = nullptr;
};

TEST_F(Effects, TouchdownBumpFollowsTheVerticalSpeed)
{
    EXPECT_EQ(output->channels.size(), 1u);  // the silent rumble loop
    EXPECT_EQ(output->channels[0].attenuation, -10000);
    // The first step on the ground after start is no touchdown.
    sounds.UpdateAircraftSounds({0, 0, 1, 0});
    EXPECT_EQ(output->channels.size(), 1u);
    sounds.UpdateAircraftSounds({150, 0, 0, 0});  // airborne
    sounds.UpdateAircraftSounds({130, -200, 1, 0});
    EXPECT_EQ(sounds.BumpVolume, 40);  // 200 x 0.2 / 2 + 20
    EXPECT_EQ(LastPlayOf("bump.wav").attenuation, VolumeToAttenuation(40));
    EXPECT_TRUE(LastPlayOf("tyres.wav").playing);
    EXPECT_EQ(sounds.RumbleVolume, 80);  // (130 - 10) x 0.5 + 20
    sounds.UpdateAircraftSounds({150, 0, 0, 0});
    sounds.UpdateAircraftSounds({130, -500, 1, 0});
    EXPECT_EQ(sounds.BumpVolume, 100);  // 500 x 0.2 + 20 > 100
}

TEST_F(Effects, RumbleGrowsAboveTheThresholdAndPansWithBank)
{
    sounds.UpdateAircraftSounds({5, 0, 1, 0});
    for (int i = 0; i < 3; ++i)
        sounds.UpdateAircraftSounds({5, 0, 1, 0});
    EXPECT_EQ(sounds.RumbleVolume, 0);  // at or below the threshold
    for (int i = 0; i < 3; ++i)
        sounds.UpdateAircraftSounds({50, 0, 1, 10});
    EXPECT_EQ(sounds.RumbleVolume, 40);  // (50 - 10) x 0.5 + 20
    EXPECT_EQ(output->channels[0].pan, PanToScale(20));
    sounds.UpdateAircraftSounds({50, 0, 1, 350});
    EXPECT_EQ(output->channels[0].pan, PanToScale(80));
}

TEST_F(Effects, StarterLoopPlaysUntilTheEngineFiresAndIsMadeOnce)
{
    sounds.EnginePan = {0, 20, 80, 50, 50};
    sounds.PlayEngineSounds(2, 1, 0, true);
    EXPECT_TRUE(LastPlayOf("start.wav").loop);
    EXPECT_EQ(LastPlayOf("start.wav").pan, PanToScale(80));
    for (int i = 0; i < 100; ++i)
        sounds.PlayEngineSounds(2, 1, 0, true);
    EXPECT_TRUE(LastPlayOf("start.wav").playing);  // a jet keeps starting while the switch stays
    sounds.PlayEngineSounds(2, 1, 1, true);
    EXPECT_FALSE(LastPlayOf("start.wav").playing);

    int magneto = -1;
    sounds.SetMagneto = [&](int, int position) { magneto = position; };
    sounds.MagnetoBeforeStart[1] = 3;
    sounds.PlayEngineSounds(1, 4, 0, false);
    sounds.PlayEngineSounds(1, 4, 1, false);
    EXPECT_EQ(magneto, 3);
    sounds.PlayEngineSounds(2, 1, 0, true);  // a second start plays the same loop again
    EXPECT_EQ(output->loads.count(dir.File("sound/start.wav")), 1);
}

TEST_F(Effects, StopDropsTheBuffers)
{
    sounds.Stop();
    EXPECT_EQ(sounds.RumbleBuffer, 0);
    EXPECT_EQ(sounds.BumpBuffer, 0);
    EXPECT_EQ(sounds.Sound().Buffers(), 0);
    EXPECT_FALSE(output->channels[0].playing);
}

// The log's lines as their texts.
QStringList LogTexts(const TempFolder& dir)
{
    QStringList texts;
    for (const QString& line : QString::fromLatin1(dir.Read("log.txt")).split("\r\n", Qt::SkipEmptyParts))
        texts << Log::TextOf(line);
    return texts;
}

// A PC with no sound device: the sounds are off, said once in the log, no
// box waits for an answer and no later sound call says anything.
TEST(SoundDevice, NoDeviceMeansSoundsOffSaidOnceAndTheServerRunsOn)
{
    ScopedScriptedDialogs dialogs;
    TempFolder dir;
    Log::SetPath(dir.File("log.txt"));
    struct NoDevice : RecordingOutput {
        bool Open(int, QString* error) override
        {
            *error = "none";
            return false;
        }
    };
    AircraftSounds sounds;
    sounds.OutputFactory = [] { return std::make_unique<NoDevice>(); };
    QStringList said;
    sounds.Status = [&said](const QString& text) { said << text; };
    sounds.Settings.Rumble = {"rumble.wav", 20, 0.5f, 100, 1, 10};
    sounds.Settings.Bump = {"bump.wav", 20, 0.2f, 100, 1, 0};
    sounds.Settings.Tyres = {"tyres.wav", 50, 0, 0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        sounds.Start();
        sounds.UpdateAircraftSounds({100, 0, 1, 0});
        sounds.Stop();
    }
    EXPECT_EQ(sounds.RumbleBuffer, 0);
    for (const MessageRequest& box : dialogs->messages)
        ADD_FAILURE() << "box: " << box.text.toStdString();
    EXPECT_TRUE(said.isEmpty()) << said.join("; ").toStdString();
    const QStringList log = LogTexts(dir);
    EXPECT_EQ(log.filter("Sounds off").size(), 1) << log.join('\n').toStdString();
    EXPECT_EQ(log.filter("Sound: ").size(), 0) << log.join('\n').toStdString();
    Log::SetPath(QString());
}

// What the sounds do inside is the log's, not the status bar's.
TEST(SoundDevice, StartAndStopAreLoggedNotShown)
{
    TempFolder dir;
    dir.Write("sound/rumble.wav", "RIFF");
    dir.Write("sound/bump.wav", "RIFF");
    dir.Write("sound/tyres.wav", "RIFF");
    Log::SetPath(dir.File("log.txt"));
    AircraftSounds sounds;
    sounds.CockpitDir = dir.Path() + "/";
    sounds.OutputFactory = [] { return std::make_unique<RecordingOutput>(); };
    QStringList said;
    sounds.Status = [&said](const QString& text) { said << text; };
    sounds.Settings.Rumble = {"rumble.wav", 20, 0.5f, 100, 1, 10};
    sounds.Settings.Bump = {"bump.wav", 20, 0.2f, 100, 1, 0};
    sounds.Settings.Tyres = {"tyres.wav", 50, 0, 0, 1, 0};
    sounds.Start();
    sounds.Stop();
    EXPECT_TRUE(said.isEmpty()) << said.join("; ").toStdString();
    const QStringList log = LogTexts(dir);
    for (const char* note : {"Start sound", "Init sound queue 1", "Init sound queue 2", "Stop sound",
                             "Kill sound queue 1", "Kill sound queue 2"})
        EXPECT_EQ(log.filter(note).size(), 1) << note << " in\n" << log.join('\n').toStdString();
    Log::SetPath(QString());
}

TEST(SoundDevice, AMissingWaveIsNamedAndTheOthersStillPlay)
{
    TempFolder dir;
    dir.Write("sound/bump.wav", "RIFF");
    AircraftSounds sounds;
    sounds.CockpitDir = dir.Path() + "/";
    sounds.OutputFactory = [] { return std::make_unique<RecordingOutput>(); };
    QStringList said;
    sounds.Status = [&said](const QString& text) { said << text; };
    sounds.Settings.Rumble = {"rumble.wav", 20, 0.5f, 100, 1, 10};
    sounds.Settings.Bump = {"bump.wav", 20, 0.2f, 100, 1, 0};
    sounds.Start();
    EXPECT_EQ(sounds.RumbleBuffer, 0);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.front(), "Sound: File not found: " + dir.File("sound/rumble.wav")) << said.join("; ").toStdString();
    EXPECT_NE(sounds.BumpBuffer, 0);
}

TEST(SoundDevice, SdlDummyDriverPlaysAWave)
{
    TempFolder dir;
    // 0.1 s of silence, 22050 Hz, 16-bit stereo.
    QByteArray data(22050 / 10 * 4, '\0');
    QByteArray wav = "RIFF";
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    wav += le32(36 + static_cast<quint32>(data.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(2) + le32(22050) +
           le32(88200) + le16(4) + le16(16) + "data" + le32(static_cast<quint32>(data.size())) + data;
    dir.Write("bump.wav", wav);
    qputenv("SDL_AUDIODRIVER", "dummy");
    ScopedScriptedDialogs dialogs;
    clsSound sound(MakeSdlSoundOutput(), 1);
    ASSERT_TRUE(sound.Available());
    const int b = sound.dxQueueWave(dir.File("bump.wav"));
    sound.dxWaveVolume(b, 50);
    sound.dxPlayQueue(b, 0);
    sound.dxPlayStop(b);
    EXPECT_EQ(sound.Buffers(), 1);
    EXPECT_THROW(sound.dxPlayStop(2), RuntimeError);
}

}  // namespace
