#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Object/AxeBaseDamage.h"
#include "Object/PlayerAnimation.h"
#include "Object/PlayerBuffAura.h"
#include "Object/PlayerCadence.h"
#include "Object/PlayerDamage.h"
#include "Object/PlayerLinks.h"
#include "Object/PlayerSounds.h"
#include "Object/PlayerStats.h"
#include "Object/PlayerTouch.h"
#include "SaveSystem/Scriptable/AxeData.h"
#include "Types/NumberType.h"
#include "Types/StageState.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
class Node;
}  // namespace engine

class Target;

// The hero. Its parts each keep one job: the stat sheet, the damage roll, the swing cadence with
// automatic swinging, the touch input, what a swing drops, the skeleton, the clips and the buff aura.
// The hero itself holds the wait flags, the target and the swing that ties the parts together, and
// answers every operation the rest of the game calls on it.
class Player : public engine::Component {
public:
    static constexpr int64_t kMaxDamage = PlayerDamage::kMaxDamage;
    static constexpr int32_t kBodyParts = PlayerAnimation::kBodyParts;
    static constexpr std::array<int32_t, kBodyParts> idleOrderNumbers = PlayerAnimation::idleOrderNumbers;
    static constexpr std::array<int32_t, kBodyParts> swingOrderNumbers = PlayerAnimation::swingOrderNumbers;
    static constexpr int32_t idleWeaponSlotOrderNumber = PlayerAnimation::idleWeaponSlotOrderNumber;
    static constexpr int32_t SwingWeaponSlotOrderNumber = PlayerAnimation::SwingWeaponSlotOrderNumber;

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
    void StartBuffPower() { stats.addBuffPower = true; }
    void StopBuffPower() { stats.addBuffPower = false; }
    void StartBuffCritical();
    void StopBuffCritical();
    void StartBuffApple() { stats.addBuffApple = 20.0f; }
    void StopBuffApple() { stats.addBuffApple = 0.0f; }

    // --- status sheet readings ---
    int64_t DisplayPowerForStatus() const;
    float DisplayCriticalForStatus() const;
    float DisplayCriticalEfficiencyForStatus() const;
    float DisplayPowerSwingRateForStatus() const { return stats.DisplayPowerSwingRateForStatus(); }
    float DisplayShockRateForStatus() const { return stats.DisplayShockRateForStatus(); }
    float DisplayAppDropRateForStatus() const { return stats.DisplayAppDropRateForStatus(); }
    float DisplayPowerSwingAmplifyStatus() const { return stats.DisplayPowerSwingAmplifyStatus(); }
    float DisplayDoublePowerSwingRateStatus() const { return stats.DisplayDoublePowerSwingRateStatus(); }
    bool HasOtterCriticalBuff() const { return stats.addBuffCritical != 0.0f; }

    // --- damage ---
    int64_t DamageCalculate();
    int32_t GetBaseAxeDamage(int32_t nAxeIndex);
    static int32_t GetAddIndexPerAxeindex(int32_t i) { return AxeBaseDamage::GetAddIndexPerAxeindex(i); }
    static int32_t GetExtraPercentDamage(int32_t i) { return AxeBaseDamage::GetExtraPercentDamage(i); }
    static int32_t GetUpperClassExtraDamagePerCount(int32_t i) {
        return AxeBaseDamage::GetUpperClassExtraDamagePerCount(i);
    }
    static int32_t GetUpperClassExtraDamage(int32_t i) { return AxeBaseDamage::GetUpperClassExtraDamage(i); }
    int64_t GetDamage() const { return damageRoll.GetDamage(); }
    void SetDamage(int64_t value) { damageRoll.SetDamage(value); }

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
    void EnableAuto() { cadence.EnableAuto(); }
    void DisableAuto() { cadence.DisableAuto(); }
    bool IsAutoRunning() const { return cadence.IsAutoRunning(); }
    void StartSpeedBuff();
    void StopSpeedBuff() { cadence.SpeedDown(); }
    void SpeedUp() { cadence.SpeedUp(); }
    void SpeedDown() { cadence.SpeedDown(); }
    void StartBuffSpeed() { cadence.StartBuffSpeed(HasSpeedTime()); }
    void StopBuffSpeed() { cadence.StopBuffSpeed(HasSpeedTime()); }
    void StartBuffAnimation(int32_t num) { buffAura.Start(num); }
    void StopBuffAnimation() { buffAura.Stop(); }

    // --- animation ---
    void SetSkin(int32_t skinNumber) { animation.SetSkin(skinNumber); }
    void DoSwingAnimation() { animation.DoSwingAnimation(); }
    void DoKickAnimation() { animation.DoKickAnimation(); }
    void DoSuccessAnimation();
    void DoIdleAnimation2();
    void DoIdleAnimation1() { animation.DoIdleAnimation1(); }
    void DoHurtAnimation() { animation.DoHurtAnimation(); }
    void OrderInLayer(const std::array<int32_t, kBodyParts>& order, int32_t weaponOrder) {
        animation.OrderInLayer(order, weaponOrder);
    }
    // The hero skeleton's named events ("swing_end", "pswing_end", "success_end", "hit_end").
    void OnAnimationEvent(std::string_view eventName);

    // --- the hero's parts ---
    PlayerStats stats;
    PlayerDamage damageRoll{stats};
    PlayerCadence cadence{*this};
    PlayerTouch touch;
    PlayerAnimation animation;
    PlayerSounds sounds;
    PlayerBuffAura buffAura;

    // --- flags ---
    bool isWait = true;
    bool successFlag = false;
    bool activateIgnore = false;
    bool targetHasShield = false;
    bool swingReady = false;

    StageState stageState = StageState::NORMAL;
    // The target the hero chops; null between trees, when a swing lands on nothing.
    Target* target = nullptr;
    engine::Node* targetTransform = nullptr;

private:
    // Takes the managers the first time a step needs them; when one is missing it says so once and the
    // hero keeps its default stats and does not swing.
    bool Linked() const;
    bool HasSpeedTime() const;
    void PlayClip(const engine::AudioClip* clip, float volume);
    void PlayRandomClip(const std::vector<const engine::AudioClip*>& clips, float volume);
    void ApplyWeaponSprite() { animation.ApplyWeaponSprite(stats.weaponSprite); }

    mutable std::optional<PlayerLinks> links;
    mutable bool linkMissingLogged = false;
};
