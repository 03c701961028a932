/*
 * Runs the terms gate. Awake builds the layout, gathers its controls and subscribes the buttons;
 * Start finds the managers, loads the page addresses, sizes and translates the texts and hides the
 * node. Each toggle change recomputes whether the agree button can be pressed, and Agree hands
 * over to the UI manager's UserAgree. The view buttons go through OpenURL, which shows the address
 * on the panel when the device cannot open it. `controls` and `links` can be missing
 * independently, so methods test the ones they use.
 */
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

// The component of type T on the descendant of that name; none when either is missing.
template <typename T>
T* FindOn(const engine::Node& root, const char* name) {
    engine::Node* n = root.FindDescendant(name);
    return n != nullptr ? n->GetComponent<T>() : nullptr;
}

}  // namespace

// Four controls are required, and lacking one of them yields no Controls at all. The rest is
// optional: the link notice may stay null, and a missing sized text is skipped with a warning.
std::optional<TermsPanelUI::Controls> TermsPanelUI::FindControls(engine::Node& root) {
    auto* innerArea = FindOn<engine::RectTransform>(root, "TermInner");
    auto* service = FindOn<engine::UiToggle>(root, "TermServiceToggle");
    auto* privacy = FindOn<engine::UiToggle>(root, "TermPrivacyToggle");
    auto* agree = FindOn<engine::UiButton>(root, "TermAgreeButton");
    if (innerArea == nullptr || service == nullptr || privacy == nullptr || agree == nullptr) {
        engine::LogError(
            "{} lacks the inner area, a terms toggle or the agree button; the gate cannot be passed",
            kLayout);
        return std::nullopt;
    }
    // Filled by position, so the order must follow the declaration of Controls. The empty braces
    // are the sized texts, added by the loop below.
    Controls found{root,
                   *innerArea,
                   *service,
                   *privacy,
                   *agree,
                   root.FindDescendant("TermLinkNotice"),
                   FindOn<engine::UiText>(root, "TermLinkNoticeText"),
                   {},
                   root.GetComponentsInChildren<engine::UiText>(true)};
    // Pairs a text's node name with a pointer to the size field it takes. The field is read only
    // when sizes are applied, so one table serves every language.
    struct Sized {
        const char* name;
        float FontSizes::*size;
    };
    static constexpr Sized kSized[] = {
        {"TermTitleText", &FontSizes::title},      {"TermSubtitleText", &FontSizes::subtitle},
        {"TermServiceText", &FontSizes::rows},     {"TermPrivacyText", &FontSizes::rows},
        {"TermServiceShowText", &FontSizes::show}, {"TermPrivacyShowText", &FontSizes::show},
        {"TermAgreeText", &FontSizes::buttons},    {"TermQuitText", &FontSizes::buttons},
    };
    for (const Sized& s : kSized) {
        if (auto* text = FindOn<engine::UiText>(root, s.name)) {
            found.sized.push_back({*text, s.size});
        } else {
            engine::LogWarn("terms panel: text {} is missing from {}", s.name, kLayout);
        }
    }
    return found;
}

void TermsPanelUI::Awake() {
    if (ctx().ui == nullptr) {
        return;  // no screen: nothing to show
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the terms panel could not be built: {}", built.error());
        return;
    }
    if (std::optional<Controls> found = FindControls(**built)) {
        controls.emplace(std::move(*found));  // references: built in place, not assigned
        Wire();
    }
}

// Needs `controls` filled and is meant to run once: a second call would subscribe the handlers
// again. A missing quit button is logged, while a missing view button is passed over.
void TermsPanelUI::Wire() {
    // The new value is ignored because the check reads both toggles itself.
    controls->service.onValueChanged.Subscribe([this](bool) { AgreeCheckButton(); });
    controls->privacy.onValueChanged.Subscribe([this](bool) { AgreeCheckButton(); });
    controls->agree.onClick.Subscribe([this] { Agree(); });
    const engine::Node& root = controls->root;
    if (auto* quit = FindOn<engine::UiButton>(root, "TermQuitButton")) {
        quit->onClick.Subscribe([this] { CancelTermAgreement(); });
    } else {
        engine::LogWarn("terms panel: button TermQuitButton is missing from {}", kLayout);
    }
    if (auto* show = FindOn<engine::UiButton>(root, "TermServiceShowButton")) {
        show->onClick.Subscribe([this] { OpenURL(0); });
    }
    if (auto* show = FindOn<engine::UiButton>(root, "TermPrivacyShowButton")) {
        show->onClick.Subscribe([this] { OpenURL(1); });
    }
}

// SetCache goes first, since the three steps after it depend on the screen type, the language or
// the managers it stores.
void TermsPanelUI::Start() {
    SetCache();
    SetScreenResolution();
    SetTranslate();
    SetFont();
    node().SetActive(false);  // the UI manager shows it when the terms still need accepting
}

void TermsPanelUI::OnEnable() {
    if (controls) {
        // Cleared without notifying, so AgreeCheckButton does not run and no toggle sound plays
        // when the panel appears. That is why the agree button has to be disabled by hand below.
        controls->service.SetIsOnWithoutNotify(false);
        controls->privacy.SetIsOnWithoutNotify(false);
        controls->agree.interactable = false;
        if (controls->linkNotice != nullptr) {
            controls->linkNotice->SetActive(false);
        }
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

    // Without a screen there is no UI to ask for the content root, so the directory fixed at build
    // time is used.
    const auto contentDir =
        ctx().ui != nullptr ? ctx().ui->contentRoot : std::filesystem::path(LUMBRITH_CONTENT_DIR);
    // This local `links` holds the loaded page addresses and hides the member of the same name for
    // the rest of the method. If loading fails, the address strings keep what they had, at first
    // nothing, and OpenURL then logs and returns.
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
    if (!controls) {
        return;
    }
    engine::RectTransform* rect = &controls->innerArea;
    // The height is 0.4 in every adjusted case and only the width changes: 0.66 on RECT, 0.76 on
    // SMALLRECT and 0.9 on the two LONG types.
    switch (screenType) {
        case ScreenType::RECT:
            rect->SetAnchors({0.17f, 0.3f}, {0.83f, 0.7f});
            MatchScreenScale(&controls->root, screenType);  // else the panel's contents outgrow its frame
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

// The values stand in the order title, subtitle, rows, show, buttons. The show size is 16 in every
// language.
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
    // Reached only by a value that none of the cases names.
    return 0.0f;
}

void TermsPanelUI::SetTranslate() {
    if (!controls || !links) {
        return;
    }
    links->translations.TranslateTexts(controls->root);
    const FontSizes s = SizesFor(language);
    for (const SizedText& t : controls->sized) {
        // Reads the field of `s` that this text's pointer selects. For the title in language 2
        // that is 28, which SetSize raises to 30 on RECT.
        SetSize(t.text, s.*t.size);
    }
}

void TermsPanelUI::SetFont() {
    if (!controls || !links) {
        return;
    }
    // The list was collected when the layout was built and also holds texts without a size entry.
    // Texts added to the panel afterwards are not in it.
    for (engine::UiText* t : controls->texts) {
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
    // OpenLink runs only when managers exist, and the notice appears only when it reports failure.
    // Without managers nothing is opened or shown.
    if (links && !links->device.OpenLink(link)) {
        ShowLinkNotice(link);
    }
}

void TermsPanelUI::ShowLinkNotice(const std::string& link) {
    // Logged before the controls are checked, so the address is on record even when the layout has
    // no notice to show it in.
    engine::LogWarn("terms panel: the page {} could not be opened; its address is shown", link);
    if (!controls || controls->linkNotice == nullptr || controls->linkNoticeText == nullptr) {
        return;
    }
    // Without managers the message is the bare placeholder, so the notice becomes the address
    // alone.
    std::string message = links ? links->translations.FindNameData("termlinkfailed") : std::string("{0}");
    if (const std::size_t at = message.find("{0}"); at != std::string::npos) {
        message.replace(at, 3, link);
    } else {
        message += "\n" + link;  // a translation that lost its placeholder still shows the address
    }
    controls->linkNoticeText->text = std::move(message);
    controls->linkNotice->SetActive(true);
}

void TermsPanelUI::AgreeCheckButton() {
    if (controls) {
        // Worked out afresh from both toggles, so clearing either box disables the button again.
        controls->agree.interactable = controls->service.IsOn() && controls->privacy.IsOn();
    }
    if (links) {
        links->gm.PlayToggleSoundNocheck();
    }
}

void TermsPanelUI::CancelTermAgreement() {
    if (links) {
        links->device.Quit();
    }
}

void TermsPanelUI::Agree() {
    // The button is disabled unless both are ticked; a script pressing it early changes nothing.
    if (!controls || !controls->service.IsOn() || !controls->privacy.IsOn()) {
        return;
    }
    if (links) {
        links->ui.UserAgree();  // records it, hides this panel, starts the loading bar
    }
}

// Nothing is drawn below 8 points. A size of 16 on LONGLONG becomes 14, and its lower bound is 8
// because half of 14 is only 7; 45 on RECT becomes 47 and may shrink to 23.5.
void TermsPanelUI::SetSize(engine::UiText& text, float size) const {
    const float shown = std::max(8.0f, size + SizeChangeFor(screenType));
    text.fontSize = shown;
    // Longer translations shrink to stay inside their frame instead of spilling out.
    text.bestFit = true;
    text.maxSize = shown;
    text.minSize = std::max(8.0f, shown * 0.5f);
}
