/*
 * Keeps the tree's links in step as nodes are created, moved, reordered, switched and looked up.
 * Each node is owned by its parent's child list, while the parent pointers are plain back links.
 * Changes that can wake or stop components end in a call to the scene, which reads the flags and
 * links just written, so those must be complete first. Lookups walk the same links and pass over
 * destroyed nodes, which stay in the tree until the scene removes them.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

Node::Node(Scene& owningScene, Node* parentNode, std::string nodeName, std::uint64_t nodeId)
    : scene(&owningScene), parent(parentNode), name(std::move(nodeName)), id(nodeId) {
    // Transforms hold their own parent link, which must match the node's; SetParent updates both.
    transform.parent = parentNode != nullptr ? &parentNode->transform : nullptr;
}

Node::~Node() = default;

Node& Node::AddChild(std::string childName, bool active) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Node> child(new Node(*scene, this, std::move(childName), scene->NextNodeId()));
    child->activeSelf = active;
    child->destroyed = destroyed;  // a child made under a dying node dies with it
    children.push_back(std::move(child));
    return *children.back();
}

bool Node::SetParent(Node& newParent, bool keepWorldPosition) {
    // Moving a node beneath itself would make a cycle, and the walks up the parent links would
    // never end.
    if (parent == nullptr || destroyed || newParent.destroyed || newParent.scene != scene ||
        IsSelfOrDescendant(newParent)) {
        LogWarn("Node '{}' cannot be moved under '{}'", Path(), newParent.Path());
        return false;
    }
    if (&newParent == parent) {
        return true;
    }
    // Read before relinking, while the transform still hangs under the old parent.
    const Vec2 worldPosition = transform.Position();
    const float worldRotation = transform.Rotation();
    const Vec2 worldScale = transform.LossyScale();

    auto& siblings = parent->children;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Take ownership before erasing the slot, or the erase would free this very node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    newParent.children.push_back(std::move(self));
    parent = &newParent;
    // The scene re-sorts by walking parents and child lists, so both must already be updated.
    if (scene != nullptr) {
        scene->TreeOrderChanged();
    }
    transform.parent = &newParent.transform;

    if (keepWorldPosition) {
        transform.SetPosition(worldPosition);
        transform.SetRotation(worldRotation);
        const Vec2 parentScale = newParent.transform.LossyScale();
        // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis keeps the
        // world value instead of dividing by zero.
        transform.localScale = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                                parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y};
    }
    // Last, because callbacks may run here: the new ancestors can change whether the subtree is
    // active.
    scene->RefreshSubtree(*this);
    return true;
}

int Node::SiblingIndex() const {
    if (parent == nullptr) {
        return 0;
    }
    const auto& siblings = parent->children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (parent == nullptr) {
        return;
    }
    auto& siblings = parent->children;
    const int from = SiblingIndex();
    // Out-of-range values are clamped, which is how SetAsLastSibling can pass a huge index.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < to) {
        // Moving index 1 to 3 turns A B C D into A C D B; the others keep their order.
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    } else if (to < from) {
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
    if (from != to) {
        scene->TreeOrderChanged();
    }
}

bool Node::IsSelfOrDescendant(const Node& other) const {
    for (const Node* n = &other; n != nullptr; n = n->parent) {
        if (n == this) {
            return true;
        }
    }
    return false;
}

std::string Node::Path() const {
    if (parent == nullptr) {
        return name;
    }
    const std::string above = parent->Path();
    // An empty name above adds no slash, giving "Panel/Button" below the unnamed root.
    return above.empty() ? name : above + "/" + name;
}

void Node::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    // Under an inactive ancestor only the flag changes; nothing wakes until that ancestor is
    // active too.
    scene->RefreshSubtree(*this);
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n != nullptr; n = n->parent) {
        if (!n->activeSelf || n->destroyed) {
            return false;
        }
    }
    return true;
}

void Node::Destroy() {
    if (parent == nullptr) {
        LogWarn("The scene root cannot be destroyed");
        return;
    }
    scene->MarkDestroyed(*this);
}

Component& Node::AttachComponent(std::unique_ptr<Component> component) {
    // Owner and clocks come first, since attaching may run Awake and OnEnable immediately.
    component->owner = this;
    component->routines.SetClock(scene->GetContext().clock);
    component->delayedCalls.SetClock(scene->GetContext().clock);
    components.push_back(std::move(component));
    // Refers to the component itself, so it survives the vector growing if Awake attaches more.
    Component& added = *components.back();
    scene->OnComponentAttached(added);
    return added;
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty steps are skipped, so "Panel//Button" finds the same node as "Panel/Button".
        if (step.empty()) {
            continue;
        }
        const Node* next = nullptr;
        for (const auto& child : current->children) {
            if (!child->destroyed && child->name == step) {
                next = child.get();
                // The first match is final: if a later sibling of the same name holds the next
                // step, the result is still null.
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Node*>(current);
}

Node* Node::FindDescendant(std::string_view descendantName) const {
    for (const auto& child : children) {
        if (child->destroyed) {
            continue;
        }
        if (child->name == descendantName) {
            return child.get();
        }
        // An earlier child's whole subtree is searched before the next sibling, so a deep match
        // can win over a later direct child.
        if (Node* found = child->FindDescendant(descendantName)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
