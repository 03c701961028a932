/*
 * Applies a mode panel's measurements to its frame and texts. FitSize overwrites the sizes that
 * Resize adds to, so a nudge must come after it.
 */
#include "UI/ModePanelLook.h"

#include "Manager/TranslationManager.h"
#include "UI/ScreenScale.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"

// The anchors are fractions of the parent: RECT spans 0.2 to 0.8, or 60% of the width, and
// LONGLONG 80%. NORMAL gives no area, so Place leaves the anchors as they are.
std::optional<ModePanelLook::InnerArea> ModePanelLook::EntryArea(ScreenType type) {
    switch (type) {
        case ScreenType::RECT:
            return InnerArea{{0.2f, 0.3f}, {0.8f, 0.7f}};
        case ScreenType::SMALLRECT:
            return InnerArea{{0.15f, 0.3f}, {0.85f, 0.7f}};
        case ScreenType::LONG:
            return InnerArea{{0.13f, 0.33f}, {0.88f, 0.67f}};
        case ScreenType::LONGLONG:
            return InnerArea{{0.1f, 0.35f}, {0.9f, 0.65f}};
        case ScreenType::NORMAL:
            break;
    }
    return std::nullopt;
}

void ModePanelLook::Place(engine::Node& root, engine::RectTransform& inner, ScreenType type,
                          const std::optional<InnerArea>& area) {
    MatchScreenScale(&root, type);
    if (area) {
        inner.anchorMin = area->min;
        inner.anchorMax = area->max;
    }
}

void ModePanelLook::FitSize(engine::UiText& text, float size) {
    text.fontSize = size;
    text.maxSize = size;
    text.minSize = size * 0.5f;
    text.bestFit = true;
}

// The smallest size stays put: a text fitted to 40 and moved by 4 has 44 as its largest size and
// still 20 as its smallest.
void ModePanelLook::Resize(engine::UiText& text, float change) {
    text.fontSize += change;
    text.maxSize += change;
}

void ModePanelLook::SetFonts(TranslationManager& translations, const std::vector<engine::UiText*>& texts) {
    for (engine::UiText* t : texts) {
        translations.SetFont(*t);
    }
}

std::string ModePanelLook::Culture(const engine::Device* device) {
    return device != nullptr ? device->Culture() : "en-US";
}
