#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace test {

/// Adds the game scene's HUD-side managers under a "Managers" node of `parent`, in the game's order:
/// UIManager, SpawnManager, PlaceManager, TweeningManager, TranslationManager.
void AddHudManagers(engine::Node& parent);

/// Adds the HUD's end points the flying rewards head for, as the game manager finds them by name:
/// "canvasTransform" > "hudTransform" > "coinEndTransform0".."6", "goldEndTransform", "artifactEndTransform",
/// spread over the HUD so each can be told apart.
void AddHudEndPoints(engine::Node& root);

}  // namespace test
