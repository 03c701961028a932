#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Manager/IPooledObject.h"
#include "Types/NumberType.h"
#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Vec2.h"
#include "engine/render/Renderable.h"

namespace engine {
class Camera;
class Font;
class Renderer;
class Rigidbody2D;
}  // namespace engine

class DM;
class UIManager;

// Whether a kind of number has its outline on.
enum class NumberOutline {
    Off,
    On,      // on, in the style's outline colour
    Strong,  // the strong-hit rule: only the newest strong number keeps it
};

// How a kind of number moves after it appears.
enum class NumberMotion {
    Rise,       // straight up, at moveSpeed
    Jump,       // pops out large, then is pushed up and aside and falls
    ShockJump,  // as Jump, steeper and harder
    Float,      // pops out large, then drifts upward, speeding up
};

// The look of one kind of number.
struct NumberStyle {
    engine::Color color;
    int32_t icon = 0;  // index into PopNumberUI::sprites
    int32_t fontSize = 10;
    std::string_view layer;
    NumberOutline outline = NumberOutline::Off;
    engine::Color outlineColor = engine::Color::White();
};

// How one kind of number moves and fades.
struct NumberAnimation {
    NumberMotion motion = NumberMotion::Rise;
    float moveSpeed = 2.0f;  // rises only
    float dirMinX = 0.0f;    // jumps: x of the launch direction, uniform in [dirMinX, dirMaxX]
    float dirMaxX = 0.0f;
    float dirY = 0.0f;      // jumps: y of the launch direction
    float push = 0.0f;      // jumps: force = push * direction, applied over one physics step
    bool fastFade = false;  // fast: 0.5 s, then 0.08 every 0.03 s; slow: 0.4 s, then 0.1 every 0.1 s
};

// A floating number over the stage: a hit, a gain, a grade-up. A value with a small icon that rises and
// fades, or, for strong hits, pops up large, jumps aside and falls. Pooled under "NumberUI"; it hides
// itself when its fade reaches alpha 0. Drawn among the world's sprites on its own sorting layer, at the
// screen point of its node.
class PopNumberUI : public engine::Renderable, public IPooledObject {
public:
    // Sizes are in the number's own canvas units; one unit is this many world units.
    static constexpr float kCanvasUnit = 0.035f;
    static constexpr float kSlowFadeWait = 0.4f;
    static constexpr float kSlowFadeStep = 0.1f;
    static constexpr float kSlowFadePeriod = 0.1f;
    static constexpr float kFastFadeWait = 0.5f;
    static constexpr float kFastFadeStep = 0.08f;
    static constexpr float kFastFadePeriod = 0.03f;
    static constexpr float kRisePeriod = 0.03f;
    static constexpr float kSortPeriod = 0.1f;
    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kFloatDelay = 0.2f;
    static constexpr float kFloatGravity = -0.5f;
    static constexpr float kComboSlideX = -60.0f;  // canvas units, local to the number
    static constexpr float kComboSlideSeconds = 0.3f;
    // Successive ordinary hits start in five lanes side by side, so a fast run of them does not stack in
    // one column: the lanes' offsets, in steps of kLaneUnits canvas units.
    static constexpr std::array<int, 5> kLanes{0, 1, -1, 2, -2};
    static constexpr float kLaneUnits = 12.0f;
    // Critical hits in a row take the same lanes one above the other, a popped-out critical's height
    // apart: every critical gets the same upward push, so they keep their distance while they fly.
    static constexpr float kStrongLaneUnits = 24.0f;
    // Numbers stay left of the HUD's mode buttons and this many HUD units (of the 540 x 960 design)
    // inside every edge.
    static constexpr float kEdgeUnits = 4.0f;

    // Which run of numbers a kind takes its lane in.
    enum class LaneRun {
        None,    // always the start point itself
        Hits,    // ordinary hits, side by side
        Strong,  // critical hits, one above the other
    };

    // The part of the screen numbers are drawn in, in pixels (y down).
    struct StageBand {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };
    // Where one number is drawn: the left edge and the centre line of icon and digits, and the left edge
    // and the centre line of its combo text.
    struct Placement {
        float left = 0.0f;
        float centreY = 0.0f;
        float comboLeft = 0.0f;
        float comboCentreY = 0.0f;
    };

    void Awake() override;
    void OnDestroy() override;
    void OnObjectSpawn() override;
    // Shows `value` of kind `kind`; a comboNum above 0 also shows the hero's combo factor.
    void UpTrigger(int64_t value, NumberType kind, float comboNum);
    void SetOutLineColor(engine::Color c) { outlineColor = c; }
    void OutlineOn() { outlineOn = true; }
    void OutLineOff() { outlineOn = false; }
    bool IsOutlineOn() const { return outlineOn; }
    void Draw(engine::Renderer& renderer, const engine::Camera& camera) override;

    // The look of a kind with this number's designer colours.
    NumberStyle StyleOf(NumberType kind) const;
    // How a kind moves and fades.
    static NumberAnimation AnimationOf(NumberType kind);
    // One fade step: lower by `step`, never below 0. Single-precision steps of 0.1 or 0.08 from 1 never
    // land on exactly 0, so the end is "0 or less", clamped.
    static float FadeStep(float alpha, float step);
    // The combo factor as shown: " +1.5x", " +2x".
    static std::string ComboText(float comboNum);
    // The band of a screen of this size: inside its edges, and left of the mode column when the HUD
    // has one (`modeColumnLeft`, in pixels).
    static StageBand BandOf(int screenWidth, int screenHeight, std::optional<float> modeColumnLeft);
    // Places a number of `width` x `height` pixels centred on `centre` inside `band`, with its combo text
    // (`combo` pixels, width 0 for none) right after the digits, `comboSlide` pixels further while it
    // slides in. When the band is too narrow for both on one line (a long strong number while it pops
    // out large), the combo stands just above the number's right end instead. The whole of it stays
    // inside the band.
    static Placement Place(engine::Vec2 centre, float width, float height, engine::Vec2 combo,
                           float comboSlide, const StageBand& band);
    // The run a kind of number takes its lanes in.
    static LaneRun RunOf(NumberType kind);
    // The lane the next number of a run starts in, index into kLanes: numbers of a run that start on the
    // same point (within kSamePoint world units) take the lanes in turn; one that starts elsewhere is
    // apart already and starts a new turn on its own point.
    int NextLane(LaneRun run, engine::Vec2 start);
    static constexpr float kSamePoint = 0.1f;
    // How far beside its start point a number of `run` in `lane` is drawn, in canvas units (y up).
    static engine::Vec2 LaneShift(LaneRun run, int lane);
    // "{0:N0}" digits grouped by thousands the English way ("1,234,567").
    static std::string GroupDigits(int64_t value);
    // "{0:N0}" in the culture the data manager read from the device.
    static std::string CultureN0(int64_t value, const DM& dm);
    // The font of floating numbers and icons at a pixel size: NanumGothic for Korean, the data manager's
    // other font for every other language; null when it is not installed (logged once).
    static engine::Font* NumberFont(engine::Renderer& renderer, const DM& dm, int pixelSize);

    // --- shown state ---
    int64_t value = 0;
    NumberType kind = NumberType::DAMAGE;
    float comboNum = 0.0f;
    std::string text;
    std::string comboText;
    engine::Color color = engine::Color::White();
    int32_t fontSize = 10;
    int32_t iconIndex = 0;
    float alpha = 1.0f;  // fades the whole number
    bool outlineOn = false;
    engine::Color outlineColor = engine::Color::White();
    float moveSpeed = 2.0f;
    engine::Vec2 dir{};         // the last launch direction
    engine::Vec2 comboLocal{};  // the combo text's place, local to the number (world units)
    bool faded = false;         // the fade reached 0 and the number hid itself
    engine::Vec2 laneShift{};   // how far beside its start point it is drawn (canvas units, y up)

    // --- designer-set ---
    engine::Vec2 largeScale{1.7f, 1.7f};
    std::array<int32_t, 3> fontSizes{10, 12, 13};
    engine::Vec2 comboDefaultPosition{1.0f, 1.3f};
    engine::Color shockColor{1.0f, 0.78f, 0.12f, 1.0f};
    engine::Color eShockColor{0.45f, 0.86f, 1.0f, 1.0f};
    engine::Color eShockOutlineColor{0.10f, 0.20f, 0.62f, 1.0f};
    engine::Color gradeUpColor{0.16f, 0.72f, 0.26f, 1.0f};
    engine::Color forestFradeUpColor{0.36f, 0.56f, 0.10f, 1.0f};
    engine::Color comboColor{1.0f, 0.84f, 0.30f, 1.0f};
    engine::Color comboOutlineColor{0.23f, 0.16f, 0.12f, 1.0f};
    std::array<std::string, 9> sprites{
        "sprites/numbers/gold.svg",   "sprites/numbers/damage.svg", "sprites/numbers/critical.svg",
        "sprites/numbers/kick.svg",   "sprites/numbers/shock.svg",  "sprites/numbers/gradeup.svg",
        "sprites/numbers/eshock.svg", "sprites/numbers/dkick.svg",  "sprites/numbers/forest.svg",
    };
    float massOfBody = 0.5f;

    engine::Rigidbody2D* rb = nullptr;

private:
    // The data manager the number's culture, font and strong outline come from, and the UI manager whose
    // HUD it keeps clear of, found at the first spawn.
    struct Links {
        DM& dm;
        UIManager& ui;
    };

    // False (said once) when a manager is missing: the number then shows nothing.
    bool Cache();
    void StrongRule();
    void ForgetStrong();
    void Animate(const NumberAnimation& animation);
    void StartJumpOrFloat(const NumberAnimation& animation);
    void Hide();
    engine::Routine Rise();
    engine::Routine Fade(bool fast);
    engine::Routine SortingOrder();
    void DrawText(engine::Renderer& renderer, engine::Font& font, const std::string& shown, engine::Vec2 at,
                  engine::Vec2 pivot, float scale, engine::Color fill, bool outline,
                  engine::Color edge) const;

    std::optional<Links> links;
    bool missingSaid = false;
    engine::RoutineId riseRoutine;
    engine::RoutineId fadeRoutine;
    engine::RoutineId sortingRoutine;
};
