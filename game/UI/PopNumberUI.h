#pragma once

#include <cstdint>
#include <string>

#include "Manager/IPooledObject.h"
#include "Types/NumberType.h"
#include "engine/core/Color.h"
#include "engine/render/Renderable.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

// A floating number over the stage: a hit, a gain, a grade-up. For now it shows the value as text where
// it was spawned and hides itself about a second later; the styles, motion and fades by kind come with
// the presentation work.
class PopNumberUI : public engine::Renderable, public IPooledObject {
public:
    static constexpr float kLifeSeconds = 1.0f;

    void OnObjectSpawn() override;
    // Shows `value` of kind `kind`; a comboNum above 0 is the hero's combo factor.
    void UpTrigger(int64_t value, NumberType kind, float comboNum);
    void Draw(engine::Renderer& renderer, const engine::Camera& camera) override;

    // "{0:N0}"-style digits grouped by thousands ("1,234,567").
    static std::string GroupDigits(int64_t value);

    int64_t value = 0;
    NumberType kind = NumberType::DAMAGE;
    float comboNum = 0.0f;
    std::string text;
    engine::Color color = engine::Color::White();
    int fontSize = 24;

private:
    // The font every number uses, looked up once for all of them (empty when the machine has none).
    static const std::string& FontFile();
};
