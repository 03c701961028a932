/*
 * Checks the game manager's state, screen classes, reward and health curves, sound effects, music
 * fades and wheel sound without a real audio device. The fixture wires a silent audio backend, an
 * input, a camera and a device into a scene rig, and places a hand-filled data manager in DM::inst
 * before the scene loads. Tests change that record or the stage, call the manager, and then read
 * the audio play log or the voices still playing. Time passes only through Step, which advances
 * the scene and then the audio, so fades can be examined at exact frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "tests/support/SceneTestRig.h"

namespace {

// A scene holding the game manager (and a few anchors), a data manager that is never woken (its record is
// set by hand), the silent audio backend and an input with a 540 x 960 screen.
class GMFixture : public ::testing::Test {
protected:
    // The scene is deliberately sparse. One anchor sits directly under the root and another lies
    // inside Hud, so finding both shows that the lookup reaches nested nodes, while the absent
    // anchors let a test check that they stay null.
    GMFixture()
        : rig([](engine::Scene& scene) {
              engine::Node& root = scene.Root();
              root.AddChild("GameManager").AddComponent<GM>();
              root.AddChild("targetTransform");
              root.AddChild("Hud").AddChild("coinEndTransform3");
              root.AddChild("Spawner").AddComponent<SpawnManager>();
          }) {}

    void SetUp() override {
        audio = engine::Audio::Create(true);
        rig.context.audio = audio.get();
        rig.context.input = &input;
        rig.context.camera = &camera;
        rig.context.device = &device;
        dm.gameData.playerGrade = 1;
        dm.gameData.forestGrade = 1;
        dm.gameData.isBGM = 1;
        dm.gameData.isSFX = 1;
        // The data manager has to be in place before loading, because the game manager takes its
        // pointer from here when it starts. This one is not part of the scene, so nothing
        // overwrites the values set above.
        DM::inst = &dm;
        rig.Load();
        gm = GM::inst;
        ASSERT_NE(gm, nullptr);
        GiveClips();
        // The first frame runs Start, after which the manager holds its data manager pointer and
        // tuning values.
        Step(1);
    }

    // The static pointer refers to a member of this fixture, which is about to be destroyed, so it
    // must not survive into the next test.
    void TearDown() override { DM::inst = nullptr; }

    void GiveClips() {
        // Clips are half a second long, which sets how long an effect stays among the playing
        // voices. Their names are what the tests compare with the play log, so the literals here
        // and in the expectations must match.
        const auto clip = [this](const char* name) { return &audio->MakeSilentClip(name, 0.5); };
        gm->bgmAudioClip = clip("bgm");
        gm->challengeBgmAudioClip = clip("challengeBgm");
        gm->forestBgmAudioClip = clip("forestBgm");
        gm->caveBgmAudioClip = clip("caveBgm");
        gm->infinityBgmAudioClip = clip("infinityBgm");
        gm->lightnings = {clip("lightning0"), clip("lightning1")};
        gm->numberSound = {clip("number0"), clip("number1"), clip("number2")};
        gm->cutSounds = {clip("cut0"), clip("cut1"), clip("cut2")};
        gm->popAppleSound = clip("popApple");
        gm->popGoldSound = clip("popGold");
        gm->itemInSound = clip("itemIn");
        gm->juiceUseSound = clip("juiceUse");
        gm->cookieUseSound = clip("cookieUse");
        gm->changeAxeSound = clip("changeAxe");
        gm->upgradeSound = clip("upgrade");
        gm->successSound = clip("success");
        gm->failSound = clip("fail");
        gm->toggleSound = clip("toggle");
        gm->confirmSound = clip("confirm");
        gm->cancelSound = clip("cancel");
        gm->openBoxSound = clip("openBox");
        gm->errorSound = clip("error");
        gm->buySound = clip("buy");
        gm->goldSound = clip("gold");
        gm->gemSound = clip("gem");
        gm->goldTreeSound = clip("goldTree");
        gm->crystalTreeSound = clip("crystalTree");
        gm->popSound = clip("pop");
        gm->golemCoreSound = clip("golemCore");
        gm->golemRedcoreSound = clip("golemRedcore");
        gm->spinSound = clip("spin");
        gm->foundArtifactSound = clip("foundArtifact");
        gm->groundSound = clip("ground");
    }

    // Frames of game time, with the audio layer advanced as the engine does.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            rig.StepFrame();
            // The audio follows unscaled time, so voices move on by real frame time even if the
            // game's time scale changes. It runs after the frame and so already sees voices
            // started during that frame.
            audio->Update(static_cast<double>(rig.clock.UnscaledDeltaTime()));
        }
    }
    // Rounds up to whole frames at 60 per second: 0.25 seconds is 15 frames, and any positive
    // fraction of a frame costs a full one.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds * 60.0))); }

    // The music voices playing now (every looping voice but the wheel).
    std::vector<engine::VoiceState> Music() const {
        // The result is a snapshot of copied voice states, so a test has to call this again after
        // stepping to see new volumes or clips.
        std::vector<engine::VoiceState> out;
        for (const auto& v : audio->Playing()) {
            if (v.loop && v.clip != "spin") {
                out.push_back(v);
            }
        }
        return out;
    }

    // These members are handed to the rig's context by address. The rig is declared after them and
    // is therefore destroyed first, while they still exist.
    engine::Input input;
    engine::Camera camera;
    engine::Device device{engine::DeviceConfig{"en-US", true}};
    std::unique_ptr<engine::Audio> audio;
    DM dm;
    engine::SceneTestRig rig;
    GM* gm = nullptr;
};

// --- waking ---

TEST_F(GMFixture, WakesFirstWithItsStateAnchorsAndManagers) {
    EXPECT_EQ(gm->ExecutionOrder(), -200);
    EXPECT_EQ(gm->stageState, StageState::NORMAL);
    ASSERT_NE(gm->targetTransform, nullptr);
    EXPECT_EQ(gm->targetTransform->Name(), "targetTransform");
    ASSERT_NE(gm->coinEndTransform[3], nullptr);
    // The digit at the end of the anchor's name is its slot in the array, so coinEndTransform3
    // fills slot 3 and leaves slot 0 null.
    EXPECT_EQ(gm->coinEndTransform[3]->Name(), "coinEndTransform3");
    // Anchors and managers the scene does not have yet stay null.
    EXPECT_EQ(gm->monsterTransform, nullptr);
    EXPECT_EQ(gm->coinEndTransform[0], nullptr);
    EXPECT_EQ(gm->objectPooler, nullptr);
    EXPECT_NE(gm->spawnManager, nullptr);
    // Started: the data manager taken, 60 frames a second, the shipped tuning.
    EXPECT_EQ(gm->dmi, &dm);
    EXPECT_EQ(rig.clock.TargetFrameRate(), 60);
    EXPECT_EQ(gm->maxOtterAdventPoint, 580);
    EXPECT_EQ(gm->baseChallengeTreeHPScale, 10);
}

TEST_F(GMFixture, ChallengeStateTakesOnlyZeroToTwo) {
    struct Case {
        int32_t value;
        int32_t expected;
    };
    // The cases depend on their order, since a value outside 0 to 2 leaves the previous state in
    // place. After 2, the values 3, -1 and the smallest integer all still read 2; after 1, the
    // value 7 still reads 1.
    const Case cases[] = {{2, 2}, {3, 2}, {-1, 2}, {std::numeric_limits<int32_t>::min(), 2},
                          {0, 0}, {1, 1}, {7, 1}};
    for (const auto& c : cases) {
        gm->SetChallengeState(c.value);
        EXPECT_EQ(gm->GetChallengeState(), c.expected) << "after " << c.value;
    }
}

// The scene has no object pooler, so a spawn request must return null and leave the last pooled
// object null instead of reaching through a missing pool.
TEST_F(GMFixture, SpawnFromPoolWithoutAPoolGivesNothing) {
    EXPECT_EQ(gm->SpawnFromPool("Apple", {1.0f, 2.0f}, 0.0f), nullptr);
    EXPECT_EQ(gm->pooledObj, nullptr);
}

TEST_F(GMFixture, IsOverUIAsksTheInputHook) {
    EXPECT_FALSE(gm->IsOverUI({10.0f, 10.0f}));  // no UI toolkit yet
    // The answer comes from whatever function is installed here, with the point passed through.
    // With a threshold at 800, a height of 900 counts as over the UI and 100 does not.
    input.isOverUi = [](engine::Vec2 p) { return p.y > 800.0f; };
    EXPECT_TRUE(gm->IsOverUI({10.0f, 900.0f}));
    EXPECT_FALSE(gm->IsOverUI({10.0f, 100.0f}));
}

// --- screen ---

TEST(GMScreen, ClassifiesTheSafeArea) {
    struct Case {
        float width, height;
        ScreenType type;
        float size;
    };
    // The value s in the row notes is height over width, divided by 1.6. For 540 x 960 that is
    // 1.778 / 1.6 = 1.11. A zero size cannot be divided, so it falls back to the 9:16 result.
    const Case cases[] = {
        {600.0f, 960.0f, ScreenType::SMALLRECT, 5.5f},  // 10:16, s = 1.0
        {540.0f, 960.0f, ScreenType::NORMAL, 5.7f},     // 9:16, s = 1.11
        {900.0f, 1950.0f, ScreenType::LONGLONG, 5.9f},  // 9:19.5, s = 1.35
        {900.0f, 1800.0f, ScreenType::LONG, 5.9f},      // 9:18, s = 1.25
        {768.0f, 1024.0f, ScreenType::RECT, 5.2f},      // 3:4, s = 0.83
        {0.0f, 0.0f, ScreenType::NORMAL, 5.7f},         // no size yet: taken as 9:16
    };
    for (const auto& c : cases) {
        const ScreenClass s = GM::ClassifyScreen(c.width, c.height);
        EXPECT_EQ(s.screenType, c.type) << c.width << "x" << c.height;
        EXPECT_EQ(s.orthographicSize, c.size) << c.width << "x" << c.height;
    }
    // 10:16 is the reference shape, so both scale factors come out as exactly 1.
    const ScreenClass tenSixteen = GM::ClassifyScreen(600.0f, 960.0f);
    EXPECT_EQ(tenSixteen.scaleheight, 1.0f);
    EXPECT_EQ(tenSixteen.scalewidth, 1.0f);
}

TEST(GMScreen, BoundariesBelongToTheNarrowerClass) {
    struct Case {
        float s;
        ScreenType type;
    };
    // nextafter gives the neighbouring float, which pins each limit to a single step. Exactly
    // 1.04, 1.2 and 1.3 stay in the lower class and the next float up moves on, while 1.0 is still
    // SMALLRECT and the next float down is RECT.
    const Case cases[] = {
        {1.04f, ScreenType::SMALLRECT}, {std::nextafter(1.04f, 2.0f), ScreenType::NORMAL},
        {1.0f, ScreenType::SMALLRECT},  {std::nextafter(1.0f, 0.0f), ScreenType::RECT},
        {1.2f, ScreenType::NORMAL},     {std::nextafter(1.2f, 2.0f), ScreenType::LONG},
        {1.3f, ScreenType::LONG},       {std::nextafter(1.3f, 2.0f), ScreenType::LONGLONG},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GM::ClassifyScale(c.s).screenType, c.type) << c.s;
    }
}

TEST_F(GMFixture, ScreenClassComesFromTheScreenAtWake) {
    // The fixture's input has the default 540 x 960 screen.
    EXPECT_EQ(gm->GetScreenType(), ScreenType::NORMAL);
    EXPECT_EQ(camera.orthographicSize, 5.7f);
    EXPECT_EQ(device.SleepTimeout(), engine::Device::kNeverSleep);
    // The screen was classified at wake, so after a size change GetResolution is called to work
    // out the class, camera size and scale again.
    input.SetScreenSize(600, 960);
    gm->GetResolution();
    EXPECT_EQ(gm->GetScreenType(), ScreenType::SMALLRECT);
    EXPECT_EQ(camera.orthographicSize, 5.5f);
    EXPECT_EQ(gm->scalewidth, 1.0f);
}

// --- curves through the data manager's grade ---

TEST_F(GMFixture, CurvesReadTheGradeAtTheMomentOfTheCall) {
    // The record is changed between calls with no notice to the game manager, so a curve that kept
    // an earlier grade would fail here. The argument is added to the recorded grade: 45 + 5 is
    // evaluated as grade 50.
    dm.gameData.playerGrade = 45;
    EXPECT_EQ(gm->SetPlayerGradePerHP(5), 33'105);  // grade 50
    // The calls leave their intermediate results in the manager's fields. This playerGrade is the
    // raised grade of 50, not the recorded 45.
    EXPECT_EQ(gm->playerGrade, 50);
    EXPECT_EQ(gm->adder, 3);
    EXPECT_EQ(gm->GradePerAddHp, 27);
    EXPECT_EQ(gm->baseHP, 33'105);
    EXPECT_EQ(gm->GetStartUserAddHp(), 7);
    EXPECT_EQ(gm->CalculateAdderForNormal(5), 3);
    EXPECT_EQ(gm->GetAdderForChallengeScale(2), 1);  // grade 47

    dm.gameData.playerGrade = 10;
    // The price is the sum of the two parts checked below: 4,900 + 5,880 = 10,780.
    EXPECT_EQ(gm->GetTargetPrice(0), 10'780);
    EXPECT_EQ(gm->basePrice, 4'900);
    EXPECT_EQ(gm->priceByGrade, 2);
    EXPECT_EQ(gm->extraPrice, 5'880);
    EXPECT_EQ(gm->GetTargetPrice(90), 324'520);  // grade 100

    dm.gameData.forestGrade = 10;
    EXPECT_EQ(gm->SetForestGradePerHP(), 746'820);
    // The manager's forestGrade is a converted value, 220 for a recorded 10, so it must not be
    // confused with the record's field of the same name.
    EXPECT_EQ(gm->forestGrade, 220);
    EXPECT_EQ(gm->CalculateAdderForForest(), 14);
    EXPECT_EQ(gm->GetTargetMonsterPrice(), 45'220);

    dm.gameData.forestGrade = 12;
    EXPECT_EQ(gm->CalculateForestDarkgemCount(), 240);
    EXPECT_EQ(gm->CalculateForestGemCount(), 27);
    EXPECT_EQ(gm->CalculateForestAppleCount(), 51);
}

TEST_F(GMFixture, CurvesSaturateAtTheHighestGrade) {
    // Adding 10 to the largest 32-bit grade would overflow, so the grade stays at the maximum and
    // the health stops at the 64-bit maximum. The price and adder checks ask for positive results
    // because a wrapped calculation could turn negative.
    dm.gameData.playerGrade = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(gm->SetPlayerGradePerHP(10), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(gm->playerGrade, std::numeric_limits<int32_t>::max());
    EXPECT_GT(gm->GetTargetPrice(10), 0);
    EXPECT_GT(gm->GetAdderForChallengeScale(10), 0);
}

// --- sound effects ---

struct NamedSound {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; the
    // manager is passed in as the argument.
    void (*play)(GM&);
    const char* clip;
    float volume;
};

TEST_F(GMFixture, NamedSoundsPlayTheirClipAtTheirVolume) {
    const NamedSound sounds[] = {
        {"PlayToggleSound", [](GM& g) { g.PlayToggleSound(); }, "toggle", 0.3f},
        {"PlayToggleSoundNocheck", [](GM& g) { g.PlayToggleSoundNocheck(); }, "toggle", 0.3f},
        {"PlayErrorSound", [](GM& g) { g.PlayErrorSound(); }, "error", 0.3f},
        {"PlayConfirmSound", [](GM& g) { g.PlayConfirmSound(); }, "confirm", 0.25f},
        {"PlayCancelSound", [](GM& g) { g.PlayCancelSound(); }, "cancel", 0.4f},
        {"PlayOpenboxSound", [](GM& g) { g.PlayOpenboxSound(); }, "openBox", 0.3f},
        {"PlayBuySound", [](GM& g) { g.PlayBuySound(); }, "buy", 0.4f},
        {"PlayGoldSound", [](GM& g) { g.PlayGoldSound(); }, "gold", 0.3f},
        {"PlayGemSound", [](GM& g) { g.PlayGemSound(); }, "gem", 0.4f},
        {"PlayCrystalTreeSound", [](GM& g) { g.PlayCrystalTreeSound(); }, "crystalTree", 0.3f},
        {"PlayGoldTreeSound", [](GM& g) { g.PlayGoldTreeSound(); }, "goldTree", 0.3f},
        {"PlayPopAppleSound", [](GM& g) { g.PlayPopAppleSound(); }, "popApple", 1.0f},
        {"PlaySpawnAppleSound", [](GM& g) { g.PlaySpawnAppleSound(); }, "popApple", 0.6f},
        {"PlayPopGoldSound", [](GM& g) { g.PlayPopGoldSound(); }, "popGold", 0.6f},
        {"PlayItemInSound", [](GM& g) { g.PlayItemInSound(); }, "itemIn", 0.4f},
        {"PlayUseJuiceSound", [](GM& g) { g.PlayUseJuiceSound(); }, "juiceUse", 0.5f},
        {"PlayUseCookieSound", [](GM& g) { g.PlayUseCookieSound(); }, "cookieUse", 0.5f},
        {"PlayChangeAxeSound", [](GM& g) { g.PlayChangeAxeSound(); }, "changeAxe", 0.5f},
        {"PlayUpgradeSound", [](GM& g) { g.PlayUpgradeSound(); }, "upgrade", 0.5f},
        {"PlaySuccessSound", [](GM& g) { g.PlaySuccessSound(); }, "success", 0.3f},
        {"PlayFailSound", [](GM& g) { g.PlayFailSound(); }, "fail", 0.5f},
        {"PlayPopSound", [](GM& g) { g.PlayPopSound(); }, "pop", 0.25f},
        {"PlayBlueGolemSound", [](GM& g) { g.PlayBlueGolemSound(); }, "golemCore", 0.6f},
        {"PlayRedGolemSound", [](GM& g) { g.PlayRedGolemSound(); }, "golemRedcore", 0.6f},
        {"PlayFoundArtifactSound", [](GM& g) { g.PlayFoundArtifactSound(); }, "foundArtifact", 0.7f},
        {"PlayGroundSound", [](GM& g) { g.PlayGroundSound(); }, "ground", 0.4f},
    };
    for (const auto& s : sounds) {
        // Clearing the log per row ties the single entry to this call. Some rows share a clip and
        // differ just in volume, such as popApple at 1.0 and at 0.6, so both are compared.
        audio->ClearPlayLog();
        s.play(*gm);
        ASSERT_EQ(audio->PlayLog().size(), 1u) << s.name;
        EXPECT_EQ(audio->PlayLog()[0].clip, s.clip) << s.name;
        EXPECT_EQ(audio->PlayLog()[0].volume, s.volume) << s.name;
        EXPECT_FALSE(audio->PlayLog()[0].loop) << s.name;
    }
}

TEST_F(GMFixture, NumberLightningAndCutSounds) {
    // Three number clips are loaded, so 0 to 2 are valid. An index past the end or below zero is
    // ignored and logs nothing, which leaves one entry from three calls.
    gm->PlayNumberSound(2);
    gm->PlayNumberSound(3);   // no such clip
    gm->PlayNumberSound(-1);  // no such clip
    ASSERT_EQ(audio->PlayLog().size(), 1u);
    EXPECT_EQ(audio->PlayLog()[0].clip, "number2");
    EXPECT_EQ(audio->PlayLog()[0].volume, 0.3f);

    audio->ClearPlayLog();
    gm->PlayLightningSound(1);
    gm->PlayLightningSound(0);
    gm->PlayTreeCutSound();
    ASSERT_EQ(audio->PlayLog().size(), 3u);
    // rfind with position 0 tests for a prefix, so either lightning clip is accepted. The argument
    // shows in the volume instead: 1 plays at 0.6 and 0 at 0.5.
    EXPECT_EQ(audio->PlayLog()[0].clip.rfind("lightning", 0), 0u);
    EXPECT_EQ(audio->PlayLog()[0].volume, 0.6f);
    EXPECT_EQ(audio->PlayLog()[1].volume, 0.5f);
    EXPECT_EQ(audio->PlayLog()[2].clip.rfind("cut", 0), 0u);
    EXPECT_EQ(audio->PlayLog()[2].volume, 0.3f);
}

TEST_F(GMFixture, EffectsHonourTheSettingAndEchoMode) {
    struct Case {
        bool sfxSetting;
        bool echo;
        size_t played;  // of PlayToggleSound, PlayToggleSoundNocheck, PlayTreeCutSound
    };
    // With effects off, the no-check toggle still sounds, giving 1 of 3. Echo mode outranks the
    // setting and silences that one too, giving 0 in both echo rows.
    const Case cases[] = {{true, false, 3}, {false, false, 1}, {true, true, 0}, {false, true, 0}};
    for (const auto& c : cases) {
        dm.gameData.isSFX = c.sfxSetting ? 1 : 0;
        gm->echoMode = c.echo;
        audio->ClearPlayLog();
        gm->PlayToggleSound();
        gm->PlayToggleSoundNocheck();
        gm->PlayTreeCutSound();
        EXPECT_EQ(audio->PlayLog().size(), c.played) << "effects " << c.sfxSetting << ", echo " << c.echo;
    }
    // Effects off: the one that still plays is the no-check toggle.
    dm.gameData.isSFX = 0;
    gm->echoMode = false;
    audio->ClearPlayLog();
    gm->PlayToggleSound();
    gm->PlayToggleSoundNocheck();
    ASSERT_EQ(audio->PlayLog().size(), 1u);
    EXPECT_EQ(audio->PlayLog()[0].clip, "toggle");
}

TEST_F(GMFixture, EffectsOverlapAndEndWithTheirClip) {
    // Two calls for the same clip give two separate voices; the second does not cut off or replace
    // the first.
    gm->PlayGoldSound();
    gm->PlayGoldSound();
    EXPECT_EQ(audio->Playing().size(), 2u);
    StepSeconds(0.6);  // clips are 0.5 s long
    EXPECT_TRUE(audio->Playing().empty());
}

// --- music ---

TEST_F(GMFixture, ToggleBackgroundMusicFollowsTheSetting) {
    // The toggle does not flip anything itself: it reads the recorded setting and starts or stops
    // the music to match. Callers therefore change the setting first and call this afterwards.
    gm->ToggleBackgroundMusic();
    auto music = Music();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].clip, "bgm");
    EXPECT_EQ(music[0].volume, 0.5f);

    // Turning it on again keeps one track, not two.
    gm->ToggleBackgroundMusic();
    EXPECT_EQ(Music().size(), 1u);

    dm.gameData.isBGM = 0;
    gm->ToggleBackgroundMusic();
    EXPECT_TRUE(Music().empty());
}

TEST_F(GMFixture, MusicOnPicksTheStagesTrack) {
    struct Case {
        StageState state;
        const char* clip;
    };
    // Only the forest and challenge stages have their own track here. The cave and infinity stages
    // get the normal one although clips for them are loaded. Since the loop does not stop the
    // music in between, it also shows that a new track replaces the old one.
    const Case cases[] = {{StageState::FOREST, "forestBgm"}, {StageState::CHALLENGE, "challengeBgm"},
                          {StageState::NORMAL, "bgm"},       {StageState::CAVE, "bgm"},
                          {StageState::INFINITY, "bgm"},     {StageState::GOLDTREE, "bgm"}};
    for (const auto& c : cases) {
        gm->stageState = c.state;
        gm->BGMusicON();
        const auto music = Music();
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(music[0].clip, c.clip);
    }
}

TEST_F(GMFixture, ToggleWithoutANormalTrackDoesNothing) {
    gm->bgmAudioClip = nullptr;
    gm->ToggleBackgroundMusic();
    EXPECT_TRUE(audio->PlayLog().empty());
}

TEST_F(GMFixture, SwitchFadesOutAndInAndEndsAtHalfVolume) {
    gm->BGMusicON();
    // The switch is gradual. After 0.25 seconds the old track still plays at reduced volume, and
    // by 1.25 seconds the new one has reached 0.5 and the fade routine has ended.
    gm->SwitchChallengeMusic();
    StepSeconds(0.25);
    auto music = Music();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].clip, "bgm");
    EXPECT_LT(music[0].volume, 0.5f);  // fading out
    StepSeconds(1.0);
    music = Music();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].clip, "challengeBgm");
    EXPECT_EQ(music[0].volume, 0.5f);
    EXPECT_FALSE(gm->routines.IsRunning(gm->gmAudio->musicFade));
}

TEST_F(GMFixture, ASwitchDuringAFadeStopsItAndStillEndsAtHalfVolume) {
    gm->BGMusicON();
    // A challenge ends by time-out and another mode starts within the second, at several moments of the fade.
    for (double secondSwitchAt : {0.1, 0.3, 0.6, 0.9}) {
        gm->SwitchChallengeMusic();
        StepSeconds(secondSwitchAt);
        gm->SwitchNormalMusic();
        float loudest = 0.0f;
        // 150 frames are 2.5 seconds, long enough for the second fade to finish. The volume is
        // sampled on each frame because two fades working at once could overshoot briefly and
        // still end correctly. A frame without music is allowed.
        for (int frame = 0; frame < 150; ++frame) {
            Step(1);
            const auto music = Music();
            ASSERT_LE(music.size(), 1u) << "two music tracks at once";
            if (!music.empty()) {
                loudest = std::max(loudest, music[0].volume);
            }
        }
        const auto music = Music();
        ASSERT_EQ(music.size(), 1u) << "switch at " << secondSwitchAt;
        EXPECT_EQ(music[0].clip, "bgm");
        EXPECT_EQ(music[0].volume, 0.5f) << "switch at " << secondSwitchAt;
        EXPECT_LE(loudest, 0.5f);
        // Neither the interrupted fade nor the one that replaced it may leave a routine running.
        EXPECT_EQ(gm->routines.RunningCount(), 0);
    }
}

TEST_F(GMFixture, SwitchWithMusicOffDoesNothing) {
    dm.gameData.isBGM = 0;
    gm->SwitchForestMusic();
    // Waits longer than a full switch takes, so a track started late by a fade would be noticed.
    StepSeconds(1.5);
    EXPECT_TRUE(Music().empty());
}

TEST_F(GMFixture, MusicOffDuringAFadeStaysOff) {
    gm->BGMusicON();
    gm->SwitchCaveMusic();
    StepSeconds(0.2);
    // Switching the music off has to end the running fade as well; otherwise the fade could still
    // bring in the cave track during the wait that follows.
    gm->BGMusicOff();
    StepSeconds(1.5);
    EXPECT_TRUE(Music().empty());
}

// --- wheel ---

TEST_F(GMFixture, WheelSlowsDownThenRingsTheGoldTreeSound) {
    gm->PlaySpin();
    ASSERT_EQ(audio->Playing().size(), 1u);
    EXPECT_EQ(audio->Playing()[0].clip, "spin");
    EXPECT_EQ(audio->Playing()[0].volume, 0.5f);
    EXPECT_TRUE(audio->Playing()[0].loop);

    gm->SlowSpin();
    // Slowing down lowers the pitch over time: halfway through it lies between 0.6 and 0.8. After
    // 3.1 seconds in total the wheel has stopped and the gold tree sound has been played.
    StepSeconds(1.5);
    ASSERT_EQ(audio->Playing().size(), 1u);
    EXPECT_LT(audio->Playing()[0].pitch, 0.8f);
    EXPECT_GT(audio->Playing()[0].pitch, 0.6f);
    StepSeconds(1.6);
    ASSERT_FALSE(audio->PlayLog().empty());
    EXPECT_EQ(audio->PlayLog().back().clip, "goldTree");
    EXPECT_EQ(audio->PlayLog().back().volume, 0.3f);
    // The gold tree clip may still be sounding at this point, so the check looks for a remaining
    // wheel voice instead of expecting silence.
    for (const auto& v : audio->Playing()) {
        EXPECT_NE(v.clip, "spin");
    }
}

TEST_F(GMFixture, WheelStoppedEarlyRingsNothing) {
    gm->PlaySpin();
    gm->SlowSpin();
    StepSeconds(1.0);
    gm->StopSpin();
    // Waits until 4 seconds after the slow-down began, well past the moment the ring would have
    // come. The wheel's own start must still be the last entry in the log.
    StepSeconds(3.0);
    EXPECT_TRUE(audio->Playing().empty());
    EXPECT_EQ(audio->PlayLog().back().clip, "spin");
}

TEST_F(GMFixture, WheelIsSilentInEchoModeAndSlowSpinNeedsAWheel) {
    gm->echoMode = true;
    gm->PlaySpin();
    EXPECT_TRUE(audio->Playing().empty());
    gm->echoMode = false;
    // The wheel refused in echo mode is not started later when the mode ends, so there is nothing
    // to slow down, and the closing ring must not sound either.
    gm->SlowSpin();  // nothing spins
    StepSeconds(3.5);
    EXPECT_TRUE(audio->PlayLog().empty());
}

}  // namespace
