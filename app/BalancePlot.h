#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "BalanceBot.h"

/// The balance bot's picture: grade and gold (on a log scale) against simulated hours, drawn with the
/// game's own renderer and fonts into a PNG.
class BalancePlot {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    /// Draws the rows under `title` and writes the PNG.
    static tl::expected<void, std::string> Write(const std::vector<BalanceRow>& rows,
                                                 const std::string& title, const std::filesystem::path& file);
};
