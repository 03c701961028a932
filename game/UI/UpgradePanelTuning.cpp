/*
 * Reads the upgrade panel's figures from JSON and collects a list of problems instead of failing.
 * Load reads the file and hands its text to Parse, which starts from a default tuning and
 * overwrites a figure once its value has passed the range check. A bad value therefore costs that
 * one figure, and the caller gets a usable tuning together with the problems to report.
 */
#include "UI/UpgradePanelTuning.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Manager/TuningText.h"

namespace {

// A name's position here is its index into slotHeights, so the order must follow ScreenType.
constexpr std::array<const char*, 5> kScreenTypeNames{"NORMAL", "RECT", "SMALLRECT", "LONG", "LONGLONG"};

// A number within [min, max], or a problem text.
std::string ReadNumber(const nlohmann::json& value, double min, double max, float& out) {
    // On a problem, out is left untouched, which is how a bad value keeps its default. An empty
    // string means success.
    if (!value.is_number()) {
        return "must be a number";
    }
    const double v = value.get<double>();
    // NaN compares false with both limits and would pass them, hence the separate isfinite test.
    if (!std::isfinite(v) || v < min || v > max) {
        std::ostringstream text;
        text << "must be at least " << min << " and at most " << max;
        return text.str();
    }
    out = static_cast<float>(v);
    return {};
}

// Heights by screen type name; each bad entry is reported through `report` and keeps its default.
template <typename Report>
std::string ReadHeights(const nlohmann::json& value, UpgradePanelTuning& t, Report report) {
    // The returned text is for a value that is no object at all; problems of single entries go to
    // report, so the good entries beside them still count.
    if (!value.is_object()) {
        return "must be an object of heights by screen type (NORMAL, RECT, SMALLRECT, LONG, LONGLONG)";
    }
    for (const auto& [type, height] : value.items()) {
        const auto at = std::find(kScreenTypeNames.begin(), kScreenTypeNames.end(), type);
        if (at == kScreenTypeNames.end()) {
            report("names an unknown screen type \"" + type + "\"");
            continue;
        }
        float h = 0.0f;
        // A LONG height of 500 is reported as "LONG must be at least 40 and at most 300", and
        // index 3 keeps 92.5.
        const std::string bad = ReadNumber(height, 40.0, 300.0, h);
        if (!bad.empty()) {
            report(std::string(type).append(" ").append(bad));
            continue;
        }
        t.slotHeights[static_cast<size_t>(at - kScreenTypeNames.begin())] = h;
    }
    return {};
}

}  // namespace

float UpgradePanelTuning::SlotHeight(ScreenType type) const {
    const auto i = static_cast<size_t>(type);
    // A type outside the table gets the first height, that of NORMAL.
    return i < slotHeights.size() ? slotHeights[i] : slotHeights[0];
}

std::filesystem::path UpgradePanelTuning::FilePath(const std::filesystem::path& contentDir) {
    return contentDir / "tuning" / "upgrade.json";
}

UpgradePanelTuningLoad UpgradePanelTuning::Parse(std::string_view text, const std::string& fileName) {
    UpgradePanelTuningLoad load;
    const std::optional<nlohmann::json> parsed =
        TuningText::ParseObject(text, fileName, "the upgrade panel's figures", load.problems);
    // Without a parsed object the result still holds the default tuning, along with whatever
    // ParseObject put into problems.
    if (!parsed) {
        return load;
    }
    const nlohmann::json& doc = *parsed;
    // A reference into the result, so each accepted figure lands in load.tuning directly.
    UpgradePanelTuning& t = load.tuning;
    auto problem = [&](const std::string& key, const std::string& what) {
        load.problems.push_back({fileName, TuningText::LineOfKey(text, key), key + " " + what});
    };
    for (const auto& [key, value] : doc.items()) {
        std::string bad;
        if (key == "repeatSeconds") {
            // Faster than a frame would buy several levels in one frame; slower than a second is no repeat.
            bad = ReadNumber(value, 0.02, 1.0, t.repeatSeconds);
        } else if (key == "fadedAlpha") {
            bad = ReadNumber(value, 0.0, 1.0, t.fadedAlpha);
        } else if (key == "slotHeights") {
            // ReadHeights reports bare texts; the lambda files them under the slotHeights key,
            // which gives them that key's line.
            bad =
                ReadHeights(value, t, [&problem](const std::string& what) { problem("slotHeights", what); });
        } else {
            load.problems.push_back(
                {fileName, TuningText::LineOfKey(text, key), "unknown upgrade panel value \"" + key + "\""});
            // The report is already made, and its wording differs from the one below.
            continue;
        }
        if (!bad.empty()) {
            problem(key, bad);
        }
    }
    return load;
}

UpgradePanelTuningLoad UpgradePanelTuning::Load(const std::filesystem::path& file,
                                                const std::string& fileName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        UpgradePanelTuningLoad load;
        load.problems.push_back({fileName, 0, "cannot read the upgrade panel's tuning file"});
        return load;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), fileName);
}
