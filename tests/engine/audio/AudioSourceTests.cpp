/*
 * Runs AudioSource components on a scene node against a silent audio system and checks when sounds
 * start, stop and end. The fixture steps the scene and then moves the audio on by the same
 * unscaled frame time, so a clip's length can be counted in frames of 1/60 s. Tests look at both
 * ends: the source's own state, and the audio system's list of playing sounds and its log of
 * starts. The last test does without the fixture, to cover a source that lacks a clip or an audio
 * service.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/SceneTestRig.h"

namespace engine {
namespace {

// A scene whose frames also advance a silent audio system, as the engine's frame does.
class SourceOnANode : public testing::Test {
protected:
    // The context gets a plain pointer; the fixture keeps ownership of the audio system.
    void SetUp() override {
        rig.context.audio = audio.get();
        rig.Load();
        holder = &rig.scene.Root().AddChild("SfxHolder");
    }

    // Sound moves when Update is called, so stepping the rig alone would leave every source's time
    // where it was.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            rig.StepFrame();
            audio->Update(rig.clock.UnscaledDeltaTime());
        }
    }

    AudioSource& AddSource(const AudioClip& clip, float volume, bool loop) {
        auto& source = holder->AddComponent<AudioSource>();
        // The source keeps a pointer to the clip, so the clip must outlive it. Here the clips come
        // from the fixture's audio system.
        source.clip = &clip;
        source.SetVolume(volume);
        source.loop = loop;
        return source;
    }

    // Declared before the rig so that it is destroyed after it: members go in reverse order, and
    // the scene's sources can still reach the audio system while they are torn down.
    std::unique_ptr<Audio> audio = Audio::Create(true);
    SceneTestRig rig;
    Node* holder = nullptr;
};

TEST_F(SourceOnANode, OneShotEndsAfterTheClipsLength) {
    const AudioClip& pop = audio->MakeSilentClip("popApple", 0.5);
    AudioSource& source = AddSource(pop, 1.0f, false);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // After 29 frames 0.483 s of the 0.5 s have played; the 30th frame reaches the full length and
    // ends the sound, and the time falls back to 0.
    Frames(29);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 29.0 / 60.0, 1e-6);
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
}

TEST_F(SourceOnANode, LoopKeepsPlayingAndPlayAgainRestarts) {
    const AudioClip& bgm = audio->MakeSilentClip("bgm", 2.0);
    AudioSource& source = AddSource(bgm, 0.5f, true);
    source.Play();
    // 600 frames are 10 s, five full turns of the 2 s clip. The 30 frames after that lead 0.5 s
    // into the next turn.
    Frames(60 * 10);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_LT(source.Time(), 2.0);
    Frames(30);
    EXPECT_NEAR(source.Time(), 0.5, 1e-3);
    source.Play();  // from the start, and still one sound
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
    EXPECT_EQ(audio->Playing().size(), 1u);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SourceOnANode, VolumeAndPitchAreKeptOnTheSourceAndTheSound) {
    const AudioClip& spin = audio->MakeSilentClip("spin", 1.0);
    AudioSource& source = AddSource(spin, 0.5f, true);
    source.Play();
    // The wheel slows down: the pitch drops in steps while it plays.
    for (int i = 0; i < 60; ++i) {
        // Sixty steps of 0.01 take the pitch from 1.0 to 0.4. The tolerance below covers the
        // rounding that the float steps add up.
        source.SetPitch(source.Pitch() - 0.01f);
    }
    source.SetVolume(0.45f);
    EXPECT_NEAR(source.Pitch(), 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.45f);
    ASSERT_EQ(audio->Playing().size(), 1u);
    EXPECT_NEAR(audio->Playing()[0].pitch, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(audio->Playing()[0].volume, 0.45f);
    // Volume is clamped to the range 0 to 1, and the getter returns the clamped value: 2.0 reads
    // back as 1 and -1.0 as 0.
    source.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
}

TEST_F(SourceOnANode, DisablingOrDestroyingTheNodeStopsTheSound) {
    const AudioClip& bgm = audio->MakeSilentClip("bgm", 5.0);
    AudioSource& source = AddSource(bgm, 0.5f, true);
    source.Play();
    holder->SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();  // an inactive source does not start
    EXPECT_FALSE(source.IsPlaying());
    holder->SetActive(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    holder->Destroy();
    // A frame is stepped before the check, which asks the audio system and no longer touches the
    // source, since its node has been destroyed.
    Frames(1);
    EXPECT_TRUE(audio->Playing().empty());
}

TEST_F(SourceOnANode, EffectsOverlapAndTheLogKeepsEachStart) {
    const AudioClip& toggle = audio->MakeSilentClip("toggle", 0.2);
    AudioSource& first = AddSource(toggle, 0.3f, false);
    first.Play();
    // The 0.2 s clip lasts 12 frames and the second source starts 6 frames after the first. At
    // frame 12 the first has ended and the second is halfway, and the two starts lie 0.1 s apart.
    Frames(6);
    AudioSource& second = AddSource(toggle, 0.3f, false);
    second.Play();
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    Frames(6);
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    const auto& log = audio->PlayLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].clip, "toggle");
    EXPECT_FLOAT_EQ(log[0].volume, 0.3f);
    EXPECT_NEAR(log[1].startTime - log[0].startTime, 0.1, 1e-6);

    // On the frame clock, a start is stamped with the time game code sees in that frame.
    audio->UseClock(&rig.clock);
    AddSource(toggle, 0.3f, false).Play();
    EXPECT_DOUBLE_EQ(audio->PlayLog().back().startTime, rig.clock.UnscaledTime());
    // The test has stepped twice 6 frames by now, so the clock stands at 0.2 s.
    EXPECT_NEAR(audio->PlayLog().back().startTime, 12.0 / 60.0, 1e-6);
}

// Each call must be harmless without an audio service, and the time reads 0. The second half
// supplies the service but leaves the clip unset, and the empty log shows that no start was even
// recorded.
TEST(AudioSourceAlone, WithoutClipOrAudioServiceNothingPlays) {
    SceneTestRig rig;
    rig.Load();
    auto& source = rig.scene.Root().AddChild("Holder").AddComponent<AudioSource>();
    source.Play();
    source.SetVolume(0.5f);
    source.SetPitch(0.9f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
    source.Stop();

    auto audio = Audio::Create(true);
    rig.context.audio = audio.get();
    source.Play();  // a service but no clip
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(audio->PlayLog().empty());
}

}  // namespace
}  // namespace engine
