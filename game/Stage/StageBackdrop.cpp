/*
 * Paints the stage background as a day or night picture, or as two flat colour bands. The setters
 * only record what to show; Draw resolves the paths to texture ids, uses DrawPlain when the shown
 * picture is unavailable, and otherwise readies both pictures at the current pixel size.
 */
#include "Stage/StageBackdrop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

void StageBackdrop::SetPictures(std::string dayPicture, std::string nightPicture) {
    if (dayPicture != day || nightPicture != night) {
        day = std::move(dayPicture);
        night = std::move(nightPicture);
        // A zero size makes the next Draw ready the unshown picture again even though the zoom has
        // not changed.
        readyWidth = 0;
        readyHeight = 0;
    }
    showNight = false;
}

void StageBackdrop::ShowNight(bool atNight) {
    showNight = atNight;
}

void StageBackdrop::DrawPlain(engine::Renderer& renderer, const engine::Camera& camera) const {
    const float width = static_cast<float>(camera.ScreenWidth());
    const float height = static_cast<float>(camera.ScreenHeight());
    renderer.FillRect({0.0f, 0.0f, width, height}, sky);
    // A ground line above the screen gives 0, all ground; one below it gives the full height, all
    // sky.
    const float groundTop = std::clamp(camera.WorldToScreen({0.0f, groundLevel}).y, 0.0f, height);
    renderer.FillRect({0.0f, groundTop, width, height - groundTop}, ground);
}

void StageBackdrop::Draw(engine::Renderer& renderer, const engine::Camera& camera) {
    const std::string& shown = Shown();
    engine::TextureCache& cache = renderer.Textures();
    if (shown.empty() || cache.IsMissing(shown)) {
        DrawPlain(renderer, camera);
        return;
    }
    // The path is compared as well, because an id can still be current while belonging to the
    // previous place's picture.
    if (!cache.IsCurrent(dayId) || resolvedDay != day) {
        dayId = day.empty() ? engine::TextureId{} : cache.Resolve(day);
        resolvedDay = day;
        readyWidth = 0;
    }
    if (!cache.IsCurrent(nightId) || resolvedNight != night) {
        nightId = night.empty() ? engine::TextureId{} : cache.Resolve(night);
        resolvedNight = night;
        readyWidth = 0;
    }
    // Asked again because Resolve may only now have found that the picture cannot be loaded.
    if (cache.IsMissing(shown)) {
        DrawPlain(renderer, camera);
        return;
    }
    const float ppu = camera.PixelsPerUnit();
    // Rounded up to whole pixels: 50.5 pixels per unit gives 454.5, so 455 wide.
    const int w = static_cast<int>(std::ceil(kPictureWidth * ppu));
    const int h = static_cast<int>(std::ceil(kPictureHeight * ppu));
    const engine::TextureId shownId = showNight ? nightId : dayId;
    const engine::TextureId otherId = showNight ? dayId : nightId;
    const std::string& other = showNight ? day : night;
    if (w != readyWidth || h != readyHeight) {
        if (!other.empty() && cache.IsCurrent(otherId))
            cache.Get(otherId, w, h);
        readyWidth = w;
        readyHeight = h;
    }
    // The picture's ground line on the world ground line, centred across.
    const engine::Vec2 topLeft =
        camera.WorldToScreen({-0.5f * kPictureWidth, groundLevel + kPictureGroundFromTop});
    engine::TextureDraw draw;
    draw.dst = engine::ScreenRect{std::floor(topLeft.x), std::floor(topLeft.y), static_cast<float>(w),
                                  static_cast<float>(h)};
    renderer.DrawTexture(cache.Get(shownId, w, h), draw);
}
