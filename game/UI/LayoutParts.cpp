/*
 * Looks up nested nodes and gathers the names not found into one error line.
 */
#include "UI/LayoutParts.h"

#include "engine/core/Log.h"

engine::Node* LayoutParts::Within(std::string_view under, std::string_view name) const {
    engine::Node* outer = root.FindDescendant(under);
    return outer != nullptr ? outer->FindDescendant(name) : nullptr;
}

void LayoutParts::Note(std::string_view name) {
    // Missing A and then B gives "A, B", with no leading comma.
    if (!missing.empty()) {
        missing += ", ";
    }
    missing += name;
}

bool LayoutParts::Complete() const {
    if (missing.empty()) {
        return true;
    }
    engine::LogError("{}: {} lacks {}; it stays idle", owner, file, missing);
    return false;
}
