#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace engine {

class Node;

/// Builds UI node trees from the layout files under content/ui/ (JSON; the format is described in
/// engine/ui/README.md). The tree is built inactive and switched on at the end, so its components wake
/// with every field already set; code then looks nodes up by name. A file that cannot be read or does
/// not follow the format builds nothing and comes back as one line naming the file, the node and the key.
class UiLayout {
public:
    /// Builds the layout file at `path` (relative paths start at the UI system's content folder, or the
    /// game's content folder without one) under `parent`; returns the new root node.
    static tl::expected<Node*, std::string> Instantiate(const std::filesystem::path& path, Node& parent);
    /// Builds a layout from JSON text; `source` names it in error messages.
    static tl::expected<Node*, std::string> InstantiateText(std::string_view json, Node& parent,
                                                            std::string_view source);
};

}  // namespace engine
