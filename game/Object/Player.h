#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SaveSystem/Scriptable/AxeData.h"
#include "Types/NumberType.h"
#include "Types/StageState.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
class Node;
class SkeletonAnimation;
}  // namespace engine

class DM;
class GM;
class Target;
class UIManager;
class SpawnManager;
class PlaceManager;

// The hero: every number behind a swing (upgrades, the axe, skins, artifacts, buffs), the damage roll,
// the swing cadence and touch handling, automatic swinging, the wait flags and the hero's animations.
class Player : public engine::Component {
public:
    // The damage of one swing never exceeds this.
    static constexpr int64_t kMaxDamage = 9'000'000'000'000'000'000;
    static constexpr int32_t kBodyParts = 9;
    static constexpr std::array<int32_t, kBodyParts> idleOrderNumbers{0, 10, 15, 17, 20, 25, 30, 40, 35};
    static constexpr std::array<int32_t, kBodyParts> swingOrderNumbers{0, 10, 15, 17, 20, 30, 31, 42, 43};
    static constexpr int32_t idleWeaponSlotOrderNumber = -1;
    static constexpr int32_t SwingWeaponSlotOrderNumber = 40;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // --- stats (refreshed by the part whose change they reflect) ---
    void InitStatus();
    void InitFactor();
    void UpdateStatus(int32_t upgradeNumber);
    void SetWeapon(const AxeData& axe);
    void SetWeaponSprite();
    void SetArtifactStat();
    void SetSkinAddedAllStats();
    void SetSkinAddedHewling();
    void SetSkinAddedOtter();
    void SetSkinAddedPlace();
    void ReloadStatusForCloudLoad();

    // --- the otter's buffs ---
    void StartBuffPower();
    void StopBuffPower();
    void StartBuffCritical();
    void StopBuffCritical();
    void StartBuffApple();
    void StopBuffApple();

    // --- status sheet readings ---
    int64_t DisplayPowerForStatus() const;
    float DisplayCriticalForStatus() const;
    float DisplayCriticalEfficiencyForStatus() const;
    float DisplayPowerSwingRateForStatus() const;
    float DisplayShockRateForStatus() const;
    float DisplayAppDropRateForStatus() const;
    float DisplayPowerSwingAmplifyStatus() const;
    float DisplayDoublePowerSwingRateStatus() const;
    bool HasOtterCriticalBuff() const { return addBuffCritical != 0.0f; }

    // --- damage ---
    int64_t DamageCalculate();
    int32_t GetBaseAxeDamage(int32_t nAxeIndex);
    static int32_t GetAddIndexPerAxeindex(int32_t nAxeIndex);
    static int32_t GetExtraPercentDamage(int32_t nAxeIndex);
    static int32_t GetUpperClassExtraDamagePerCount(int32_t nAxeIndex);
    static int32_t GetUpperClassExtraDamage(int32_t nAxeIndex);
    // The damage of the last swing. Stored between 1 and kMaxDamage: a value below 1 becomes 1, one
    // above the cap becomes the cap.
    int64_t GetDamage() const { return m_damage; }
    void SetDamage(int64_t value);

    // --- swing, touch and targets ---
    void Swing();
    void SwingForTouch();
    void SetTarget(Target* newTarget);
    void TakeDamage();  // a monster's attack landed
    void SetShieldOn() { targetHasShield = true; }
    void SetShieldOff() { targetHasShield = false; }
    void PopNumber(int64_t newNuber, NumberType n, engine::Node* t, float comboNum);

    // --- automatic swinging and its speeds ---
    void AutoTrigger();
    void EnableAuto();
    void DisableAuto();
    bool IsAutoRunning() const { return isAutoRunning; }
    void StartSpeedBuff();
    void StopSpeedBuff();
    void SpeedUp();
    void SpeedDown();
    void StartBuffSpeed();
    void StopBuffSpeed();
    void StartBuffAnimation(int32_t num);
    void StopBuffAnimation();

    // --- animation ---
    void SetSkin(int32_t skinNumber);
    void DoSwingAnimation();
    void DoKickAnimation();
    void DoSuccessAnimation();
    void DoIdleAnimation2();
    void DoIdleAnimation1();
    void DoHurtAnimation();
    void OrderInLayer(const std::array<int32_t, kBodyParts>& order, int32_t weaponOrder);
    // The hero skeleton's named events ("swing_end", "pswing_end", "success_end", "hit_end").
    void OnAnimationEvent(std::string_view eventName);

    // --- flags ---
    bool isWait = true;
    bool successFlag = false;
    bool activateIgnore = false;
    bool targetHasShield = false;
    bool swingReady = false;

    // --- stats ---
    int64_t power = 0;
    float criticalRate = 0.0f;
    float criticalEfficiency = 0.0f;
    float kickRate = 0.0f;
    float powerSwingAmplifyRate = 0.0f;
    float doublePowerSwingRate = 0.0f;
    float EnhancedShockRate = 0.0f;
    float axeProficPercent = 0.0f;
    AxeData axeData;
    int32_t axeIndex = 0;
    float shockRate = 1.0f;
    float lightningLimit = 1.0f;
    std::string weaponSprite;  // the axe the hero holds

    float skinAddedKickRate = 0.0f;
    float skinAddedPowerswingEfficiency = 0.0f;
    float skinAddedCriticalRate = 0.0f;
    float skinAddedCriticalEfficiency = 0.0f;
    float appleDropRate = 1.5f;
    float skinAddedGoldRate = 0.0f;
    float skinAddAppDropRateSummary = 0.0f;
    float skinAddedKickRateSummary = 0.0f;
    float skinAddedGoldRateSummary = 0.0f;
    float skinAddedCriticalRateSummary = 0.0f;
    float skinAddedCriticalEfficiencySummary = 0.0f;
    float skinAddedPowerswingEfficiencySummary = 0.0f;

    float notUsedSkinFactor = 0.3f;
    float juicePowerFactor = 1.0f;
    float cookieAddCiriticalFactor = 10.0f;
    int32_t indexPerAxeDamage = 10;

    int32_t artifactDoublePowerSwingFactor = 2;
    int32_t artifactPointPerPowerFactor = 1;
    float artifactJuicePowerFactor = 0.0f;
    float artifactMaxCtirialChance = 0.0f;
    bool hasGoldenSton = false;

    bool addBuffPower = false;
    float addBuffCritical = 0.0f;
    float addBuffApple = 0.0f;

    // Designer settings: a flat power bonus, and every swing also striking enhanced lightning.
    int64_t superPower = 0;
    bool superShock = false;

    // --- working values of the last swing ---
    int64_t artifactCacluatedPower = 0;
    int64_t basePower = 0;
    int64_t powerAxeMixDamage = 0;
    int64_t baseDamage = 0;
    int64_t calculatingDamage = 0;
    float baseCritical = 0.0f;
    float calculatingCritical = 0.0f;
    float comboEfficiency = 0.0f;
    float blockMaxEnhancedShockRate = 0.0f;
    NumberType numberType = NumberType::DAMAGE;
    int32_t comboCnt = 0;
    int32_t questIndex = 0;
    int32_t addAxeDamagePerTen = 0;
    int32_t addAxeIndexPerTen = 0;
    int32_t baseAxeDamage = 0;
    int32_t upperClassExtraDamage = 0;

    // --- swing cadence, input and automatic swinging ---
    float swingRate = 1.0f;  // designer setting, above 0
    float swingCountdown = 0.0f;
    float autoDeltaTime = 0.25f;  // seconds between automatic swings, read anew before each wait
    float speed0 = 0.25f;
    float speed1 = 0.15f;
    uint32_t touchLayerMask = 1u << 8;  // the touch layer
    int32_t count = 0;
    StageState stageState = StageState::NORMAL;
    // The target the hero chops; null between trees, when a swing lands on nothing.
    Target* target = nullptr;
    engine::Node* targetTransform = nullptr;

    // --- animation and drawing ---
    // The hero skeleton (on the hero's node or beneath it; made from skeletonPath when there is none).
    // Null for a hero drawn without one (no skeleton file): the play goes on, nothing is animated.
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    std::string skeletonPath = "skeletons/hero.json";
    // The skeleton's body-part slots in drawing-table order (taken from the skeleton's slot list, the axe's
    // slot left out), and the axe's slot.
    std::array<std::string, kBodyParts> bodyPartSlots{
        "arm_back", "leg_back", "leg_front", "belt", "body", "head", "hat", "arm_front", "hand_front"};
    std::string weaponSlot = "axe";
    std::string currentAnimation;  // the animation on track 0
    bool currentAnimationLoops = false;
    std::string currentSkin = "0";
    std::array<int32_t, kBodyParts> bodyPartOrders = idleOrderNumbers;
    int32_t weaponSlotOrder = idleWeaponSlotOrderNumber;
    // The buff aura beneath the hero; a hero without one keeps only the aura's number.
    engine::Node* buffGO = nullptr;
    int32_t buffAnimation = -1;  // the buff aura playing, -1 when hidden

    // --- sounds (content/sounds/<field name>; missing clips stay silent) ---
    const engine::AudioClip* swingSound = nullptr;
    const engine::AudioClip* cSwingSound = nullptr;
    std::vector<const engine::AudioClip*> swingHitSound;
    const engine::AudioClip* criticalHitSound = nullptr;
    const engine::AudioClip* crySound = nullptr;
    const engine::AudioClip* loreSound = nullptr;
    const engine::AudioClip* doubleSwing = nullptr;
    std::vector<const engine::AudioClip*> hurtSound;
    // False keeps the clips given by hand (tests) instead of loading them at start.
    bool loadClipsAtStart = true;

private:
    // One evaluation of the axe base damage with its working values.
    struct AxeDamageParts {
        int32_t perTen = 0;
        int32_t indexPerTen = 0;
        int32_t base = 0;
        int32_t upper = 0;
        int32_t result = 0;
    };
    AxeDamageParts EvaluateAxe(int32_t nAxeIndex) const;
    engine::Routine AutoSwing();
    // The managers the hero works with, taken once from the game manager.
    struct Links {
        GM& gm;
        DM& dm;
        UIManager& uIManager;
        SpawnManager& spawnManager;
        PlaceManager& placeManager;
    };
    // Takes the managers the first time a step needs them; when one is missing it says so once and the
    // hero keeps its default stats and does not swing.
    bool Linked() const;
    void SetUpSkeleton();
    void ApplyWeaponSprite();
    void LoadClips();
    void PlayAnimation(std::string_view name, bool loop);
    void ApplySlotOrders();
    void PlayClip(const engine::AudioClip* clip, float volume);
    void PlayRandomClip(const std::vector<const engine::AudioClip*>& clips, float volume);
    void StrikeShock(int32_t type);
    bool Roll(float percent);
    int32_t UpgradeLevelOf(int32_t upgradeNumber) const;
    int64_t UpgradePoint(int32_t upgradeNumber) const;
    float UpgradePointFloat(int32_t upgradeNumber) const;
    void SpawnDrops();
    void SwingEffects();
    void RedrawStatusSheet();

    int64_t m_damage = 1;
    bool isAutoRunning = false;
    engine::RoutineId autoSwingRoutine;
    engine::SubscriptionId eventSubscription;
    mutable std::optional<Links> links;
    mutable bool linkMissingLogged = false;
};
