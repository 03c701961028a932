#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/render/Camera.h"
#include "engine/render/DrawSprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

const std::string kSprites = std::string(LUMBRITH_TEST_FIXTURES) + "/sprites/";

// A virtual X display of our own for the length of a test; Ready() is false where Xvfb is not installed.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1024x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) {
            display = ":" + number;
        }
    }
    ~VirtualDisplay() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    bool Ready() const { return !display.empty(); }
    const std::string& Name() const { return display; }

private:
    pid_t pid = -1;
    std::string display;
};

// One moment of a busy frame: pictures copied, scaled, turned, mirrored and tinted, a mesh, see-through
// and clipped fills. `t` moves a few of them, so the next frame changes only in parts.
void DrawMoment(Renderer& r, float t) {
    Camera camera;
    camera.SetScreenSize(r.Size().width, r.Size().height);
    camera.orthographicSize = 5.0f;
    r.BeginFrame(Color{0.55f, 0.8f, 0.95f});
    r.FillRect({0, 400, 360, 240}, Color{0.3f, 0.6f, 0.25f});
    DrawSprite(r, camera, {.sprite = "square_red.svg", .size = {1, 1}}, {.position = {-1.5f, 3.0f}});
    DrawSprite(r, camera, {.sprite = "pill.svg", .color = {1, 1, 1, 0.5f}, .size = {2, 1}},
               {.position = {0.5f, 2.0f + t}});
    DrawSprite(r, camera, {.sprite = "split_red_green.svg", .flipX = true, .size = {1.5f, 1.5f}},
               {.position = {-1.0f, -1.0f}, .rotation = 30.0f + 20.0f * t});
    DrawSprite(r, camera, {.sprite = "yellow_over_cyan.png", .color = {0.5f, 1, 0.8f}, .size = {1, 1}},
               {.position = {1.2f, -2.5f}, .scale = {1.3f, 0.7f}});
    const MeshVertex tri[] = {{{20, 560}, {1, 0.5f, 0}, {}},
                              {{120, 600 + 10 * t}, {1, 1, 0, 0.6f}, {}},
                              {{40, 630}, {0, 0, 1}, {}}};
    r.DrawMesh(nullptr, tri, {});
    r.SetClip(ScreenRect{250, 30, 60, 40});
    r.FillRect({0, 0, 360, 640}, Color{0.1f, 0.1f, 0.1f, 0.7f});
    r.SetClip(std::nullopt);
    r.EndFrame();
}

// What the window's own pixels show inside the stage (the software path's screen), as 0xRRGGBBAA.
FramePixels WindowPixels(Renderer& r) {
    FramePixels out;
    SDL_Surface* shown = SDL_GetWindowSurface(r.NativeWindow());
    if (shown == nullptr) {
        return out;
    }
    const ScreenRect box = r.FrameRect();
    out.width = int(box.w);
    out.height = int(box.h);
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            Uint32 v = 0;
            std::memcpy(&v,
                        static_cast<const Uint8*>(shown->pixels) +
                            std::ptrdiff_t(y + int(box.y)) * shown->pitch +
                            std::ptrdiff_t(x + int(box.x)) * 4,
                        4);
            Uint8 cr = 0;
            Uint8 cg = 0;
            Uint8 cb = 0;
            SDL_GetRGB(v, shown->format, &cr, &cg, &cb);
            out.rgba[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] =
                std::uint32_t(cr) << 24 | std::uint32_t(cg) << 16 | std::uint32_t(cb) << 8 | 0xffu;
        }
    }
    return out;
}

// The GL driver keeps allocations of its own past its unloading; they are not the game's to free.
class DriverAllocationsIgnored {
public:
    DriverAllocationsIgnored() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~DriverAllocationsIgnored() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    DriverAllocationsIgnored(const DriverAllocationsIgnored&) = delete;
    DriverAllocationsIgnored& operator=(const DriverAllocationsIgnored&) = delete;
};

struct Mismatch {
    int pixels = 0;   // pixels where some colour channel differs by more than the allowed step
    int largest = 0;  // the largest difference of a channel, out of 255
};

Mismatch Compare(const FramePixels& a, const FramePixels& b, int allowed) {
    Mismatch m;
    for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) {
        int worst = 0;
        for (int shift = 8; shift < 32; shift += 8) {  // colour only: the window keeps no alpha
            worst = std::max(worst,
                             std::abs(int((a.rgba[i] >> shift) & 0xffu) - int((b.rgba[i] >> shift) & 0xffu)));
        }
        m.largest = std::max(m.largest, worst);
        m.pixels += worst > allowed ? 1 : 0;
    }
    return m;
}

// The GL driver smooths scaled and turned pictures by its own rounding: a channel may differ by this
// much anywhere, and by more only on this share of the pixels (the pictures' edges).
constexpr int kGlChannelStep = 6;
constexpr double kGlEdgeShare = 0.02;

// A frame drawn in a window, by each renderer, against the headless frame of the same moment.
TEST(WindowFrame, MatchesTheHeadlessFrameOnBothRenderers) {
    const VirtualDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << "no Xvfb on this machine";
    }
    setenv("DISPLAY", display.Name().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    struct Case {
        RendererChoice choice;
        const char* what;
    };
    const auto check = [](const Case c) {
        const DriverAllocationsIgnored driver;
        auto headless = Renderer::Create(RendererConfig{.headless = true, .width = 360, .height = 640});
        ASSERT_TRUE(headless) << headless.error();
        auto window = Renderer::Create(RendererConfig{.width = 360, .height = 640, .choice = c.choice});
        ASSERT_TRUE(window) << c.what << ": " << window.error();
        (*headless)->Textures().SetRoot(kSprites);
        (*window)->Textures().SetRoot(kSprites);
        EXPECT_EQ((*window)->DrawsInSoftware(), c.choice == RendererChoice::Software)
            << (*window)->Description();
        for (const float t : {0.0f, 1.0f, 1.0f}) {
            DrawMoment(**headless, t);
            DrawMoment(**window, t);
            const FramePixels want = (*headless)->ReadPixels();
            const FramePixels got =
                c.choice == RendererChoice::Software ? WindowPixels(**window) : (*window)->ReadPixels();
            ASSERT_EQ(got.width, want.width) << c.what;
            ASSERT_EQ(got.height, want.height) << c.what;
            if (c.choice == RendererChoice::Software) {
                const Mismatch m = Compare(got, want, 0);
                EXPECT_EQ(m.pixels, 0) << c.what << " at t=" << t << ": largest difference " << m.largest;
            } else {
                const Mismatch m = Compare(got, want, kGlChannelStep);
                EXPECT_LE(m.pixels, int(kGlEdgeShare * double(want.rgba.size())))
                    << c.what << " at t=" << t << ": largest difference " << m.largest;
                std::printf("%s at t=%.0f: %d pixels beyond %d, largest difference %d\n", c.what, double(t),
                            m.pixels, kGlChannelStep, m.largest);
            }
        }
        if (c.choice == RendererChoice::Software) {
            // The repeated moment sent nothing; the moved one only its changed parts.
            const PresentCounts& sent = (*window)->Presents();
            EXPECT_EQ(sent.shown, 2);
            EXPECT_EQ(sent.unchanged, 1);
            EXPECT_LT(sent.pixels, 2 * 360 * 640);
        }
    };
    // The GL driver first, in a child of its own that ends without the exit-time leak check: the driver's
    // threads are still winding down then, and LeakSanitizer's stop-the-world fails now and then under
    // load. The child prints its failures as usual; its exit status brings them back here.
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        check(Case{RendererChoice::Accelerated, "accelerated"});
        std::fflush(stdout);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the accelerated renderer's frames differ (see the lines above)";
    check(Case{RendererChoice::Software, "software"});
}

}  // namespace
}  // namespace engine
