#pragma once

#include <string_view>

#include "Manager/Singleton/DM.h"
#include "engine/scene/Node.h"
#include "tests/support/GameHarness.h"

namespace panels_test {

// True while the named node is shown.
inline bool Shown(test::GameHarness& h, std::string_view name) {
    const engine::Node* n = h.FindNode(name);
    return n != nullptr && n->ActiveInHierarchy();
}

// Passes the first run's terms gate and lets the loading bar end, so the hero can swing.
inline void AcceptTerms(test::GameHarness& h) {
    h.Advance(0.2);
    h.Press("TermServiceToggle");
    h.Press("TermPrivacyToggle");
    h.Press("TermAgreeButton");
    h.Advance(3.0);
}

// Swings counted so far (each swing outside the gold tree adds one point to its gauge).
inline int32_t Swings() {
    return DM::inst != nullptr ? DM::inst->gameData.goldTreePoint : -1;
}

}  // namespace panels_test
