#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Where a text's inline sprite (`<sprite name=X>`) finds its picture: a bare name is X.svg in `folder`,
/// anything with a folder or an extension is a picture path already.
struct InlineSprites {
    /// The picture file of an inline sprite name.
    std::string PathOf(std::string_view name) const;

    std::string folder = "sprites/icons";
};

}  // namespace engine
