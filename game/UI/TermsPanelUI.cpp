#include "UI/TermsPanelUI.h"

#include <algorithm>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "UI/ScreenScale.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"

namespace {

constexpr const char* kLayout = "ui/terms.json";

}  // namespace

void TermsPanelUI::Awake() {
    if (ctx().ui == nullptr) {
        return;  // no screen: nothing to show
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the terms panel could not be built: {}", built.error());
        return;
    }
    root = *built;
    innerArea = root->FindDescendant("TermInner");
    auto toggle = [this](const char* name) -> engine::UiToggle* {
        engine::Node* n = root->FindDescendant(name);
        return n != nullptr ? n->GetComponent<engine::UiToggle>() : nullptr;
    };
    serviceToggle = toggle("TermServiceToggle");
    privacyToggle = toggle("TermPrivacyToggle");
    if (engine::Node* n = root->FindDescendant("TermAgreeButton")) {
        agreeButton = n->GetComponent<engine::UiButton>();
    }
    for (engine::UiToggle* t : {serviceToggle, privacyToggle}) {
        if (t != nullptr) {
            t->onValueChanged.Subscribe([this](bool) { AgreeCheckButton(); });
        }
    }
    OnButton("TermAgreeButton", &TermsPanelUI::Agree);
    OnButton("TermQuitButton", &TermsPanelUI::CancelTermAgreement);
    if (engine::Node* n = root->FindDescendant("TermServiceShowButton")) {
        if (auto* b = n->GetComponent<engine::UiButton>()) {
            b->onClick.Subscribe([this] { OpenURL(0); });
        }
    }
    if (engine::Node* n = root->FindDescendant("TermPrivacyShowButton")) {
        if (auto* b = n->GetComponent<engine::UiButton>()) {
            b->onClick.Subscribe([this] { OpenURL(1); });
        }
    }
    allTexts = root->GetComponentsInChildren<engine::UiText>(true);
    if (serviceToggle == nullptr || privacyToggle == nullptr || agreeButton == nullptr) {
        engine::LogError("{} lacks a terms toggle or the agree button; the gate cannot be passed", kLayout);
    }
}

void TermsPanelUI::Start() {
    SetCache();
    SetScreenResolution();
    SetTranslate();
    SetFont();
    node().SetActive(false);  // the UI manager shows it when the terms still need accepting
}

void TermsPanelUI::OnEnable() {
    if (serviceToggle != nullptr) {
        serviceToggle->SetIsOnWithoutNotify(false);
    }
    if (privacyToggle != nullptr) {
        privacyToggle->SetIsOnWithoutNotify(false);
    }
    if (agreeButton != nullptr) {
        agreeButton->interactable = false;
    }
}

void TermsPanelUI::SetCache() {
    links.reset();
    if (std::optional<PanelLinks> found = PanelLinks::Find(*ctx().scene, "terms panel")) {
        links.emplace(*found);  // references: built in place, not assigned
    }
    if (links) {
        language = links->dm.GetLanguage();
        screenType = links->gm.screenType;
    }

    const auto contentDir =
        ctx().ui != nullptr ? ctx().ui->contentRoot : std::filesystem::path(LUMBRITH_CONTENT_DIR);
    auto links = LinkSettings::Load(LinkSettings::FilePath(contentDir));
    if (!links) {
        engine::LogError("terms panel: {}; the terms and privacy pages cannot be opened", links.error());
        return;
    }
    GAMETERMS_LINK = links->GAMETERMS_LINK_KO;
    PRIVACYPOLICY_LINK = links->PRIVACYPOLICY_LINK_KO;
    GAMETERMS_LINK_EN = links->GAMETERMS_LINK_EN;
    PRIVACYPOLICY_LINK_EN = links->PRIVACYPOLICY_LINK_EN;
}

void TermsPanelUI::SetScreenResolution() {
    if (innerArea == nullptr) {
        return;
    }
    auto* rect = innerArea->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    switch (screenType) {
        case ScreenType::RECT:
            rect->SetAnchors({0.17f, 0.3f}, {0.83f, 0.7f});
            MatchScreenScale(root, screenType);  // else the panel's contents outgrow its frame
            break;
        case ScreenType::SMALLRECT:
            rect->SetAnchors({0.12f, 0.3f}, {0.88f, 0.7f});
            break;
        case ScreenType::LONG:
        case ScreenType::LONGLONG:
            rect->SetAnchors({0.05f, 0.3f}, {0.95f, 0.7f});
            break;
        case ScreenType::NORMAL:
            break;  // the designed anchors
    }
}

TermsPanelUI::FontSizes TermsPanelUI::SizesFor(int32_t language) {
    switch (language) {
        case 2:
            return {28.0f, 18.0f, 20.0f, 16.0f, 18.0f};
        case 3:
            return {42.0f, 20.0f, 24.0f, 16.0f, 22.0f};
        case 4:
            return {45.0f, 28.0f, 26.0f, 16.0f, 26.0f};
        default:
            return {30.0f, 18.0f, 20.0f, 16.0f, 20.0f};  // Korean: the designed sizes
    }
}

float TermsPanelUI::SizeChangeFor(ScreenType type) {
    switch (type) {
        case ScreenType::RECT:
            return 2.0f;
        case ScreenType::SMALLRECT:
            return 1.0f;
        case ScreenType::LONGLONG:
            return -2.0f;
        case ScreenType::NORMAL:
        case ScreenType::LONG:
            return 0.0f;
    }
    return 0.0f;
}

void TermsPanelUI::SetTranslate() {
    if (root == nullptr || !links) {
        return;
    }
    links->translations.TranslateTexts(*root);
    const FontSizes s = SizesFor(language);
    SetSize("TermTitleText", s.title);
    SetSize("TermSubtitleText", s.subtitle);
    SetSize("TermServiceText", s.rows);
    SetSize("TermPrivacyText", s.rows);
    SetSize("TermServiceShowText", s.show);
    SetSize("TermPrivacyShowText", s.show);
    SetSize("TermAgreeText", s.buttons);
    SetSize("TermQuitText", s.buttons);
}

void TermsPanelUI::SetFont() {
    if (!links) {
        return;
    }
    for (engine::UiText* t : allTexts) {
        links->translations.SetFont(*t);
    }
}

std::string TermsPanelUI::GetLink(int linkNum) const {
    const bool korean = language == 1;
    if (linkNum == 0) {
        return korean ? GAMETERMS_LINK : GAMETERMS_LINK_EN;
    }
    return korean ? PRIVACYPOLICY_LINK : PRIVACYPOLICY_LINK_EN;
}

void TermsPanelUI::OpenURL(int linkNum) {
    const std::string link = GetLink(linkNum);
    if (link.empty()) {
        engine::LogWarn("terms panel: no {} page is set", linkNum == 0 ? "terms" : "privacy");
        return;
    }
    if (ctx().device != nullptr) {
        ctx().device->OpenLink(link);
    }
}

void TermsPanelUI::AgreeCheckButton() {
    const bool both = serviceToggle != nullptr && privacyToggle != nullptr && serviceToggle->IsOn() &&
                      privacyToggle->IsOn();
    if (agreeButton != nullptr) {
        agreeButton->interactable = both;
    }
    if (links) {
        links->gm.PlayToggleSoundNocheck();
    }
}

void TermsPanelUI::CancelTermAgreement() {
    if (ctx().device != nullptr) {
        ctx().device->Quit();
    }
}

void TermsPanelUI::Agree() {
    // The button is disabled unless both are ticked; a script pressing it early changes nothing.
    if (serviceToggle == nullptr || privacyToggle == nullptr || !serviceToggle->IsOn() ||
        !privacyToggle->IsOn()) {
        return;
    }
    if (links) {
        links->ui.UserAgree();  // records it, hides this panel, starts the loading bar
    }
}

engine::UiText* TermsPanelUI::Text(const char* name) const {
    engine::Node* n = root != nullptr ? root->FindDescendant(name) : nullptr;
    return n != nullptr ? n->GetComponent<engine::UiText>() : nullptr;
}

void TermsPanelUI::SetSize(const char* name, float size) {
    engine::UiText* t = Text(name);
    if (t == nullptr) {
        return;
    }
    const float shown = std::max(8.0f, size + SizeChangeFor(screenType));
    t->fontSize = shown;
    // Longer translations shrink to stay inside their frame instead of spilling out.
    t->bestFit = true;
    t->maxSize = shown;
    t->minSize = std::max(8.0f, shown * 0.5f);
}

void TermsPanelUI::OnButton(const char* name, void (TermsPanelUI::*action)()) {
    engine::Node* n = root != nullptr ? root->FindDescendant(name) : nullptr;
    auto* b = n != nullptr ? n->GetComponent<engine::UiButton>() : nullptr;
    if (b == nullptr) {
        engine::LogWarn("terms panel: button {} is missing from {}", name, kLayout);
        return;
    }
    b->onClick.Subscribe([this, action] { (this->*action)(); });
}
