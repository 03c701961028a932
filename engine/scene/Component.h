#pragma once

#include <cstdint>

#include "engine/core/DelayedCalls.h"
#include "engine/core/RoutineRunner.h"

namespace engine {

class Node;
class Scene;
struct Context;
class Transform;

/// Behaviour attached to a node. Lifecycle (each called by the scene, never by hand):
/// - Awake: once, when the node is first active in the hierarchy (even if the component is disabled);
/// - OnEnable: each time it becomes active and enabled; OnDisable: each time it stops being so;
/// - Start: once, before its first Update (at the start of the next Scene::Update pass);
/// - Update every frame, FixedUpdate every physics step, while active, enabled and started;
/// - OnDestroy: once, when its node is destroyed (only if it was awoken).
/// `routines` and `delayedCalls` are stopped whenever the component stops being active and enabled
/// (a routine started while it is not live runs to its first wait and is ticked once it is live).
/// node() and ctx() are not available in the constructor: use Awake.
/// The default Update and FixedUpdate mark the component so the scene stops calling them; hazard: an
/// override must not call Component::Update() or Component::FixedUpdate().
class Component {
public:
    /// A component on no node yet.
    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    /// Frees the component (its routines and delayed calls with it).
    virtual ~Component();

    /// Once, when the node first becomes active; other components of the scene may not be awake yet.
    virtual void Awake() {}
    /// Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    /// Once, before the first Update; every component woken with it is awake.
    virtual void Start() {}
    /// Once per frame while active and enabled.
    virtual void Update() { defaultUpdate = true; }
    /// Once per physics step (0.02 s) while active and enabled.
    virtual void FixedUpdate() { defaultFixedUpdate = true; }
    /// Each time the component stops being active and enabled (also before OnDestroy).
    virtual void OnDisable() {}
    /// Once, when the node is removed at the end of the frame (or the scene is torn down).
    virtual void OnDestroy() {}
    /// Lower values wake, enable and start first (the game manager -200, the data manager -100).
    virtual int ExecutionOrder() const { return 0; }

    /// The node this component is attached to.
    Node& node() const { return *owner; }
    /// The engine services.
    Context& ctx() const;
    /// The node's transform.
    Transform& transform() const;

    /// The component's own enabled flag.
    bool Enabled() const { return enabled; }
    /// Enables or disables the component (OnEnable / OnDisable as needed).
    void SetEnabled(bool value);
    /// Enabled and on a node active in the hierarchy (and not destroyed).
    bool IsActiveAndEnabled() const;

    /// Timed routines owned by this component.
    RoutineRunner routines;
    /// Named delayed calls owned by this component.
    DelayedCalls delayedCalls;

private:
    friend class Node;
    friend class Scene;

    void WorkGiven();

    Node* owner = nullptr;
    std::uint64_t tickPassMark = 0;  // the tick pass during which it last went live or stopped
    bool enabled = true;
    bool awoken = false;
    bool live = false;  // OnEnable called and OnDisable not yet
    bool started = false;
    bool startQueued = false;
    bool destroyed = false;
    bool hasWork = false;             // routines or delayed calls held since its last tick left it idle
    bool defaultUpdate = false;       // its Update is the empty default: left out of the Update pass
    bool defaultFixedUpdate = false;  // likewise for FixedUpdate
    bool liveAtTickStart = false;     // live when that tick pass began
};

}  // namespace engine
