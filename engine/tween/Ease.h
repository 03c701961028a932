#pragma once

namespace engine {

/// Easing curves (Robert Penner's formulas): progress t in 0..1 to eased progress.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased value of progress t (clamped to 0..1); exactly 0 at 0 and exactly 1 at 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
