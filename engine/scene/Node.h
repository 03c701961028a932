#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

/// One object of the scene tree: a name, a transform, an active flag that its children inherit,
/// child nodes and components, all owned. Nodes are created through Scene::Root()/AddChild and
/// removed with Destroy() at the end of the frame.
/// Hazard: Children() and Components() change when nodes or components are added; copy before
/// iterating if the loop may add, move or destroy.
class Node {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    /// Frees the subtree (the scene has already run its OnDisable/OnDestroy).
    ~Node();

    /// The node's name.
    const std::string& Name() const { return name; }
    /// Renames the node.
    void SetName(std::string value) { name = std::move(value); }
    /// Unique within its scene for the life of the scene object (never reused).
    std::uint64_t Id() const { return id; }
    /// The scene the node belongs to.
    Scene& GetScene() const { return *scene; }

    /// Position, rotation and scale.
    Transform transform;
    /// Free-form tag (e.g. "Ground" on colliders); empty by default.
    std::string tag;
    /// Layer number 0..31 for ray-cast masks.
    int layer = 0;

    /// The parent node, or null for the scene root.
    Node* Parent() const { return parent; }
    /// The owned children in sibling order.
    const std::vector<std::unique_ptr<Node>>& Children() const { return children; }
    /// Number of children.
    int ChildCount() const { return static_cast<int>(children.size()); }
    /// The child at a sibling index (must be in range).
    Node& Child(int index) const { return *children.at(static_cast<std::size_t>(index)); }
    /// Creates a child (last sibling); inactive children let components be set up before they wake.
    Node& AddChild(std::string childName, bool active = true);
    /// Moves this node under `newParent` (last sibling). keepWorldPosition keeps its world position,
    /// rotation and scale (approximately) instead of its local values. False if `newParent` is this
    /// node, one of its descendants, or in another scene.
    bool SetParent(Node& newParent, bool keepWorldPosition = false);
    /// Position among its siblings (0 for the root).
    int SiblingIndex() const;
    /// Moves this node to a sibling position (clamped to the range).
    void SetSiblingIndex(int index);
    /// Moves this node to the first sibling position.
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Moves this node to the last sibling position.
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// True if `other` is this node or lies beneath it.
    bool IsSelfOrDescendant(const Node& other) const;
    /// "Root/Panel/Button"-style path for log lines (names of the ancestors below the scene root).
    std::string Path() const;

    /// Sets the node's own active flag (components get OnEnable/OnDisable, Awake on first activation).
    void SetActive(bool value);
    /// The node's own active flag.
    bool ActiveSelf() const { return activeSelf; }
    /// Active itself and every ancestor active (and not destroyed).
    bool ActiveInHierarchy() const;
    /// Marks the node and its subtree for removal at the end of the frame (EndFrame).
    void Destroy();
    /// True once Destroy was called on this node or an ancestor.
    bool IsDestroyed() const { return destroyed; }

    /// Attaches a new component of type T; if the node is active it wakes (Awake, OnEnable) at once.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "T must derive from engine::Component");
        return static_cast<T&>(AttachComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    /// The first component of type T on this node, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->destroyed) {
                return found;
            }
        }
        return nullptr;
    }
    /// The first T on this node or beneath it (depth-first); inactive nodes only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    /// Every T on this node and beneath it, depth-first; inactive nodes only if asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectComponents<T>(out, includeInactive);
        return out;
    }
    /// The first T on this node or an ancestor, or null.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n != nullptr; n = n->parent) {
            if (T* found = n->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    /// The attached components in the order they were added.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// The node at a relative path of child names ("Panel/Button"); "" is this node. Includes inactive
    /// nodes, skips destroyed ones; null when a step is missing.
    Node* Find(std::string_view path) const;
    /// The first descendant (not this node) with this name, depth-first; includes inactive nodes.
    Node* FindDescendant(std::string_view descendantName) const;

private:
    friend class Scene;
    Node(Scene& owningScene, Node* parentNode, std::string nodeName, std::uint64_t nodeId);

    Component& AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->destroyed) {
                out.push_back(found);
            }
        }
        for (const auto& child : children) {
            child->CollectComponents<T>(out, includeInactive);
        }
    }

    Scene* scene;
    Node* parent;
    std::string name;
    std::uint64_t id;
    bool activeSelf = true;
    bool destroyed = false;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace engine
