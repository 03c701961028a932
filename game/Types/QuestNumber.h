#pragma once

#include <array>
#include <cstdint>

// Quest numbers (rows of the quest table) named after what each one counts. Several quests share an
// event; only the current quest takes the count (DM::AddQuestComplateCount).
namespace QuestNumber {

inline constexpr int32_t kTargetFelled = 0;
inline constexpr std::array<int32_t, 5> kChallengeGrades = {3, 17, 23, 44, 59};
inline constexpr int32_t kJuiceUsed = 5;
inline constexpr int32_t kCookieUsed = 8;
inline constexpr int32_t kAxeMerged = 11;
inline constexpr std::array<int32_t, 2> kChallengeGemReward = {13, 46};
inline constexpr std::array<int32_t, 2> kGoldTreeFelled = {14, 45};
inline constexpr int32_t kLightningStrike = 15;
inline constexpr std::array<int32_t, 3> kForestMonsterFelled = {24, 47, 62};
inline constexpr int32_t kForestCleared = 25;
// While this quest is current a felled gold tree always brings the crystal tree.
inline constexpr int32_t kCrystalTreeFelled = 35;
inline constexpr std::array<int32_t, 2> kCrystalTreesFelled = {kCrystalTreeFelled, 48};
inline constexpr int32_t kCriticalPowerSwing = 36;
inline constexpr int32_t kDoublePowerSwing = 37;
inline constexpr int32_t kCriticalStreak = 38;
// While one of these is current and unfinished, enhanced lightning gets the quest's assist.
inline constexpr std::array<int32_t, 2> kEnhancedLightning = {49, 54};
inline constexpr std::array<int32_t, 3> kArtifactSpawned = {63, 64, 65};

}  // namespace QuestNumber
