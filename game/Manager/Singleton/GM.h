#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Manager/GMTuning.h"
#include "Manager/GradeCurves.h"
#include "Manager/Singleton/GMAudio.h"
#include "Manager/Singleton/PlayState.h"
#include "Manager/Singleton/SceneAnchors.h"
#include "Manager/Singleton/SceneManagers.h"
#include "Manager/Singleton/ScreenClass.h"
#include "Manager/Singleton/SoundTable.h"
#include "Types/ScreenType.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
class Camera;
class Node;
}  // namespace engine

class DM;

// The game manager: the screen class, the grade curves' working values, the pool, the over-the-UI test
// and the display events. Published in `inst` when it wakes; it wakes before every other component.
// Its other jobs are parts of their own, each in its file:
// - the play state (PlayState), the designers' tuning values (GMTuning), the scene's anchors
//   (SceneAnchors), its managers and panels (SceneManagers) and the sound clips (SoundTable) are tables
//   it inherits, so the rest of the game reads them as its fields (GM::inst->stageState,
//   GM::inst->maxOtterAdventPoint, GM::inst->targetTransform, GM::inst->uIManager);
// - music and sound play through its GMAudio, the screen class comes from ScreenClass and the curves
//   from GradeCurves.
class GM : public engine::Component,
           public PlayState,
           public GMTuning,
           public SceneAnchors,
           public SceneManagers,
           public SoundTable {
public:
    static GM* inst;

    GM();
    ~GM() override;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    int ExecutionOrder() const override { return -200; }

    // --- the screen class found at wake ---
    ScreenType screenType = ScreenType::NORMAL;
    float scaleheight = 1.0f;
    float scalewidth = 1.0f;

    // --- working values of the curves (the last evaluation) ---
    int32_t playerGrade = 0;
    int32_t forestGrade = 0;
    int32_t GradePerAddHp = 0;
    int32_t adder = 0;
    int32_t priceByGrade = 0;
    int64_t baseHP = 0;
    int64_t basePrice = 0;
    int64_t extraPrice = 0;

    // --- named constants of the curves ---
    static constexpr int32_t startMaxHP = GradeCurves::startMaxHP;
    static constexpr int32_t startPrice = GradeCurves::startPrice;
    static constexpr float addPricePerGrade = GradeCurves::addPricePerGrade;
    static constexpr float extraPriceFactor = GradeCurves::extraPriceFactor;
    static constexpr float priceWeightFactor = GradeCurves::priceWeightFactor;

    // The wait shared by the music and wheel fades.
    static constexpr float dotFive = 0.05f;

    DM* dmi = nullptr;              // taken at start
    engine::Camera* cam = nullptr;  // the main camera, taken at wake
    engine::Node* pooledObj = nullptr;

    // --- display events (raised by DM and the play loop, subscribed by the panels) ---
    engine::Event<> onUpdateUpgradeDisplay;
    engine::Event<> onUpdateArchievementDisplay;
    engine::Event<> onUpdateArchievementNoticeDisplay;
    engine::Event<> onUpdateMergeNoticeDisplay;
    engine::Event<> onUpdateQuestDisplay;

    // Where the tuning file and the sounds are read from at wake-up.
    std::filesystem::path contentDir = LUMBRITH_CONTENT_DIR;
    // The orthographic size chosen for the screen class (given to the main camera when there is one).
    float cameraOrthographicSize = 5.7f;

    ScreenType GetScreenType() const { return screenType; }

    // --- screen ---
    // The class of a safe area of width x height pixels (a non-positive size counts as 9:16).
    static ScreenClass ClassifyScreen(float width, float height) { return ScreenClass::Of(width, height); }
    // The class of a width measure s = 0.625 / (width / height): 1 for 10:16, about 1.11 for 9:16.
    static ScreenClass ClassifyScale(float scalewidth) { return ScreenClass::OfScale(scalewidth); }
    // Classifies the screen from the safe area, sets the main camera's size and keeps the screen awake.
    void GetResolution();
    // The target frame rate of 60.
    void SetFrame();

    // --- curves (the grade is read from DM at the moment of the call) ---
    int64_t SetPlayerGradePerHP(int32_t extraCnt);
    int32_t GetStartUserAddHp() const;
    int32_t CalculateAdderForNormal(int32_t extraCnt) const;
    int32_t CalculateAdderForForest() const;
    int32_t GetAdderForChallengeScale(int32_t extraCnt) const;
    int64_t SetForestGradePerHP();
    int64_t GetTargetPrice(int32_t extraCnt);
    int64_t GetTargetMonsterPrice();
    int32_t CalculateForestDarkgemCount() const;
    int32_t CalculateForestGemCount() const;
    int32_t CalculateForestAppleCount() const;

    // --- objects ---
    // The pooled object for `tag`, placed and spawned; null (and logged) while there is no pool.
    engine::Node* SpawnFromPool(std::string_view tag, engine::Vec2 position, float rotation);

    // --- input ---
    // Whether a screen point lands on the UI. Allocates nothing.
    bool IsOverUI(engine::Vec2 nPosition) const;

    // --- music ---
    void ToggleBackgroundMusic();
    void BGMusicON();
    void BGMusicOff();
    void SwitchNormalMusic();
    void SwitchChallengeMusic();
    void SwitchForestMusic();
    void SwitchInfinityMusic();
    void SwitchCaveMusic();
    // Fades the music out and the new clip in over about a second; a switch already fading is stopped
    // first, and every fade ends at exactly volume 0.5.
    void SwitchingMusic(const engine::AudioClip* newAudioClip);
    // The music volume: the level every fade ends at.
    static constexpr float bgmVolume = GMAudio::bgmVolume;

    // --- wheel sound ---
    void PlaySpin();
    void StopSpin();
    void SlowSpin();

    // --- sound effects (silent in echo mode; PlaySfx and PlaySfxs also with the effects setting off) ---
    void PlaySfx(const engine::AudioClip* sfx, float newVolume);
    void PlaySfxNocheck(const engine::AudioClip* sfx, float newVolume);
    void PlaySfxs(const std::vector<const engine::AudioClip*>& sfx, float newVolume);

    void PlayToggleSound();
    void PlayToggleSoundNocheck();
    void PlayErrorSound();
    void PlayConfirmSound();
    void PlayCancelSound();
    void PlayOpenboxSound();
    void PlayBuySound();
    void PlayGoldSound();
    void PlayGemSound();
    void PlayCrystalTreeSound();
    void PlayGoldTreeSound();
    void PlayPopAppleSound();
    void PlaySpawnAppleSound();
    void PlayPopGoldSound();
    void PlayItemInSound();
    void PlayUseJuiceSound();
    void PlayUseCookieSound();
    void PlayChangeAxeSound();
    void PlayUpgradeSound();
    void PlaySuccessSound();
    void PlayFailSound();
    void PlayPopSound();
    void PlayBlueGolemSound();
    void PlayRedGolemSound();
    void PlayFoundArtifactSound();
    void PlayGroundSound();
    // numberSound[num]; nothing for a number without a clip.
    void PlayNumberSound(int32_t num);
    // A random lightning clip: 0.6 for type 1 (enhanced), 0.5 for type 0.
    void PlayLightningSound(int32_t type);
    void PlayTreeCutSound();

    // The music and sound player; absent (and the game silent) when there is no audio output.
    std::optional<GMAudio> gmAudio;

private:
    friend class GMAudio;

    DM* Dm() const;
    int32_t Grade(int32_t extraCnt) const;
    int32_t ForestGradeNow() const;
    void LoadTuning();
    void LoadAudio();

    bool warnedNoPool = false;
};
