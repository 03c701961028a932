#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"

namespace engine {
class Node;
}  // namespace engine

class HudCounters;
class HudView;
struct UiLinks;

// Which buff-button row.
enum class FlagType : int32_t { JUICE = 0, COOKIE = 1, SPEED = 2 };

// The three buff rows on the HUD's left: the open button that reveals the spend buttons one by one, the
// spends of juice, cookies or gems that add buff time, and each buff's clock counting its seconds down.
class BuffRows {
public:
    BuffRows(const UiLinks& links, const HudView& view, HudCounters& counters,
             engine::RoutineRunner& routines)
        : links(links), view(view), counters(counters), routines(routines) {}

    // Opens a row's spend buttons (as many as the stock pays for), or closes an open row.
    void Open(FlagType type);
    void Close(FlagType type);
    // Closes every open row (a touch on the stage).
    void CloseAll();
    // Spends `count` juice or cookies, or `count` gems for the speed buff.
    void Use(FlagType type, int32_t count);
    // Starts a clock that has time left, else shows it stopped.
    void InitClock(FlagType type);
    void StartClock(FlagType type);
    void DisplayTime(FlagType type);
    void DisplaySpeedBuffTitle();
    void DisplayDiamonValueOnce();
    // Seconds a spend of 1, 10 or 50 juice or cookies adds (0 for any other count).
    int GetMinuteByJuiceCookieCount(int32_t nItemCount) const;
    // Seconds a spend of 5, 50 or 250 gems adds (0 for any other price).
    int GetMinuteByDiamonCount(int32_t nItemCount) const;

    bool IsOpen(FlagType type) const { return RowOf(type).open; }

    // The stock last counted when a row was opened, and how many spend buttons it showed.
    int openBtnCnt = 0;
    int juiceCnt = 0;
    int cookieCnt = 0;
    int gemCnt = 0;

private:
    struct Row {
        bool open = false;
        engine::RoutineId reveal;
        engine::RoutineId clock;
    };

    Row& RowOf(FlagType type) { return rows[static_cast<size_t>(type)]; }
    const Row& RowOf(FlagType type) const { return rows[static_cast<size_t>(type)]; }
    int32_t BuffTime(FlagType type) const;
    void SubBuffTime(FlagType type);
    void Bounce(engine::Node* node) const;
    engine::Routine Reveal(FlagType type, int count);
    engine::Routine Clock(FlagType type);

    const UiLinks& links;
    const HudView& view;
    HudCounters& counters;
    engine::RoutineRunner& routines;
    std::array<Row, 3> rows{};
};
