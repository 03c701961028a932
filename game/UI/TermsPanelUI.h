#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Types/ScreenType.h"
#include "UI/LinkSettings.h"
#include "UI/PanelLinks.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class RectTransform;
class UiButton;
class UiText;
class UiToggle;
}  // namespace engine

// The terms gate of the first run: two agreement boxes (terms of service, privacy policy), a "view" link
// beside each, the agree button that can be pressed only while both boxes are ticked, and a quit button.
// Built from content/ui/terms.json under this node; the UI manager shows this node at start-up while the
// terms are not accepted, and agreeing goes through its UserAgree. Declining ends the application.
class TermsPanelUI : public engine::Component {
public:
    // Starts before the UI manager, so it is hidden and translated before the manager shows it.
    int ExecutionOrder() const override { return 40; }
    void Awake() override;
    void Start() override;
    // Every showing starts with both boxes clear and the agree button disabled.
    void OnEnable() override;

    void SetCache();
    // Inner area and text sizes by screen type.
    void SetScreenResolution();
    // Translated texts and their sizes per language.
    void SetTranslate();
    // Korean keeps the designed font; the other languages take DM.otherFont.
    void SetFont();

    // Opens the terms page for 0 and the privacy page otherwise: Korean for language 1, English else.
    void OpenURL(int linkNum);
    // Shows the address of a page that could not be opened, under the panel, until it is shown again.
    void ShowLinkNotice(const std::string& link);
    // The page OpenURL opens ("" when the setting is missing).
    std::string GetLink(int linkNum) const;
    // Lets the agree button be pressed only while both boxes are ticked; plays the toggle sound even
    // with sound effects off.
    void AgreeCheckButton();
    // Declining: the application ends at once.
    void CancelTermAgreement();
    // The agree button: the UI manager records the acceptance, hides this panel and starts loading.
    void Agree();

    // Font sizes of the panel's texts in one language, before the screen type's change.
    struct FontSizes {
        float title = 0.0f;
        float subtitle = 0.0f;
        float rows = 0.0f;  // service and privacy
        float show = 0.0f;
        float buttons = 0.0f;  // agree and quit
    };
    static FontSizes SizesFor(int32_t language);
    // Points every text grows (or shrinks) on a screen type.
    static float SizeChangeFor(ScreenType type);

    // Link settings (from content/settings/links.json).
    std::string GAMETERMS_LINK;
    std::string PRIVACYPOLICY_LINK;
    std::string GAMETERMS_LINK_EN;
    std::string PRIVACYPOLICY_LINK_EN;

private:
    // A text whose size follows the language, and which of the language's sizes it takes.
    struct SizedText {
        engine::UiText& text;
        float FontSizes::*size;
    };
    // The gate's controls, found once the layout is built.
    struct Controls {
        engine::Node& root;
        engine::RectTransform& innerArea;
        engine::UiToggle& service;
        engine::UiToggle& privacy;
        engine::UiButton& agree;
        engine::Node* linkNotice;  // none when the layout lacks it: the failure is only logged
        engine::UiText* linkNoticeText;
        std::vector<SizedText> sized;
        std::vector<engine::UiText*> texts;
    };

    static std::optional<Controls> FindControls(engine::Node& root);
    void Wire();
    void SetSize(engine::UiText& text, float size) const;

    // None without a screen (headless play has no gate to show) or when the layout lacks a control.
    std::optional<Controls> controls;
    std::optional<PanelLinks> links;  // none until started, or when a manager is missing
    int32_t language = 1;
    ScreenType screenType = ScreenType::NORMAL;
};
