#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

/// How the lines of a text line up with each other.
enum class TextAlign { Left, Center, Right };

/// How one text goes on the screen.
struct TextDraw {
    Vec2 position{};         ///< screen pixels
    Vec2 pivot{0.0f, 0.0f};  ///< the point of the text's box at `position` (0,0 top-left, 1,1 bottom-right)
    TextAlign align = TextAlign::Left;
    Color color{};
    float scale = 1.0f;
    int wrapWidth = 0;  ///< pixels before scaling; 0 breaks only at '\n'
};

/// UTF-8 text (Korean, Japanese, Chinese, Latin) drawn with SDL_ttf. Fonts are kept by (file, size);
/// the picture of each text is kept while it is drawn, so unchanged texts cost no rendering, and
/// dropped after a few frames unused.
class TextRenderer {
public:
    /// Text drawing on this renderer.
    explicit TextRenderer(Renderer& renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// The font file at a pixel size, loaded once; null (logged once) when it cannot be opened.
    Font* GetFont(const std::string& path, int pixelSize);
    /// The picture of a text in white (tinted when drawn); null for empty text or a failed render.
    /// Hazard: valid until the next EndFrame that drops it.
    const Texture* TextTexture(Font& font, std::string_view text, TextAlign align = TextAlign::Left,
                               int wrapWidth = 0);
    /// The size in pixels the text covers at scale 1.
    Vec2 Measure(Font& font, std::string_view text, TextAlign align = TextAlign::Left, int wrapWidth = 0);
    /// Draws a text.
    void Draw(Font& font, std::string_view text, const TextDraw& draw);
    /// Draws a text over copies of itself in `outline`, each moved by one of `offsets` (screen pixels).
    /// Where pictures are readable (headless) the copies and the text are composed once into one picture,
    /// kept while its colours stay and refilled in place when they change (a fade reuses one picture).
    void DrawOutlined(Font& font, std::string_view text, const TextDraw& draw, Color outline,
                      std::span<const Vec2> offsets);
    /// Ends a frame of text use: pictures unused for kKeepFrames frames are dropped.
    void EndFrame();
    /// Text pictures held now.
    int CachedCount() const { return int(cachedTexts.size()); }
    /// Text renders done so far (tests check that unchanged texts are not rendered again).
    std::int64_t RenderCount() const { return renderCount; }
    /// Outlined pictures composed so far (tests check that steady colours compose once).
    std::int64_t ComposeCount() const { return composeCount; }

    /// Frames a text picture is kept without being drawn.
    static constexpr std::uint64_t kKeepFrames = 120;

private:
    struct Key {
        const Font* font;
        std::string text;
        TextAlign align;
        int wrapWidth;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Cached {
        std::unique_ptr<Texture> texture;
        std::uint64_t lastFrame = 0;
    };
    struct OutlineKey {
        const Texture* text;  ///< the white text picture (kept alive by cachedTexts while in use)
        std::vector<std::pair<int, int>> offsets;  ///< in the text picture's pixels
        bool operator==(const OutlineKey&) const = default;
    };
    struct OutlineKeyHash {
        std::size_t operator()(const OutlineKey& k) const;
    };
    /// One composed look of an outlined text: its colours, 8 bits a channel.
    struct Composed {
        std::uint32_t fill = 0;
        std::uint32_t outline = 0;
        std::uint64_t lastUse = 0;
        std::unique_ptr<Texture> texture;
    };
    struct Outlined {
        std::array<Composed, 2> looks;  ///< two, so two numbers fading apart do not refill each other
        int pad = 0;                    ///< pixels added on every side for the outline
        std::uint64_t lastFrame = 0;
    };
    const Texture* Compose(const Texture& text, Outlined& entry, const OutlineKey& key, std::uint32_t fill,
                           std::uint32_t outline);

    Renderer& owner;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts;
    std::map<std::pair<std::string, int>, std::string> failedFonts;
    std::unordered_map<Key, Cached, KeyHash> cachedTexts;
    std::unordered_map<OutlineKey, Outlined, OutlineKeyHash> outlinedTexts;
    std::uint64_t frameNumber = 0;
    std::int64_t renderCount = 0;
    std::int64_t composeCount = 0;
    std::uint64_t useCounter = 0;
};

}  // namespace engine
