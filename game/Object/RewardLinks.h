#pragma once

#include <optional>

class DM;
class GM;
class UIManager;

// The managers a reward is counted and shown through. Pickups, coin links and reward icons find them the
// same way, once, at their first hand-out.
struct RewardLinks {
    GM& gm;
    DM& dm;
    UIManager& ui;

    // The published game and data managers and the game manager's UI manager; none when one is missing.
    static std::optional<RewardLinks> Find();
};
