// The hero's look and sound: skeleton animations and their events, body-part drawing orders, the buff
// aura and the swing clips.
#include <filesystem>
#include <string>
#include <system_error>

#include "Manager/Singleton/GM.h"
#include "Object/Buff.h"
#include "Object/Player.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"

namespace {

constexpr int kMaxClipsInArray = 16;

}  // namespace

// --- sounds ---

void Player::LoadClips() {
    engine::Audio* audio = ctx().audio;
    if (audio == nullptr) {
        return;
    }
    const std::filesystem::path folder =
        (Linked() ? links->gm.contentDir : std::filesystem::path(LUMBRITH_CONTENT_DIR)) / "sounds";
    const auto load = [&](const std::string& name) -> const engine::AudioClip* {
        for (const char* ext : {".ogg", ".wav"}) {
            const std::filesystem::path file = folder / (name + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) {
                const auto clip = audio->LoadClip(file.string());
                if (!clip) {
                    engine::LogWarn("hero: sound {} unreadable: {}", file.string(), clip.error());
                    return nullptr;
                }
                return *clip;
            }
        }
        return nullptr;
    };
    // Arrays are numbered from 0 ("hurtSound0", "hurtSound1", ...) and end at the first gap.
    const auto loadArray = [&](const std::string& name) {
        std::vector<const engine::AudioClip*> clips;
        for (int i = 0; i < kMaxClipsInArray; ++i) {
            const engine::AudioClip* clip = load(name + std::to_string(i));
            if (clip == nullptr) {
                break;
            }
            clips.push_back(clip);
        }
        return clips;
    };
    swingSound = load("swingSound");
    cSwingSound = load("cSwingSound");
    swingHitSound = loadArray("swingHitSound");
    criticalHitSound = load("criticalHitSound");
    crySound = load("crySound");
    loreSound = load("loreSound");
    doubleSwing = load("doubleSwing");
    hurtSound = loadArray("hurtSound");
}

void Player::PlayClip(const engine::AudioClip* clip, float volume) {
    if (clip != nullptr && Linked()) {
        links->gm.PlaySfx(clip, volume);
    }
}

void Player::PlayRandomClip(const std::vector<const engine::AudioClip*>& clips, float volume) {
    if (!clips.empty() && Linked()) {
        links->gm.PlaySfxs(clips, volume);
    }
}

// --- animation ---

void Player::SetUpSkeleton() {
    skeletonAnimation = node().GetComponent<engine::SkeletonAnimation>();
    if (skeletonAnimation == nullptr) {
        skeletonAnimation = node().GetComponentInChildren<engine::SkeletonAnimation>(true);
    }
    if (skeletonAnimation == nullptr && !skeletonPath.empty()) {
        const std::filesystem::path contentDir =
            Linked() ? links->gm.contentDir : std::filesystem::path(LUMBRITH_CONTENT_DIR);
        std::error_code ec;
        if (std::filesystem::is_regular_file(contentDir / skeletonPath, ec)) {
            skeletonAnimation = &node().AddComponent<engine::SkeletonAnimation>(skeletonPath);
        }
    }
    if (skeletonAnimation == nullptr) {
        return;
    }
    skeletonAnimation->SetSortingLayer("Body");
    if (const engine::SkeletonData* data = skeletonAnimation->Data()) {
        std::size_t part = 0;
        for (const engine::SlotData& slot : data->slots) {
            if (slot.name != weaponSlot && part < bodyPartSlots.size()) {
                bodyPartSlots[part++] = slot.name;
            }
        }
        if (part != bodyPartSlots.size()) {
            engine::LogWarn("hero: the skeleton has {} body parts besides the axe, {} expected", part,
                            bodyPartSlots.size());
        }
    }
    skeletonAnimation->state().events.Unsubscribe(eventSubscription);
    eventSubscription = skeletonAnimation->state().events.Subscribe(
        [this](const std::string& eventName) { OnAnimationEvent(eventName); });
}

void Player::PlayAnimation(std::string_view name, bool loop) {
    currentAnimation = std::string(name);
    currentAnimationLoops = loop;
    if (skeletonAnimation != nullptr) {
        skeletonAnimation->state().SetAnimation(0, name, loop);
    }
}

void Player::ApplySlotOrders() {
    if (skeletonAnimation == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < bodyPartSlots.size(); ++i) {
        skeletonAnimation->SetSlotOrder(bodyPartSlots[i], bodyPartOrders[i]);
    }
    skeletonAnimation->SetSlotOrder(weaponSlot, weaponSlotOrder);
}

void Player::ApplyWeaponSprite() {
    if (skeletonAnimation != nullptr && !weaponSprite.empty()) {
        skeletonAnimation->SetSlotAttachment(weaponSlot, weaponSprite);
    }
}

void Player::SetSkin(int32_t skinNumber) {
    currentSkin = std::to_string(skinNumber);
    if (skeletonAnimation != nullptr) {
        skeletonAnimation->SetSkin(currentSkin);
    }
}

void Player::OrderInLayer(const std::array<int32_t, kBodyParts>& order, int32_t weaponOrder) {
    bodyPartOrders = order;
    weaponSlotOrder = weaponOrder;
    ApplySlotOrders();
}

void Player::DoSwingAnimation() {
    OrderInLayer(swingOrderNumbers, SwingWeaponSlotOrderNumber);
    PlayAnimation("swing1", false);
}

void Player::DoKickAnimation() {
    OrderInLayer(swingOrderNumbers, SwingWeaponSlotOrderNumber);
    PlayAnimation("PowerSwing", false);
}

void Player::DoSuccessAnimation() {
    OrderInLayer(swingOrderNumbers, SwingWeaponSlotOrderNumber);
    successFlag = true;
    PlayAnimation("Success", false);
    PlayClip(loreSound, 0.2f);
}

void Player::DoIdleAnimation2() {
    if (successFlag) {
        return;
    }
    OrderInLayer(swingOrderNumbers, SwingWeaponSlotOrderNumber);
    PlayAnimation("idle2", true);
}

void Player::DoIdleAnimation1() {
    OrderInLayer(idleOrderNumbers, idleWeaponSlotOrderNumber);
    PlayAnimation("idle1", true);
}

void Player::DoHurtAnimation() {
    OrderInLayer(swingOrderNumbers, SwingWeaponSlotOrderNumber);
    PlayAnimation("Hit", false);
}

void Player::OnAnimationEvent(std::string_view eventName) {
    if (eventName == "swing_end" || eventName == "pswing_end") {
        if (successFlag) {
            DoSuccessAnimation();
        } else {
            DoIdleAnimation2();
        }
    } else if (eventName == "success_end") {
        successFlag = false;
        DoIdleAnimation2();
    } else if (eventName == "hit_end") {
        DoIdleAnimation2();
        // After a mode's time-out the hero stays put until the next normal tree stands.
        if (!activateIgnore) {
            isWait = false;
        }
    }
}

// --- buff aura ---

void Player::StartBuffAnimation(int32_t num) {
    buffAnimation = num;
    if (buffGO == nullptr) {
        return;
    }
    buffGO->SetActive(true);
    if (Buff* buff = buffGO->GetComponent<Buff>()) {
        buff->PlayBuffAnimation(num);
    }
}

void Player::StopBuffAnimation() {
    buffAnimation = -1;
    if (buffGO != nullptr) {
        buffGO->SetActive(false);
    }
}
