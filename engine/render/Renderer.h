#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/FrameDiff.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/Texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class TextureCache;
class TextRenderer;

/// How the renderer is made: a window, or an offscreen picture for headless runs.
struct RendererConfig {
    bool headless = false;
    std::string title = "Lumbrith";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = false;
    RendererChoice choice = RendererChoice::Automatic;
};

/// What a window's frames cost the screen so far.
struct PresentCounts {
    std::int64_t shown = 0;      ///< frames handed to the window
    std::int64_t unchanged = 0;  ///< frames not handed over because they equalled the last one
    std::int64_t pixels = 0;     ///< pixels sent to the window by the software path
};

/// A size in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

/// A rectangle in screen pixels: top-left corner and size, y down.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

/// How one texture goes on the screen.
struct TextureDraw {
    ScreenRect dst{};        ///< where the picture lands before rotation
    Vec2 pivot{0.5f, 0.5f};  ///< rotation centre as a fraction of dst (0,0 = top-left)
    float rotation = 0.0f;   ///< degrees, counter-clockwise as seen on the screen
    bool flipX = false;      ///< mirror left-right within dst
    bool flipY = false;      ///< mirror top-bottom within dst
    Color tint{};            ///< multiplies the picture's colour and alpha
    std::optional<ScreenRect>
        part{};  ///< the part of the texture to use, as fractions 0..1 (all of it if unset)
};

/// A copy of a frame's pixels, packed 0xRRGGBBAA, rows top to bottom.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgba{};
    /// The pixel at (x, y); transparent outside the frame.
    Color At(int x, int y) const;
};

/// One corner of a textured or coloured triangle mesh, in screen pixels.
struct MeshVertex {
    Vec2 position{};
    Color color{};
    Vec2 uv{};  ///< texture coordinates 0..1
};

/// Draws the frame, into an SDL window or into an offscreen surface (headless: no video device
/// needed). The drawing code is the same for both; the last frame can always be saved as PNG.
class Renderer {
public:
    /// Opens a window with a renderer (accelerated if available, else software), or makes the
    /// offscreen surface when `config.headless`.
    static tl::expected<std::unique_ptr<Renderer>, std::string> Create(const RendererConfig& config);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// True for the offscreen renderer.
    bool IsHeadless() const { return window == nullptr; }
    /// True when a window is drawn by our own blitters into a frame of its own (the software path).
    bool DrawsInSoftware() const { return window != nullptr && surface != nullptr; }
    /// Which renderer draws, for the log: "offscreen", "software", or SDL's name and the GL driver's.
    const std::string& Description() const { return description; }
    /// True for a GL driver name that is a software rasteriser rather than a graphics card.
    static bool IsSoftwareRasteriser(std::string_view glRenderer);
    /// The window must be drawn again whole (it was uncovered or restored).
    void RedrawWindow() { windowSurface = nullptr; }
    /// False while the window is minimised or hidden (nothing drawn would be seen); true headless.
    bool WindowShown() const;
    /// What the window's frames cost so far.
    const PresentCounts& Presents() const { return presents; }
    /// The output size in pixels. With a window it follows resizing but keeps the starting width to
    /// height ratio: the portrait stage is letterboxed inside the window.
    PixelSize Size() const;
    /// Where the frame stands in the window, in window pixels (the whole frame when headless).
    ScreenRect FrameRect() const;
    /// A point in window coordinates (as mouse events give them) to frame pixels.
    Vec2 WindowToFrame(Vec2 windowPoint) const;
    /// The window's size in window coordinates ({0, 0} when headless).
    PixelSize WindowSize() const;
    /// Switches the window to full screen (the desktop's size) or back; false when headless or refused.
    bool SetFullScreen(bool on);
    /// True while the window is full screen.
    bool IsFullScreen() const;
    /// Gives the window its icon from a picture file (SVG or PNG); false (logged) when it cannot be read.
    bool SetWindowIcon(const std::string& file);

    /// Starts a frame: clears it to `clear`. Headless, the clear waits for the first drawing and is
    /// skipped when that drawing covers the whole frame with opaque pixels.
    void BeginFrame(Color clear);
    /// Ends the frame: shows it in the window (the offscreen picture just keeps it).
    void EndFrame();
    /// Writes the last frame (or the frame being drawn) as a PNG file.
    tl::expected<void, std::string> SaveScreenshot(const std::string& path);
    /// Reads one pixel of the last frame (or the frame being drawn); transparent outside it.
    Color ReadPixel(int x, int y);
    /// Copies every pixel of the last frame (or the frame being drawn); empty if it cannot be read.
    FramePixels ReadPixels();

    /// Draws a texture (or part of it) tinted, rotated and mirrored.
    void DrawTexture(const Texture& texture, const TextureDraw& draw);
    /// Fills a rectangle, blending by the colour's alpha.
    void FillRect(const ScreenRect& rect, Color color);
    /// Draws the outline of a rectangle.
    void DrawRect(const ScreenRect& rect, Color color);
    /// Draws a one-pixel line.
    void DrawLine(Vec2 from, Vec2 to, Color color);
    /// Draws triangles; `texture` may be null for plain colour. `indices` may be empty (vertices in threes).
    void DrawMesh(const Texture* texture, std::span<const MeshVertex> vertices, std::span<const int> indices);
    /// Limits drawing to a rectangle until cleared with nullopt.
    void SetClip(std::optional<ScreenRect> rect);

    /// Sprites and pictures of this renderer, loaded at the sizes asked for.
    TextureCache& Textures() { return *textures; }
    /// UTF-8 text drawing with cached fonts and text pictures.
    TextRenderer& Text() { return *text; }
    /// Makes a texture from a surface (e.g. rendered text); null when SDL refuses.
    std::unique_ptr<Texture> MakeTexture(SDL_Surface& image);
    /// The window (null when headless).
    SDL_Window* NativeWindow() const { return window; }
    /// The SDL renderer, for engine modules that draw with SDL directly.
    SDL_Renderer* Native() const { return renderer; }

    /// True when headless drawing goes through our own blitters straight into the frame's pixels.
    bool OwnBlits() const { return ownBlits; }
    /// Clears done so far (tests check that covered frames skip theirs).
    std::int64_t ClearCount() const { return clears; }

private:
    Renderer() = default;
    bool EnsureFrameTarget();
    SDL_Surface* CaptureFrame();
    /// Before any drawing: the waiting clear, unless `covered` (the drawing hides the whole frame).
    void Prepare(bool covered = false);
    /// True when `rect`, as the software renderer rounds it, covers the frame and nothing clips it.
    bool CoversFrame(const ScreenRect& rect) const;
    PixelTarget Target() const;
    PixelRect ClipRect() const;
    /// Software path: sends the parts of the frame that changed to the window.
    void PresentSoftware();
    /// Software path: the frame surface, its renderer and our blitters; false when the window has none.
    bool StartSoftwareWindow(int width, int height);

    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  ///< headless and the software path: the frame itself
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Texture> frame;  ///< windowed: the frame is drawn here, then copied to the window
    bool inFrame = false;
    bool videoStarted = false;
    float stageAspect = 0.0f;  ///< windowed: width over height of the stage kept inside the window
    bool ownBlits = false;
    bool clearWaiting = false;
    Color clearColor{};
    std::optional<PixelRect> clip;
    std::int64_t clears = 0;
    std::string description;
    FrameDiff shownFrame;                  ///< software path: what the window shows
    SDL_Surface* windowSurface = nullptr;  ///< software path: the window's pixels when last shown
    PresentCounts presents;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<TextRenderer> text;
};

}  // namespace engine
