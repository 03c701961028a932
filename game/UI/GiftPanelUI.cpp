/*
 * Opens gift boxes and shows the axes that came out of them. SetGiftNumber draws and credits the
 * items and plays the opening; the animation's "open_end" event leads through OnBoxEvent to
 * SetBox, which lays out the grid and starts DisplayAxeGift to reveal the items in turn. When the
 * box cannot be animated, SetBox is called directly. The stages share `items`, `giftType` and the
 * `opening` flag, and a new box stops the running reveal before it replaces them. The otter's gift
 * is drawn here too, but its values are returned to the caller.
 */
#include "UI/GiftPanelUI.h"

#include "Manager/GiftDraws.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "UI/GiftSlot.h"
#include "UI/LayoutParts.h"
#include "UI/ScreenScale.h"
#include "UI/UIManager.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kLayout = "ui/gift.json";
constexpr const char* kSlotLayout = "ui/gift_slot.json";
constexpr const char* kBoxSkeleton = "skeletons/giftbox.json";
constexpr int32_t kGoldenLock = 6;
constexpr int32_t kGoldenKey = 7;
constexpr float kBoxPixelsPerUnit = 100.0f;
constexpr float kCloseSizeOtherLanguages = 26.0f;
constexpr float kPulseScale = 1.01f;
constexpr float kPulseSeconds = 1.2f;

}  // namespace

void GiftPanelUI::Awake() {
    if (ctx().ui == nullptr) {
        return;
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the gift panel could not be built: {}", built.error());
        return;
    }
    FindParts(**built);
}

void GiftPanelUI::FindParts(engine::Node& root) {
    LayoutParts find(root, "gift panel", kLayout);
    engine::Node* grid = find.Node("GiftGrid");
    auto* gridLayout = find.Get<engine::GridLayoutGroup>("GiftGrid");
    engine::Node* boxSpot = find.Node("GiftBoxSpot");
    auto* boxRect = find.Get<engine::RectTransform>("GiftBoxSpot");
    engine::Node* closeButton = find.Node("GiftCloseButton");
    auto* closeControl = find.Get<engine::UiButton>("GiftCloseButton");
    auto* closeText = find.Get<engine::UiText>("GiftCloseText");
    if (!find.Complete()) {
        return;
    }
    // A cell that fails ends the loop, so giftSlots can hold fewer than kSlotCount entries. Code
    // that indexes it must go by its own size.
    for (int32_t i = 0; i < kSlotCount; ++i) {
        auto slot = engine::UiLayout::Instantiate(kSlotLayout, *grid);
        if (!slot) {
            engine::LogError("gift panel: a slot could not be built: {}", slot.error());
            break;
        }
        (*slot)->SetName("GiftSlot" + std::to_string(i));
        auto& cell = (*slot)->AddComponent<GiftSlot>();
        (*slot)->SetActive(false);
        if (!cell.FindParts()) {
            break;  // every cell is built from the same layout: logged once for all
        }
        giftSlots.push_back(&cell);
    }
    auto& box = boxSpot->AddComponent<engine::SkeletonGraphic>(kBoxSkeleton);
    box.raycastTarget = false;
    box.state().events.Subscribe([this](const std::string& eventName) { OnBoxEvent(eventName); });
    closeControl->onClick.Subscribe([this] { CloseGift(); });
    // Gathered after the cells are built; taken any earlier, the list would lack their texts and
    // SetFont would pass them by.
    allTexts = root.GetComponentsInChildren<engine::UiText>(true);
    parts.emplace(Parts{root, *grid, *gridLayout, *boxRect, box, *closeButton, *closeText});
}

void GiftPanelUI::Start() {
    SetCache();
    if (!links) {
        return;
    }
    const GiftLooksLoad loaded = GiftLooks::Load(links->gm.contentDir);
    ContentProblem::Report(loaded.problems, "the gift panel keeps its default looks for those values");
    // Taken over even when problems were reported, as each refused value still holds its default.
    looks = loaded.looks;
    SetArtifactStat();
    SetScreenResolution();
    SetTranslate();
    SetFont();
    node().SetActive(false);
}

void GiftPanelUI::SetCache() {
    links.reset();
    if (std::optional<PanelLinks> found = PanelLinks::Find(*ctx().scene, "gift panel")) {
        links.emplace(*found);  // references: built in place, not assigned
    }
}

void GiftPanelUI::SetScreenResolution() {
    if (links && parts) {
        MatchScreenScale(&parts->root, links->gm.screenType);
    }
}

void GiftPanelUI::SetTranslate() {
    if (!parts || !links) {
        return;
    }
    links->translations.TranslateTexts(parts->root);
    // Languages numbered 0 and 1 keep the layout's size for the close text.
    if (links->dm.GetLanguage() > 1) {
        parts->closeText.fontSize = kCloseSizeOtherLanguages;
    }
}

void GiftPanelUI::SetFont() {
    if (!links) {
        return;
    }
    for (engine::UiText* t : allTexts) {
        links->translations.SetFont(*t);
    }
}

void GiftPanelUI::SetArtifactStat() {
    if (links) {
        // The draws read these copies, not DM, so this has to run again after an artifact is
        // gained for the next box to take it into account.
        hasGoldenLock = links->dm.HasArtifact(kGoldenLock);
        hasGoldenKey = links->dm.HasArtifact(kGoldenKey);
    }
}

// --- opening a box ---

void GiftPanelUI::SetGiftNumber(int32_t newGiftNum) {
    if (!links) {
        engine::LogError("gift panel: no managers; the box of kind {} is not opened", newGiftNum);
        return;
    }
    // Both refusals come before any state changes, so a wrong kind leaves a box that is already
    // being shown untouched. The cast to GiftType further down relies on this test.
    if (!GiftDraws::IsBox(newGiftNum)) {
        engine::LogError("gift panel: there is no box of kind {}; nothing is opened", newGiftNum);
        return;
    }
    GM& gm = links->gm;
    DM& dm = links->dm;
    // The old reveal is stopped before `items` is replaced: it indexes that list across frames,
    // and it would also bring back the close control in the middle of the new opening.
    routines.Stop(displayRoutine);
    HideSlots();
    if (parts) {
        // Kept off while the box opens; DisplayAxeGift asks the UI manager for it once the items
        // are out.
        parts->closeButton.SetActive(false);
    }
    giftNum = newGiftNum;
    giftType = static_cast<GiftType>(newGiftNum);
    if (parts) {
        parts->box.SetSkin(GiftDraws::BoxSkin(giftType));
    }

    // Drawn and credited now, while the box plays its opening: a paid box is never lost to a game that
    // stops before the lid comes off. Nothing is credited between the draws, so they read the same best axe.
    GiftDraws draws(dm.odds, ctx().random);
    const GiftItems drawn = draws.MakeGiftItem(giftType, dm.GetHighestAxeLevel(), hasGoldenLock, hasGoldenKey,
                                               GiftChances::From(gm));
    items = drawn.axes;
    shownCount = 0;
    if (drawn.newAxe) {
        gm.newAxe = true;
    }
    // Drawn values count from 1 while DM's axes count from 0: a drawn 1 adds one axe of index 0.
    // ShowSlot makes the same shift.
    for (const int64_t v : items) {
        dm.AddAxe(static_cast<int32_t>(v - 1), 1);
    }
    gm.onUpdateMergeNoticeDisplay.Invoke();
    if (const int32_t opened = GiftDraws::AchievementCount(giftType); opened > 0) {
        dm.AddUpgradeArchivement(kBoxesOpenedArchievement, opened);
    }

    gm.PlayOpenboxSound();
    // Set before the animation starts, because OnBoxEvent ignores "open_end" while the flag is
    // down and the items would then never appear.
    opening = true;
    isFirst = false;
    if (parts && parts->box.HasData()) {
        // Places the box before its first opening frame instead of waiting for the next Update.
        PinBox();
        if (parts->box.state().SetAnimation(0, "Open", false)) {
            return;
        }
    }
    SetBox();  // no box to open: the items come at once
}

void GiftPanelUI::OnBoxEvent(const std::string& eventName) {
    // A repeated event, or one that arrives after the panel was disabled, finds the flag down and
    // cannot start the reveal twice.
    if (eventName != "open_end" || !opening) {
        return;
    }
    SetBox();
    if (parts) {
        parts->box.state().SetAnimation(0, "Idle", true);
    }
}

void GiftPanelUI::SetBox() {
    opening = false;
    if (parts) {
        parts->box.SetSkin(GiftDraws::BoxSkin(giftType));
    }
    // The grid's shape follows the kind of box, while the number of active cells below follows the
    // items actually drawn.
    SetSlotSize(GiftDraws::LayoutCount(giftType));
    // Every item's cell stands from the start, so the grid does not shift as the items appear.
    for (std::size_t i = 0; i < giftSlots.size(); ++i) {
        giftSlots[i]->node().SetActive(i < items.size());
    }
    // At most one reveal may run, since two would show the same cells and both bring up the close
    // control.
    routines.Stop(displayRoutine);
    displayRoutine = routines.Start(DisplayAxeGift());
}

engine::Routine GiftPanelUI::DisplayAxeGift() {
    // A single item appears with no wait, and the close control comes with it.
    if (items.size() == 1) {
        ShowSlot(0);
        links->ui.EnableGiftColoseButtonGO();
        co_return;
    }
    // Item i shows kSlotWait x i after the first, counted in game time rather than in frames: at 60 frames a
    // second several items share a frame, and fifty items take 50 x 0.025 s, not 50 frames of two.
    double elapsed = 0.0;
    std::size_t next = 0;
    // The small margin absorbs rounding in the summed frame times, so an item due exactly on a
    // frame is not held back to the next one.
    const auto due = [](std::size_t i) { return static_cast<double>(i) * kSlotWait - 1e-6; };
    while (true) {
        // Catches up after a long frame: with a wait of 0.025 s, a frame of 0.1 s following item 0
        // shows items 1 to 4 together.
        while (next < items.size() && due(next) <= elapsed) {
            ShowSlot(next++);
        }
        // The last item gets its full wait too: ten items at 0.025 s bring the close control after
        // about 0.25 s. With an empty list the test holds at once and the loop ends on its first
        // pass.
        if (next >= items.size() && due(items.size()) <= elapsed) {
            break;
        }
        co_await engine::Frames{1};
        elapsed += static_cast<double>(ctx().clock.DeltaTime());
    }
    links->ui.EnableGiftColoseButtonGO();
}

void GiftPanelUI::ShowSlot(std::size_t i) {
    if (i >= items.size()) {
        return;
    }
    // Counted before the cell test, so shownCount also covers items that have no cell to appear
    // in.
    shownCount = i + 1;
    if (i >= giftSlots.size()) {
        return;  // more items than cells: credited all the same
    }
    GiftSlot& slot = *giftSlots[i];
    slot.ShowBody(true);
    if (links->gm.tweeningManager != nullptr) {
        links->gm.tweeningManager->BounceEffect(slot.node());
    }
    links->gm.PlayPopSound();
    DM& dm = links->dm;
    const int32_t a = static_cast<int32_t>(items[i] - 1);
    // Ten axes make a tier: a drawn 37 is index 36 and takes tier 3. An index outside 0 to 89
    // falls back to tier 0, which keeps both look-ups within their nine entries.
    const std::size_t tier = a >= 0 && a < 90 ? static_cast<std::size_t>(a / 10) : 0;
    std::string icon;
    std::string name;
    // An axe without data leaves the icon and the name empty, and the cell is still filled in.
    if (a >= 0 && static_cast<std::size_t>(a) < dm.axeDatas.size()) {
        icon = dm.axeDatas[static_cast<std::size_t>(a)].axeIcon;
        name = dm.axeDatas[static_cast<std::size_t>(a)].Name(dm.GetLanguage());
    }
    // The name is escaped so that markup characters in it are drawn as text and not read as rich
    // text tags.
    slot.DisplaySlot(looks.slotSprites[tier], icon, engine::EscapeRichText(name), dm.NumberToAlphabet(a),
                     {1.0f, 1.0f}, giftType, looks.cntColors[tier], links->gm.screenType);
}

std::optional<GiftPanelUI::GridShape> GiftPanelUI::SlotSizeFor(int32_t slotCount, ScreenType screenType) {
    const bool longlong = screenType == ScreenType::LONGLONG;
    // Covers every count up to four, zero included. Only 5, 10 and 50 have shapes beyond that; a
    // count such as 20 gives no shape.
    if (slotCount <= 4) {
        return longlong ? GridShape{5, 95.0f, 30.0f, 30.0f} : GridShape{5, 120.0f, 30.0f, 30.0f};
    }
    if (slotCount == 5) {
        return longlong ? GridShape{5, 85.0f, 10.0f, 30.0f} : GridShape{5, 90.0f, 20.0f, 30.0f};
    }
    if (slotCount == 10) {
        if (screenType == ScreenType::LONG) {
            return GridShape{5, 100.0f, 20.0f, 60.0f};
        }
        return longlong ? GridShape{5, 92.0f, 15.0f, 55.0f} : GridShape{5, 110.0f, 20.0f, 60.0f};
    }
    if (slotCount == 50) {
        switch (screenType) {
            case ScreenType::NORMAL:
                return GridShape{10, 63.0f, 6.0f, 35.0f};
            case ScreenType::RECT:
                return GridShape{10, 80.0f, 11.0f, 42.0f};
            case ScreenType::SMALLRECT:
                return GridShape{10, 70.0f, 7.0f, 35.0f};
            case ScreenType::LONG:
                return GridShape{10, 53.0f, 9.0f, 32.0f};
            case ScreenType::LONGLONG:
                return GridShape{10, 50.0f, 6.0f, 28.0f};
        }
    }
    return std::nullopt;
}

void GiftPanelUI::SetSlotSize(int32_t slotCount) {
    if (!links) {
        return;
    }
    int32_t columns = 0;
    // Without a shape the cell size and spacing keep their former values, and `columns` stays 0 so
    // that the layout's own column count is left alone.
    if (const std::optional<GridShape> shape = SlotSizeFor(slotCount, links->gm.screenType)) {
        slotsize = shape->cell;
        spaceSizeX = shape->spaceX;
        spaceSizeY = shape->spaceY;
        columns = shape->columns;
    }
    if (parts) {
        engine::GridLayoutGroup& layout = parts->gridLayout;
        layout.cellSize = {slotsize, slotsize};
        layout.spacing = {spaceSizeX, spaceSizeY};
        if (columns > 0) {
            layout.constraintCount = columns;
        }
    }
}

void GiftPanelUI::HideSlots() {
    for (GiftSlot* slot : giftSlots) {
        // Body and cell are switched separately: SetBox activates the cells early to hold their
        // places in the grid, and it is the hidden body that keeps an item unseen until ShowSlot.
        slot->ShowBody(false);
        slot->node().SetActive(false);
    }
}

void GiftPanelUI::PinBox() {
    if (!parts) {
        return;
    }
    // The skeleton is scaled along with the canvas: a canvas scale of 1.5 gives 150 pixels per
    // unit. Its root bone is then set on the spot's pivot.
    parts->box.pixelsPerUnit = kBoxPixelsPerUnit * parts->boxSpot.CanvasScale();
    parts->box.SetBonePosition("root", parts->boxSpot.ScreenPivot());
}

void GiftPanelUI::Update() {
    // The box follows its spot when the screen or the safe area changes.
    PinBox();
}

void GiftPanelUI::OnDisable() {
    // Leaves nothing over for the next showing: the cells are hidden, the pulse is killed, and
    // with the flag down a late "open_end" is ignored.
    HideSlots();
    KillPingPong();
    opening = false;
}

// --- the otter's gift ---

std::array<int64_t, 5> GiftPanelUI::MakeGiftItemForAutoTake() {
    if (!links) {
        engine::LogError("gift panel: no managers; the otter's gift holds only its juice and cookie");
        return {0, 1, 1, 0, 0};
    }
    GiftDraws draws(links->dm.odds, ctx().random);
    // Unlike SetGiftNumber, this adds no axes to DM: the caller receives the values, and
    // otterItems keeps a copy. Only the new axe mark is set here.
    const OtterGift gift = draws.MakeGiftItemForAutoTake(
        links->gm.GetTargetPrice(0), links->dm.GetHighestAxeLevel(), GiftChances::From(links->gm));
    if (gift.newAxe) {
        links->gm.newAxe = true;
    }
    otterItems.assign(gift.values.begin(), gift.values.end());
    return gift.values;
}

// --- the grid's pulse and the close control ---

void GiftPanelUI::PanelPingPongEffect() {
    if (!parts || ctx().tweens == nullptr) {
        return;
    }
    // The old pulse is killed and the scale put back to 1 before the new one starts; otherwise a
    // pulse cut off midway would leave its size as the new starting point.
    KillPingPong();
    engine::TweenOptions pulse;
    pulse.ease = engine::Ease::InOutSine;
    pulse.loops = 0;
    pulse.yoyo = true;
    parts->grid.transform.localScale = {1.0f, 1.0f};
    pingPong = ctx().tweens->Scale(parts->grid, kPulseScale, kPulseSeconds, pulse);
}

void GiftPanelUI::KillPingPong() {
    if (pingPong.Valid() && ctx().tweens != nullptr) {
        ctx().tweens->Kill(pingPong);
    }
    // The handle is cleared in every case, so a second call finds nothing to kill.
    pingPong = {};
}

void GiftPanelUI::CloseGift() {
    // Without managers the panel can only hide itself; otherwise the UI manager does the closing.
    if (!links) {
        node().SetActive(false);
        return;
    }
    links->ui.CloseGiftPanelForOtterGift();
    links->gm.PlayToggleSound();
}
