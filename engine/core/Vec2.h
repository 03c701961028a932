#pragma once

#include <cmath>

namespace engine {

/// A 2D vector of floats: positions, directions and scales in world or screen units.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    /// The zero vector.
    constexpr Vec2() = default;
    /// A vector from its two components.
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    /// (0, 0).
    static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    /// (1, 1).
    static constexpr Vec2 One() { return {1.0f, 1.0f}; }

    /// Component-wise sum.
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    /// Component-wise difference.
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    /// Negation.
    constexpr Vec2 operator-() const { return {-x, -y}; }
    /// Scaled by a factor.
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    /// Divided by a factor.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    /// Adds another vector in place.
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    /// Subtracts another vector in place.
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    /// Scales in place.
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    /// Exact component equality.
    constexpr bool operator==(const Vec2&) const = default;

    /// Component-wise product (scaling by another vector).
    constexpr Vec2 Scaled(Vec2 o) const { return {x * o.x, y * o.y}; }
    /// Squared length.
    constexpr float SqrLength() const { return x * x + y * y; }
    /// Euclidean length.
    float Length() const { return std::sqrt(SqrLength()); }
    /// This vector with length 1, or zero when it is (almost) zero.
    Vec2 Normalized() const {
        const float len = Length();
        return len > 1e-12f ? Vec2{x / len, y / len} : Vec2{};
    }
    /// Dot product.
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    /// Distance between two points.
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    /// Linear interpolation, t not clamped.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// This vector rotated counter-clockwise by the given degrees.
    Vec2 Rotated(float degrees) const {
        const double rad = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
        const auto c = static_cast<float>(std::cos(rad));
        const auto s = static_cast<float>(std::sin(rad));
        return {x * c - y * s, x * s + y * c};
    }
};

/// Scalar times vector.
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

}  // namespace engine
