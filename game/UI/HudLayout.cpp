/*
 * Adapts the built HUD to the screen shape and the language, and moves the reward end points onto
 * their icons. SetScreenResolution is the full pass: it scales the HUD, adjusts sizes and anchors
 * for the shape, then runs SetTranslate and SetFont. SafeAreaMoved compares the current safe area
 * with the one PinRewardEndPoints stored, so it stays true after a change until the points are
 * pinned again.
 */
#include "UI/HudLayout.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "Manager/TranslationManager.h"
#include "UI/HudView.h"
#include "UI/ScreenScale.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace {

// The comparison is exact, so even a fraction of a pixel counts as a different rect.
bool SameRect(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

HudLayout::HudLayout(const HudView& view, TranslationManager& translations)
    : view(view), translations(translations) {
    // The rects are looked up once and kept as plain pointers, so the buttons must live as long as
    // this object. A button that is missing or has no rect is left out.
    for (const char* name : kModeButtons) {
        if (engine::Node* button = view.Find(name)) {
            if (const auto* rect = button->GetComponent<engine::RectTransform>()) {
                modeColumn.push_back(rect);
            }
        }
    }
}

// Takes the smallest left edge of the buttons found: edges at 620 and 600 give 600. With no
// buttons the result is empty rather than 0, which would be a real position.
std::optional<float> HudLayout::ModeColumnLeft() const {
    std::optional<float> left;
    for (const engine::RectTransform* rect : modeColumn) {
        const float x = rect->ScreenRectangle().x;
        left = left ? std::min(*left, x) : x;
    }
    return left;
}

void HudLayout::SetScreenResolution(ScreenType screenType, int32_t language) {
    struct Sizes {
        float ready, darkGem, gems, grade, goldMax;
        float topLowerY, bottomUpperY;
    };
    // Stays empty for shapes without a case below, such as NORMAL: their texts and anchors are
    // left alone, while scaling, translation and fonts still run.
    std::optional<Sizes> s;
    switch (screenType) {
        case ScreenType::LONGLONG:
            s = Sizes{-4, -4, -3, -2, 24, 0.2f, 0.85f};
            break;
        case ScreenType::LONG:
            s = Sizes{-3, -2, -1, -1, 23, 0.1f, 0.92f};
            break;
        case ScreenType::RECT:
            s = Sizes{3, 2, 2, 1, 0, -0.2f, 1.12f};
            break;
        default:
            break;
    }
    MatchScreenScale(view.Hud(), screenType);
    if (s && view.HasHud()) {
        const auto grow = [this](std::string_view name, float by) {
            if (engine::UiText* t = view.TextOf(name)) {
                // The step is added to the current size, so a second call would add it again. On
                // LONGLONG a GradeText of 30 becomes 28, and its upper limit drops by the same 2.
                t->fontSize += by;
                t->maxSize += by;
            }
        };
        grow("GoldTreeReadyText", s->ready);
        grow("DarkGemText", s->darkGem);
        for (const char* name : {"GemText", "AppleText", "JuiceText", "CookieText"}) {
            grow(name, s->gems);
        }
        grow("GradeText", s->grade);
        // Unlike the steps above, this is a fixed limit, 24 or 23. RECT has 0 here, which leaves
        // the gold text's limit unchanged.
        if (s->goldMax > 0.0f) {
            if (engine::UiText* t = view.TextOf("GoldText")) {
                t->maxSize = s->goldMax;
            }
        }
        if (engine::Node* top = view.Find("HudTop")) {
            if (auto* r = top->GetComponent<engine::RectTransform>()) {
                // Only the inner edge of each bar moves. Anchors are fractions of the parent, so
                // LONGLONG starts the top bar at 0.2 and ends the bottom one at 0.85, while RECT's
                // -0.2 and 1.12 reach past the parent's edges.
                r->anchorMin = {0.0f, s->topLowerY};
            }
        }
        if (engine::Node* bottom = view.Find("HudBottom")) {
            if (auto* r = bottom->GetComponent<engine::RectTransform>()) {
                r->anchorMax = {1.0f, s->bottomUpperY};
            }
        }
    }
    SetTranslate(language);
    SetFont();
}

void HudLayout::SetTranslate(int32_t language) {
    if (engine::Node* hud = view.Hud()) {
        translations.TranslateTexts(*hud);
        ApplyFontSizes(language);
    }
}

// These sizes are set outright, not added, so repeating the call for the same language gives the
// same result.
void HudLayout::ApplyFontSizes(int32_t language) {
    struct LangSizes {
        float offer, mode, goldTree, bottom, upgrade;
    };
    LangSizes s{};
    switch (language) {
        case 2:
            s = {13, 13, 15, 20, 20};
            break;
        case 3:
            s = {0, 15, 17, 22, 16};
            break;
        case 4:
            s = {19, 17, 16, 26, 26};
            break;
        default:
            return;  // Korean keeps the designed sizes
    }
    const auto size = [this](std::string_view name, float value) {
        // Zero means the language has no size of its own for that group: language 3 has 0 for the
        // offers, so those three labels keep theirs.
        if (value <= 0.0f) {
            return;
        }
        if (engine::UiText* t = view.TextOf(name)) {
            t->fontSize = value;
            t->maxSize = value;
        }
    };
    for (const char* name : {"AxeBoxAdsLabel", "AxeUpBoxAdsLabel", "RouletteAdsLabel"}) {
        size(name, s.offer);
    }
    for (const char* name : {"ChallengeLabel", "ForestLabel", "InfinityLabel", "CaveLabel"}) {
        size(name, s.mode);
    }
    size("GoldTreeLabel", s.goldTree);
    for (const char* name : {"StatusLabel", "AxeLabel", "SkinLabel", "ShopLabel"}) {
        size(name, s.bottom);
    }
    size("UpgradeLabel", s.upgrade);
}

void HudLayout::SetFont() {
    if (engine::Node* hud = view.Hud()) {
        for (engine::UiText* t : hud->GetComponentsInChildren<engine::UiText>(true)) {
            translations.SetFont(*t);
        }
    }
}

bool HudLayout::SafeAreaMoved() const {
    const std::optional<HudView::Screen>& screen = view.OnScreen();
    return screen && !SameRect(screen->ui.SafeArea(), pinnedSafeArea);
}

void HudLayout::PinRewardEndPoints() {
    const std::optional<HudView::Screen>& screen = view.OnScreen();
    if (!screen) {
        return;
    }
    engine::UiSystem& ui = screen->ui;
    // Stored before the loop, so a missing pair does not keep SafeAreaMoved true afterwards.
    pinnedSafeArea = ui.SafeArea();
    ui.UpdateLayout();  // the icons where they stand now
    bool moved = false;
    for (const RewardEndIcon& pair : kRewardEndIcons) {
        engine::Node* end = view.SceneRoot().FindDescendant(pair.endPoint);
        engine::Node* icon = view.Find(pair.icon);
        auto* endRect = end != nullptr ? end->GetComponent<engine::RectTransform>() : nullptr;
        auto* iconRect = icon != nullptr ? icon->GetComponent<engine::RectTransform>() : nullptr;
        if (endRect == nullptr || iconRect == nullptr) {
            engine::LogWarn("reward end point {} or its icon {} is missing", pair.endPoint, pair.icon);
            // A missing pair costs only itself; the remaining icons are still pinned.
            continue;
        }
        const engine::ScreenRect r = iconRect->ScreenRectangle();
        // The end point goes to the icon's centre: an icon at 40, 20 that is 60 wide and 50 high
        // gives 70, 45.
        endRect->SetScreenPosition({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
        moved = true;
    }
    if (moved) {
        ui.UpdateLayout();  // the links read the end points' last layout
    }
}
