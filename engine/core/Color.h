#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// An RGBA colour with float channels in 0..1. Defaults to opaque white (the neutral tint).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    /// Opaque white.
    constexpr Color() = default;
    /// A colour from its channels.
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    /// Opaque white.
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    /// Opaque black.
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// Fully transparent black.
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    /// A colour from 8-bit channels (0..255).
    static constexpr Color FromRgba8(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                     std::uint8_t alpha = 255) {
        return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                static_cast<float>(blue) / 255.0f, static_cast<float>(alpha) / 255.0f};
    }
    /// Parses "#RRGGBB" or "#RRGGBBAA" (the '#' optional); nullopt when malformed.
    static std::optional<Color> FromHex(std::string_view text);
    /// Channel-wise interpolation, t clamped to 0..1.
    static Color Lerp(Color from, Color to, float t);

    /// The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Packed as 0xRRGGBBAA, each channel clamped to 0..1 and rounded to 8 bits.
    std::uint32_t ToRgba8() const;
    /// Exact channel equality.
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
