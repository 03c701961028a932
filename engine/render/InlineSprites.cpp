/*
 * Maps the name in a sprite tag to a picture path; "coin" becomes "sprites/icons/coin.svg" by
 * default.
 */
#include "engine/render/InlineSprites.h"

namespace engine {

std::string InlineSprites::PathOf(std::string_view name) const {
    if (name.find('/') != std::string_view::npos || name.find('.') != std::string_view::npos) {
        return std::string(name);
    }
    return folder + "/" + std::string(name) + ".svg";
}

}  // namespace engine
