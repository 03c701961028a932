#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextureCache.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

// The scenery behind the stage: the current place's day or night picture, a fixed world rectangle whose
// painted ground line sits on the stage's ground line. Without a picture (or when it cannot be loaded) it
// falls back to a plain sky over a strip of ground.
class StageBackdrop : public engine::Renderable {
public:
    // Picks the place's two pictures (content paths; empty for none) and shows the day one.
    void SetPictures(std::string dayPicture, std::string nightPicture);
    // Shows the night picture instead of the day one (a lightning flash, a night scene).
    void ShowNight(bool atNight);

    void Draw(engine::Renderer& renderer, const engine::Camera& camera) override;

    // The picture drawn now; empty when the plain backdrop shows.
    const std::string& Shown() const { return showNight ? night : day; }
    bool ShowingNight() const { return showNight; }

    engine::Color sky = engine::Color::FromRgba8(0x9E, 0xD8, 0xF0);
    engine::Color ground = engine::Color::FromRgba8(0x6E, 0x9F, 0x3A);
    float groundLevel = -2.0f;  // world units

    // The pictures' world rectangle: wider and taller than every screen class's view plus a camera
    // shake, centred on the origin. The art puts its ground line kPictureGroundFromTop down from the top.
    static constexpr float kPictureWidth = 9.0f;
    static constexpr float kPictureHeight = 13.0f;
    static constexpr float kPictureGroundFromTop = 8.5f;

private:
    void DrawPlain(engine::Renderer& renderer, const engine::Camera& camera) const;

    std::string day;
    std::string night;
    bool showNight = false;
    engine::TextureId dayId;
    engine::TextureId nightId;
    std::string resolvedDay;
    std::string resolvedNight;
    // The pixel size both pictures were last made ready at: the one not shown is rasterised then too, so
    // a flash swaps textures without rasterising mid-play.
    int readyWidth = 0;
    int readyHeight = 0;
};
