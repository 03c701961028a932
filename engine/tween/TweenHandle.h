#pragma once

#include <cstdint>

namespace engine {

/// Names one tween of the Tweens service; checked by generation, so a handle to a tween that has ended
/// (and whose slot was reused) is simply no longer active.
struct TweenHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0: no tween

    /// False for the default handle.
    bool Valid() const { return generation != 0; }
    /// Same tween.
    bool operator==(const TweenHandle&) const = default;
};

}  // namespace engine
