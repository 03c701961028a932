#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Random;
}

// The data manager's chance roll: a percentage becomes marked tickets out of a box of 1000, and one
// ticket drawn from the whole box decides. The last roll's box and draw stay for a look afterwards.
class TicketLottery {
public:
    static constexpr int32_t kTicketCount = 1000;

    // True with probability trunc(min(percent, 100) * 10) / 1000.
    bool Draw(float percent, engine::Random& random);

    // The last roll's marked tickets, in the order they were drawn.
    std::vector<int32_t> MarkUpTicketBox() const;
    // The last roll's unmarked tickets, in ticket order.
    std::vector<int32_t> TicketBox() const;

    int32_t markUpCount = 0;
    int32_t randomNumber = 0;

private:
    // Each marking draw is a position among the tickets still unmarked, in ticket order; the tickets
    // themselves are only worked out when someone looks, as a roll only needs to know whether its draw
    // was marked.
    std::array<int16_t, kTicketCount> markPositions{};
};
