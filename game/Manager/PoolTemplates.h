#pragma once

#include <string_view>

namespace engine {
class Node;
}

// The templates the pool copies, built in code by tag on a fresh inactive node: the pickups' sprite,
// body and collider, the links, the effects, the floating numbers and icons.
class PoolTemplates {
public:
    // Physics layers of the play objects.
    static constexpr int kPickupLayer = 9;
    static constexpr int kGroundLayer = 10;

    // Builds the template of `tag` on `node`; false for a tag with no template.
    static bool Build(std::string_view tag, engine::Node& node);

    static void BuildTarget(engine::Node& node);
    static void BuildApple(engine::Node& node);
    static void BuildGem(engine::Node& node);
    static void BuildDarkGem(engine::Node& node);
    static void BuildGold(engine::Node& node);
    static void BuildArtifact(engine::Node& node);
    static void BuildSlash(engine::Node& node, bool doubleSlash);
    static void BuildLightning(engine::Node& node, bool enhanced);
    static void BuildCoinLink(engine::Node& node);
    static void BuildArtifactLink(engine::Node& node);
    static void BuildNumberUI(engine::Node& node);
    static void BuildIconUI(engine::Node& node);
};
