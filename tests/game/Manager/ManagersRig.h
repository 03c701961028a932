#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace test {

/// Adds the game scene's HUD-side managers under a "Managers" node of `parent`, in the game's order:
/// UIManager, SpawnManager, PlaceManager, TweeningManager, TranslationManager.
void AddHudManagers(engine::Node& parent);

}  // namespace test
