/*
 * Builds a fixed set of scene nodes for each tag from a JSON list and hands them out in rotation.
 * At wake the list is read, unless one was given, and every copy built gets an entry in the shared
 * slot table. A spawn takes the front of its tag's queue, raises that slot's generation, ends a
 * life still running and starts the next. The handle it returns is a slot and generation pair,
 * which Resolve checks against the same table. A list or template builder must be given before the
 * wake, since the copies are made there.
 */
#include "Manager/ObjectPooler.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "Manager/IPooledObject.h"
#include "Manager/PoolTemplates.h"
#include "SaveSystem/Scriptable/ContentProblem.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace {

// 0 never names a life, so the count wraps past it.
std::uint32_t NextGeneration(std::uint32_t generation) {
    // After 4294967295 comes 1; a plain increment would give 0, and PoolHandle::Valid would reject
    // the handle just handed out.
    return generation == std::numeric_limits<std::uint32_t>::max() ? 1u : generation + 1u;
}

}  // namespace

void ObjectPooler::UsePools(std::vector<Pool> newPools) {
    pools = std::move(newPools);
    // A flag and not a test for an empty list, so an empty list given here still keeps Awake from
    // reading the file.
    poolsGiven = true;
}

void ObjectPooler::UseTemplates(TemplateBuilder builder) {
    templates = std::move(builder);
}

void ObjectPooler::Awake() {
    // Made at wake rather than at start, so that any start step (the first tree, the HUD) can already
    // take objects whatever the order the starts run in.
    if (!poolsGiven) {
        pools = LoadPools(contentDir / "pools.json");
    }
    CreatePools();
}

void ObjectPooler::CreatePools() {
    const TemplateBuilder build = templates ? *templates : TemplateBuilder(&PoolTemplates::Build);
    for (const Pool& pool : pools) {
        // Checked before operator[] below, which would create the entry. With "Gem" listed at 40
        // and again at 10, the pool keeps 40.
        if (poolDictionary.contains(pool.tag)) {
            engine::LogError("pool \"{}\" is listed twice; the second entry is ignored", pool.tag);
            continue;
        }
        // The queue exists even when no copy follows (size 0 or no template); InstantiateFromPool
        // then treats the tag as one without a pool. The size must not be negative here:
        // ParsePools ensures that for the file, while a list from UsePools arrives unchanged.
        PoolQueue& queue = poolDictionary[pool.tag];
        queue.objects.reserve(static_cast<std::size_t>(pool.size));
        engine::Node& parent = pool.hasParent ? node() : node().GetScene().Root();
        for (int32_t i = 0; i < pool.size; ++i) {
            engine::Node& copy = parent.AddChild(pool.tag, false);
            ++createdCount;
            // A failed copy is destroyed before it reaches the queue or the slot table, so neither
            // holds a pointer to it, and the count takes in finished copies only.
            if (!build(pool.tag, copy)) {
                engine::LogError("pool \"{}\" has no template; its copies stay empty", pool.tag);
                copy.Destroy();
                --createdCount;
                break;
            }
            queue.objects.push_back(&copy);
            // The slot number is the table's size before the push, so these two lines must keep
            // their order. Pools of 40 and 10 copies get slots 0 to 39 and 40 to 49.
            queue.slots.push_back(static_cast<std::uint32_t>(slots.size()));
            slots.push_back(Slot{&copy, 0});
        }
    }
}

PoolHandle ObjectPooler::InstantiateFromPool(std::string_view tag, engine::Vec2 position, float rotation) {
    const auto found = poolDictionary.find(tag);
    if (found == poolDictionary.end() || found->second.Empty()) {
        if (!warnedTags.contains(tag)) {
            warnedTags.emplace(tag);
            engine::LogError("no pool for \"{}\"; nothing spawned", tag);
        }
        return {};
    }
    PoolQueue& queue = found->second;
    engine::Node* obj = queue.Front();
    Slot& slot = slots[queue.slots[queue.front]];
    // A slot at generation 2 yields a handle with 3. Slot and object are both read at the queue's
    // front, so this has to come before Rotate moves it.
    const PoolHandle handle{queue.slots[queue.front], NextGeneration(slot.generation)};
    // The new generation first: a handle of the last life no longer resolves, even inside its resets.
    slot.generation = handle.generation;
    // To the back before anything runs: a reset that spawns another object of this tag gets the next one.
    queue.Rotate();

    if (obj->ActiveSelf()) {
        // Still on its way: whatever it carries is paid now, and it is hidden so its old life (routines,
        // delayed calls, a body in flight) ends before the new one begins.
        ++recycledInFlight;
        for (const auto& component : obj->Components()) {
            if (auto* pooled = dynamic_cast<IPooledObject*>(component.get())) {
                pooled->OnRecycledInFlight();
            }
        }
        obj->SetActive(false);
    }
    // Tweens outlive a hidden node; a fresh life must not inherit the last one's shrink or fade.
    if (engine::Tweens* tweens = ctx().tweens) {
        tweens->KillTarget(*obj);
    }

    // The object is shown and placed before its resets run, so OnObjectSpawn finds an active node
    // at the new position and rotation.
    obj->SetActive(true);
    obj->transform.SetPosition(position);
    obj->transform.SetRotation(rotation);
    for (const auto& component : obj->Components()) {
        if (auto* pooled = dynamic_cast<IPooledObject*>(component.get())) {
            pooled->OnObjectSpawn();
        }
    }
    return handle;
}

engine::Node* ObjectPooler::Resolve(PoolHandle handle) const {
    // A slot not yet handed out has generation 0, so without the Valid test the default handle
    // would match slot 0 and return its node.
    if (!handle.Valid() || handle.slot >= slots.size()) {
        return nullptr;
    }
    const Slot& slot = slots[handle.slot];
    return slot.generation == handle.generation ? slot.node : nullptr;
}

int32_t ObjectPooler::PoolSize(std::string_view tag) const {
    const auto found = poolDictionary.find(tag);
    // Counts the copies really built, which is 0 for a listed tag without a template, whatever
    // size was asked for.
    return found == poolDictionary.end() ? 0 : static_cast<int32_t>(found->second.Size());
}

std::vector<Pool> ObjectPooler::ParsePools(std::string_view text, std::vector<std::string>& problems) {
    std::vector<Pool> out;
    // The false turns parse exceptions off; malformed text comes back as a discarded value
    // instead.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        problems.emplace_back("the pool list is not a JSON list");
        return out;
    }
    int index = 0;
    for (const nlohmann::json& entry : doc) {
        // Counts from 0 and includes skipped entries, so the number matches the position in the
        // file's list.
        const std::string where = "pool entry " + std::to_string(index++);
        // The order matters: operator[] on a const object needs the key to exist, so contains is
        // asked first.
        if (!entry.is_object() || !entry.contains("tag") || !entry["tag"].is_string() ||
            entry["tag"].get<std::string>().empty()) {
            problems.push_back(where + " has no tag");
            continue;
        }
        Pool pool;
        pool.tag = entry["tag"].get<std::string>();
        if (!entry.contains("size") || !entry["size"].is_number_integer()) {
            problems.push_back(where + " (\"" + engine::Clip(pool.tag) + "\") has no whole-number size");
            continue;
        }
        // Read in 64 bits so that 5000000000 meets the limit before it is narrowed to int32_t.
        const auto size = entry["size"].get<int64_t>();
        if (size < 0) {
            problems.push_back(where + " (\"" + engine::Clip(pool.tag) +
                               "\") has a negative size; it gets none");
        }
        if (size > kMaxPoolSize) {
            problems.push_back(where + " (\"" + engine::Clip(pool.tag) + "\") asks for " +
                               std::to_string(size) + " copies; it gets " + std::to_string(kMaxPoolSize));
        }
        // -3 becomes 0, 40 stays 40 and 900 becomes 500; the entry is kept in each case.
        pool.size = static_cast<int32_t>(size < 0 ? 0 : (size > kMaxPoolSize ? kMaxPoolSize : size));
        // A missing or mistyped hasParent leaves the default, true.
        if (entry.contains("hasParent")) {
            if (entry["hasParent"].is_boolean()) {
                pool.hasParent = entry["hasParent"].get<bool>();
            } else {
                problems.push_back(where + " (\"" + engine::Clip(pool.tag) +
                                   "\") has a hasParent that is not true/false");
            }
        }
        out.push_back(std::move(pool));
    }
    return out;
}

std::vector<Pool> ObjectPooler::LoadPools(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ContentProblem::Report({file.string(), 0, "the pool list cannot be read"},
                               "the game has no pooled objects");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    // Problems don't discard the list: the usable entries are returned after the reports.
    std::vector<Pool> out = ParsePools(text.str(), problems);
    for (const std::string& problem : problems) {
        ContentProblem::Report({file.filename().string(), 0, problem});
    }
    return out;
}
