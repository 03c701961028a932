#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Manager/PoolHandle.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

// One kind of pooled object: how many copies, and whether they live under the pooler.
struct Pool {
    std::string tag;
    int32_t size = 0;
    bool hasParent = true;
};

// The copies of one tag as a first-in first-out queue that never changes size: handing out takes the
// front and puts it at the back, which is a turn of the ring (no allocation on the hot path).
struct PoolQueue {
    std::vector<engine::Node*> objects;
    std::vector<std::uint32_t> slots;  // each object's slot in the pooler, for its handles
    std::size_t front = 0;

    bool Empty() const { return objects.empty(); }
    std::size_t Size() const { return objects.size(); }
    engine::Node* Front() const { return objects[front]; }
    // Moves the front object to the back.
    void Rotate() { front = (front + 1) % objects.size(); }
};

// Lets the tag map be searched with a string_view without building a string.
struct PoolTagHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
};

// The pools of every frequent play object (targets, pickups, links, effects, floating numbers, icons).
// The copies are made once, when the pooler wakes, and handed out round-robin: the pool never grows and
// never asks whether an object is still in use, so asking for more than `size` reuses the oldest one.
// Objects go back to the pool simply by hiding themselves.
class ObjectPooler : public engine::Component {
public:
    // Builds a copy of a tag's template on a fresh inactive node; false when the tag has no template.
    using TemplateBuilder = std::function<bool(std::string_view tag, engine::Node& node)>;

    // Largest size a pool may ask for; bigger sizes in the pool file are cut down (and logged).
    static constexpr int32_t kMaxPoolSize = 500;

    void Awake() override;
    int ExecutionOrder() const override { return -50; }

    // Gives the pool list before the pooler wakes instead of reading content/pools.json (tests).
    void UsePools(std::vector<Pool> newPools);
    // Replaces the template builder (default: PoolTemplates::Build) before the pooler wakes (tests).
    void UseTemplates(TemplateBuilder builder);

    // The front object of the tag's queue, shown at a world position and rotation (degrees), reset
    // through its IPooledObject components and moved to the back of the queue; null (logged once per
    // tag) for a tag with no pool. An object still active is first told it was recycled in flight and
    // hidden, so it starts its new life from a clean slate (routines, delayed calls and tweens stopped).
    // The handle names this life of the object; an invalid handle for a tag with no pool.
    PoolHandle InstantiateFromPool(std::string_view tag, engine::Vec2 position, float rotation);
    // The object a handle names until that slot is handed out again (hidden or not: a hidden object is
    // only waiting in the pool); null after that and for an invalid or foreign handle.
    engine::Node* Resolve(PoolHandle handle) const;
    // Objects ever created (the benchmark prints the pool's growth; it stays at the sum of the sizes).
    int32_t CreatedCount() const { return createdCount; }
    // Copies a tag's pool holds (0 for a tag with no pool).
    int32_t PoolSize(std::string_view tag) const;
    // Objects handed out again while still active (rewards then credited at once).
    int32_t RecycledInFlightCount() const { return recycledInFlight; }

    // Reads a pool list from JSON text: [{"tag": "Gem", "size": 40, "hasParent": true}, ...]. Bad entries
    // are skipped and reported in `problems`; a text that is not a list gives no pools.
    static std::vector<Pool> ParsePools(std::string_view text, std::vector<std::string>& problems);
    // Reads the pool list from a file (no pools, logged, when it is missing or unreadable).
    static std::vector<Pool> LoadPools(const std::filesystem::path& file);

    // The designers' pool list (read at wake from contentDir / "pools.json" unless given).
    std::vector<Pool> pools;
    // tag -> first-in first-out queue of its copies.
    std::unordered_map<std::string, PoolQueue, PoolTagHash, std::equal_to<>> poolDictionary;
    std::filesystem::path contentDir = LUMBRITH_CONTENT_DIR;

private:
    struct Slot {
        engine::Node* node = nullptr;
        std::uint32_t generation = 0;  // hand-outs so far; 0 never names a life
    };

    void CreatePools();

    std::optional<TemplateBuilder> templates;
    bool poolsGiven = false;
    int32_t createdCount = 0;
    int32_t recycledInFlight = 0;
    std::vector<Slot> slots;
    std::unordered_set<std::string, PoolTagHash, std::equal_to<>> warnedTags;
};
