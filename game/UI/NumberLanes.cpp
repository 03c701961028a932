/*
 * Rotates lanes separately for each run, comparing every start with the previous one, so a slowly
 * drifting source keeps its turn going.
 */
#include "UI/NumberLanes.h"

int NumberLanes::Next(int run, engine::Vec2 start, float samePoint, int laneCount) {
    if (run < 0 || run >= kRuns || laneCount <= 0) {
        return 0;
    }
    Turn& turn = turns[static_cast<std::size_t>(run)];
    if (!turn.from || (start - *turn.from).SqrLength() > samePoint * samePoint) {
        turn.next = 0;
    }
    turn.from = start;
    const int lane = turn.next;
    turn.next = (turn.next + 1) % laneCount;
    return lane;
}
