#pragma once

#include <cstdint>
#include <string>

// One target. Normal trees are indexed by player grade - 1; the same type serves endless trees,
// forest monsters and cave monsters. The spawner rewrites MaxHp and TargetPrice from the grade curves
// before each use, except for cave monsters, whose MaxHp is the designers' own value.
struct TargetData {
    std::int64_t TargetPrice = 0;
    std::int64_t MaxHp = 0;
    std::string targetSkeletonDataAsset;
    float waitTime = 0.0f;            // seconds before a monster's first attack
    float attackLoopTimeTime = 0.0f;  // seconds between attacks
    float attackPowerTime = 0.0f;     // seconds taken off the mode's clock per landed attack
    float shieldTime = 0.0f;          // seconds until a cave monster's shield rises
    std::string hitClip;
    std::string attackClip;
    std::string stageAwayClip;
    std::string deadClip;
    std::string inClip;
    std::string coreClip;
};
