#pragma once

#include <optional>

namespace engine {
class Device;
class Scene;
}  // namespace engine

class DM;
class GM;
class TranslationManager;
class UIManager;

// The managers a panel of its own layout works with, and the device its pages open on, found once when it
// starts.
struct PanelLinks {
    GM& gm;
    DM& dm;
    UIManager& ui;
    TranslationManager& translations;
    engine::Device& device;

    // The scene's managers and device; none (logged, naming `panel`) when one is missing: the panel then
    // stays idle.
    static std::optional<PanelLinks> Find(engine::Scene& scene, const char* panel);
};
