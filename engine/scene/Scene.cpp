#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <utility>

#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// One component's lifecycle call; an exception is logged and stops only that call, never the frame.
void Call(Component& c, void (Component::*fn)(), const char* what) {
    try {
        (c.*fn)();
    } catch (const std::exception& e) {
        LogError("{} of a component on '{}' threw: {}", what, c.node().Path(), e.what());
    } catch (...) {
        LogError("{} of a component on '{}' threw an unknown exception", what, c.node().Path());
    }
}

void SortByExecutionOrder(std::vector<Component*>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Component* a, const Component* b) {
        return a->ExecutionOrder() < b->ExecutionOrder();
    });
}

// Every component of the subtree, depth-first, a node's components before its children.
void CollectAll(Node& node, std::vector<Component*>& out) {
    for (const auto& component : node.Components()) {
        out.push_back(component.get());
    }
    for (const auto& child : node.Children()) {
        CollectAll(*child, out);
    }
}

void CollectNodes(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (const auto& child : node.Children()) {
        CollectNodes(*child, out);
    }
}

}  // namespace

Scene::Scene(Context& sceneContext, Builder sceneBuilder)
    : context(sceneContext), builder(std::move(sceneBuilder)) {
    context.scene = this;
    root.reset(new Node(*this, nullptr, "", NextNodeId()));
}

Scene::~Scene() {
    TearDown();
    if (context.scene == this) {
        context.scene = nullptr;
    }
}

void Scene::Load() {
    if (loadCount > 0) {
        TearDown();
        root.reset(new Node(*this, nullptr, "", NextNodeId()));
    }
    Build();
}

void Scene::Build() {
    ++building;
    try {
        if (builder) {
            builder(*this);
        }
    } catch (const std::exception& e) {
        LogError("Building the scene failed part-way: {}", e.what());  // start what was built
    } catch (...) {
        LogError("Building the scene failed part-way with an unknown exception");
    }
    --building;
    ++loadCount;
    std::vector<Component*> all;
    CollectAll(*root, all);
    WakeAll(all);
    onLoaded.Invoke();
}

void Scene::WakeAll(const std::vector<Component*>& components) {
    std::vector<Component*> order = components;
    SortByExecutionOrder(order);
    for (Component* c : order) {
        if (!c->awoken && !c->destroyed && c->owner->ActiveInHierarchy()) {
            c->awoken = true;
            Call(*c, &Component::Awake, "Awake");
        }
    }
    for (Component* c : order) {
        RefreshComponent(*c);
    }
}

void Scene::OnComponentAttached(Component& component) {
    if (building > 0) {
        return;
    }
    WakeAll({&component});
}

void Scene::RefreshSubtree(Node& node) {
    if (building > 0) {
        return;
    }
    std::vector<Component*> all;
    CollectAll(node, all);
    WakeAll(all);
}

void Scene::RefreshComponent(Component& c) {
    if (building > 0 || c.owner == nullptr) {
        return;
    }
    if (!c.awoken && !c.destroyed && c.owner->ActiveInHierarchy()) {
        c.awoken = true;
        Call(c, &Component::Awake, "Awake");
    }
    const bool shouldLive = c.enabled && !c.destroyed && c.owner->ActiveInHierarchy();
    if (shouldLive && !c.live) {
        NoteLiveChange(c);
        c.live = true;  // set first: OnEnable may disable it again
        // Known defaults stay out of their lists.
        staleLists |= (c.defaultUpdate ? 0 : kUpdateList) | (c.defaultFixedUpdate ? 0 : kFixedList);
        if (c.hasWork) {
            ListTicker(c);  // work given while it was not live
        }
        Call(c, &Component::OnEnable, "OnEnable");
        if (!c.started) {
            QueueStart(c);
        }
    } else if (!shouldLive && c.live) {
        Disable(c);
    }
}

void Scene::Disable(Component& c) {
    NoteLiveChange(c);
    c.live = false;
    if (!c.defaultUpdate) {
        std::erase(updateList, &c);
    }
    if (!c.defaultFixedUpdate) {
        std::erase(fixedList, &c);
    }
    if (c.hasWork) {
        Unlist(c);  // what it holds stays until it is ticked again, as the runners promise
    }
    Call(c, &Component::OnDisable, "OnDisable");
    c.routines.StopAll();
    c.delayedCalls.CancelAll();
}

void Scene::QueueStart(Component& c) {
    if (!c.startQueued && !c.started) {
        c.startQueued = true;
        pendingStarts.push_back(&c);
    }
}

void Scene::RunPendingStarts() {
    while (!pendingStarts.empty()) {
        std::vector<Component*> batch = std::move(pendingStarts);
        pendingStarts.clear();
        SortByExecutionOrder(batch);
        for (Component* c : batch) {
            c->startQueued = false;
            // A component disabled before its Start is queued again by its next OnEnable.
            if (c->live && !c->started && !c->destroyed && !c->owner->destroyed) {
                c->started = true;
                Call(*c, &Component::Start, "Start");
            }
        }
    }
}

void Scene::CollectLive(Node& node) {
    if (!node.activeSelf || node.destroyed) {
        return;
    }
    for (const auto& component : node.components) {
        Component* c = component.get();
        if (c->live) {
            if (!c->defaultUpdate) {
                updateList.push_back(c);
            }
            if (!c->defaultFixedUpdate) {
                fixedList.push_back(c);
            }
        }
    }
    // Tested here rather than on entry: the pools keep hundreds of hidden children under one node.
    for (const auto& child : node.children) {
        if (child->activeSelf && !child->destroyed) {
            CollectLive(*child);
        }
    }
}

void Scene::RefreshPassLists(std::uint8_t needed) {
    if ((staleLists & needed) == 0) {
        return;
    }
    updateList.clear();
    fixedList.clear();
    CollectLive(*root);
    staleLists = 0;
}

bool Scene::TreeBefore(const Component& a, const Component& b) {
    const Node* na = a.owner;
    const Node* nb = b.owner;
    if (na == nb) {  // a node's components in the order they were added
        for (const auto& component : na->components) {
            if (component.get() == &a || component.get() == &b) {
                return component.get() == &a;
            }
        }
        return false;
    }
    // A node comes before its descendants; otherwise the order of the two ancestors that are siblings.
    const auto depth = [](const Node* n) {
        int d = 0;
        for (; n->parent != nullptr; n = n->parent) {
            ++d;
        }
        return d;
    };
    int da = depth(na);
    int db = depth(nb);
    const Node* x = na;
    const Node* y = nb;
    for (; da > db; --da) {
        x = x->parent;
    }
    for (; db > da; --db) {
        y = y->parent;
    }
    if (x == y) {
        return y == na;  // a's node is an ancestor of b's
    }
    while (x->parent != y->parent) {
        x = x->parent;
        y = y->parent;
    }
    for (const auto& child : x->parent->children) {
        if (child.get() == x || child.get() == y) {
            return child.get() == x;
        }
    }
    return false;
}

void Scene::ListTicker(Component& c) {
    const auto at =
        std::upper_bound(tickers.begin(), tickers.end(), &c,
                         [](const Component* x, const Component* y) { return TreeBefore(*x, *y); });
    tickers.insert(at, &c);
}

void Scene::NoteLiveChange(Component& c) {
    if (tickPass != nullptr && c.tickPassMark != tickPass->id) {
        c.tickPassMark = tickPass->id;  // first change during this tick pass: remember how it began
        c.liveAtTickStart = c.live;
    }
}

void Scene::TreeOrderChanged() {
    staleLists = kUpdateList | kFixedList;
    std::stable_sort(tickers.begin(), tickers.end(),
                     [](const Component* x, const Component* y) { return TreeBefore(*x, *y); });
}

void Scene::ListForTicks(Component& c) {
    if (c.hasWork) {
        return;  // listed already (or parked while not live)
    }
    c.hasWork = true;
    if (!c.live) {
        return;  // listed when it goes live
    }
    ListTicker(c);
    // A component of this pass's snapshot (live when it began) that the pass has not reached yet is
    // ticked in its turn.
    if (tickPass != nullptr) {
        const bool liveAtStart = c.tickPassMark == tickPass->id ? c.liveAtTickStart : true;
        std::vector<Component*>& members = *tickPass->members;
        const Component& current = *members[tickPass->index];
        if (liveAtStart && &c != &current && TreeBefore(current, c)) {
            const auto at = std::upper_bound(
                members.begin() + static_cast<std::ptrdiff_t>(tickPass->index) + 1, members.end(), &c,
                [](const Component* x, const Component* y) { return TreeBefore(*x, *y); });
            members.insert(at, &c);
        }
    }
}

void Scene::Unlist(Component& c) {
    if (const auto it = std::find(tickers.begin(), tickers.end(), &c); it != tickers.end()) {
        tickers.erase(it);  // keeps the order
    }
}

void Scene::Update() {
    RunPendingStarts();
    RefreshPassLists(kUpdateList);
    bool sawDefault = false;
    RunPass(updateList, [&sawDefault](Component& c) {
        if (c.started) {
            Call(c, &Component::Update, "Update");
            sawDefault = sawDefault || c.defaultUpdate;
        }
    });
    if (sawDefault) {
        std::erase_if(updateList, [](const Component* c) { return c->defaultUpdate; });
    }
}

void Scene::TickRoutines(const FrameClock& clock) {
    // A snapshot of the listed components; the buffer is reused across frames.
    std::vector<Component*> local;
    std::vector<Component*>& members = passDepth == 0 ? passBuffer : local;
    ++passDepth;
    members.assign(tickers.begin(), tickers.end());
    TickPass pass{&members, 0, ++tickPassCount};
    TickPass* outer = std::exchange(tickPass, &pass);
    for (; pass.index < members.size(); ++pass.index) {
        Component& c = *members[pass.index];
        if (!StillLive(c)) {  // earlier calls in this pass may have disabled or destroyed it
            continue;
        }
        c.routines.Tick(clock);
        if (StillLive(c)) {  // its routines may have hidden it
            c.delayedCalls.Tick(clock);
        }
        if (c.routines.Idle() && c.delayedCalls.Idle()) {
            c.hasWork = false;
            if (c.live) {
                Unlist(c);
            }
        }
    }
    tickPass = outer;
    members.clear();
    --passDepth;
}

void Scene::FixedUpdate() {
    RefreshPassLists(kFixedList);
    bool sawDefault = false;
    RunPass(fixedList, [&sawDefault](Component& c) {
        if (c.started) {
            Call(c, &Component::FixedUpdate, "FixedUpdate");
            sawDefault = sawDefault || c.defaultFixedUpdate;
        }
    });
    if (sawDefault) {
        std::erase_if(fixedList, [](const Component* c) { return c->defaultFixedUpdate; });
    }
}

Scene::PassSizes Scene::CurrentPassSizes() {
    RefreshPassLists(kUpdateList | kFixedList);
    const auto ticks =
        std::count_if(tickers.begin(), tickers.end(), [this](const Component* c) { return StillLive(*c); });
    return {static_cast<int>(updateList.size()), static_cast<int>(fixedList.size()), static_cast<int>(ticks)};
}

bool Scene::StillLive(const Component& c) const {
    return c.live && !c.destroyed && !c.owner->destroyed;
}

template <class F>
void Scene::RunPass(const std::vector<Component*>& list, F&& fn) {
    // A snapshot: components added during the pass wait for the next one. The buffer is reused
    // across frames; a pass started from inside another (unusual) gets its own.
    std::vector<Component*> local;
    std::vector<Component*>& members = passDepth == 0 ? passBuffer : local;
    ++passDepth;
    members.assign(list.begin(), list.end());
    for (Component* c : members) {
        if (StillLive(*c)) {  // earlier calls in this pass may have disabled or destroyed it
            fn(*c);
        }
    }
    members.clear();
    --passDepth;
}

void Scene::MarkDestroyed(Node& node) {
    if (node.destroyed) {
        return;
    }
    std::vector<Node*> nodes;
    CollectNodes(node, nodes);
    for (Node* n : nodes) {
        n->destroyed = true;  // its live components are skipped by every pass until EndFrame disables them
    }
    pendingDestroy.push_back(&node);
}

void Scene::RemoveNode(Node& top) {
    std::vector<Component*> all;
    CollectAll(top, all);
    for (Component* c : all) {
        if (c->live) {
            Disable(*c);
        }
    }
    for (Component* c : all) {
        if (!c->destroyed) {
            c->destroyed = true;
            c->routines.StopAll();
            c->delayedCalls.CancelAll();
            if (c->awoken) {
                Call(*c, &Component::OnDestroy, "OnDestroy");
            }
        }
    }
    std::vector<Node*> nodes;
    CollectNodes(top, nodes);
    // No pointer into the subtree may outlive it.
    std::erase_if(pendingDestroy, [&top](Node* n) { return top.IsSelfOrDescendant(*n); });
    std::erase_if(pendingStarts, [](Component* c) { return c->destroyed; });
    for (Node* n : nodes) {
        onNodeDestroyed.Invoke(*n);
    }
    if (top.parent != nullptr) {
        auto& siblings = top.parent->children;
        const auto it =
            std::find_if(siblings.begin(), siblings.end(), [&top](const auto& c) { return c.get() == &top; });
        if (it != siblings.end()) {
            std::unique_ptr<Node> dying = std::move(*it);
            siblings.erase(it);
        }
    }
}

void Scene::EndFrame() {
    while (!pendingDestroy.empty()) {
        Node* node = pendingDestroy.back();
        pendingDestroy.pop_back();
        if (node->parent != nullptr && node->parent->destroyed) {
            continue;  // freed with its destroyed ancestor, which is also pending
        }
        RemoveNode(*node);
    }
    if (reloadRequested) {
        reloadRequested = false;  // a request made during the rebuild waits for the next frame
        LogInfo("Reloading the scene");
        TearDown();
        root.reset(new Node(*this, nullptr, "", NextNodeId()));
        Build();
    }
}

void Scene::RequestReload() {
    reloadRequested = true;
}

void Scene::TearDown() {
    if (!root) {
        return;
    }
    onUnloading.Invoke();
    std::vector<Node*> nodes;
    CollectNodes(*root, nodes);
    for (Node* n : nodes) {
        n->destroyed = true;  // nothing in the old tree wakes again, whatever the callbacks do
    }
    std::vector<Component*> all;
    CollectAll(*root, all);
    for (Component* c : all) {
        if (c->live) {
            Disable(*c);
        }
    }
    for (Component* c : all) {
        if (!c->destroyed) {
            c->destroyed = true;
            c->routines.StopAll();
            c->delayedCalls.CancelAll();
            if (c->awoken) {
                Call(*c, &Component::OnDestroy, "OnDestroy");
            }
        }
    }
    nodes.clear();
    CollectNodes(*root, nodes);  // callbacks may have added nodes
    for (Node* n : nodes) {
        onNodeDestroyed.Invoke(*n);
    }
    pendingDestroy.clear();
    pendingStarts.clear();
    std::unique_ptr<Node> dying = std::move(root);
}

Node* Scene::FindNode(std::string_view name) const {
    return root->FindDescendant(name);
}

Node* Scene::FindNodeByPath(std::string_view path) const {
    return path.empty() ? nullptr : root->Find(path);
}

}  // namespace engine
