/*
 * Drives the audio system directly, first in silent mode and then on SDL's dummy device. In silent
 * mode time passes through Update alone, so the tests can say in which frame a clip ends, where a
 * loop stands and when each start was logged. Clips are mostly small WAV files written to a
 * temporary folder at a known sample rate, which makes their length plain arithmetic. Playing a
 * clip yields a handle, and later calls for that voice go through it. The device test checks
 * decoding, growing channels and pitched playback, and skips itself when no device can be opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// One frame at 60 frames a second, so 0.1 s is 6 frames.
constexpr double kFrame = 1.0 / 60.0;

class SilentAudio : public testing::Test {
protected:
    void SetUp() override { audio = Audio::Create(true); }

    // A WAV clip of exactly `frames` samples at 8 kHz.
    const AudioClip& Clip(const std::string& name, int frames) {
        // The path is built from the name, and a path already loaded gives back the same clip. A
        // test that wants another length must therefore use another name.
        const std::string path = (dir / (name + ".wav")).string();
        WriteFile(path, MakeWav({.sampleRate = 8000, .channels = 1, .bits = 16, .frames = frames}));
        auto clip = audio->LoadClip(path);
        // EXPECT is used because GoogleTest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(clip) << clip.error();
        return **clip;
    }

    // Returns the number of the update in which the voice ended, counted from 1, or -1 if it still
    // plays after the limit. Each step moves the whole audio system, so other voices advance as
    // well.
    int FramesUntilSilent(VoiceHandle voice, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            audio->Update(kFrame);
            if (!audio->IsPlaying(voice)) {
                return frame;
            }
        }
        return -1;
    }

    // The order of these members matters: dir is initialised from folder, so folder must come
    // first.
    test::TempFolder folder{"lumbrith-audio"};
    std::filesystem::path dir = folder.Path();
    std::unique_ptr<Audio> audio;
};

TEST_F(SilentAudio, ClipLengthNameAndCache) {
    const AudioClip& clip = Clip("toggle", 4000);
    EXPECT_TRUE(audio->IsSilent());
    // 4000 samples at 8000 a second are 0.5 s. The silent system knows the length but holds no
    // decoded sound, hence the null chunk below.
    EXPECT_DOUBLE_EQ(clip.Length(), 0.5);
    EXPECT_EQ(clip.Name(), "toggle");
    EXPECT_EQ(clip.Chunk(), nullptr);
    EXPECT_EQ(*audio->LoadClip(clip.Path()), &clip);  // loaded once

    auto ogg = audio->LoadClip(std::string(LUMBRITH_TEST_FIXTURES) + "/sounds/tone_half_second.ogg");
    ASSERT_TRUE(ogg) << ogg.error();
    EXPECT_NEAR((*ogg)->Length(), 0.5, 1e-4);
}

TEST_F(SilentAudio, MissingOrBrokenClipIsAnErrorNotACrash) {
    auto missing = audio->LoadClip((dir / "nothing.ogg").string());
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("nothing.ogg"), std::string::npos);
    EXPECT_FALSE(audio->LoadClip((dir / "nothing.ogg").string()));  // asked again: same answer

    // The file starts like a WAV but breaks off after seven bytes, so it can be opened but not
    // read as a clip.
    WriteFile((dir / "junk.wav").string(), {'R', 'I', 'F', 'F', 1, 2, 3});
    EXPECT_FALSE(audio->LoadClip((dir / "junk.wav").string()));
}

TEST_F(SilentAudio, RelativePathsComeFromTheRoot) {
    WriteFile((dir / "pop.wav").string(), MakeWav({.frames = 800}));
    audio->SetRoot(dir.string());
    auto clip = audio->LoadClip("pop.wav");
    ASSERT_TRUE(clip) << clip.error();
    // The header's default sample rate applies here: 800 samples make 0.1 s at 8000 a second.
    EXPECT_DOUBLE_EQ((*clip)->Length(), 0.1);
}

// A one-shot ends in the frame where its played time reaches the clip's length, no later.
TEST_F(SilentAudio, OneShotEndsAfterItsLength) {
    struct Case {
        int frames;  // samples at 8 kHz
        int endFrame;
    };
    // The end frame is the length times 60, rounded up, and at least 1. 1000 samples are 0.125 s
    // or 7.5 frames, so the clip ends in the 8th. Even an empty clip counts as playing until the
    // first update. 4000 samples fall exactly on frame 30, so rounding in the summed frame times
    // must not push the end to frame 31.
    for (const Case c : {Case{4000, 30}, Case{800, 6}, Case{1000, 8}, Case{1, 1}, Case{0, 1}}) {
        const AudioClip& clip = Clip("clip" + std::to_string(c.frames), c.frames);
        const VoiceHandle voice = audio->Play(clip, 0.3f, 1.0f, false);
        EXPECT_TRUE(audio->IsPlaying(voice));
        EXPECT_EQ(FramesUntilSilent(voice, 1000), c.endFrame) << "clip of " << c.frames << " samples";
        EXPECT_DOUBLE_EQ(audio->Time(voice), 0.0);
        EXPECT_TRUE(audio->Playing().empty());
    }
}

TEST_F(SilentAudio, TimeAdvancesByTheFrameAndLoopWraps) {
    const AudioClip& clip = Clip("music", 4000);  // 0.5 s
    const VoiceHandle once = audio->Play(clip, 1.0f, 1.0f, false);
    const VoiceHandle loop = audio->Play(clip, 0.5f, 1.0f, true);
    for (int i = 0; i < 12; ++i) {
        audio->Update(kFrame);
    }
    EXPECT_NEAR(audio->Time(once), 0.2, 1e-9);
    EXPECT_NEAR(audio->Time(loop), 0.2, 1e-9);
    for (int i = 0; i < 48; ++i) {
        audio->Update(kFrame);
    }
    EXPECT_FALSE(audio->IsPlaying(once));
    EXPECT_TRUE(audio->IsPlaying(loop));
    // The wrapped time has to come out just at the start of the clip. A sum that fell a hair short
    // of the full turn would read almost 0.5 and fail here.
    EXPECT_NEAR(audio->Time(loop), 0.0, 1e-9);  // one second: two full turns
    audio->Update(0.3);
    EXPECT_NEAR(audio->Time(loop), 0.3, 1e-9);
    // A single update may span many turns: 600 s is 1200 times the 0.5 s clip. The time must still
    // land in the range from 0 up to but not including the length.
    audio->Update(600.0);  // ten minutes later still going
    EXPECT_TRUE(audio->IsPlaying(loop));
    EXPECT_GE(audio->Time(loop), 0.0);
    EXPECT_LT(audio->Time(loop), 0.5);
    audio->Stop(loop);
    EXPECT_FALSE(audio->IsPlaying(loop));
}

TEST_F(SilentAudio, VolumeAndPitchAreKept) {
    const AudioClip& clip = Clip("spin", 8000);
    const VoiceHandle voice = audio->Play(clip, 0.5f, 1.0f, true);
    audio->SetPitch(voice, 0.4f);
    audio->SetVolume(voice, 0.25f);
    ASSERT_EQ(audio->Playing().size(), 1u);
    EXPECT_FLOAT_EQ(audio->Playing()[0].pitch, 0.4f);
    EXPECT_FLOAT_EQ(audio->Playing()[0].volume, 0.25f);
    // Volumes outside 0 to 1 are clamped, not refused: 1.7 is kept as 1 and -0.05 as 0.
    audio->SetVolume(voice, 1.7f);
    EXPECT_FLOAT_EQ(audio->Playing()[0].volume, 1.0f);
    audio->SetVolume(voice, -0.05f);
    EXPECT_FLOAT_EQ(audio->Playing()[0].volume, 0.0f);

    audio->SetMuted(true);  // muting changes nothing the game can see
    audio->Update(kFrame);
    EXPECT_TRUE(audio->IsMuted());
    EXPECT_TRUE(audio->IsPlaying(voice));
    EXPECT_FLOAT_EQ(audio->Playing()[0].volume, 0.0f);
}

// Pitch is the playback rate: a slowed one-shot lasts longer, a quickened one less.
TEST_F(SilentAudio, PitchSetsThePlaybackRate) {
    struct Case {
        float pitch;
        int endFrame;
    };
    // The end frame follows from length divided by rate: 0.1 s at 0.5 takes 0.2 s or 12 frames, at
    // 2 it takes 0.05 s or 3 frames, and at the limit of 3 it takes 0.033 s or 2 frames.
    for (const Case c :
         {Case{1.0f, 6}, Case{0.5f, 12}, Case{2.0f, 3}, Case{5.0f, 2}}) {  // rates above 3 are 3
        const AudioClip& clip = Clip("pop", 800);                          // 0.1 s
        const VoiceHandle voice = audio->Play(clip, 1.0f, c.pitch, false);
        EXPECT_EQ(FramesUntilSilent(voice, 100), c.endFrame) << "pitch " << c.pitch;
    }
    const AudioClip& clip = Clip("spin", 800);
    const VoiceHandle voice = audio->Play(clip, 1.0f, 1.0f, false);
    audio->Update(0.05);
    audio->SetPitch(voice, 0.0f);  // standing still: time stops, the sound does not end
    // Ten seconds at rate 0 add nothing, so the voice keeps the 0.05 s it had played before.
    audio->Update(10.0);
    EXPECT_TRUE(audio->IsPlaying(voice));
    EXPECT_NEAR(audio->Time(voice), 0.05, 1e-9);
}

TEST_F(SilentAudio, PlayLogRecordsEveryStart) {
    const AudioClip& toggle = Clip("toggle", 800);
    const AudioClip& bgm = Clip("bgm", 80000);
    audio->Play(toggle, 0.3f, 1.0f, false);
    // With no clock set, start times count the seconds passed to Update so far, so the next two
    // starts are both stamped 0.25. The step also outlasts the first toggle, which leaves the
    // playing list but stays in the log.
    audio->Update(0.25);
    audio->Play(bgm, 0.5f, 1.0f, true);
    audio->Play(toggle, 0.3f, 1.0f, false);
    const auto& log = audio->PlayLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].clip, "toggle");
    EXPECT_FLOAT_EQ(log[0].volume, 0.3f);
    EXPECT_FALSE(log[0].loop);
    EXPECT_DOUBLE_EQ(log[0].startTime, 0.0);
    EXPECT_EQ(log[1].clip, "bgm");
    EXPECT_TRUE(log[1].loop);
    EXPECT_DOUBLE_EQ(log[1].startTime, 0.25);
    EXPECT_DOUBLE_EQ(log[2].startTime, 0.25);
    // What plays now, oldest first: the first toggle (0.1 s) has ended.
    const auto playing = audio->Playing();
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing[0].clip, "bgm");
    EXPECT_EQ(playing[1].clip, "toggle");
    audio->ClearPlayLog();
    EXPECT_TRUE(audio->PlayLog().empty());
}

TEST_F(SilentAudio, StaleHandleDoesNotTouchTheVoiceThatReusedItsSlot) {
    const AudioClip& clip = Clip("gem", 800);
    const VoiceHandle first = audio->Play(clip, 0.4f, 1.0f, false);
    audio->Stop(first);
    const VoiceHandle second = audio->Play(clip, 0.4f, 1.0f, false);
    // The second voice took over the index of the first, so the index alone cannot identify a
    // voice. The old handle must be recognised as stale, or the two calls below would stop or
    // silence the new sound.
    EXPECT_EQ(first.index, second.index);
    audio->Stop(first);
    audio->SetVolume(first, 0.0f);
    EXPECT_TRUE(audio->IsPlaying(second));
    EXPECT_FLOAT_EQ(audio->Playing()[0].volume, 0.4f);
    // A default handle stands for no voice and can be asked about without harm.
    EXPECT_FALSE(audio->IsPlaying(VoiceHandle{}));
}

TEST_F(SilentAudio, MadeUpClipPlaysForItsLength) {
    const AudioClip& clip = audio->MakeSilentClip("placeholder", 0.1);
    const VoiceHandle voice = audio->Play(clip, 1.0f, 1.0f, false);
    // No file is involved: the given length of 0.1 s alone decides that the voice ends in frame 6.
    EXPECT_EQ(FramesUntilSilent(voice, 100), 6);
}

// The mixer on SDL's dummy device: clips decode, lengths match the headers, channels grow on demand.
TEST(DeviceAudio, DummyDeviceDecodesAndGrowsChannels) {
    // This must come before the audio system is created, because SDL picks its driver when audio
    // is initialised. The setting stays in force for the rest of the process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = Audio::Create(false);
    // Asking for a device can still yield a silent system. The checks below need decoded sound, so
    // the test is skipped then and does not fail.
    if (audio->IsSilent()) {
        GTEST_SKIP() << "no dummy audio driver";
    }
    const test::TempFolder folder("lumbrith-audio-device");
    const auto& dir = folder.Path();
    WriteFile((dir / "hit.wav").string(), MakeWav({.sampleRate = 22050, .channels = 1, .frames = 22050 * 3}));
    auto wav = audio->LoadClip((dir / "hit.wav").string());
    ASSERT_TRUE(wav) << wav.error();
    EXPECT_NE((*wav)->Chunk(), nullptr);
    // 66150 samples at 22050 a second are exactly 3 s, while the compressed clip below gets a
    // small tolerance.
    EXPECT_DOUBLE_EQ((*wav)->Length(), 3.0);
    auto ogg = audio->LoadClip(std::string(LUMBRITH_TEST_FIXTURES) + "/sounds/tone_half_second.ogg");
    ASSERT_TRUE(ogg) << ogg.error();
    EXPECT_NEAR((*ogg)->Length(), 0.5, 1e-4);

    std::vector<VoiceHandle> voices;
    for (int i = 0; i < 40; ++i) {
        // Looping keeps the voices from ending, so all forty need a channel at the same time.
        voices.push_back(audio->Play(**wav, 0.1f, 1.0f, true));
    }
    EXPECT_GE(audio->ChannelCount(), 40);
    audio->Update(kFrame);
    for (const VoiceHandle v : voices) {
        EXPECT_TRUE(audio->IsPlaying(v));
    }
    // Pitched voices move onto the resampler, started so or changed while playing; stopping them is clean.
    const VoiceHandle slowed = audio->Play(**ogg, 0.5f, 0.7f, true);
    // These calls cover different routes: a voice started at normal pitch and then slowed, one set
    // to the normal pitch it already has, and one started slowed and changed again.
    audio->SetPitch(voices[0], 0.5f);
    audio->SetPitch(voices[1], 1.0f);
    audio->SetPitch(slowed, 0.4f);
    audio->Update(kFrame);
    EXPECT_TRUE(audio->IsPlaying(slowed));
    EXPECT_TRUE(audio->IsPlaying(voices[0]));
    // The list runs oldest first, so its front is voices[0] with its new pitch.
    EXPECT_FLOAT_EQ(audio->Playing().front().pitch, 0.5f);
    audio->Stop(voices[0]);
    EXPECT_FALSE(audio->IsPlaying(voices[0]));
    audio->StopAll();
    EXPECT_TRUE(audio->Playing().empty());
    // A voice left playing when the device closes is no hazard either.
    audio->Play(**wav, 0.1f, 1.5f, true);
    // The last voice is pitched and looping, so it is still playing when the system is destroyed.
    // Clips and handles obtained from it must not be used after this.
    audio.reset();
}

}  // namespace
}  // namespace engine
