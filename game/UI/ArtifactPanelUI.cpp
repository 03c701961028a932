/*
 * Shows the artifact collection as a fixed row of slots with one selected, whose name and
 * description stand beside them, and controls the notice marks that announce a new find. Awake
 * builds the layout and FindParts binds it as a whole or not at all; Start adds the links and the
 * marks, draws once and hides the panel. DisplayArtifact is the single place that turns the held
 * counts and the selection into what is seen, and it also clears the marks. ActiveNoticeIcon
 * lights them again from outside.
 */
#include "UI/ArtifactPanelUI.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "UI/LayoutParts.h"
#include "UI/ScreenScale.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kLayout = "ui/artifact.json";
constexpr const char* kNoticeLayout = "ui/artifact_notice.json";
// Where a found artifact flies to, and the sheet's way into the collection: both carry the notice.
constexpr std::array<const char*, 2> kNoticeButtons{"BottomButton0", "ArtifactButton"};
// Opacity of a slot whose artifact is not held; held ones are drawn at 1.
constexpr float kMissingAlpha = 0.3f;
// On the boxy screen the inner area is shorter: the slots shrink to leave the texts their room.
constexpr float kRectGridScale = 0.85f;

}  // namespace

void ArtifactPanelUI::Awake() {
    // Start meets the empty parts later and switches the node off.
    if (ctx().ui == nullptr) {
        return;  // no screen: the panel stays unbuilt
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the artifact panel could not be built: {}", built.error());
        return;
    }
    FindParts(**built);
}

void ArtifactPanelUI::FindParts(engine::Node& root) {
    LayoutParts find(root, "artifact panel", kLayout);
    auto* inner = find.Get<engine::RectTransform>("ArtifactInner");
    engine::Node* grid = find.Node("ArtifactGrid");
    auto* tip = find.Get<engine::UiText>("ArtifactTipText");
    auto* name = find.Get<engine::UiText>("ArtifactNameText");
    auto* description = find.Get<engine::UiText>("ArtifactDescText");
    auto* close = find.Get<engine::UiButton>("ArtifactCloseButton");
    // The designers' looks: the two slot pictures and the description's two colours.
    auto* emptyLook = find.Get<engine::UiImage>("ArtifactEmptyLook");
    auto* heldLook = find.Get<engine::UiImage>("ArtifactHeldLook");
    auto* enableLook = find.Get<engine::UiText>("ArtifactEnableLook");
    auto* disableLook = find.Get<engine::UiText>("ArtifactDisableLook");
    std::vector<engine::UiButton*> buttons;
    std::vector<Slot> slots;
    for (int32_t i = 0; i < kArtifactCount; ++i) {
        const std::string n = std::to_string(i);
        auto* fade = find.Get<engine::CanvasGroup>("ArtifactSlot" + n);
        auto* picture = find.Get<engine::UiImage>("ArtifactSlotButton" + n);
        auto* button = find.Get<engine::UiButton>("ArtifactSlotButton" + n);
        engine::Node* frame = find.Node("ArtifactFrame" + n);
        engine::Node* badge = find.Node("ArtifactCount" + n);
        auto* count = find.Get<engine::UiText>("ArtifactCountText" + n);
        auto* label = find.Get<engine::UiText>("ArtifactLabel" + n);
        // A slot is stored only with all its nodes, since Slot holds references. Skipping one
        // would shift the later indices, but a missing node also fails the check below, so such a
        // list is thrown away.
        if (fade && picture && button && frame && badge && count && label) {
            slots.push_back(Slot{*fade, *picture, *frame, *badge, *count, *label});
            buttons.push_back(button);
        }
    }
    if (!find.Complete()) {
        return;
    }
    // Index 0 is the empty picture and 1 the held one; DisplayArtifact picks by that order.
    slotSprites = {emptyLook->sprite, heldLook->sprite};
    enableColor = enableLook->color;
    disableColor = disableLook->color;
    // From here on parts->slots has exactly kArtifactCount entries and entry i is artifact i.
    // DisplayArtifact and SelectArtifact index it on that ground.
    parts.emplace(Parts{root, *inner, *grid, *tip, *name, *description, std::move(slots)});
    for (int32_t i = 0; i < kArtifactCount; ++i) {
        // i is captured by value, so each button keeps its own artifact number after the loop has
        // ended.
        buttons[static_cast<std::size_t>(i)]->onClick.Subscribe([this, i] { SelectArtifact(i); });
    }
    close->onClick.Subscribe([this] { Close(); });
}

void ArtifactPanelUI::Start() {
    // Sets language and screenType too, which the layout and text steps below read.
    SetCache();
    if (!links || !parts) {
        node().SetActive(false);
        return;
    }
    PlaceNoticeMarks();
    // Comes after the marks are placed and before isFirst is cleared, so this first drawing is
    // made here and not by OnEnable.
    DisplayArtifact();
    SetScreenResolution();
    SetTranslate();
    SetFont();
    // Stays true when Start gave up early, and OnEnable then never tries to draw.
    isFirst = false;
    node().SetActive(false);
}

void ArtifactPanelUI::OnEnable() {
    if (!isFirst) {
        DisplayArtifact();
    }
}

void ArtifactPanelUI::SetCache() {
    links.reset();
    if (std::optional<PanelLinks> found = PanelLinks::Find(*ctx().scene, "artifact panel")) {
        links.emplace(*found);  // references: built in place, not assigned
        language = links->dm.GetLanguage();
        screenType = links->gm.screenType;
    }
}

void ArtifactPanelUI::PlaceNoticeMarks() {
    // Searched from the scene's root, because the marks hang on buttons that open or feed the
    // panel. A missing button costs just its own mark; a mark layout that fails would fail for the
    // next button as well, so that ends the loop.
    for (const char* buttonName : kNoticeButtons) {
        engine::Node* button = ctx().scene->Root().FindDescendant(buttonName);
        if (button == nullptr) {
            engine::LogWarn("artifact panel: no {} to put the notice mark on", buttonName);
            continue;
        }
        if (auto mark = engine::UiLayout::Instantiate(kNoticeLayout, *button)) {
            (*mark)->SetActive(false);
            noticeMarks.push_back(*mark);
        } else {
            engine::LogWarn("artifact panel: no notice mark: {}", mark.error());
            return;
        }
    }
}

void ArtifactPanelUI::SetScreenResolution() {
    if (!parts) {
        return;
    }
    MatchScreenScale(&parts->root, screenType);  // at the HUD's scale
    if (screenType == ScreenType::RECT) {
        // Gives the inner area 0.9 - 0.1 = 80% of the parent's width and 0.77 - 0.15 = 62% of its
        // height. The other screen types keep the anchors and the grid scale of the layout.
        parts->inner.anchorMin = {0.1f, 0.15f};
        parts->inner.anchorMax = {0.9f, 0.77f};
        parts->grid.transform.localScale = {kRectGridScale, kRectGridScale};
    }
}

float ArtifactPanelUI::LabelSizeFor(int32_t language) {
    // Languages 2, 3 and 4 get the smaller labels. The tip and the description below shrink for
    // language 2 alone.
    return language >= 2 && language <= 4 ? 11.0f : 13.0f;
}

float ArtifactPanelUI::TipSizeFor(int32_t language) {
    return language == 2 ? 14.0f : 16.0f;
}

float ArtifactPanelUI::DescriptionSizeFor(int32_t language) {
    return language == 2 ? 16.0f : 18.0f;
}

void ArtifactPanelUI::SetTranslate() {
    if (!parts || !links) {
        return;
    }
    links->translations.TranslateTexts(parts->root);
    // Each keeps shrinking to fit when a translation runs long.
    auto size = [](engine::UiText& t, float s) {
        // Best fit works between 60% of the size and the size itself: a label of 11 can go down to
        // 6.6, a description of 18 to 10.8.
        t.fontSize = s;
        t.bestFit = true;
        t.maxSize = s;
        t.minSize = s * 0.6f;
    };
    // Only labels, tip and description are sized by language; the name and the counts keep the
    // layout's sizes.
    for (Slot& slot : parts->slots) {
        size(slot.label, LabelSizeFor(language));
    }
    size(parts->tip, TipSizeFor(language));
    size(parts->description, DescriptionSizeFor(language));
}

void ArtifactPanelUI::SetFont() {
    if (!parts || !links) {
        return;
    }
    for (engine::UiText* t : parts->root.GetComponentsInChildren<engine::UiText>(true)) {
        links->translations.SetFont(*t);
    }
}

int32_t ArtifactPanelUI::Held(int32_t artifactNum) const {
    // Needs links, which DisplayArtifact has checked before calling. A number outside the saved
    // list counts as none held.
    const auto& counts = links->dm.gameData.artifactCount;
    return artifactNum >= 0 && static_cast<std::size_t>(artifactNum) < counts.size()
               ? counts[static_cast<std::size_t>(artifactNum)]
               : 0;
}

std::string ArtifactPanelUI::HeldCountText(int32_t held) {
    // The two escapes are the UTF-8 bytes of the sign, so the text does not depend on the source
    // file's encoding; 3 held gives "×3".
    return "\xC3\x97" + std::to_string(held);  // "×"
}

void ArtifactPanelUI::DisplayArtifact() {
    // Done before the check for parts and links, so that showing the panel clears the notice even
    // when nothing can be drawn.
    for (engine::Node* mark : noticeMarks) {
        mark->SetActive(false);
    }
    if (!parts || !links) {
        return;
    }
    for (int32_t i = 0; i < kArtifactCount; ++i) {
        Slot& slot = parts->slots[static_cast<std::size_t>(i)];
        const int32_t held = Held(i);
        // Opacity, picture and badge follow HasArtifact; the count from Held is just the number
        // written on the badge.
        const bool has = links->dm.HasArtifact(i);
        slot.fade.alpha = has ? 1.0f : kMissingAlpha;
        slot.picture.sprite = slotSprites[has ? 1 : 0];
        // Sets every frame, on or off, so exactly one stays lit and the old selection needs no
        // separate clearing.
        slot.frame.SetActive(i == selectedArtifactIdx);
        slot.countBadge.SetActive(has);
        slot.count.text = has ? HeldCountText(held) : "";
    }
    const std::string n = std::to_string(selectedArtifactIdx);
    // The keys are built from the number: selecting artifact 4 looks up "artifactname4" and
    // "artifactdesc4". Both are shown for a missing artifact too, with the description in the
    // other colour.
    parts->name.text = links->translations.FindNameData("artifactname" + n);
    parts->description.text = links->translations.FindNameData("artifactdesc" + n);
    parts->description.color = links->dm.HasArtifact(selectedArtifactIdx) ? enableColor : disableColor;
}

void ArtifactPanelUI::SelectArtifact(int32_t artifactNum) {
    // Checked before anything is stored, as the number later indexes the slots and forms the text
    // keys.
    if (artifactNum < 0 || artifactNum >= kArtifactCount) {
        return;
    }
    selectedArtifactIdx = artifactNum;
    if (links) {
        links->gm.PlayToggleSound();
        if (parts && links->gm.tweeningManager != nullptr) {
            engine::Node& frame = parts->slots[static_cast<std::size_t>(artifactNum)].frame;
            // DisplayArtifact would light this frame only after the bounce had begun. Going from
            // slot 2 to 5, frame 5 is lit and bounced here, and the redraw at the end puts out
            // frame 2.
            frame.SetActive(true);  // bounced while shown
            links->gm.tweeningManager->BounceEffect(frame);
        }
    }
    DisplayArtifact();
}

void ArtifactPanelUI::ActiveNoticeIcon() {
    // The marks stay lit until the next DisplayArtifact, which comes with the next showing or
    // selection.
    for (engine::Node* mark : noticeMarks) {
        mark->SetActive(true);
    }
}

bool ArtifactPanelUI::NoticeShown() const {
    for (const engine::Node* mark : noticeMarks) {
        // Looks at the mark's own switch, so a lit mark counts even while the button it hangs on
        // is hidden.
        if (mark->ActiveSelf()) {
            return true;
        }
    }
    return false;
}

void ArtifactPanelUI::Close() {
    // Without links there is no UIManager to close the panel, so the node is switched off
    // directly.
    if (!links) {
        node().SetActive(false);
        return;
    }
    links->ui.CloseArtifactPanel();
}
