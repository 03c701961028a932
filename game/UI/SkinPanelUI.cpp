/*
 * Builds the skins panel from its layout, fills three scrolling tabs with slots and keeps the
 * shown one drawn. Awake gathers the layout's controls into `parts`; Start then fetches the
 * managers into `links`, builds the slots, sizes and translates them and hides the node. Either
 * optional can be empty, so code has to test it before use, directly or through its caller. Tab
 * presses change `tabIndex`, which the switching, redrawing and culling steps read, and the slots
 * call back into the panel to redraw the tab after a purchase or a selection.
 */
#include "UI/SkinPanelUI.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "UI/HewlingSlot.h"
#include "UI/LayoutParts.h"
#include "UI/OtterSlot.h"
#include "UI/PlaceSlot.h"
#include "UI/ScreenScale.h"
#include "UI/SlotNames.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kLayout = "ui/skin.json";
constexpr const char* kSlotLayout = "ui/skin_slot.json";
// The slot layout names its controls after the row they show.
constexpr std::string_view kRowToken = "{row}";
// What the slot roots are called in each tab, so every slot has a name of its own.
constexpr std::array<const char*, SkinPanelUI::kTabs> kSlotNames{"PlaceSlot", "HewlingSlot", "OtterSlot"};

// With best fit on, the size becomes the upper limit and the lower limit drops to at most 60 % of
// it: size 10 turns a minimum of 8 into 6, while a minimum of 4 stays. The minimum is not raised
// again by a later, larger size.
void SetTextSize(engine::UiText& t, float size) {
    t.fontSize = size;
    if (t.bestFit) {
        t.maxSize = size;
        t.minSize = std::min(t.minSize, size * 0.6f);
    }
}

}  // namespace

// --- sizes -----------------------------------------------------------------------------------------

SkinPanelUI::SlotLayout SkinPanelUI::SlotLayoutFor(ScreenType type) {
    // One slot and its gap take 225 units in the default case but only 175 (170 + 5) for LONGLONG,
    // so more of the row fits there.
    switch (type) {
        case ScreenType::RECT:
            return {190.0f, 30.0f};
        case ScreenType::SMALLRECT:
            return {188.0f, 30.0f};
        case ScreenType::LONG:
            return {180.0f, 15.0f};
        case ScreenType::LONGLONG:
            return {170.0f, 5.0f};
        default:
            return {195.0f, 30.0f};
    }
}

std::optional<SkinPanelUI::PanelTextSizes> SkinPanelUI::PanelTextSizesFor(int32_t language) {
    switch (language) {
        case 2:
            return PanelTextSizes{13.0f, 18.0f};
        case 3:
            return PanelTextSizes{17.0f, std::nullopt};
        case 4:
            return PanelTextSizes{16.0f, std::nullopt};
        default:
            return std::nullopt;
    }
}

// Picks the row by tab, then the column by language. Tab 1 with language 2 gives name 18 and bonus
// text 10; tab 0 with language 4 gives no name size and bonus text 16. Only language 2 can carry a
// name size.
std::optional<SkinPanelUI::SlotTextSizes> SkinPanelUI::SlotTextSizesFor(int tab, int32_t language) {
    struct ByLanguage {
        std::optional<float> englishName;
        float english, japanese, chinese;
    };
    // Places, hero skins, otter skins; the English names of skins are set at 18.
    const std::array<ByLanguage, kTabs> kSizes{
        {{std::nullopt, 12.0f, 12.0f, 16.0f}, {18.0f, 10.0f, 12.0f, 14.0f}, {18.0f, 11.0f, 12.0f, 15.0f}}};
    // Checked before the cast below, which would turn a negative tab into a huge index.
    if (tab < 0 || tab >= kTabs) {
        return std::nullopt;
    }
    const ByLanguage& d = kSizes[static_cast<std::size_t>(tab)];
    switch (language) {
        case 2:
            return SlotTextSizes{d.englishName, d.english};
        case 3:
            return SlotTextSizes{std::nullopt, d.japanese};
        case 4:
            return SlotTextSizes{std::nullopt, d.chinese};
        default:
            return std::nullopt;
    }
}

// --- set-up ----------------------------------------------------------------------------------------

void SkinPanelUI::Awake() {
    // Without a UI there is nothing to build on; `parts` stays empty, and the later steps then do
    // no drawing work.
    if (ctx().ui == nullptr) {
        return;
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the skins panel could not be built: {}", built.error());
        return;
    }
    FindParts(**built);
}

void SkinPanelUI::FindParts(engine::Node& root) {
    // Lookups are gathered first and judged together by Complete(); no pointer found here may be
    // dereferenced before that check passes.
    LayoutParts find(root, "skins panel", kLayout);
    auto* inner = find.Get<engine::RectTransform>("SkinInner");
    auto* tip = find.Get<engine::UiText>("SkinTipText");
    auto* close = find.Get<engine::UiButton>("SkinCloseButton");
    struct Found {
        engine::Node* buttonNode;
        engine::UiButton* button;
        engine::UiText* text;
        engine::Node* subPanel;
        engine::ScrollRect* scroll;
        engine::RectTransform* view;
        engine::Node* content;
        engine::RectTransform* contentRect;
        engine::HorizontalLayoutGroup* row;
    };
    // Pointers are used for the search because a lookup can fail. Tab holds references, which
    // cannot be null or filled in later, so each one is emplaced whole in the second loop.
    std::array<Found, kTabs> found{};
    for (int t = 0; t < kTabs; ++t) {
        const std::string n = std::to_string(t);
        const std::string scroll = "SkinScroll" + n;
        found[static_cast<std::size_t>(t)] =
            Found{find.Node("SkinTabButton" + n),
                  find.Get<engine::UiButton>("SkinTabButton" + n),
                  find.Get<engine::UiText>("SkinTabText" + n),
                  find.Node("SkinSubPanel" + n),
                  find.Get<engine::ScrollRect>(scroll),
                  find.Get<engine::RectTransform>(scroll),
                  find.Node(scroll, "Content"),
                  find.Get<engine::RectTransform>(scroll, "Content"),
                  find.Get<engine::HorizontalLayoutGroup>(scroll, "Content")};
    }
    if (!find.Complete()) {
        return;
    }
    parts.emplace(Parts{root, *inner, *tip, {}});
    for (int t = 0; t < kTabs; ++t) {
        const Found& f = found[static_cast<std::size_t>(t)];
        parts->tabs[static_cast<std::size_t>(t)].emplace(Tab{*f.buttonNode, *f.button, *f.text, *f.subPanel,
                                                             *f.scroll, *f.view, *f.content, *f.contentRect,
                                                             *f.row});
        // The index is captured by value, so each button keeps its own tab number after the loop
        // ends.
        f.button->onClick.Subscribe([this, t] { OpenTab(t); });
        // Taken before any scrolling, since FirstShowing puts the row back to this position.
        topX[static_cast<std::size_t>(t)] = f.content->transform.localPosition;
    }
    // Read before SwitchSubPanel paints the shown tab's text white. Tab 0 supplies the colour for
    // all three tabs.
    unselectedColor = found[0].text->color;
    close->onClick.Subscribe([this] { CloseClicked(); });
}

void SkinPanelUI::Start() {
    // Must come first: the language and screen type read here choose the slot width and the text
    // sizes used by the steps below.
    SetCache();
    if (!links) {
        return;
    }
    // The slots have to exist before SetTranslate and SetFont, which reach them through the slot
    // lists and the node tree.
    BuildSlots();
    SetScreenResolution();
    SetTranslate();
    SetFont();
    SwitchSubPanel();
    DispalyAllSkinSlots();
    FirstShowing(tabIndex, kStartInertiaDelay);
    // Cleared only after SwitchSubPanel has run, so the first tab does not bounce while the panel
    // sets itself up.
    firstFlag = false;
    node().SetActive(false);
}

void SkinPanelUI::OnEnable() {
    // Start does the first drawing itself; later showings redraw here, because the record may have
    // changed while the panel was hidden.
    if (!firstFlag) {
        DispalyAllSkinSlots();
    }
}

void SkinPanelUI::OnDisable() {
    // Hiding stops a pending inertia routine: a row already shown coasts from its next showing on.
    if (!parts) {
        return;
    }
    for (int t = 0; t < kTabs; ++t) {
        // A tab not opened yet is left alone, as FirstShowing will switch its inertia off and on
        // again.
        if (!firstOpen[static_cast<std::size_t>(t)]) {
            TabAt(t).scroll.inertia = true;
        }
    }
}

void SkinPanelUI::Update() {
    DrawOnlyNearView();
}

void SkinPanelUI::DrawOnlyNearView() {
    // The software renderer would draw every slot of the row and clip most of them away: a slot more
    // than half a slot's width outside the view is left out of the picture instead. The margin covers a
    // frame's scrolling after this step (a fling of some 6,000 pixels a second).
    if (!parts) {
        return;
    }
    // Only the shown tab is tested. For a view from 100 to 700 and a slot 190 wide, the margin is
    // 95: the slot is drawn while its right edge is at 5 or more and its left edge at 795 or less.
    const engine::ScreenRect view = TabAt(tabIndex).view.ScreenRectangle();
    for (SkinSlot* slot : SlotsOf(tabIndex)) {
        const engine::RectTransform* rect = slot->Rect();
        if (rect == nullptr) {
            continue;
        }
        const engine::ScreenRect r = rect->ScreenRectangle();
        const float margin = r.w * 0.5f;
        slot->SetDrawn(r.x + r.w >= view.x - margin && r.x <= view.x + view.w + margin);
    }
}

void SkinPanelUI::SetCache() {
    // Emptied first, so a failed search leaves no old links behind. Bound slots keep a pointer to
    // the object inside this optional, so it has to stay filled as long as they use it.
    links.reset();
    if (std::optional<SkinLinks> found = SkinLinks::Find(*ctx().scene)) {
        links.emplace(*found);  // references: built in place, not assigned
    }
    if (links) {
        language = links->dm.GetLanguage();
        screenType = links->gm.screenType;
    }
}

engine::Node* SkinPanelUI::NewSlotNode(int tab, int32_t row) {
    auto made = engine::UiLayout::Instantiate(kSlotLayout, TabAt(tab).content);
    if (!made) {
        engine::LogError("skins panel: row {} of tab {} has no slot: {}", row, tab, made.error());
        return nullptr;
    }
    // The row number must be in the control names before the slot is bound: SkinSlot::Bind looks
    // for "SkinBuyButton3" in row 3. The slot's own node then becomes, for example, "HewlingSlot3"
    // in tab 1.
    NameAfterNumber(**made, kRowToken, row);
    (*made)->SetName(kSlotNames[static_cast<std::size_t>(tab)] + std::to_string(row));
    return *made;
}

void SkinPanelUI::BuildSlots() {
    // Only `parts` is tested; `links` is used below without a check, so the caller must have made
    // sure of it, as Start does.
    if (!parts) {
        return;
    }
    // Set before any slot is built, because binding passes this width on to each slot.
    slotSize = SlotLayoutFor(screenType).width;
    // Every slot of a kind is built from the same layout: one that lacks a node is logged once for all.
    auto build = [this](int tab, const auto& rows, auto& kindSlots, auto bind) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int32_t row = static_cast<int32_t>(i);
            engine::Node* n = NewSlotNode(tab, row);
            if (n == nullptr) {
                // Stopping, rather than skipping the row, keeps a slot's position in its list
                // equal to its table row.
                break;
            }
            using Slot =
                std::remove_pointer_t<typename std::remove_reference_t<decltype(kindSlots)>::value_type>;
            // The component type comes from the list's element type: a list of PlaceSlot pointers
            // makes this add a PlaceSlot. The list and the bind method passed in must therefore
            // belong to the same kind.
            auto& slot = n->AddComponent<Slot>();
            if (!(slot.*bind)(row, rows[i], *this, *links, slotSize)) {
                // A slot that failed to bind is hidden and enters neither list, so later loops do
                // not meet it.
                n->SetActive(false);
                break;
            }
            kindSlots.push_back(&slot);
            // The same slot goes into two lists: the typed one for the accessors and this one, by
            // base class, for the loops that treat all kinds alike.
            SlotsOf(tab).push_back(&slot);
        }
    };
    build(kPlaceTab, links->dm.placeDatas, placeSlots, &PlaceSlot::SetPlaceDataOnce);
    build(kHewlingTab, links->dm.HewlingDatas, hewlingSlots, &HewlingSlot::SetHewlingDataOnce);
    build(kOtterTab, links->dm.otterDatas, otterSlots, &OtterSlot::SetOtterDataOnce);
}

void SkinPanelUI::SetScreenResolution() {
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
            parts->inner.SetAnchors({0.07f, 0.15f}, {0.93f, 0.77f});
            break;
        default:
            break;  // as designed
    }
    // Applied for every screen type, including those that keep their designed anchors above.
    const float spacing = SlotLayoutFor(screenType).spacing;
    for (int t = 0; t < kTabs; ++t) {
        TabAt(t).row.spacing = spacing;
    }
}

void SkinPanelUI::SetTranslate() {
    if (!parts || !links) {
        return;
    }
    links->translations.TranslateTexts(parts->root);
    if (const auto sizes = PanelTextSizesFor(language)) {
        SetTextSize(parts->tipText, sizes->tip);
        // Only language 2 has a tab size. For 3 and 4 the condition fails at once and the tab
        // texts keep the size they have.
        for (int t = 0; t < kTabs && sizes->tab; ++t) {
            SetTextSize(TabAt(t).text, *sizes->tab);
        }
    }
    // The tallest screens take the bonus text one point smaller.
    const float shrink = screenType == ScreenType::LONGLONG ? 1.0f : 0.0f;
    // Slots are visited even when the language has no sizes, because ApplySizes also restores the
    // designed sizes and applies the shrink. Hero skins in language 2 on LONGLONG end at 10 - 1 =
    // 9.
    for (int t = 0; t < kTabs; ++t) {
        const auto sizes = SlotTextSizesFor(t, language);
        for (SkinSlot* slot : SlotsOf(t)) {
            slot->ApplySizes(sizes ? sizes->name : std::nullopt,
                             sizes ? std::optional(sizes->desc) : std::nullopt, shrink);
        }
    }
}

void SkinPanelUI::SetFont() {
    if (!parts || !links) {
        return;
    }
    // Slots are instantiated below the root, so this walk covers their texts too, provided
    // BuildSlots has run.
    for (engine::UiText* t : parts->root.GetComponentsInChildren<engine::UiText>(true)) {
        links->translations.SetFont(*t);
    }
}

// --- tabs ------------------------------------------------------------------------------------------

void SkinPanelUI::OpenTab(int index) {
    if (!links || index < 0 || index >= kTabs) {
        return;
    }
    links->gm.PlayToggleSound();
    // Set before the two calls below, since both work on whichever tab this names.
    tabIndex = index;
    SwitchSubPanel();
    DispalyAllSkinSlots();
    // FirstShowing clears the flag, so coming back to a tab leaves its row where it was scrolled
    // to.
    if (firstOpen[static_cast<std::size_t>(index)]) {
        FirstShowing(index, kTabInertiaDelay);
    }
}

void SkinPanelUI::SwitchSubPanel() {
    if (!parts) {
        return;
    }
    for (int t = 0; t < kTabs; ++t) {
        Tab& tab = TabAt(t);
        const bool shown = t == tabIndex;
        tab.subPanel.SetActive(shown);
        // The shown tab's button is locked, so pressing it cannot replay the sound and the bounce.
        tab.button.interactable = !shown;
        tab.text.color = shown ? engine::Color::White() : unselectedColor;
        if (shown && !firstFlag) {
            Bounce(tab.buttonNode);
        }
    }
}

void SkinPanelUI::FirstShowing(int tab, float inertiaDelay) {
    if (!parts) {
        return;
    }
    Tab& t = TabAt(tab);
    // Movement is stopped and inertia turned off before the row is placed at its start, so
    // leftover speed does not carry it away. The routine gives inertia back after the delay.
    t.scroll.StopMovement();
    t.scroll.inertia = false;
    t.content.transform.localPosition = topX[static_cast<std::size_t>(tab)];
    firstOpen[static_cast<std::size_t>(tab)] = false;
    routines.Start(ActivateInertia(tab, inertiaDelay));
}

engine::Routine SkinPanelUI::ActivateInertia(int tab, float seconds) {
    co_await engine::Seconds{seconds};
    // The tab is looked up again after the wait instead of holding a reference across it; `parts`
    // must still be filled then.
    TabAt(tab).scroll.inertia = true;
}

// --- drawing and controls --------------------------------------------------------------------------

void SkinPanelUI::DispalyAllSkinSlots() {
    // Does nothing when no slots were built. Slots call this as well: selecting one look changes
    // how the previously worn one has to be drawn.
    for (SkinSlot* slot : SlotsOf(tabIndex)) {
        slot->DisplaySlot();
    }
}

void SkinPanelUI::Bounce(engine::Node& ntr) {
    if (links) {
        links->tweening.BounceEffect(ntr);
    }
}

void SkinPanelUI::CloseClicked() {
    // Closing is left to the UI manager; the panel does not hide its own node here.
    if (links) {
        links->ui.CloseSkinPanel();
    }
}
