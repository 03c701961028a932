#include "engine/anim/Animations.h"

#include <algorithm>
#include <map>

#include "engine/anim/SkeletonTickable.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Live skeletons by scene. Only the skeletons themselves add and remove entries (enable, disable,
// destruction), so no entry outlives its component.
std::map<const Scene*, std::vector<SkeletonTickable*>>& Lists() {
    static std::map<const Scene*, std::vector<SkeletonTickable*>> lists;
    return lists;
}

}  // namespace

void Animations::Register(const Scene& scene, SkeletonTickable& skeleton) {
    auto& list = Lists()[&scene];
    if (std::find(list.begin(), list.end(), &skeleton) == list.end()) {
        list.push_back(&skeleton);
    }
}

void Animations::Unregister(const Scene& scene, SkeletonTickable& skeleton) {
    auto& lists = Lists();
    const auto it = lists.find(&scene);
    if (it == lists.end()) {
        return;
    }
    std::erase(it->second, &skeleton);
    if (it->second.empty()) {
        lists.erase(it);
    }
}

int Animations::RegisteredCount(const Scene& scene) {
    const auto it = Lists().find(&scene);
    return it == Lists().end() ? 0 : static_cast<int>(it->second.size());
}

void Animations::Tick(const Node& root, float deltaTime) {
    const auto it = Lists().find(&root.GetScene());
    if (it == Lists().end()) {
        return;
    }
    // Copied first: listeners enable and disable skeletons. A disabled one is off the list but still
    // alive until the end of the frame, and TickLive tells it apart.
    scratch = it->second;
    for (SkeletonTickable* skeleton : scratch) {
        const auto now = Lists().find(&root.GetScene());
        if (now == Lists().end()) {
            break;
        }
        if (std::find(now->second.begin(), now->second.end(), skeleton) != now->second.end() &&
            skeleton->TickLive()) {
            skeleton->Tick(deltaTime);
        }
    }
    scratch.clear();
}

}  // namespace engine
