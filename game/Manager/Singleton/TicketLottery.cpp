#include "Manager/Singleton/TicketLottery.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Numbers.h"
#include "engine/core/Random.h"

bool TicketLottery::Draw(float percent, engine::Random& random) {
    // Single-precision steps, as the designers' percentages were tuned with them.
    markUpCount = engine::TruncToInt32(std::min(percent, 100.0f) * 10.0f);

    // The box is filled in one go; the draws below are what decide, one per marked ticket.
    ticketBox.resize(static_cast<std::size_t>(kTicketCount));
    std::iota(ticketBox.begin(), ticketBox.end(), 0);
    markUpTicketBox.clear();
    markUpTicketBox.reserve(static_cast<std::size_t>(std::max(markUpCount, 0)));
    for (int32_t k = 0; k < markUpCount; ++k) {
        const int32_t position = random.Range(0, static_cast<int32_t>(ticketBox.size()));
        markUpTicketBox.push_back(ticketBox[static_cast<std::size_t>(position)]);
        ticketBox.erase(ticketBox.begin() + position);
    }
    randomNumber = random.Range(0, kTicketCount);
    return std::find(markUpTicketBox.begin(), markUpTicketBox.end(), randomNumber) != markUpTicketBox.end();
}
