#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Lets a unique_ptr own a surface, so early returns free it too.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Shared by the headless surface, the frame texture and captured copies. It is also the layout
// PixelTarget expects, so changing it turns ownBlits_ off.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_ARGB8888;

// Rounds to the nearest step, so 0.5 becomes 127.5 and then 128. Values out of range are settled
// before lround, which has no defined result for NaN or infinity.
Uint8 Channel(float v) {
    if (!(v > 0.0f)) {  // also NaN
        return 0;
    }
    return v >= 1.0f ? 255 : Uint8(std::lround(v * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

void SetDrawColor(SDL_Renderer* r, Color c) {
    const SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(r, s.r, s.g, s.b, s.a);
}

// Picks the SVG loader by a case-sensitive ".svg" ending and rasterises at 128x128; other names go
// to SDL_image's own format detection. A failure is logged and leaves the window's icon as it was.
bool LoadWindowIcon(SDL_Window* window, const std::string& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    const bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    // Neither loader closes the stream here (the 0 tells IMG_Load_RW not to), so it is closed once
    // below, whether or not loading worked.
    SurfacePtr icon(rw == nullptr ? nullptr : svg ? IMG_LoadSizedSVG_RW(rw, 128, 128) : IMG_Load_RW(rw, 0));
    if (rw != nullptr) {
        SDL_RWclose(rw);
    }
    if (!icon) {
        LogWarn("render: window icon {} not loaded: {}", file, IMG_GetError());
        return false;
    }
    // SDL keeps its own converted copy, so the surface may be freed on return.
    SDL_SetWindowIcon(window, icon.get());
    return true;
}

// The GL driver's own name for the current context ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty without GL.
std::string GlRendererName() {
    if (SDL_GL_GetCurrentContext() == nullptr) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto* get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get != nullptr ? get(kGlRenderer) : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// True where the system has no device a GL driver could draw with, so GL could only rasterise in
// software: asking GL itself would load that rasteriser (tens of MB) just to hear it.
bool NoGraphicsDevice() {
#ifdef __linux__
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) {
            return false;
        }
    }
    return !std::filesystem::exists("/dev/nvidia0", error);
#else
    return false;
#endif
}

}  // namespace

bool Renderer::IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"}) {
        if (lower.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool Renderer::StartSoftwareWindow(int width, int height) {
    // The window's pixels straight from the display (shared memory on X11), not through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetWindowSurface(window) == nullptr) {
        return false;
    }
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFrameFormat);
    if (surface == nullptr) {
        return false;
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        SDL_FreeSurface(surface);
        surface = nullptr;
        return false;
    }
    description = "software";
    return true;
}

tl::expected<std::unique_ptr<Renderer>, std::string> Renderer::Create(const RendererConfig& config) {
    if (config.width <= 0 || config.height <= 0) {
        return tl::unexpected("renderer: bad size " + std::to_string(config.width) + "x" +
                              std::to_string(config.height));
    }
    std::unique_ptr<Renderer> r(new Renderer());
    if (config.headless) {
        // A plain surface and the software renderer: no video driver or device at all.
        r->surface = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, kFrameFormat);
        if (r->surface == nullptr) {
            return tl::unexpected(std::string("renderer: cannot make the offscreen surface: ") +
                                  SDL_GetError());
        }
        r->renderer = SDL_CreateSoftwareRenderer(r->surface);
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return tl::unexpected(std::string("renderer: no video: ") + SDL_GetError());
        }
        r->videoStarted = true;
        const Uint32 flags = SDL_WINDOW_SHOWN | (config.resizable ? Uint32(SDL_WINDOW_RESIZABLE) : 0u);
        // Made for GL at once where GL may draw it: SDL would otherwise open the window a second time.
        if (config.choice == RendererChoice::Accelerated ||
            (config.choice == RendererChoice::Automatic && !NoGraphicsDevice())) {
            r->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         config.width, config.height, flags | SDL_WINDOW_OPENGL);
        }
        if (r->window == nullptr) {
            r->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         config.width, config.height, flags);
        }
        if (r->window == nullptr) {
            return tl::unexpected(std::string("renderer: cannot open a window: ") + SDL_GetError());
        }
        r->stageAspect = float(config.width) / float(config.height);
        bool software = config.choice == RendererChoice::Software;
        if (config.choice == RendererChoice::Automatic && NoGraphicsDevice()) {
            LogInfo("render: no graphics device: drawing in software");
            software = true;
        }
        if (!software) {
            const Uint32 vsync = config.vsync ? Uint32(SDL_RENDERER_PRESENTVSYNC) : 0u;
            r->renderer = SDL_CreateRenderer(r->window, -1, SDL_RENDERER_ACCELERATED | vsync);
        }
        if (r->renderer != nullptr) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(r->renderer, &info);
            const std::string gl = GlRendererName();
            r->description =
                std::string(info.name != nullptr ? info.name : "?") + (gl.empty() ? "" : ", " + gl);
            // A GL driver that rasterises on the processor costs several cores for what our blitters
            // draw on one, and uploads the whole frame each time.
            if (config.choice == RendererChoice::Automatic && IsSoftwareRasteriser(gl)) {
                LogInfo("render: the accelerated renderer is a software rasteriser ({}): drawing in software",
                        r->description);
                SDL_DestroyRenderer(r->renderer);
                r->renderer = nullptr;
                software = true;
            }
        }
        if (software && !r->StartSoftwareWindow(config.width, config.height)) {
            LogWarn("render: no window pixels for the software path: {}", SDL_GetError());
        }
        if (r->renderer == nullptr) {
            r->renderer = SDL_CreateRenderer(r->window, -1, SDL_RENDERER_SOFTWARE);
            r->description = "SDL software";
        }
        LogInfo("render: window drawn by {}", r->description);
    }
    if (r->renderer == nullptr) {
        return tl::unexpected(std::string("renderer: cannot make a renderer: ") + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(r->renderer, SDL_BLENDMODE_BLEND);
    IMG_Init(IMG_INIT_PNG);
    // Headless, pictures are copied and turned by our own blitters straight into the frame surface: SDL's
    // software renderer tints five times slower than it copies and turns through scratch surfaces.
    r->ownBlits =
        r->surface != nullptr && r->surface->format->format == kFrameFormat && !SDL_MUSTLOCK(r->surface);
    if (config.headless) {
        r->description = "offscreen";
    }
    r->textures = std::make_unique<TextureCache>(*r->renderer, r->ownBlits);
    r->text = std::make_unique<TextRenderer>(*r);
    return r;
}

Renderer::~Renderer() {
    if (window != nullptr && presents.shown > 0) {
        LogInfo(
            "render: {} frames shown, {} unchanged ones not, {:.1f} % of the frame's pixels sent per frame "
            "shown",
            presents.shown, presents.unchanged,
            100.0 * double(presents.pixels) / double(presents.shown) / double(Size().width * Size().height));
    }
    text.reset();  // textures and fonts before their renderer
    textures.reset();
    frame.reset();
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

PixelSize Renderer::Size() const {
    if (surface != nullptr) {
        return {surface->w, surface->h};
    }
    const ScreenRect box = FrameRect();
    return {int(box.w), int(box.h)};
}

ScreenRect Renderer::FrameRect() const {
    if (window == nullptr) {
        return {0.0f, 0.0f, float(surface->w), float(surface->h)};
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    // The largest rect of the stage's shape inside the window, centred; whole pixels.
    int fw = w;
    int fh = h;
    if (float(w) / float(h) > stageAspect) {
        fw = std::clamp(int(std::lround(float(h) * stageAspect)), 1, w);
    } else {
        fh = std::clamp(int(std::lround(float(w) / stageAspect)), 1, h);
    }
    const int x = (w - fw) / 2;  // whole pixels, so the picture is not resampled off the grid
    const int y = (h - fh) / 2;
    return {float(x), float(y), float(fw), float(fh)};
}

PixelSize Renderer::WindowSize() const {
    PixelSize size;
    if (window != nullptr) {
        SDL_GetWindowSize(window, &size.width, &size.height);
    }
    return size;
}

Vec2 Renderer::WindowToFrame(Vec2 windowPoint) const {
    if (window == nullptr) {
        return windowPoint;
    }
    // Window coordinates differ from pixels on high-density screens.
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    const PixelSize points = WindowSize();
    const float sx = points.width > 0 ? float(pw) / float(points.width) : 1.0f;
    const float sy = points.height > 0 ? float(ph) / float(points.height) : 1.0f;
    const ScreenRect box = FrameRect();
    const Vec2 inBox{windowPoint.x * sx - box.x, windowPoint.y * sy - box.y};
    if (surface == nullptr || !(box.w > 0.0f) || !(box.h > 0.0f)) {
        return inBox;
    }
    // The software path draws at the stage's own size and scales it into the box.
    return {inBox.x * float(surface->w) / box.w, inBox.y * float(surface->h) / box.h};
}

bool Renderer::SetFullScreen(bool on) {
    if (window == nullptr) {
        return false;
    }
    if (SDL_SetWindowFullscreen(window, on ? Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u) != 0) {
        LogWarn("render: full screen {} refused: {}", on ? "on" : "off", SDL_GetError());
        return false;
    }
    return true;
}

bool Renderer::WindowShown() const {
    return window == nullptr ||
           (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

bool Renderer::SetWindowIcon(const std::string& file) {
    return window != nullptr && LoadWindowIcon(window, file);
}

bool Renderer::IsFullScreen() const {
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Renderer::EnsureFrameTarget() {
    const PixelSize size = Size();
    if (frame && frame->Width() == size.width && frame->Height() == size.height) {
        return true;
    }
    frame.reset();
    Texture::Handle handle(
        SDL_CreateTexture(renderer, kFrameFormat, SDL_TEXTUREACCESS_TARGET, size.width, size.height));
    if (!handle) {
        return false;  // draw straight into the window; screenshots then read the back buffer
    }
    frame = std::make_unique<Texture>(std::move(handle), size.width, size.height);
    return true;
}

void Renderer::BeginFrame(Color clear) {
    if (surface == nullptr) {
        if (EnsureFrameTarget()) {
            SDL_SetRenderTarget(renderer, frame->Native());
        } else {
            // No target texture: draw straight into the letterboxed part of the window.
            const ScreenRect f = FrameRect();
            const SDL_Rect viewport{int(f.x), int(f.y), int(f.w), int(f.h)};
            SDL_RenderSetViewport(renderer, &viewport);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    clip.reset();
    clearColor = clear;
    clearWaiting = true;
    if (!ownBlits) {
        Prepare();  // a window's renderer may clip its clear: clear before any clip is set
    }
    inFrame = true;
}

void Renderer::Prepare(bool covered) {
    if (!clearWaiting) {
        return;
    }
    clearWaiting = false;
    if (covered) {
        return;
    }
    ++clears;
    SetDrawColor(renderer, clearColor);
    SDL_RenderClear(renderer);
}

bool Renderer::CoversFrame(const ScreenRect& rect) const {
    if (!ownBlits || (clip && (clip->x > 0 || clip->y > 0 || clip->x + clip->w < surface->w ||
                               clip->y + clip->h < surface->h))) {
        return false;
    }
    // As the software renderer rounds a rectangle: towards zero.
    return int(rect.x) <= 0 && int(rect.y) <= 0 && int(rect.x) + int(rect.w) >= surface->w &&
           int(rect.y) + int(rect.h) >= surface->h;
}

PixelTarget Renderer::Target() const {
    return PixelTarget{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                       surface->pitch / 4};
}

PixelRect Renderer::ClipRect() const {
    return clip ? *clip : PixelRect{0, 0, surface->w, surface->h};
}

void Renderer::EndFrame() {
    Prepare();
    inFrame = false;
    text->EndFrame();
    if (surface != nullptr) {
        SDL_RenderFlush(renderer);
        if (window != nullptr) {
            PresentSoftware();
        }
        return;
    }
    ++presents.shown;
    SDL_RenderSetClipRect(renderer, nullptr);
    if (frame) {
        SDL_SetRenderTarget(renderer, nullptr);
        // Bars around the letterboxed stage.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const ScreenRect f = FrameRect();
        const SDL_Rect dst{int(f.x), int(f.y), int(f.w), int(f.h)};
        SDL_RenderCopy(renderer, frame->Native(), nullptr, &dst);
    }
    SDL_RenderPresent(renderer);
}

void Renderer::PresentSoftware() {
    SDL_Surface* shown = SDL_GetWindowSurface(window);  // a new one after a resize
    if (shown == nullptr) {
        return;
    }
    const ScreenRect box = FrameRect();
    const SDL_Rect dst{int(box.x), int(box.y), int(box.w), int(box.h)};
    const bool scaled = dst.w != surface->w || dst.h != surface->h;
    if (shown != windowSurface || scaled) {
        shownFrame.Forget();
    }
    const PixelView frame{static_cast<const std::uint32_t*>(surface->pixels), surface->w, surface->h,
                          surface->pitch / 4};
    const std::vector<PixelRect> changed = shownFrame.Changes(frame);
    if (changed.empty()) {
        ++presents.unchanged;
        return;
    }
    ++presents.shown;
    if (shown != windowSurface || scaled) {
        windowSurface = shown;
        // Bars around the letterboxed stage, then the whole stage.
        SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
        SDL_Rect to = dst;
        if (scaled) {
            SDL_BlitScaled(surface, nullptr, shown, &to);
        } else {
            SDL_BlitSurface(surface, nullptr, shown, &to);
        }
        SDL_UpdateWindowSurface(window);
        presents.pixels += std::int64_t(shown->w) * shown->h;
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(changed.size());
    for (const PixelRect& c : changed) {
        SDL_Rect from{c.x, c.y, c.w, c.h};
        SDL_Rect to{dst.x + c.x, dst.y + c.y, c.w, c.h};
        SDL_BlitSurface(surface, &from, shown, &to);
        rects.push_back(SDL_Rect{dst.x + c.x, dst.y + c.y, c.w, c.h});
        presents.pixels += std::int64_t(c.w) * c.h;
    }
    SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
}

SDL_Surface* Renderer::CaptureFrame() {
    Prepare();
    SDL_RenderFlush(renderer);
    if (surface != nullptr) {
        return SDL_DuplicateSurface(surface);
    }
    const PixelSize size = Size();
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, kFrameFormat);
    if (copy == nullptr) {
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (frame) {
        SDL_SetRenderTarget(renderer, frame->Native());
    }
    const SDL_Rect area{0, 0, size.width, size.height};  // never more than the copy holds
    const int read = SDL_RenderReadPixels(renderer, &area, kFrameFormat, copy->pixels, copy->pitch);
    SDL_SetRenderTarget(renderer, previous);
    if (read != 0) {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    return copy;
}

tl::expected<void, std::string> Renderer::SaveScreenshot(const std::string& path) {
    SurfacePtr shot(CaptureFrame());
    if (!shot) {
        return tl::unexpected(std::string("screenshot: cannot read the frame: ") + SDL_GetError());
    }
    if (IMG_SavePNG(shot.get(), path.c_str()) != 0) {
        return tl::unexpected("screenshot: cannot write " + path + ": " + IMG_GetError());
    }
    return {};
}

// Unpacks red from the top byte down to alpha in the lowest, so 0xFF800040 gives 255, 128, 0 and
// 64. Positions outside the picture read as clear.
Color FramePixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return Color::Clear();
    }
    const std::uint32_t p = rgba[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    return Color::FromRgba8(std::uint8_t(p >> 24), std::uint8_t(p >> 16), std::uint8_t(p >> 8),
                            std::uint8_t(p));
}

FramePixels Renderer::ReadPixels() {
    FramePixels out;
    SurfacePtr shot(CaptureFrame());
    if (!shot) {
        return out;
    }
    out.width = shot->w;
    out.height = shot->h;
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < shot->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) +
                                                          std::ptrdiff_t(y) * shot->pitch);
        for (int x = 0; x < shot->w; ++x) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            Uint8 a = 0;
            SDL_GetRGBA(row[x], shot->format, &r, &g, &b, &a);
            out.rgba[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] =
                std::uint32_t(r) << 24 | std::uint32_t(g) << 16 | std::uint32_t(b) << 8 | a;
        }
    }
    return out;
}

Color Renderer::ReadPixel(int x, int y) {
    const PixelSize size = Size();
    if (x < 0 || y < 0 || x >= size.width || y >= size.height) {
        return Color::Clear();
    }
    SurfacePtr shot(CaptureFrame());
    if (!shot) {
        return Color::Clear();
    }
    Uint32 value = 0;
    std::memcpy(
        &value,
        static_cast<const Uint8*>(shot->pixels) + std::ptrdiff_t(y) * shot->pitch + std::ptrdiff_t(x) * 4,
        sizeof(value));
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetRGBA(value, shot->format, &r, &g, &b, &a);
    return Color::FromRgba8(r, g, b, a);
}

void Renderer::DrawTexture(const Texture& texture, const TextureDraw& d) {
    const SDL_Color tint = ToSdl(d.tint);
    if (tint.a == 0 || !(d.dst.w > 0.0f) || !(d.dst.h > 0.0f)) {
        return;
    }
    SDL_Texture* t = texture.Native();
    if (t == nullptr) {
        return;
    }
    // Changing the modulation costs a blit-map rebuild in the software renderer; untinted stays at 255.
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetTextureColorMod(t, &r, &g, &b);
    if (r != tint.r || g != tint.g || b != tint.b) {
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    }
    SDL_GetTextureAlphaMod(t, &a);
    if (a != tint.a) {
        SDL_SetTextureAlphaMod(t, tint.a);
    }
    SDL_Rect src{0, 0, texture.Width(), texture.Height()};
    if (d.part) {
        // Both ends rounded, the size their difference: rounding start and size apart could run a part
        // one texel past the picture's edge.
        const auto span = [](float from, float size, int whole, int& start, int& length) {
            const long lo = std::clamp(std::lround(from * float(whole)), 0L, long(whole));
            const long hi = std::clamp(std::lround((from + size) * float(whole)), 0L, long(whole));
            start = int(lo);
            length = int(hi - lo);
        };
        span(d.part->x, d.part->w, texture.Width(), src.x, src.w);
        span(d.part->y, d.part->h, texture.Height(), src.y, src.h);
        if (src.w <= 0 || src.h <= 0) {
            return;
        }
    }
    const bool turned = std::fmod(d.rotation, 360.0f) != 0.0f;
    const bool mirrored = d.flipX || d.flipY;
    const bool oneToOne =
        std::fabs(d.dst.w - float(src.w)) <= 1.0f && std::fabs(d.dst.h - float(src.h)) <= 1.0f;
    // Only a straight opaque copy hides everything beneath it; one to one it lands on whole pixels.
    const ScreenRect landing = oneToOne && ownBlits ? ScreenRect{std::floor(d.dst.x), std::floor(d.dst.y),
                                                                 float(src.w), float(src.h)}
                                                    : d.dst;
    Prepare(texture.Opaque() && tint.a == 255 && !turned && !mirrored && CoversFrame(landing));
    if (ownBlits && texture.Pixels().pixels != nullptr && (turned || mirrored || oneToOne)) {
        SDL_RenderFlush(renderer);  // anything SDL still holds lands first
        const PixelTint pt{tint.r, tint.g, tint.b, tint.a};
        const PixelRect part{src.x, src.y, src.w, src.h};
        if (!turned && !mirrored) {
            // Within a pixel of the picture's own size: land on whole pixels at that size, one to one.
            const PixelCopy mode = texture.Opaque() && tint.a == 255 ? PixelCopy::Replace : PixelCopy::Blend;
            BlitOneToOne(texture.Pixels(), part, Target(), int(std::floor(d.dst.x)), int(std::floor(d.dst.y)),
                         ClipRect(), pt, mode);
            return;
        }
        TurnedBlit tb;
        tb.x = d.dst.x;
        tb.y = d.dst.y;
        tb.w = d.dst.w;
        tb.h = d.dst.h;
        tb.pivotX = d.dst.x + d.pivot.x * d.dst.w;
        tb.pivotY = d.dst.y + d.pivot.y * d.dst.h;
        tb.degrees = d.rotation;
        tb.flipX = d.flipX;
        tb.flipY = d.flipY;
        tb.from = part;
        tb.tint = pt;
        BlitTurned(texture.Pixels(), tb, Target(), ClipRect());
        return;
    }
    if (texture.Opaque()) {
        // Opaque pictures are copied straight unless see-through or turned (the corners must stay clear).
        const SDL_BlendMode wanted = tint.a == 255 && !turned ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        SDL_BlendMode now = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(t, &now);
        if (now != wanted) {
            SDL_SetTextureBlendMode(t, wanted);
        }
    }
    if (!turned && !mirrored) {
        const SDL_Rect* from = d.part ? &src : nullptr;
        if (oneToOne) {
            // Within a pixel of the picture's own size: land on whole pixels at that size, so the copy
            // is one to one instead of a resample.
            const SDL_Rect dst{int(std::floor(d.dst.x)), int(std::floor(d.dst.y)), src.w, src.h};
            SDL_RenderCopy(renderer, t, from, &dst);
            return;
        }
        const SDL_FRect dst{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
        SDL_RenderCopyF(renderer, t, from, &dst);
        return;
    }
    SDL_FRect dst{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
    if (turned && int(dst.w) == src.w && int(dst.h) == src.h) {
        // Hazard: SDL's software renderer turns a picture copied at its own size without resampling it
        // first, and that path smears the picture's edge colours into the turned corners. One pixel
        // less sends it through the shrinking path, which keeps them clear.
        dst = SDL_FRect{dst.x + 0.5f, dst.y + 0.5f, dst.w - 1.0f, dst.h - 1.0f};
    }
    const SDL_FPoint centre{d.pivot.x * dst.w, d.pivot.y * dst.h};
    const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on the screen; our angles turn counter-clockwise.
    SDL_RenderCopyExF(renderer, t, d.part ? &src : nullptr, &dst, -double(d.rotation), &centre,
                      SDL_RendererFlip(flip));
}

void Renderer::FillRect(const ScreenRect& rect, Color color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) {
        return;
    }
    Prepare(c.a == 255 && CoversFrame(rect));
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    if (c.a == 255) {
        // Opaque: plain stores; the software renderer would blend every pixel with nothing to blend.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer, &r);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    if (ownBlits && surface != nullptr && surface->pixels != nullptr) {
        // See-through: SDL's software fill blends a pixel at a time; ours gives the same pixels four at a
        // time (a panel's full-screen veil is drawn every frame it is open).
        SDL_RenderFlush(renderer);  // anything SDL still holds lands first
        const PixelRect whole{int(rect.x), int(rect.y), std::max(int(rect.w), 1), std::max(int(rect.h), 1)};
        BlendFill(Target(), whole, ClipRect(), PixelTint{c.r, c.g, c.b, c.a});
        return;
    }
    SDL_RenderFillRectF(renderer, &r);
}

void Renderer::DrawRect(const ScreenRect& rect, Color color) {
    Prepare();
    SetDrawColor(renderer, color);
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderDrawRectF(renderer, &r);
}

void Renderer::DrawLine(Vec2 from, Vec2 to, Color color) {
    Prepare();
    SetDrawColor(renderer, color);
    SDL_RenderDrawLineF(renderer, from.x, from.y, to.x, to.y);
}

void Renderer::DrawMesh(const Texture* texture, std::span<const MeshVertex> vertices,
                        std::span<const int> indices) {
    if (vertices.empty()) {
        return;
    }
    Prepare();
    std::vector<SDL_Vertex> sdl;
    sdl.reserve(vertices.size());
    for (const MeshVertex& v : vertices) {
        sdl.push_back(SDL_Vertex{{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    }
    SDL_Texture* t = texture != nullptr ? texture->Native() : nullptr;
    if (t != nullptr) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        if (texture->Opaque()) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);  // the corners' colours may be see-through
        }
    }
    SDL_RenderGeometry(renderer, t, sdl.data(), int(sdl.size()), indices.empty() ? nullptr : indices.data(),
                       int(indices.size()));
}

void Renderer::SetClip(std::optional<ScreenRect> rect) {
    if (!rect) {
        SDL_RenderSetClipRect(renderer, nullptr);
        clip.reset();
        return;
    }
    const int x0 = int(std::floor(rect->x));
    const int y0 = int(std::floor(rect->y));
    const int x1 = int(std::ceil(rect->x + rect->w));
    const int y1 = int(std::ceil(rect->y + rect->h));
    const SDL_Rect r{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    SDL_RenderSetClipRect(renderer, &r);
    clip = PixelRect{r.x, r.y, r.w, r.h};
}

std::unique_ptr<Texture> Renderer::MakeTexture(SDL_Surface& image) {
    return Texture::FromSurface(*renderer, image, ownBlits);
}

}  // namespace engine
