#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class Node;
class UiImage;
class UiSlider;
class UiText;
}  // namespace engine

class AchievementPanelUI;
class ArchievementData;
struct PanelLinks;

// One slot of the achievement panel: the achievement's name, its count against the next threshold on a
// bar, how many rewards it has paid, and the gems the next one pays on its claim button. A finger on the
// button claims one reward at once and then one every repeat period while it stays down and a reward is
// ready; a script's press claims one.
class ArchievementSlot : public engine::Component {
public:
    static constexpr int32_t kBaseGems = 5;
    static constexpr float kRepeatSeconds = 0.1f;
    static constexpr float kNotReadyAlpha = 0.6f;

    // Binds the slot to achievement `nIndex`, finds its nodes, sets its name and draws it; false (logged)
    // when the slot's layout lacks a node: it then stays idle.
    bool SetArchievementDataOnce(int32_t nIndex, AchievementPanelUI& aui, const PanelLinks& links);
    // Redraws from the record: progress text, gems, level, bar, ready look; then the notice mark.
    void DisplayArchievementData();
    // The claim button's press and release: start and stop the repeating claim.
    void StartGetArchievementReward();
    void StopGetArchievementReward();
    // A press that is not a finger's (a script's `press`): one claim.
    void ClaimOnce();
    // Claim-all's part: records every ready reward at the amount this slot shows, adds them to the
    // statistic, sends them off as a link that only shows them, and redraws; the gems they are worth,
    // which the caller credits with all the others in one change.
    int64_t GetArchievementRewardAll();
    // A reward of this slot's record can be claimed.
    bool RewardReady();
    // The gems one reward pays: the base without weight, one more per weight level with it, as last drawn.
    int32_t RewardGems();
    bool IsClaiming() const { return routines.IsRunning(claim); }

    int32_t index = 0;
    int32_t weightLevel = 0;  // the weight level found at the last redraw
    int32_t coinCount = 0;    // the last reward paid

private:
    engine::Routine GetArchievementReward();
    // One reward from the record as it stands now; false when none is ready.
    bool ClaimOne();
    // The slot's record with a unit below 1 mended, or null.
    ArchievementData* Record();

    struct Parts {
        const PanelLinks& links;
        AchievementPanelUI& panel;
        engine::UiText& progressText;
        engine::UiText& gemText;
        engine::UiText& levelText;
        engine::UiSlider& bar;
        engine::UiImage& fill;
        engine::UiImage& buttonLook;
        engine::Node& rewardButton;
        engine::CanvasGroup& fade;
        engine::UiImage& card;
        engine::UiImage& face;
    };
    std::optional<Parts> parts;  // none until bound, or when the slot's layout lacks a node
    engine::RoutineId claim;
    std::int64_t releaseFrame = -1;  // the click that follows a finger's release is that finger's
};
