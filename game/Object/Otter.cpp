/*
 * Runs the otter's visit as a state machine: WAIT, INTO, IDLE, OUTTO and back to WAIT. FixedUpdate
 * moves it in the two walking states, and arrival on stage opens the box. The box animation's
 * event starts the gift routine, which ends by casting a buff; the end of the buff's wait sends
 * the otter out. Start must find the managers and spots first, because the gift, the buff and the
 * end of the visit work through the links it fills. OnDisable closes whatever part of the visit
 * was still open.
 */
#include "Object/Otter.h"

#include <array>
#include <cmath>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Object/Buff.h"
#include "Object/Player.h"
#include "UI/GiftPanelUI.h"
#include "UI/IconType.h"
#include "UI/IconUI.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"

namespace {

constexpr int32_t kBuffDurationUpgrade = 5;
constexpr int32_t kBoxOpenedQuest = 16;
constexpr float kCastVolume = 0.4f;
constexpr int kDrawOrder = 5;  // before the tree, behind the hero's layer
constexpr const char* kAuraSkeleton = "skeletons/buff.json";
constexpr int kAuraOrder = -10;  // behind the hero

struct BuffLook {
    int32_t quest;  // the quest that asks for it, and that it counts for
    const char* animation;
};
// By buffNum: power, gold, speed, critical, apple.
constexpr std::array<BuffLook, Otter::kBuffCount> kBuffs{
    {{28, "Buff_Power"}, {26, "Buff_Gold"}, {27, "Buff_Speed"}, {29, "Buff_Critical"}, {30, "Buff_Apple"}}};

}  // namespace

// Level 1 adds nothing and level 5 adds 4000 ms, so with the 30,000 ms base the buff lasts 30 s
// and 34 s.
int32_t Otter::BuffMillisecondsFor(int32_t level) {
    return static_cast<int32_t>(static_cast<int64_t>(level) * 1000 - 1000);
}

// The returned index is the position in kBuffs, which ApplyBuff and StopBuff also switch on, so
// the table and both switches must keep one order. Quest 27, for example, gives 2, the speed buff.
std::optional<int32_t> Otter::QuestBuff(int32_t questIndex) {
    for (int32_t i = 0; i < kBuffCount; ++i) {
        if (kBuffs[static_cast<std::size_t>(i)].quest == questIndex) {
            return i;
        }
    }
    return std::nullopt;
}

void Otter::Start() {
    GM* gm = GM::inst;
    DM* dm = DM::inst;
    // Links holds references, so the pointers must be proved non-null before it is filled; a
    // missing one leaves links empty, which later methods test.
    if (gm == nullptr || dm == nullptr || gm->p == nullptr || gm->giftPanelUI == nullptr ||
        gm->otterInTrasform == nullptr || gm->otterWaitTransform == nullptr ||
        gm->otterOutTransform == nullptr) {
        engine::LogError(
            "otter: the game or data manager, the hero, the gift panel or a spot of its walk is missing; it "
            "stays home");
        return;
    }
    castSound = gm->successSound;
    if (AutoTakeIconTrasform == nullptr) {
        AutoTakeIconTrasform = node().FindDescendant("AutoTakeIconTrasform");
    }
    if (AutoTakeIconTrasform == nullptr) {
        AutoTakeIconTrasform = &node().AddChild("AutoTakeIconTrasform");
        AutoTakeIconTrasform->transform.localPosition = iconOffset;
    }
    links.emplace(Links{*gm, *dm, *gm->p, *gm->giftPanelUI, *gm->otterInTrasform, *gm->otterWaitTransform,
                        *gm->otterOutTransform, *AutoTakeIconTrasform});
    SetUpAura();
    // The skeleton comes before the skin and the animation, which are silently skipped while it is
    // null.
    SetUpSkeleton();
    SetSkin(dm->gameData.otterSkinNumber);
    PlayAnimation("Walk_Box", true);
}

void Otter::SetUpAura() {
    Player& hero = links->hero;
    if (hero.buffAura.buffGO != nullptr || skeletonPath.empty()) {
        return;
    }
    // Beside the hero rather than under it: the hero takes the first skeleton beneath it as its own.
    engine::Node* parent = hero.node().Parent();
    engine::Node& aura = parent != nullptr ? parent->AddChild("buffGO") : node().AddChild("buffGO");
    aura.transform.SetPosition(hero.transform().Position());
    auto& look = aura.AddComponent<engine::SkeletonAnimation>(kAuraSkeleton);
    look.SetSortingLayer("Body");
    look.sortingOrder = kAuraOrder;
    aura.AddComponent<Buff>();
    hero.buffAura.buffGO = &aura;
}

void Otter::SetUpSkeleton() {
    skeleton = node().GetComponent<engine::SkeletonAnimation>();
    if (skeleton == nullptr && !skeletonPath.empty()) {
        skeleton = &node().AddComponent<engine::SkeletonAnimation>(skeletonPath);
    }
    if (skeleton == nullptr) {
        return;
    }
    skeleton->sortingOrder = kDrawOrder;
    skeleton->state().events.Subscribe([this](const std::string& eventName) { OnAnimationEvent(eventName); });
}

void Otter::PlayAnimation(const char* name, bool loop) {
    if (skeleton != nullptr) {
        skeleton->state().SetAnimation(0, name, loop);
    }
}

void Otter::SetSkin(int32_t skinNumber) {
    if (skeleton != nullptr) {
        skeleton->SetSkin(std::to_string(skinNumber));
    }
}

void Otter::SetSkinForCloud() {
    if (links) {
        SetSkin(links->dm.gameData.otterSkinNumber);
    }
}

// --- the walk ---

void Otter::OtterMoveInStage() {
    otterStatusFlag = OtterStatusFlag::INTO;
    if (links) {
        targetPos = links->waitSpot.transform.Position();
    }
    PlayAnimation("Walk_Box", true);
}

void Otter::FixedUpdate() {
    if (otterStatusFlag != OtterStatusFlag::INTO && otterStatusFlag != OtterStatusFlag::OUTTO) {
        return;
    }
    const engine::Vec2 at = transform().Position();
    const engine::Vec2 d{targetPos.x - at.x, targetPos.y - at.y};
    // A share of what is left each step: the otter slows down as it nears its goal.
    const float step = moveSpeed * engine::FrameClock::fixedDeltaTime;
    const engine::Vec2 next{at.x + d.x * step, at.y + d.y * step};
    transform().SetPosition(next);
    dir = d;
    // Moving by a share never quite reaches the goal, so coming within 0.5 counts as arrival. With
    // a share of 0.02, 10 units left become 9.8, then 9.604.
    const float left = std::hypot(targetPos.x - next.x, targetPos.y - next.y);
    if (left > kArriveDistance) {
        return;
    }
    if (otterStatusFlag == OtterStatusFlag::INTO) {
        OtterIdleInStage();
    } else {
        OtterCycleEnd();
    }
}

void Otter::OtterIdleInStage() {
    // IDLE must be set before the box opens: OnAnimationEvent ignores the event in any other
    // state, and without a skeleton it is called from here directly.
    otterStatusFlag = OtterStatusFlag::IDLE;
    targetPos = {};
    if (links) {
        links->dm.AddQuestComplateCount(kBoxOpenedQuest, 1);
    }
    PlayAnimation("Box_Open", false);
    if (skeleton == nullptr) {
        OnAnimationEvent("box_open_start");  // no skeleton to time it: the gift comes at once
    }
}

void Otter::OtterAfterProcess() {
    if (links) {
        targetPos = links->outSpot.transform.Position();
    }
    otterStatusFlag = OtterStatusFlag::OUTTO;
    PlayAnimation("Walk", true);
}

void Otter::OtterCycleEnd() {
    targetPos = {};
    if (links) {
        // Jumps from the exit back to the entry point so that the next visit starts there.
        transform().SetPosition(links->inSpot.transform.Position());
    }
    otterStatusFlag = OtterStatusFlag::WAIT;
    PlayAnimation("Walk_Box", true);
    if (links) {
        links->gm.stageHasOtter = false;  // swings count toward the next visit again
    }
}

// --- the gift ---

void Otter::OnAnimationEvent(const std::string& eventName) {
    if (eventName != "box_open_start" || !links || otterStatusFlag != OtterStatusFlag::IDLE) {
        return;
    }
    // Stopping the earlier routine keeps two gifts from running side by side if the event comes
    // twice in a visit.
    routines.Stop(giftRoutine);
    giftRoutine = routines.Start(GiftRoutine());
}

// Called from the gift routine, which starts only once links is filled. When the pool gives no
// usable icon, that item is logged and skipped, and the rest of the gift goes on.
void Otter::SpawnIcon(int32_t iconType, int64_t amount) {
    const engine::Vec2 at = links->iconSpot.transform.Position();
    engine::Node* icon = links->gm.SpawnFromPool("IconUI", at, 0.0f);
    IconUI* ui = icon != nullptr ? icon->GetComponent<IconUI>() : nullptr;
    if (ui == nullptr) {
        engine::LogError("otter: no reward icon in the pool; a gift item is lost");
        return;
    }
    floatIconGO = icon;
    ui->UpTrigger(static_cast<IconType>(iconType), amount);
}

// The gift array holds the gold amount, the number of juice icons, the number of cookie icons and
// two axe values, where 0 means no axe. For {500, 2, 1, 7, 0} the gold icon appears at once, juice
// at about 0.3 and 0.6 s, the cookie at 0.9 s and axe 7 at 1.2 s, and the buff starts at 1.5 s.
engine::Routine Otter::GiftRoutine() {
    const std::array<int64_t, 5> gift = links->giftPanel.MakeGiftItemForAutoTake();
    SpawnIcon(static_cast<int32_t>(IconType::GOLD), gift[0]);
    for (int64_t i = 0; i < gift[1]; ++i) {
        co_await engine::Seconds{kIconWait};
        SpawnIcon(static_cast<int32_t>(IconType::JUICE), 0);
    }
    for (int64_t i = 0; i < gift[2]; ++i) {
        co_await engine::Seconds{kIconWait};
        SpawnIcon(static_cast<int32_t>(IconType::COOKIE), 0);
    }
    for (const int64_t axe : {gift[3], gift[4]}) {
        if (axe != 0) {
            co_await engine::Seconds{kIconWait};
            SpawnIcon(static_cast<int32_t>(IconType::AXE), axe);
        }
    }
    links->gm.onUpdateMergeNoticeDisplay.Invoke();
    co_await engine::Seconds{kIconWait};
    OtterBuffStart();
}

// --- the buff ---

void Otter::OtterBuffStart() {
    if (!links) {
        return;
    }
    const auto& levels = links->dm.gameData.upgradeLevels;
    // A saved list too short to hold index 5 counts as level 1, which adds no time.
    const int32_t level = kBuffDurationUpgrade < static_cast<int32_t>(levels.size())
                              ? levels[static_cast<std::size_t>(kBuffDurationUpgrade)]
                              : 1;
    milliseconds = BuffMillisecondsFor(level);
    // This call also applies the buff and sets buffNum, so it must come before StartBuffAnimation,
    // which would otherwise be given the previous buff's number.
    const std::string animation = GetRandomBuffString();
    PlayAnimation(animation.c_str(), true);
    links->gm.PlaySfx(castSound, kCastVolume);
    links->hero.StartBuffAnimation(buffNum);
    const double seconds = (static_cast<double>(milliseconds) + kBuffBaseMilliseconds) / 1000.0;
    // An older wait left running would end the new buff early and send the otter out.
    routines.Stop(buffRoutine);
    buffRoutine = routines.Start(BuffWait(seconds));
}

engine::Routine Otter::BuffWait(double seconds) {
    // Wall-clock time, not game time; the routine belongs to the otter, so it dies with it.
    co_await engine::WallSeconds{ctx().wallClock, seconds};
    StopBuff();
    links->hero.StopBuffAnimation();
    OtterAfterProcess();
}

std::string Otter::GetRandomBuffString() {
    const std::optional<int32_t> asked = links ? QuestBuff(links->dm.GetQuestIndex()) : std::nullopt;
    // A quest's request wins over chance; either way the number must lie in 0 to 4, as it indexes
    // kBuffs.
    const int32_t num = asked ? *asked : ctx().random.Range(0, kBuffCount);
    ApplyBuff(num);
    return kBuffs[static_cast<std::size_t>(num)].animation;
}

void Otter::ApplyBuff(int32_t num) {
    // Remembered so that StopBuff undoes this very buff, with each case here matched by the same
    // case there.
    buffNum = num;
    buffOn = true;
    switch (num) {
        case 0:
            links->hero.StartBuffPower();
            break;
        case 1:
            links->gm.StartBuffGold();
            break;
        case 2:
            links->hero.StartBuffSpeed();
            break;
        case 3:
            links->hero.StartBuffCritical();
            break;
        default:
            links->hero.StartBuffApple();
            break;
    }
    links->dm.AddQuestComplateCount(kBuffs[static_cast<std::size_t>(num)].quest, 1);
}

void Otter::StopBuff() {
    if (!links || !buffOn) {
        return;
    }
    // Once buffOn is cleared a second call does nothing, so the wait's end and OnDisable can't
    // both undo one buff.
    buffOn = false;
    switch (buffNum) {
        case 0:
            links->hero.StopBuffPower();
            break;
        case 1:
            links->gm.StopBuffGold();
            break;
        case 2:
            links->hero.StopBuffSpeed();
            break;
        case 3:
            links->hero.StopBuffCritical();
            break;
        default:
            links->hero.StopBuffApple();
            break;
    }
}

void Otter::OnDisable() {
    // The engine has stopped the gift and the buff's wait with the otter; what they would have undone is
    // undone here, so a hero that outlives the otter keeps no buff and no visit stays open forever.
    if (!links) {
        return;
    }
    if (buffOn) {
        StopBuff();
        links->hero.StopBuffAnimation();
    }
    // A visit cut short while walking or idle is closed as if the otter had walked out: it returns
    // to the entry point and clears stageHasOtter.
    if (otterStatusFlag != OtterStatusFlag::WAIT) {
        OtterCycleEnd();
    }
}
