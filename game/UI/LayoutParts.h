#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"

// Finds the nodes a panel or a row needs in the layout it was built from. Each one that is missing is
// noted; Complete() logs them once, naming them and the file, so the caller can stay idle instead of
// checking for them at every use.
class LayoutParts {
public:
    LayoutParts(engine::Node& root, std::string_view owner, std::string_view file)
        : root(root), owner(owner), file(file) {}

    // The named descendant; null (noted) when the layout lacks it.
    engine::Node* Node(std::string_view name) { return Noted(root.FindDescendant(name), name); }
    // The descendant `name` of the descendant `under` (for names a layout uses more than once).
    engine::Node* Node(std::string_view under, std::string_view name) {
        return Noted(Within(under, name), std::string(under) + "/" + std::string(name));
    }
    // The named descendant's `T`; null (noted) when the layout lacks either.
    template <class T>
    T* Get(std::string_view name) {
        return Noted(Component<T>(root.FindDescendant(name)), name);
    }
    template <class T>
    T* Get(std::string_view under, std::string_view name) {
        return Noted(Component<T>(Within(under, name)), std::string(under) + "/" + std::string(name));
    }
    // The root's own `T`; null (noted) when it has none.
    template <class T>
    T* Own() {
        return Noted(root.GetComponent<T>(), root.Name());
    }
    // True when nothing was missing; otherwise logs one line naming what is missing and the file.
    bool Complete() const;

private:
    template <class T>
    static T* Component(const engine::Node* n) {
        return n != nullptr ? n->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* Noted(T* found, std::string_view name) {
        if (found == nullptr) {
            Note(name);
        }
        return found;
    }
    engine::Node* Within(std::string_view under, std::string_view name) const;
    void Note(std::string_view name);

    engine::Node& root;
    std::string owner;
    std::string file;
    std::string missing;
};
