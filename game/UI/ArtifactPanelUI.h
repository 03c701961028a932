#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Types/ScreenType.h"
#include "UI/PanelLinks.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class Node;
class RectTransform;
class UiImage;
class UiText;
}  // namespace engine

// The artifact collection: twelve slots (found ones bright, missing ones faded), how many of each were
// found, the chosen artifact's name and what it does. Built from content/ui/artifact.json under this node
// and opened from the status sheet; its notice mark lights on the status button and on the sheet's
// artifact button when a found artifact flies in, and goes out when the collection is looked at.
class ArtifactPanelUI : public engine::Component {
public:
    static constexpr int32_t kArtifactCount = 12;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void SetCache();
    void SetScreenResolution();
    void SetTranslate();
    void SetFont();

    // Redraws every slot, the chosen artifact's texts, and puts the notice out.
    void DisplayArtifact();
    // A slot button: chooses that artifact.
    void SelectArtifact(int32_t artifactNum);
    // Lights the notice mark (a found artifact reached the status button).
    void ActiveNoticeIcon();
    // The close control.
    void Close();
    bool NoticeShown() const;

    // Sizes per language (Korean keeps the designed ones): the twelve labels, the tip, the description.
    static float LabelSizeFor(int32_t language);
    static float TipSizeFor(int32_t language);
    static float DescriptionSizeFor(int32_t language);
    // "×N" for an artifact found N times (N above 0).
    static std::string HeldCountText(int32_t held);

    int32_t selectedArtifactIdx = 0;
    // The description's colour when the chosen artifact is held, and when it is not.
    engine::Color enableColor{0.18f, 0.49f, 0.2f, 1.0f};
    engine::Color disableColor{0.6f, 0.54f, 0.47f, 1.0f};
    // The slot pictures: not held, held.
    std::array<std::string, 2> slotSprites;
    bool isFirst = true;

private:
    struct Slot {
        engine::CanvasGroup& fade;
        engine::UiImage& picture;
        engine::Node& frame;
        engine::Node& countBadge;
        engine::UiText& count;
        engine::UiText& label;
    };
    struct Parts {
        engine::Node& root;
        engine::RectTransform& inner;
        engine::Node& grid;
        engine::UiText& tip;
        engine::UiText& name;
        engine::UiText& description;
        std::vector<Slot> slots;
    };

    void FindParts(engine::Node& root);
    void PlaceNoticeMarks();
    int32_t Held(int32_t artifactNum) const;

    std::optional<PanelLinks> links;
    std::optional<Parts> parts;  // none without a screen, or when the layout lacks a node
    std::vector<engine::Node*> noticeMarks;
    int32_t language = 1;
    ScreenType screenType = ScreenType::NORMAL;
};
