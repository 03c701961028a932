#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/PixelBlend.h"

namespace engine {

/// Remembers the last frame shown in a window and tells which parts of a new frame differ from it, so only
/// those go to the screen (nothing when the frame did not change).
class FrameDiff {
public:
    /// Rows of unchanged pixels between two changed bands below which they are sent as one rectangle.
    static constexpr int kJoinRows = 8;

    /// The rectangles of `frame` that differ from the frame seen last (all of it the first time or after a
    /// size change), and remembers `frame`. Empty when nothing changed.
    std::vector<PixelRect> Changes(const PixelView& frame);
    /// Forgets the last frame: the next one counts as changed everywhere.
    void Forget() { width = 0; }

private:
    std::vector<std::uint32_t> last;
    int width = 0;
    int height = 0;
};

}  // namespace engine
