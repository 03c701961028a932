#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"

namespace engine {

class FrameClock;

/// The object tree and its lifecycle. The builder creates the first scene's nodes under Root().
///
/// Start-up (Load, and again after a reload): the builder runs with lifecycle calls held back; then
/// every component of an active node, in tree order (depth-first, a node's components before its
/// children) stably sorted by ExecutionOrder, gets Awake; then, in the same order, every enabled one
/// gets OnEnable. So the game manager (-200) wakes first, the data manager (-100) next, then the rest.
/// Start runs at the beginning of the next Update pass for every component queued since the last
/// pass, again sorted by ExecutionOrder, before any Update of that pass.
///
/// Later: a component added to an active node, or a subtree activated, wakes at once (all its
/// Awakes, then its OnEnables, same ordering) and starts at the next Update pass.
///
/// Per frame the engine calls Update, TickRoutines, FixedUpdate (per physics step) and EndFrame, then
/// raises onFrameEnd.
/// Each pass works on a snapshot: components added during a pass wait for the next one; components
/// disabled or destroyed earlier in the pass are skipped. Each pass walks only its share of the live
/// components: Update and FixedUpdate skip a component once its default (empty) one has run, and
/// TickRoutines visits only components holding routines or delayed calls, in tree order. Work given
/// during TickRoutines to a component the pass has passed, or that was not live when it began, waits
/// for the next frame; work given to one still ahead is ticked in this pass.
class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    /// A scene on the given services; `context.scene` is pointed at it. Nothing is built until Load.
    Scene(Context& context, Builder builder);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    /// Tears the tree down (OnDisable, OnDestroy) and frees it.
    ~Scene();

    /// Builds the first scene and runs the start-up (Awake and OnEnable; Start at the next Update).
    void Load();
    /// Pending Starts, then Update of every active, enabled component in tree order.
    void Update();
    /// Routines, then delayed calls, of each active, enabled component in tree order.
    void TickRoutines(const FrameClock& clock);
    /// FixedUpdate of every active, enabled, started component in tree order (once per physics step).
    void FixedUpdate();
    /// Removes the nodes destroyed during the frame (OnDisable, OnDestroy), then performs a
    /// requested reload.
    void EndFrame();
    /// At the end of this frame: tear the whole tree down and build and start it again as at Load.
    void RequestReload();
    /// True between RequestReload and the EndFrame that performs it.
    bool ReloadPending() const { return reloadRequested; }
    /// How many times the scene has been built (1 after Load, 2 after the first reload, ...).
    int LoadCount() const { return loadCount; }

    /// The unnamed node at the top of the tree (never destroyed).
    Node& Root() { return *root; }
    /// The first node with this name, depth-first from the root; includes inactive nodes.
    Node* FindNode(std::string_view name) const;
    /// The node at a path of names from the root ("Canvas/Panel/Button"); null if missing.
    Node* FindNodeByPath(std::string_view path) const;
    /// The first component of type T in tree order (active nodes only unless asked).
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        return root->GetComponentInChildren<T>(includeInactive);
    }

    /// The engine services given at construction.
    Context& GetContext() const { return context; }

    /// Raised at the end of the frame for each destroyed node (subtree roots and their descendants)
    /// after OnDestroy and before it is freed: services drop what they keep for the node.
    Event<Node&> onNodeDestroyed;
    /// Raised before the tree is torn down for a reload or the scene's end.
    Event<> onUnloading;
    /// Raised after a build and its Awake/OnEnable start-up.
    Event<> onLoaded;
    /// Raised once a frame by the frame stepper after the frame's last pass (EndFrame): work that is
    /// gathered during a frame and done once for it (the pending save) happens here.
    Event<> onFrameEnd;

    /// How many components each pass would visit if it ran now (a pass started now sees these).
    struct PassSizes {
        int update = 0;
        int fixedUpdate = 0;
        int ticks = 0;
    };
    /// The share of the live components each pass walks (for tests and profiling).
    PassSizes CurrentPassSizes();

private:
    friend class Node;
    friend class Component;

    // Lifecycle plumbing used by Node and Component.
    std::uint64_t NextNodeId() { return nextNodeId++; }
    void OnComponentAttached(Component& component);
    void RefreshSubtree(Node& node);
    void RefreshComponent(Component& component);
    void Disable(Component& component);
    void QueueStart(Component& component);
    void MarkDestroyed(Node& node);
    void ListForTicks(Component& component);
    void TreeOrderChanged();

    void Build();
    void TearDown();
    void WakeAll(const std::vector<Component*>& components);
    void RunPendingStarts();
    void RefreshPassLists(std::uint8_t needed);
    void CollectLive(Node& node);
    static bool TreeBefore(const Component& a, const Component& b);
    void ListTicker(Component& component);
    void NoteLiveChange(Component& component);
    void Unlist(Component& component);
    void RemoveNode(Node& node);
    bool StillLive(const Component& c) const;
    template <class F>
    void RunPass(const std::vector<Component*>& members, F&& fn);

    // The tick pass under way: its members in tree order and how far it has come.
    struct TickPass {
        std::vector<Component*>* members = nullptr;
        std::size_t index = 0;
        std::uint64_t id = 0;
    };

    Context& context;
    Builder builder;
    std::unique_ptr<Node> root;
    std::vector<Component*> pendingStarts;
    std::vector<Node*> pendingDestroy;
    std::vector<Component*> passBuffer;
    int passDepth = 0;
    // The Update and FixedUpdate lists, in tree order, rebuilt by a walk of the live tree when a pass
    // finds its list stale: most frames change neither. A component that stops only leaves them; one
    // that goes live makes stale only the lists it may belong to; a node that moves or is destroyed
    // makes both stale.
    static constexpr std::uint8_t kUpdateList = 1;
    static constexpr std::uint8_t kFixedList = 2;
    std::vector<Component*> updateList;
    std::vector<Component*> fixedList;
    std::uint8_t staleLists = kUpdateList | kFixedList;
    // The live components holding routines or delayed calls (Component::hasWork && live), kept in tree
    // order: each is placed by comparing tree positions as it joins, so no walk is needed.
    std::vector<Component*> tickers;
    TickPass* tickPass = nullptr;
    std::uint64_t tickPassCount = 0;
    std::uint64_t nextNodeId = 1;
    int loadCount = 0;
    int building = 0;
    bool reloadRequested = false;
};

}  // namespace engine
