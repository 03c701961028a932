#pragma once

#include "engine/core/Vec2.h"

// Where things stand on the stage, in world units (y up; the camera looks at the origin and shows about
// 11.4 units of height at 540x960). The tree stands right of centre on the ground line, the hero about two
// units left of its trunk; pickups start in the crown and fall back to the ground line.
namespace StageLayout {

inline constexpr float kGroundLine = -2.0f;
inline constexpr engine::Vec2 kTarget{0.9f, kGroundLine};
inline constexpr engine::Vec2 kHero{-1.2f, kGroundLine};
// Pickups leave from above the crown and fall back on either side of the trunk.
inline constexpr engine::Vec2 kAppleSpawn{0.9f, 0.6f};
inline constexpr engine::Vec2 kGemSpawn{0.9f, 0.9f};
inline constexpr engine::Vec2 kGoldSpawn{0.9f, 0.3f};
inline constexpr engine::Vec2 kCaveGem{0.7f, 0.6f};
inline constexpr engine::Vec2 kCaveDarkGem{1.1f, 0.6f};
// Floating numbers and hit effects.
inline constexpr engine::Vec2 kDamageNumber{0.9f, 1.4f};
inline constexpr engine::Vec2 kGoldNumber{0.9f, 2.1f};
inline constexpr engine::Vec2 kGradeUpNumber{0.0f, 2.8f};
inline constexpr engine::Vec2 kShockNumber{0.3f, 0.9f};
inline constexpr engine::Vec2 kEnhancedShockNumber{1.5f, 0.9f};
inline constexpr engine::Vec2 kLightning{0.9f, kGroundLine};
inline constexpr engine::Vec2 kSlash{0.6f, -1.1f};
// The otter walks in from the left edge, waits behind the hero and leaves to the right.
inline constexpr engine::Vec2 kOtterIn{-4.5f, kGroundLine};
inline constexpr engine::Vec2 kOtterWait{-2.0f, kGroundLine};
inline constexpr engine::Vec2 kOtterOut{4.5f, kGroundLine};
// The ground the pickups land on: its top is the ground line.
inline constexpr engine::Vec2 kGroundSize{40.0f, 1.0f};
// The touch layer: wider and taller than the view of every screen class (at most 12 units tall and 8
// wide), so any point of the stage can be tapped; the UI over it takes its own taps.
inline constexpr engine::Vec2 kTouchAreaSize{20.0f, 16.0f};

}  // namespace StageLayout
