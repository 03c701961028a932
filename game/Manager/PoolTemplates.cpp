/*
 * Turns a pool tag into a working object by adding components to the node it is given. Build picks
 * the builder for the tag, and the five pickups share BuildPickup, differing only in component
 * type, picture and size. Builders that add a drawing or physics component do so before the play
 * component, which can then find it on the node. Nothing is kept between calls, so each call
 * equips one node independently.
 */
#include "Manager/PoolTemplates.h"

#include "Object/Apple.h"
#include "Object/Artifact.h"
#include "Object/ArtifactLink.h"
#include "Object/CoinLink.h"
#include "Object/DarkGem.h"
#include "Object/DeactiveGO.h"
#include "Object/DeactiveGO2.h"
#include "Object/Gem.h"
#include "Object/Gold.h"
#include "Object/Lightning.h"
#include "Object/Target.h"
#include "UI/IconUI.h"
#include "UI/PopNumberUI.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace {

// Sets both the picture and the collider, so changing it also changes how the pickups collide.
constexpr float kPickupSize = 0.4f;  // world units across
// The slash and lightning orders are offsets from this value, so they move along with it.
constexpr int kPickupOrder = 20;     // over the target and the hero

// Sprite, body and collider of a pickup; the kind's component goes on last so it finds them when it wakes.
template <class Kind>
Kind& BuildPickup(engine::Node& node, const char* sprite, float size) {
    node.layer = PoolTemplates::kPickupLayer;
    auto& renderer = node.AddComponent<engine::SpriteRenderer>(sprite, engine::Vec2{size, size});
    renderer.sortingOrder = kPickupOrder;
    node.AddComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
    // The collider takes a radius, so half the size makes the circle as wide as the sprite: 0.4
    // across gives 0.2.
    auto& collider = node.AddComponent<engine::CircleCollider2D>(size * 0.5f);
    collider.bounciness = 0.2f;
    return node.AddComponent<Kind>();
}

}  // namespace

// Tags are matched exactly, including case, so a new kind of pooled object needs its own branch
// here as well as an entry in the pool list.
bool PoolTemplates::Build(std::string_view tag, engine::Node& node) {
    if (tag == "Target") {
        BuildTarget(node);
    } else if (tag == "Apple") {
        BuildApple(node);
    } else if (tag == "Gem") {
        BuildGem(node);
    } else if (tag == "DarkGem") {
        BuildDarkGem(node);
    } else if (tag == "Gold") {
        BuildGold(node);
    } else if (tag == "Artifact") {
        BuildArtifact(node);
    } else if (tag == "Slash" || tag == "DoubleSlash") {
        // Both tags share one builder; the second comparison tells it which variant to make.
        BuildSlash(node, tag == "DoubleSlash");
    } else if (tag == "Lightning" || tag == "ELightning") {
        BuildLightning(node, tag == "ELightning");
    } else if (tag == "CoinLink") {
        BuildCoinLink(node);
    } else if (tag == "ArtifactLink") {
        BuildArtifactLink(node);
    } else if (tag == "NumberUI") {
        BuildNumberUI(node);
    } else if (tag == "IconUI") {
        BuildIconUI(node);
    } else {
        // Reached before any component is added, so the node is left as it came.
        return false;
    }
    return true;
}

void PoolTemplates::BuildTarget(engine::Node& node) {
    // No skeleton file is named here, unlike for the lightning and the links.
    node.AddComponent<engine::SkeletonAnimation>();
    node.AddComponent<Target>();
}

void PoolTemplates::BuildApple(engine::Node& node) {
    BuildPickup<Apple>(node, "sprites/pickups/apple.svg", kPickupSize);
}

void PoolTemplates::BuildGem(engine::Node& node) {
    BuildPickup<Gem>(node, "sprites/pickups/gem.svg", kPickupSize);
}

void PoolTemplates::BuildDarkGem(engine::Node& node) {
    BuildPickup<DarkGem>(node, "sprites/pickups/darkgem.svg", kPickupSize);
}

void PoolTemplates::BuildGold(engine::Node& node) {
    BuildPickup<Gold>(node, "sprites/pickups/gold.svg", kPickupSize);
}

void PoolTemplates::BuildArtifact(engine::Node& node) {
    // Artifacts are a quarter larger than the other pickups: 0.4 * 1.25 = 0.5 across, with a
    // collider radius of 0.25.
    BuildPickup<Artifact>(node, "sprites/pickups/artifact_00.svg", kPickupSize * 1.25f);
}

void PoolTemplates::BuildSlash(engine::Node& node, bool doubleSlash) {
    auto& renderer = node.AddComponent<engine::SpriteRenderer>(
        doubleSlash ? "sprites/effects/double_slash.svg" : "sprites/effects/slash.svg",
        engine::Vec2{1.5f, 1.5f});
    // 20 + 5 = 25, which draws the slash over the pickups.
    renderer.sortingOrder = kPickupOrder + 5;
    // The two variants differ in their closing component as well as their picture, so both choices
    // must stay in step.
    if (doubleSlash) {
        node.AddComponent<DeactiveGO2>();
    } else {
        node.AddComponent<DeactiveGO>();
    }
}

void PoolTemplates::BuildLightning(engine::Node& node, bool enhanced) {
    // Only the skeleton file depends on the variant; the sorting order and the Lightning component
    // are the same for both.
    auto& skeleton = node.AddComponent<engine::SkeletonAnimation>(
        enhanced ? "skeletons/lightning_enhanced.json" : "skeletons/lightning.json");
    skeleton.sortingOrder = kPickupOrder + 5;
    node.AddComponent<Lightning>();
}

void PoolTemplates::BuildCoinLink(engine::Node& node) {
    node.AddComponent<engine::SkeletonGraphic>("skeletons/coinlink.json");
    node.AddComponent<CoinLink>();
}

// The artifact link flies on the coin link's skeleton, with the artifacts' skins "0" to "11".
void PoolTemplates::BuildArtifactLink(engine::Node& node) {
    node.AddComponent<engine::SkeletonGraphic>("skeletons/coinlink.json");
    node.AddComponent<ArtifactLink>();
}

// A floating number: the body that carries a strong number's jump (no collider, so it touches nothing),
// then the number, which finds the body when it wakes.
void PoolTemplates::BuildNumberUI(engine::Node& node) {
    // The body is dynamic so that it can be moved by physics, while zero gravity keeps a number
    // from falling by itself.
    node.AddComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic).SetGravityScale(0.0f);
    node.AddComponent<PopNumberUI>().SetSortingLayer("PopNumber");
}

void PoolTemplates::BuildIconUI(engine::Node& node) {
    // Icons share the numbers' sorting layer but get no body, so physics does not move them.
    node.AddComponent<IconUI>().SetSortingLayer("PopNumber");
}
