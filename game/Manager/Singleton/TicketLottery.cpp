#include "Manager/Singleton/TicketLottery.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Numbers.h"
#include "engine/core/Random.h"

bool TicketLottery::Draw(float percent, engine::Random& random) {
    // Single-precision steps, as the designers' percentages were tuned with them.
    markUpCount = engine::TruncToInt32(std::min(percent, 100.0f) * 10.0f);

    // The draws are what decide, one per marked ticket: each takes the ticket at a uniform position
    // among those still unmarked.
    const int32_t marks = std::max(markUpCount, 0);
    for (int32_t k = 0; k < marks; ++k) {
        markPositions[static_cast<std::size_t>(k)] = static_cast<int16_t>(random.Range(0, kTicketCount - k));
    }
    randomNumber = random.Range(0, kTicketCount);

    // The drawn ticket followed through the marking: its position among the unmarked tickets drops by one
    // each time a ticket before it is marked, and it is marked when a draw lands on its position.
    int32_t position = randomNumber;
    for (int32_t k = 0; k < marks; ++k) {
        const int32_t marked = markPositions[static_cast<std::size_t>(k)];
        if (marked == position) {
            return true;
        }
        if (marked < position) {
            --position;
        }
    }
    return false;
}

std::vector<int32_t> TicketLottery::MarkUpTicketBox() const {
    std::vector<int32_t> box(static_cast<std::size_t>(kTicketCount));
    std::iota(box.begin(), box.end(), 0);
    std::vector<int32_t> marked;
    const int32_t marks = std::max(markUpCount, 0);
    for (int32_t k = 0; k < marks; ++k) {
        const auto at = box.begin() + markPositions[static_cast<std::size_t>(k)];
        marked.push_back(*at);
        box.erase(at);
    }
    return marked;
}

std::vector<int32_t> TicketLottery::TicketBox() const {
    std::vector<int32_t> marked = MarkUpTicketBox();
    std::sort(marked.begin(), marked.end());
    std::vector<int32_t> box;
    for (int32_t ticket = 0; ticket < kTicketCount; ++ticket) {
        if (!std::binary_search(marked.begin(), marked.end(), ticket)) {
            box.push_back(ticket);
        }
    }
    return box;
}
