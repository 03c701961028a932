#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SaveSystem/Scriptable/ContentProblem.h"

struct InfinityCoresLoad;

// The infinity run's length and the golem's cores: the red core paid when the run score reaches the
// next threshold (the first, then each `redStep` times the last one paid, up to the last), and the blue
// cores paid at fixed moments of the run's clock. The designers keep the figures in
// content/tuning/infinity.json; the member defaults are the game's own when the file leaves one out.
class InfinityCores {
public:
    // What a blue core drops.
    enum class BluePay : int32_t { DARKGEMS = 0, GEMS = 1 };
    struct BlueCore {
        int32_t hundredthsLeft = 0;  // the clock's time left when it is paid
        BluePay pays = BluePay::DARKGEMS;
    };

    int32_t runSeconds = 12;
    int64_t firstRedCore = 1'000'000;
    int64_t redStep = 10;
    int64_t lastRedCore = 10'000'000'000'000'000;
    // In the order the clock reaches them (time left falling).
    std::vector<BlueCore> blueCores{
        {1000, BluePay::DARKGEMS}, {750, BluePay::GEMS}, {500, BluePay::DARKGEMS}, {250, BluePay::DARKGEMS}};

    // The red threshold after `lastPaid` (0: none paid yet); none past the last.
    std::optional<int64_t> NextRedCore(int64_t lastPaid) const;

    // The shipped file under the content folder.
    static std::filesystem::path FilePath(const std::filesystem::path& contentDir);
    // Reads the figures' text; `fileName` names it in problem reports. A value with a problem keeps its
    // default.
    static InfinityCoresLoad Parse(std::string_view text, const std::string& fileName);
    // Reads the figures' file; a missing or unreadable file is one problem and keeps every default.
    static InfinityCoresLoad Load(const std::filesystem::path& file, const std::string& fileName);
};

struct InfinityCoresLoad {
    InfinityCores cores;
    std::vector<ContentProblem> problems;  // line 0: about the whole file

    bool Ok() const { return problems.empty(); }
};
