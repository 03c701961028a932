#pragma once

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

    int32_t markUpCount = 0;
    int32_t randomNumber = 0;
    std::vector<int32_t> ticketBox;
    std::vector<int32_t> markUpTicketBox;
};
