/*
 * Builds the axe panel from its layout, fills it with one slot and one look cell per row of the
 * axe table, and keeps both in step with the game data. Awake builds the layout and binds its
 * controls; Start finds the managers, then creates, sizes and draws the slots and hides the panel,
 * after which OnEnable redraws it at each showing. Controls change the data through the managers
 * first and redraw afterwards, because the slots read their counts and choices back from that
 * data. The optional links and parts are tested before use, so a panel with either missing does
 * nothing.
 */
#include "UI/AxePanelUI.h"

#include <array>
#include <string>
#include <utility>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "Object/Player.h"
#include "SaveSystem/SaveSystem.h"
#include "UI/AxeSkinSlot.h"
#include "UI/AxeSlot.h"
#include "UI/LayoutParts.h"
#include "UI/ScreenScale.h"
#include "UI/SlotNames.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kLayout = "ui/axe.json";
constexpr const char* kSlotLayout = "ui/axe_slot.json";
constexpr const char* kLookLayout = "ui/axe_look.json";
constexpr const char* kNoticeLayout = "ui/axe_notice.json";
// Slot and look layouts name their controls after the grade they show.
constexpr std::string_view kGradeToken = "{grade}";
// The bottom button the notice mark sits on.
constexpr const char* kAxeBottomButton = "BottomButton2";

// The panel texts that take the "other" size.
constexpr std::array<const char*, 7> kOtherTexts{"AxeTitleText",    "AxeMergeAllText", "AxeSkinButtonText",
                                                 "AxeTopText",      "AxeBottomText",   "AxeSkinTitleText",
                                                 "AxeSkinResetText"};

// Best fit picks a size between minSize and maxSize, so both must follow the new size. The minimum
// is only ever lowered: at size 16 a minimum of 12 becomes 9.6, while a minimum of 8 stays 8.
void SetTextSize(engine::UiText& t, float size) {
    t.fontSize = size;
    if (t.bestFit) {
        t.maxSize = size;
        t.minSize = std::min(t.minSize, size * 0.6f);
    }
}

}  // namespace

// --- sizes -----------------------------------------------------------------------------------------

AxePanelUI::TextSizes AxePanelUI::TextSizesFor(int32_t language) {
    // Each row is in the order of the TextSizes fields, so a value put in the wrong place compiles
    // and resizes another text. Any language without a case takes the default row.
    switch (language) {
        case 2:
            return {14, 16, 15, 16, 11, 16, 19};
        case 3:
            return {17, 16, 15, 17, 13, 18, 19};
        case 4:
            return {17, 18, 15, 17, 15, 18, 19};
        default:
            return {16, 18, 16, 17, 12, 17, 19};  // as designed
    }
}

float AxePanelUI::SlotHeightFor(ScreenType type) {
    switch (type) {
        case ScreenType::RECT:
        case ScreenType::SMALLRECT:
            return 195.0f;
        case ScreenType::LONGLONG:
            return 175.0f;
        default:
            return 180.0f;
    }
}

// SetTranslate subtracts the result from four of the slot sizes. Language 2 on a LONGLONG screen
// has the smallest description: 11 - 3 = 8 points.
float AxePanelUI::SlotTextShrinkFor(ScreenType type) {
    switch (type) {
        case ScreenType::SMALLRECT:
        case ScreenType::LONG:
            return 2.0f;
        case ScreenType::LONGLONG:
            return 3.0f;
        default:
            return 0.0f;
    }
}

// --- set-up ----------------------------------------------------------------------------------------

void AxePanelUI::Awake() {
    // With no UI there is nothing to build on. parts then stays empty, and the methods that draw
    // or lay out return early or skip those steps.
    if (ctx().ui == nullptr) {
        return;
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the axe panel could not be built: {}", built.error());
        return;
    }
    FindParts(**built);
}

// Looks up every node before using any of them. The pointers may be null until Complete() has
// passed, so nothing is dereferenced, stored or subscribed above that check.
void AxePanelUI::FindParts(engine::Node& root) {
    LayoutParts find(root, "axe panel", kLayout);
    auto* inner = find.Get<engine::RectTransform>("AxeInner");
    auto* scroll = find.Get<engine::ScrollRect>("AxeScroll");
    engine::Node* slotContainer = find.Node("AxeScroll", "Content");
    engine::Node* skinSlotContainer = find.Node("AxeSkinScroll", "Content");
    auto* lookGrid = find.Get<engine::GridLayoutGroup>("AxeSkinScroll", "Content");
    engine::Node* skinPanel = find.Node("AxeSkinPanel");
    engine::Node* mergeAllNode = find.Node("AxeMergeAllButton");
    auto* mergeAll = find.Get<engine::UiButton>("AxeMergeAllButton");
    engine::Node* skinButtonNode = find.Node("AxeSkinButton");
    auto* currentSkinIcon = find.Get<engine::UiImage>("AxeSkinCurrentIcon");
    auto* tip = find.Get<engine::UiText>("AxeTipText");
    // Sized by kOtherTexts, but stored in Parts::otherTexts, which is declared with 7 entries. A
    // name added to the list needs that number raised too, or the emplace below no longer
    // compiles.
    std::array<engine::UiText*, kOtherTexts.size()> others{};
    for (std::size_t i = 0; i < kOtherTexts.size(); ++i) {
        others[i] = find.Get<engine::UiText>(kOtherTexts[i]);
    }
    // Pairs each button's name with the method it runs. A new control needs only a row here and a
    // higher array size; the lookup and the subscription both walk this table.
    static constexpr std::array<std::pair<const char*, void (AxePanelUI::*)()>, 7> kControls{{
        {"AxeCloseButton", &AxePanelUI::CloseClicked},
        {"AxeMergeAllButton", &AxePanelUI::MergeAll},
        {"AxeSkinButton", &AxePanelUI::OpenAxeSkinPanel},
        {"AxeSkinCloseButton", &AxePanelUI::CloseAxeSkinPanel},
        {"AxeSkinResetButton", &AxePanelUI::ResetAxeSkin},
        {"AxeTopButton", &AxePanelUI::GoToTop},
        {"AxeBottomButton", &AxePanelUI::GoToBottom},
    }};
    std::array<engine::UiButton*, kControls.size()> buttons{};
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        buttons[i] = find.Get<engine::UiButton>(kControls[i].first);
    }
    if (!find.Complete()) {
        return;
    }
    // Parts is made of references, so it can't be filled in step by step or assigned later; it is
    // built in one go once every pointer is known to be set.
    parts.emplace(Parts{root, *inner, *scroll, *slotContainer, *skinSlotContainer, *lookGrid, *skinPanel,
                        *mergeAllNode, *mergeAll, *skinButtonNode, *currentSkinIcon, *tip, others});
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        buttons[i]->onClick.Subscribe([this, action = kControls[i].second] { (this->*action)(); });
    }
}

// The order matters: SetCache supplies the language and screen type that the later steps read, and
// BuildSlots must come before SetTranslate, SetFont and the first draw, which work on the slots
// that exist by then.
void AxePanelUI::Start() {
    SetCache();
    // Leaving here keeps firstFlag true, so OnEnable goes on skipping its redraw for a panel that
    // has no managers.
    if (!links) {
        return;
    }
    const AxeTuningLoad loaded = AxeTuning::Load(links->dm.contentDir);
    // Problems in the tuning content are reported but don't stop the panel; the loaded tuning is
    // used either way.
    ContentProblem::Report(loaded.problems, "the axe panel uses its defaults for these");
    tuning = loaded.tuning;
    // The mark is built under the bottom bar's button, which is searched for from the scene root.
    // A missing button or a failed build leaves noticeMark null, and each use of it tests for
    // that.
    if (parts) {
        if (engine::Node* button = ctx().scene->Root().FindDescendant(kAxeBottomButton)) {
            if (auto mark = engine::UiLayout::Instantiate(kNoticeLayout, *button)) {
                noticeMark = *mark;
            } else {
                engine::LogWarn("axe panel: no notice mark: {}", mark.error());
            }
        }
    }
    if (noticeMark != nullptr) {
        noticeMark->SetActive(false);
    }
    BuildSlots();
    SetScreenResolution();
    SetTranslate();
    SetFont();
    for (AxeSlot* slot : slots) {
        slot->DisplayAxeSlot();
    }
    GoToTop();
    DisplayNoticeIcon();
    // The id is kept because the handler captures this: OnDestroy has to unsubscribe it, or the
    // event would call into a destroyed panel.
    noticeSubscription = links->gm.onUpdateMergeNoticeDisplay.Subscribe([this] { DisplayNoticeIcon(); });
    // Cleared before the panel is hidden, so the next OnEnable is the first one that redraws.
    firstFlag = false;
    if (parts) {
        parts->skinPanel.SetActive(false);
    }
    SetArtifactStat();
    node().SetActive(false);
}

// Until Start has run to its end the slots may not exist or have their sizes, so enabling the
// panel draws nothing.
void AxePanelUI::OnEnable() {
    if (!firstFlag) {
        DispalyAllAxeSlots();
    }
}

void AxePanelUI::OnDestroy() {
    // The game manager may have gone first when the scene is torn down; its events went with it.
    if (links && GM::inst == &links->gm) {
        links->gm.onUpdateMergeNoticeDisplay.Unsubscribe(noticeSubscription);
    }
}

// Dropping the old links first means a failed search leaves none instead of stale references.
// Language and screen type are stored here, so after either changes this must run again before
// SetTranslate or SetScreenResolution can see the new value.
void AxePanelUI::SetCache() {
    links.reset();
    if (std::optional<AxeLinks> found = AxeLinks::Find(*ctx().scene)) {
        links.emplace(*found);  // references: built in place, not assigned
    }
    if (links) {
        language = links->dm.GetLanguage();
        screenType = links->gm.screenType;
    }
}

// Row i of the axe table is grade i. The loop stops at the first row that can't be built, so the
// lists never have a gap: entry i of both slots and skinSlots belongs to grade i.
void AxePanelUI::BuildSlots() {
    if (!parts) {
        return;
    }
    slotHeight = SlotHeightFor(screenType);
    const auto& rows = links->dm.axeDatas;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int32_t grade = static_cast<int32_t>(i);
        auto slotNode = engine::UiLayout::Instantiate(kSlotLayout, parts->slotContainer);
        auto lookNode = engine::UiLayout::Instantiate(kLookLayout, parts->skinSlotContainer);
        if (!slotNode || !lookNode) {
            engine::LogError("axe panel: grade {} has no slot: {}", grade,
                             !slotNode ? slotNode.error() : lookNode.error());
            break;
        }
        // Must come before the slot is bound: SetAxeDataOnce looks for button names ending in the
        // grade, such as AxeEquipButton7 for grade 7.
        NameAfterNumber(**slotNode, kGradeToken, grade);
        NameAfterNumber(**lookNode, kGradeToken, grade);
        auto& slot = (*slotNode)->AddComponent<AxeSlot>();
        // Set before the first draw, since the count's colour and the shown damage are worked out
        // from these.
        slot.mergeableColor = tuning.mergeableColor;
        slot.demergeableColor = tuning.demergeableColor;
        slot.indexPerAxeDamage = links->gm.indexPerAxeDamage;
        auto& look = (*lookNode)->AddComponent<AxeSkinSlot>();
        // Binding hands out *links itself, and the look cells hold on to it by reference, so the
        // AxeLinks stored in this panel has to outlive them.
        const bool slotBound =
            slot.SetAxeDataOnce(grade, rows[i], *this, *links, slotHeight, tuning.FrameOf(grade));
        if (!slotBound || !look.DisplaySlotOnce(rows[i].axeIcon, grade, *this, *links)) {
            // Every row is built from the same layout: one that lacks a node was logged once for all.
            (*slotNode)->SetActive(false);
            (*lookNode)->SetActive(false);
            break;
        }
        // Added as a pair and only after both were bound, so the redraw loops never meet a
        // half-built slot.
        slots.push_back(&slot);
        skinSlots.push_back(&look);
    }
}

// Moves the panel and sizes the look grid. It doesn't touch the height of the slots, which
// BuildSlots took from the screen type when it made them.
void AxePanelUI::SetScreenResolution() {
    if (!parts || !links) {
        return;
    }
    MatchScreenScale(&parts->root,
                     screenType);  // the HUD's scale, so the panel stands with the bar around it
    switch (screenType) {
        case ScreenType::RECT:
            parts->inner.SetAnchors(links->gm.rectTypeInnerMinVec, links->gm.rectTypeInnerMaxVec);
            break;
        case ScreenType::SMALLRECT:
            // These anchors span 0.93 - 0.07 = 0.86 of the width and 0.77 - 0.15 = 0.62 of the
            // height.
            parts->inner.SetAnchors({0.07f, 0.15f}, {0.93f, 0.77f});
            break;
        default:
            break;  // as designed
    }
    // One cell plus one gap gives the grid's step: 54 by default, 57 on RECT, 52 on SMALLRECT, 55
    // on LONG and 49 on LONGLONG.
    float cell = 48.0f;
    float spacing = 6.0f;
    switch (screenType) {
        case ScreenType::RECT:
            cell = 51.0f;
            break;
        case ScreenType::SMALLRECT:
            spacing = 4.0f;
            break;
        case ScreenType::LONG:
            spacing = 7.0f;
            break;
        case ScreenType::LONGLONG:
            cell = 42.0f;
            spacing = 7.0f;
            break;
        default:
            break;
    }
    parts->lookGrid.cellSize = {cell, cell};
    parts->lookGrid.spacing = {spacing, spacing};
}

void AxePanelUI::SetTranslate() {
    if (!parts || !links) {
        return;
    }
    links->translations.TranslateTexts(parts->root);
    const TextSizes sizes = TextSizesFor(language);
    SetTextSize(parts->tipText, sizes.tip);
    for (engine::UiText* t : parts->otherTexts) {
        SetTextSize(*t, sizes.other);
    }
    // The grade label is left out of the shrink. For language 2 on a LONG screen the name becomes
    // 15 - 2 = 13 while the grade label stays at 19.
    const float shrink = SlotTextShrinkFor(screenType);
    for (AxeSlot* slot : slots) {
        slot->ApplySizes(sizes.name - shrink, sizes.damage - shrink, sizes.desc - shrink,
                         sizes.count - shrink, sizes.grade);
    }
}

// The slots and look cells are built beneath the root, so running this after BuildSlots gives
// their texts the font as well.
void AxePanelUI::SetFont() {
    if (!parts || !links) {
        return;
    }
    for (engine::UiText* t : parts->root.GetComponentsInChildren<engine::UiText>(true)) {
        links->translations.SetFont(*t);
    }
}

// --- drawing ---------------------------------------------------------------------------------------

void AxePanelUI::DispalyAllAxeSlots() {
    // Runs on each full redraw, not just when the panel opens: equipping or merging from a slot
    // also puts the mark out.
    if (noticeMark != nullptr) {
        noticeMark->SetActive(false);
    }
    for (AxeSlot* slot : slots) {
        slot->DisplayAxeSlot();
    }
}

void AxePanelUI::DisplayNoticeIcon() {
    if (!links) {
        return;
    }
    // newAxe is used up by this call, even when there is no mark to show. A second call straight
    // after it lights the mark only if something can still merge.
    const bool show = links->dm.CanMergeAxe() || links->gm.newAxe;
    links->gm.newAxe = false;
    if (noticeMark != nullptr) {
        noticeMark->SetActive(show);
    }
}

// Only stores the answer. AxeSlot::CanMerge reads it to ask for 4 held axes instead of 6, and the
// slots show the change at their next redraw.
void AxePanelUI::SetArtifactStat() {
    if (links) {
        hasMergeRecipe = links->dm.HasArtifact(8);
    }
}

// --- controls --------------------------------------------------------------------------------------

void AxePanelUI::CloseClicked() {
    if (links) {
        links->ui.CloseAxePanel();
    }
}

void AxePanelUI::MergeAll() {
    if (!links) {
        return;
    }
    // A refused press still bounces the button and plays the error sound, but leaves the data and
    // the slots alone.
    if (!links->dm.CanMergeAxe()) {
        if (parts) {
            Bounce(parts->mergeAllButtonNode);
        }
        links->gm.PlayErrorSound();
        return;
    }
    if (parts) {
        // The button is off just for the merge and the redraw and is switched back on before this
        // method returns.
        parts->mergeAllButton.interactable = false;
        Bounce(parts->mergeAllButtonNode);
    }
    links->gm.PlayUpgradeSound();
    links->dm.MergeAxeAll();
    DispalyAllAxeSlots();
    if (parts) {
        parts->mergeAllButton.interactable = true;
    }
}

void AxePanelUI::OpenAxeSkinPanel() {
    if (!links || !parts) {
        return;
    }
    parts->skinPanel.SetActive(true);
    Bounce(parts->skinButtonNode);
    // The held counts and the equipped grade may have changed while the grid was closed, so cells,
    // frames and the current icon are all redrawn on opening.
    DisplayAxeSkinSlot();
    links->gm.PlayToggleSound();
}

void AxePanelUI::CloseAxeSkinPanel() {
    if (parts) {
        parts->skinPanel.SetActive(false);
    }
}

void AxePanelUI::ResetAxeSkin() {
    if (!links) {
        return;
    }
    // 0 means no chosen look. Cells are numbered from 1, so none of them is framed after this.
    links->dm.gameData.selectedAxeSkinNumber = 0;
    links->hero.SetWeaponSprite();
    DisplayAxeSkinSlot();
    links->gm.PlayCancelSound();
    if (links->dm.TablesReady()) {
        SaveSystem::SaveGameDataToJson();
    }
}

void AxePanelUI::DisplayAxeSkinSlot() {
    for (AxeSkinSlot* look : skinSlots) {
        look->DisplayFrame();
    }
    DisplayCurrentSkinIcon();
}

void AxePanelUI::DisplayCurrentSkinIcon() {
    if (!links || !parts) {
        return;
    }
    const int32_t skin = links->dm.gameData.selectedAxeSkinNumber;
    // A look number is its grade plus 1: look 3 shows grade 2. With look 0 the icon follows the
    // equipped grade, and a grade outside the table clears the sprite.
    const int32_t grade = skin != 0 ? skin - 1 : links->dm.gameData.selectedAxeNumber;
    const auto& rows = links->dm.axeDatas;
    parts->currentSkinIcon.sprite = grade >= 0 && static_cast<std::size_t>(grade) < rows.size()
                                        ? rows[static_cast<std::size_t>(grade)].axeIcon
                                        : std::string();
}

// Position 1 is the top of the list and 0 the bottom. Movement is stopped first, or a list still
// gliding from a swipe would drift away from the new position.
void AxePanelUI::GoToTop() {
    if (parts) {
        parts->scroll.StopMovement();
        parts->scroll.SetVerticalNormalizedPosition(1.0f);
    }
}

void AxePanelUI::GoToBottom() {
    if (parts) {
        parts->scroll.StopMovement();
        parts->scroll.SetVerticalNormalizedPosition(0.0f);
    }
}

void AxePanelUI::Bounce(engine::Node& tr) {
    if (links) {
        links->tweening.BounceEffect(tr);
    }
}
