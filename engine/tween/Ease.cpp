/*
 * Turns a tween's progress into eased progress: EaseValue settles the two ends itself and hands
 * everything between to Evaluate, which builds its bounce curves from OutBounce.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Four parabolas of equal steepness that meet at 1. Since d1 squared equals n1, the first reaches
// 1 at t = 1/d1, and the second, 0.5/d1 from its centre there, gives 0.25 + 0.75 = 1.
double OutBounce(double t) {
    constexpr double n1 = 7.5625;
    constexpr double d1 = 2.75;
    if (t < 1.0 / d1) {
        return n1 * t * t;
    }
    if (t < 2.0 / d1) {
        t -= 1.5 / d1;
        return n1 * t * t + 0.75;
    }
    if (t < 2.5 / d1) {
        t -= 2.25 / d1;
        return n1 * t * t + 0.9375;
    }
    t -= 2.625 / d1;
    return n1 * t * t + 0.984375;
}

double Evaluate(Ease ease, double t) {
    constexpr double pi = std::numbers::pi;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0 - std::cos(t * pi / 2.0);
        case Ease::OutSine:
            return std::sin(t * pi / 2.0);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1.0) / 2.0;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0 - (1.0 - t) * (1.0 - t);
        case Ease::InOutQuad:
            return t < 0.5 ? 2.0 * t * t : 1.0 - (-2.0 * t + 2.0) * (-2.0 * t + 2.0) / 2.0;
        case Ease::InBounce:
            return 1.0 - OutBounce(1.0 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Two half-size bounces mirrored about the middle: t = 0.25 gives (1 - OutBounce(0.5))
            // / 2 = (1 - 0.765625) / 2, about 0.117.
            return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
    }
    return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are exact so a finished tween lands on its target value, not a rounding error away.
    if (!(t > 0.0f)) {
        // NaN lands here too, because it fails the comparison.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return static_cast<float>(Evaluate(ease, static_cast<double>(t)));
}

}  // namespace engine
