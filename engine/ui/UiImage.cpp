#include "engine/ui/UiImage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A point given as a fraction of the rect (v down) on the screen, turned about the pivot.
struct QuadSpace {
    ScreenRect rect;
    Vec2 pivot;
    float cosR;
    float sinR;

    Vec2 At(float u, float v) const {
        const float dx = rect.x + u * rect.w - pivot.x;
        const float dy = rect.y + v * rect.h - pivot.y;
        // Counter-clockwise as seen on a y-down screen.
        return {pivot.x + dx * cosR + dy * sinR, pivot.y - dx * sinR + dy * cosR};
    }
};

QuadSpace MakeSpace(const ScreenRect& rect, Vec2 pivot, float rotation) {
    const double rad = double(rotation) * kPi / 180.0;
    return {rect, pivot, float(std::cos(rad)), float(std::sin(rad))};
}

void DrawQuad(Renderer& renderer, const Texture* texture, const QuadSpace& space, float u0, float v0,
              float u1, float v1, Color tint) {
    const std::array<MeshVertex, 4> verts{
        MeshVertex{space.At(u0, v0), tint, {u0, v0}}, MeshVertex{space.At(u1, v0), tint, {u1, v0}},
        MeshVertex{space.At(u1, v1), tint, {u1, v1}}, MeshVertex{space.At(u0, v1), tint, {u0, v1}}};
    constexpr std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    renderer.DrawMesh(texture, verts, indices);
}

void DrawRadial(Renderer& renderer, const Texture* texture, const QuadSpace& space, float amount, int origin,
                bool clockwise, Color tint) {
    const float sweep = amount * 360.0f;
    const float start = float(((origin % 4) + 4) % 4) * 90.0f;
    // The rim between two corners is one straight side, so corners plus the two ends cover it exactly.
    std::array<float, 6> angles{};
    int count = 0;
    angles[std::size_t(count++)] = 0.0f;
    for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        if (corner < sweep) {
            angles[std::size_t(count++)] = corner;
        }
    }
    angles[std::size_t(count++)] = sweep;

    std::array<MeshVertex, 7> verts{};
    verts[0] = MeshVertex{space.At(0.5f, 0.5f), tint, {0.5f, 0.5f}};
    for (int i = 0; i < count; ++i) {
        const double a =
            double(start + (clockwise ? angles[std::size_t(i)] : -angles[std::size_t(i)])) * kPi / 180.0;
        const float dx = float(std::sin(a));
        const float dy = float(-std::cos(a));
        const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        const float u = 0.5f + dx * t;
        const float v = 0.5f + dy * t;
        verts[std::size_t(i) + 1] = MeshVertex{space.At(u, v), tint, {u, v}};
    }
    std::array<int, 15> indices{};
    int n = 0;
    for (int i = 1; i < count; ++i) {
        indices[std::size_t(n++)] = 0;
        indices[std::size_t(n++)] = i;
        indices[std::size_t(n++)] = i + 1;
    }
    renderer.DrawMesh(texture, std::span<const MeshVertex>(verts.data(), std::size_t(count + 1)),
                      std::span<const int>(indices.data(), std::size_t(n)));
}

}  // namespace

const Texture* UiImage::Picture(Renderer& renderer, int width, int height) {
    TextureCache& cache = renderer.Textures();
    const std::string& shown = ShownSprite();
    if (resolved != shown || !cache.IsCurrent(textureId)) {
        textureId = cache.Resolve(shown);
        resolved = shown;
    }
    return &cache.Get(textureId, std::max(width, 1), std::max(height, 1));
}

void UiImage::DrawUi(const UiDrawArgs& args) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    const bool filling = fillMethod != FillMethod::None && amount < 1.0f;
    if (filling && amount <= 0.0f) {
        return;
    }
    Color tint = DrawColor();
    tint.a *= args.alpha;
    if (tint.a <= 0.0f || args.rect.w <= 0.0f || args.rect.h <= 0.0f) {
        return;
    }
    // A sliced bar filled along its length keeps its corners: pieces are cut, not squeezed. Radial
    // fills and turned pictures have no such cut and stretch the whole picture instead. The sliced draw
    // rasterises the picture at its own size.
    const bool linearFill = fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical;
    if (!ShownSprite().empty() && slice.Any() && (!filling || linearFill) && args.rotation == 0.0f) {
        DrawSliced(args, tint, filling ? amount : 1.0f);
        return;
    }
    Renderer& renderer = args.renderer;
    ScreenRect rect = args.rect;
    const Texture* texture = nullptr;
    if (!ShownSprite().empty()) {
        texture = Picture(renderer, int(std::ceil(rect.w)), int(std::ceil(rect.h)));
        if (preserveAspect && texture->Width() > 0 && texture->Height() > 0) {
            const float aspect = float(texture->Width()) / float(texture->Height());
            const float w = std::min(rect.w, rect.h * aspect);
            const float h = w / aspect;
            rect = ScreenRect{rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
        }
    }
    const QuadSpace space = MakeSpace(rect, args.pivot, args.rotation);
    if (!filling) {
        if (texture != nullptr) {
            TextureDraw draw;
            draw.dst = rect;
            draw.pivot = {(args.pivot.x - rect.x) / rect.w, (args.pivot.y - rect.y) / rect.h};
            draw.rotation = args.rotation;
            draw.tint = tint;
            renderer.DrawTexture(*texture, draw);
        } else if (args.rotation == 0.0f) {
            renderer.FillRect(rect, tint);
        } else {
            DrawQuad(renderer, nullptr, space, 0.0f, 0.0f, 1.0f, 1.0f, tint);
        }
        return;
    }
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == 1) {
                DrawQuad(renderer, texture, space, 1.0f - amount, 0.0f, 1.0f, 1.0f, tint);
            } else {
                DrawQuad(renderer, texture, space, 0.0f, 0.0f, amount, 1.0f, tint);
            }
            break;
        case FillMethod::Vertical:
            if (fillOrigin == 1) {
                DrawQuad(renderer, texture, space, 0.0f, 0.0f, 1.0f, amount, tint);
            } else {
                DrawQuad(renderer, texture, space, 0.0f, 1.0f - amount, 1.0f, 1.0f, tint);
            }
            break;
        case FillMethod::Radial360:
            DrawRadial(renderer, texture, space, amount, fillOrigin, fillClockwise, tint);
            break;
        case FillMethod::None:
            break;
    }
}

void UiImage::DrawSliced(const UiDrawArgs& args, Color tint, float amount) {
    const ScreenRect& r = args.rect;
    const float k = args.canvasScale;
    // Screen-side border sizes, shrunk together when the rect is smaller than its corners.
    float l = slice.left * k * args.nodeScale.x;
    float rr = slice.right * k * args.nodeScale.x;
    float t = slice.top * k * args.nodeScale.y;
    float b = slice.bottom * k * args.nodeScale.y;
    if (l + rr > r.w && l + rr > 0.0f) {
        const float f = r.w / (l + rr);
        l *= f;
        rr *= f;
    }
    if (t + b > r.h && t + b > 0.0f) {
        const float f = r.h / (t + b);
        t *= f;
        b *= f;
    }
    // Rasterise so that one border fraction of the picture is about its screen size: crisp corners.
    const float frac = std::clamp(slice.textureFraction, 0.01f, 0.5f);
    const float border = std::max({l, rr, t, b, 1.0f});
    const int size = int(std::ceil(border / frac));
    const Texture* texture = Picture(args.renderer, size, size);
    // Piece edges on whole pixels: neighbours then share each edge exactly, where fractional edges
    // (a 24-unit border is 25.6 px on some screens) left a one-pixel crack between two pieces.
    const auto px = [](float v) { return std::round(v); };
    const std::array<float, 4> xs{px(r.x), px(r.x + l), px(r.x + r.w - rr), px(r.x + r.w)};
    const std::array<float, 4> ys{px(r.y), px(r.y + t), px(r.y + r.h - b), px(r.y + r.h)};
    const float fl = slice.left > 0.0f ? frac : 0.0f;
    const float fr = slice.right > 0.0f ? frac : 0.0f;
    const float ft = slice.top > 0.0f ? frac : 0.0f;
    const float fb = slice.bottom > 0.0f ? frac : 0.0f;
    const std::array<float, 4> us{0.0f, fl, 1.0f - fr, 1.0f};
    const std::array<float, 4> vs{0.0f, ft, 1.0f - fb, 1.0f};
    // The filled part, its cut on a whole pixel like the piece edges.
    float cx0 = xs[0];
    float cx1 = xs[3];
    float cy0 = ys[0];
    float cy1 = ys[3];
    if (amount < 1.0f && fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == 1) {
            cx0 = px(r.x + r.w * (1.0f - amount));
        } else {
            cx1 = px(r.x + r.w * amount);
        }
    } else if (amount < 1.0f && fillMethod == FillMethod::Vertical) {
        if (fillOrigin == 1) {
            cy1 = px(r.y + r.h * amount);
        } else {
            cy0 = px(r.y + r.h * (1.0f - amount));
        }
    }
    // One axis of a piece cut to [lo, hi]: its screen span and the matching texture span. An uncut
    // piece keeps its exact texture coordinates.
    struct Span {
        float p0, p1, t0, t1;
    };
    const auto cut = [](float p0, float p1, float t0, float t1, float lo, float hi, int texels) {
        Span s{std::max(p0, lo), std::min(p1, hi), t0, t1};
        if (s.p1 <= s.p0 || (s.p0 == p0 && s.p1 == p1)) {
            return s;
        }
        if (s.p0 != p0) {
            s.t0 = t0 + (t1 - t0) * (s.p0 - p0) / (p1 - p0);
        }
        if (s.p1 != p1) {
            s.t1 = t0 + (t1 - t0) * (s.p1 - p0) / (p1 - p0);
        }
        // Hazard: the renderer copies a part within a pixel of its landing size at the part's own
        // size, so a cut piece one texel long would spill a pixel past the cut. Take exactly as many
        // texels as pixels then, moving the cut edge.
        const float pixels = s.p1 - s.p0;
        if (std::abs(std::lround(float(texels) * (s.t1 - s.t0)) - std::lround(pixels)) == 1) {
            const float fit = pixels / float(texels);
            if (s.p1 != p1) {
                s.t1 = s.t0 + fit;
            } else {
                s.t0 = s.t1 - fit;
            }
        }
        return s;
    };
    for (std::size_t iy = 0; iy < 3; ++iy) {
        const Span sy = cut(ys[iy], ys[iy + 1], vs[iy], vs[iy + 1], cy0, cy1, texture->Height());
        for (std::size_t ix = 0; ix < 3; ++ix) {
            const Span sx = cut(xs[ix], xs[ix + 1], us[ix], us[ix + 1], cx0, cx1, texture->Width());
            const float w = sx.p1 - sx.p0;
            const float h = sy.p1 - sy.p0;
            if (w <= 0.0f || h <= 0.0f) {
                continue;
            }
            TextureDraw draw;
            draw.dst = ScreenRect{sx.p0, sy.p0, w, h};
            draw.tint = tint;
            draw.part = ScreenRect{sx.t0, sy.t0, sx.t1 - sx.t0, sy.t1 - sy.t0};
            args.renderer.DrawTexture(*texture, draw);
        }
    }
}

}  // namespace engine
