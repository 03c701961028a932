/*
 * Reads the rules of a timed run from JSON and works out which score threshold pays the next red
 * core. Load passes the file's text to Parse, which settles the run length first and then sends
 * the other sections to ReadRed and ReadBlue. Those two fill a local copy and store it once the
 * whole section has passed, so a refused section leaves the earlier values in place. A problem
 * text they return becomes a report at the line of its top-level key.
 */
#include "Manager/InfinityCores.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Manager/TuningText.h"
#include "engine/core/Numbers.h"

namespace {

// Lies below the int64 maximum of about 9.22 x 10^18, so thresholds up to it can be stored and
// compared as int64.
constexpr int64_t kMostScore = 9'000'000'000'000'000'000;  // the run score's cap
constexpr int32_t kMostRunSeconds = 600;
constexpr size_t kMostBlueCores = 16;

// A whole number in [least, most]; the problem text when it is not.
std::optional<int64_t> WholeIn(const nlohmann::json& v, int64_t least, int64_t most, std::string& problem,
                               const std::string& what) {
    // The unsigned test comes before the int64 reads because a number above the int64 maximum
    // would change its value in that conversion. It casts `most` to unsigned, so `most` must not
    // be negative.
    if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(most)) ||
        v.get<int64_t>() < least || v.get<int64_t>() > most) {
        problem = what + " must be a whole number from " + std::to_string(least) + " to " +
                  std::to_string(most) + ", not " + v.dump();
        return std::nullopt;
    }
    return v.get<int64_t>();
}

std::string ReadRed(const nlohmann::json& value, InfinityCores& cores) {
    if (!value.is_object()) {
        return "redCores must be an object with first, step and last";
    }
    // Starts from the current values, so a part left out of redCores keeps its value, and a return
    // halfway through leaves `cores` untouched.
    InfinityCores read = cores;
    std::string problem;
    for (const auto& [key, v] : value.items()) {
        // Stays null for an unknown key, which refuses the whole section.
        int64_t* field = key == "first"  ? &read.firstRedCore
                         : key == "step" ? &read.redStep
                         : key == "last" ? &read.lastRedCore
                                         : nullptr;
        if (field == nullptr) {
            return "redCores has an unknown value \"" + key + "\"";
        }
        // A step of 1 would pay the same threshold on every hit.
        const int64_t least = key == "step" ? 2 : 1;
        const std::optional<int64_t> n = WholeIn(v, least, kMostScore, problem, "redCores " + key);
        if (!n) {
            return problem;
        }
        *field = *n;
    }
    // Checked after the loop because either end may come from the defaults: a file that sets just
    // first can fail against the default last.
    if (read.lastRedCore < read.firstRedCore) {
        return "redCores last must be at least first, or no red core is ever paid";
    }
    cores.firstRedCore = read.firstRedCore;
    cores.redStep = read.redStep;
    cores.lastRedCore = read.lastRedCore;
    return {};
}

// Needs the final run length, because no core may lie further from the end than the run is long.
// An empty list is accepted and means no blue cores.
std::string ReadBlue(const nlohmann::json& value, int32_t runSeconds, InfinityCores& cores) {
    if (!value.is_array() || value.size() > kMostBlueCores) {
        return "blueCores must be a list of at most " + std::to_string(kMostBlueCores) +
               " objects with hundredthsLeft and pays";
    }
    std::vector<InfinityCores::BlueCore> read;
    std::string problem;
    // At most 600 x 100 = 60,000, so a value that passes the check below fits the cast to int32.
    const int64_t full = static_cast<int64_t>(runSeconds) * 100;
    for (const nlohmann::json& core : value) {
        // With both names present, a size of 2 rules out further keys, so a misspelt extra one is
        // reported.
        if (!core.is_object() || !core.contains("hundredthsLeft") || !core.contains("pays") ||
            core.size() != 2) {
            return "each blue core must be an object with exactly hundredthsLeft and pays";
        }
        const std::optional<int64_t> left =
            WholeIn(core["hundredthsLeft"], 1, full, problem, "a blue core's hundredthsLeft");
        if (!left) {
            return problem + " (the run lasts " + std::to_string(full) + " hundredths)";
        }
        const nlohmann::json& pays = core["pays"];
        if (!pays.is_string() || (pays != "gems" && pays != "darkGems")) {
            return R"(a blue core pays "gems" or "darkGems", not )" + pays.dump();
        }
        // Strictly falling: 3000 then 1500 passes, while 1500 twice is refused.
        if (!read.empty() && *left >= read.back().hundredthsLeft) {
            return "blueCores must come in the order the clock reaches them (time left falling)";
        }
        read.push_back({static_cast<int32_t>(*left),
                        pays == "gems" ? InfinityCores::BluePay::GEMS : InfinityCores::BluePay::DARKGEMS});
    }
    cores.blueCores = std::move(read);
    return {};
}

}  // namespace

std::optional<int64_t> InfinityCores::NextRedCore(int64_t lastPaid) const {
    // `lastPaid` is the threshold paid last, not the score; a value below the first one, such as
    // 0, starts the series. With first 1000, step 10 and last 100,000 it gives 1000, 10,000,
    // 100,000 and then nothing. An overflowing product saturates at the int64 maximum, which is
    // above any last value that ReadRed accepts, so the series still ends.
    const int64_t next = lastPaid < firstRedCore ? firstRedCore : engine::SatMul(lastPaid, redStep);
    if (next > lastRedCore) {
        return std::nullopt;
    }
    return next;
}

std::filesystem::path InfinityCores::FilePath(const std::filesystem::path& contentDir) {
    return contentDir / "tuning" / "infinity.json";
}

InfinityCoresLoad InfinityCores::Parse(std::string_view text, const std::string& fileName) {
    InfinityCoresLoad load;
    const std::optional<nlohmann::json> parsed =
        TuningText::ParseObject(text, fileName, "runSeconds, redCores and blueCores", load.problems);
    if (!parsed) {
        return load;
    }
    const nlohmann::json& doc = *parsed;
    // Looks up the line of the top-level key, so a fault inside redCores or blueCores is reported
    // where that section starts.
    auto report = [&](const std::string& key, const std::string& problem) {
        load.problems.push_back({fileName, TuningText::LineOfKey(text, key), problem});
    };
    // The run's length first: the blue cores are checked against it.
    if (doc.contains("runSeconds")) {
        std::string problem;
        // On failure the default length stays, and the blue cores are then checked against that
        // default.
        if (const auto n = WholeIn(doc["runSeconds"], 1, kMostRunSeconds, problem, "runSeconds")) {
            load.cores.runSeconds = static_cast<int32_t>(*n);
        } else {
            report("runSeconds", problem);
        }
    }
    // The library iterates keys in sorted order, which puts blueCores before runSeconds; reading
    // the length inside this loop would check the cores against the default.
    for (const auto& [key, value] : doc.items()) {
        std::string problem;
        if (key == "runSeconds") {
            continue;
        }
        if (key == "redCores") {
            problem = ReadRed(value, load.cores);
        } else if (key == "blueCores") {
            problem = ReadBlue(value, load.cores.runSeconds, load.cores);
        } else {
            problem = "unknown infinity value \"" + key + "\"";
        }
        if (!problem.empty()) {
            report(key, problem);
        }
    }
    // The default cores must still fall inside a shortened run.
    if (!doc.contains("blueCores")) {
        for (const BlueCore& core : load.cores.blueCores) {
            // Compares in hundredths: a core at 3000 needs a run of at least 30 seconds.
            if (core.hundredthsLeft > load.cores.runSeconds * 100) {
                report("runSeconds", "runSeconds " + std::to_string(load.cores.runSeconds) +
                                         " is shorter than the blue cores' moments; list blueCores too");
                // Gives up the shortened length and keeps the default cores, which belong to the
                // default length. One report is enough, so the loop stops here.
                load.cores.runSeconds = InfinityCores{}.runSeconds;
                break;
            }
        }
    }
    return load;
}

InfinityCoresLoad InfinityCores::Load(const std::filesystem::path& file, const std::string& fileName) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives the default rules with a single problem.
    if (!in) {
        InfinityCoresLoad load;
        load.problems.push_back({fileName, 0, "cannot read the infinity tuning file"});
        return load;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), fileName);
}
