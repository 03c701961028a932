/*
 * Checks which rectangles of a picture are reported as changed between one call and the next, and
 * how driver names are sorted into software and hardware. The diff remembers the last picture it
 * was given, so the order of calls matters: the first call reports the whole frame and later ones
 * only the differences. Forgetting or a new size starts that over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/FrameDiff.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct Picture {
    int width = 16;
    int height = 32;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(std::size_t{16} * 32, 0xff102030u);
    // The view borrows the pixel storage and copies the size as it is now, so take a new one after
    // resizing. The last value is the row length in pixels.
    PixelView View() const { return PixelView{pixels.data(), width, height, width}; }
    void Set(int x, int y, std::uint32_t v) {
        pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = v;
    }
};

bool Same(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

struct ChangeCase {
    const char* what;
    std::vector<std::pair<int, int>> touched;  // pixels changed after the first frame
    // Compared by index, so the rectangles must be listed from the top of the picture down.
    std::vector<PixelRect> want;
};

TEST(FrameDiff, SendsOnlyWhatChanged) {
    // Taken from the class so the cases follow its limit. Rows 4 and 4 + gap have gap - 1
    // unchanged rows between them and join into one rectangle gap + 1 high; columns 2 to 9 make it
    // 8 wide. One row further apart they stay separate.
    const int gap = FrameDiff::kJoinRows;
    const std::vector<ChangeCase> cases = {
        {"nothing changed", {}, {}},
        {"one pixel", {{5, 7}}, {{5, 7, 1, 1}}},
        {"first and last column of one row", {{0, 3}, {15, 3}}, {{0, 3, 16, 1}}},
        // Rows 4 and 4 + gap + 1 have `gap` unchanged rows between them.
        {"close rows join, as wide as both", {{2, 4}, {9, 4 + gap}}, {{2, 4, 8, gap + 1}}},
        {"far rows stay apart", {{2, 4}, {9, 5 + gap}}, {{2, 4, 1, 1}, {9, 5 + gap, 1, 1}}},
        {"the last row", {{15, 31}}, {{15, 31, 1, 1}}},
    };
    for (const ChangeCase& c : cases) {
        // A new diff for each case, so that its first call has nothing to compare with.
        Picture picture;
        FrameDiff diff;
        const auto first = diff.Changes(picture.View());
        ASSERT_EQ(first.size(), 1u) << c.what;
        EXPECT_TRUE(Same(first[0], {0, 0, 16, 32})) << c.what << ": the first frame goes whole";
        for (const auto& [x, y] : c.touched) {
            picture.Set(x, y, 0xffffffffu);
        }
        const auto got = diff.Changes(picture.View());
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(Same(got[i], c.want[i])) << c.what << ": rect " << i << " is " << got[i].x << ","
                                                 << got[i].y << " " << got[i].w << "x" << got[i].h;
        }
        // The third call sees the same pixels as the second, so it is empty only if the second
        // stored what it reported.
        EXPECT_TRUE(diff.Changes(picture.View()).empty()) << c.what << ": the change is remembered";
    }
}

TEST(FrameDiff, ForgettingOrResizingSendsTheWholeFrame) {
    Picture picture;
    FrameDiff diff;
    diff.Changes(picture.View());
    // No pixel changes here; dropping the memory alone must bring the whole frame back.
    diff.Forget();
    auto again = diff.Changes(picture.View());
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(Same(again[0], {0, 0, 16, 32}));

    Picture smaller;
    smaller.height = 8;
    smaller.pixels.resize(std::size_t{16} * 8);
    again = diff.Changes(smaller.View());
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(Same(again[0], {0, 0, 16, 8}));
    EXPECT_TRUE(diff.Changes(PixelView{}).empty()) << "no pixels, nothing to send";
}

TEST(Renderer, TellsSoftwareRasterisersFromGraphicsCards) {
    // The word LLVM proves nothing: a graphics card's driver can name it too, as the radeonsi
    // entry does, so that entry must still count as hardware.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const auto& [name, software] : cases) {
        EXPECT_EQ(Renderer::IsSoftwareRasteriser(name), software) << name;
    }
}

}  // namespace
}  // namespace engine
