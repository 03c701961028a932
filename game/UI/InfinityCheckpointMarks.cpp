/*
 * Builds one mark per blue core along the clock's bar, then each frame shows or hides them by the
 * stage's state and dims those already paid. The marks and their images are two lists in the same
 * order as the cores, so one index means the same core in both. Start must have found the managers
 * before Update shows anything.
 */
#include "UI/InfinityCheckpointMarks.h"

#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "UI/ModeTimeBar.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"

namespace {

constexpr const char* kMarkLayout = "ui/infinity_checkpoint.json";
// The bar's fill sits this far inside the bar on each side; the marks share its span.
constexpr float kFillInset = -6.0f;

}  // namespace

void InfinityCheckpointMarks::Start() {
    auto* rect = node().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        rect = &node().AddComponent<engine::RectTransform>();
    }
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->sizeDelta = {kFillInset, kFillInset};
    const GM* game = GM::inst;
    if (game == nullptr || game->spawnManager == nullptr || game->uIManager == nullptr) {
        engine::LogError("the infinity clock's marks need the game, spawn and UI managers; none are shown");
        node().SetActive(false);
        return;
    }
    gm = game;
    timeBar = &game->uIManager->TimeBar();
    const InfinityCores& cores = game->spawnManager->infinityCores;
    // The run's length in hundredths of a second, the unit of the cores' times: a 60 s run gives
    // 6000, and a core due with 1500 left sits at 0.25 of the bar.
    const float full = static_cast<float>(cores.runSeconds) * 100.0f;
    for (const InfinityCores::BlueCore& core : cores.blueCores) {
        auto built = engine::UiLayout::Instantiate(kMarkLayout, node());
        if (!built) {
            engine::LogError("the infinity clock's marks could not be built: {}", built.error());
            return;
        }
        engine::Node* mark = *built;
        if (auto* markRect = mark->GetComponent<engine::RectTransform>()) {
            const float x = static_cast<float>(core.hundredthsLeft) / full;
            // Equal left and right anchors pin the mark to one point of the bar's width; its
            // vertical anchors stay as the layout set them.
            markRect->SetAnchors({x, markRect->anchorMin.y}, {x, markRect->anchorMax.y});
        }
        marks.push_back(mark);
        // Added even when null, so that the list stays in step with the cores; Update skips the
        // nulls.
        images.push_back(mark->GetComponent<engine::UiImage>());
    }
}

void InfinityCheckpointMarks::OnDisable() {
    for (engine::Node* mark : marks) {
        mark->SetActive(false);
    }
    // Makes the next Update during a run see a change and show the marks again.
    shown = false;
}

void InfinityCheckpointMarks::Update() {
    const bool show = gm != nullptr && gm->stageState == StageState::INFINITY;
    // shown begins as true, so the first Update outside a run counts as a change and hides the
    // newly built marks.
    if (show != shown) {
        shown = show;
        for (engine::Node* mark : marks) {
            mark->SetActive(show);
        }
    }
    if (!show) {
        return;
    }
    // timeBar is set together with gm, and show requires gm, so the pointer is valid here.
    const int paid = timeBar->blueRewardsGiven;
    for (size_t i = 0; i < images.size(); ++i) {
        if (images[i] != nullptr) {
            // With two cores paid, marks 0 and 1 are dimmed and the rest stay at full alpha.
            images[i]->color.a = static_cast<int>(i) < paid ? kPaidAlpha : 1.0f;
        }
    }
}
