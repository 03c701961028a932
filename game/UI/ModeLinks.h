#pragma once

#include <optional>

namespace engine {
class Scene;
}

class DM;
class GM;
class TranslationManager;
class TweeningManager;
class UIManager;

// The managers a timed mode's entry panel works with, found once when it starts.
struct ModeLinks {
    GM& gm;
    DM& dm;
    UIManager& ui;
    TranslationManager& translations;
    TweeningManager& tweening;

    // The scene's managers; none (logged, naming `panel`) when one is missing: the panel then stays idle.
    static std::optional<ModeLinks> Find(engine::Scene& scene, const char* panel);
};
