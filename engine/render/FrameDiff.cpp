/*
 * Compares each new frame with a stored copy, row by row, and returns the rectangles that changed.
 * The copy is updated during the same pass, so a caller that drops the result loses those changes.
 */
#include "engine/render/FrameDiff.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {

std::vector<PixelRect> FrameDiff::Changes(const PixelView& frame) {
    std::vector<PixelRect> out;
    if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) {
        return out;
    }
    // The pitch counts pixels, not bytes, and may exceed the width; the stored copy has no such
    // padding.
    const auto rowOf = [&](int y) { return frame.pixels + std::ptrdiff_t(y) * frame.pitch; };
    const std::size_t rowBytes = std::size_t(frame.width) * sizeof(std::uint32_t);
    if (width != frame.width || height != frame.height) {
        width = frame.width;
        height = frame.height;
        last.resize(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y) {
            std::memcpy(last.data() + std::size_t(y) * std::size_t(width), rowOf(y), rowBytes);
        }
        out.push_back(PixelRect{0, 0, width, height});
        return out;
    }
    // Bands of changed rows, each as narrow as its changed columns; close bands join so the screen gets
    // a few rectangles rather than many thin ones.
    int bandTop = -1;
    // One past the band's last changed row.
    int bandBottom = -1;
    int left = width;
    int right = 0;
    const auto closeBand = [&] {
        if (bandTop >= 0) {
            out.push_back(PixelRect{left, bandTop, right - left, bandBottom - bandTop});
        }
        bandTop = -1;
        left = width;
        right = 0;
    };
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* now = rowOf(y);
        std::uint32_t* before = last.data() + std::size_t(y) * std::size_t(width);
        if (std::memcmp(now, before, rowBytes) == 0) {
            continue;
        }
        int x0 = 0;
        // No bounds check is needed: memcmp found a difference in this row, so both scans stop at
        // one.
        while (now[x0] == before[x0]) {
            ++x0;
        }
        int x1 = width;
        while (now[x1 - 1] == before[x1 - 1]) {
            --x1;
        }
        std::memcpy(before + x0, now + x0, std::size_t(x1 - x0) * sizeof(std::uint32_t));
        // With bandBottom 10, a change in row 17 leaves 7 equal rows and joins the band; in row 18
        // it leaves 8 and starts a new one.
        if (bandTop >= 0 && y - bandBottom >= kJoinRows) {
            closeBand();
        }
        if (bandTop < 0) {
            bandTop = y;
        }
        bandBottom = y + 1;
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    closeBand();
    return out;
}

}  // namespace engine
