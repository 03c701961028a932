#include "UI/UpgradePanelTuning.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

constexpr std::array<const char*, 5> kScreenTypeNames{"NORMAL", "RECT", "SMALLRECT", "LONG", "LONGLONG"};

int LineAt(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The line of the first "key" followed by a colon; 0 when absent.
int LineOfKey(std::string_view text, const std::string& key) {
    const std::string quoted = "\"" + key + "\"";
    for (size_t at = text.find(quoted); at != std::string_view::npos; at = text.find(quoted, at + 1)) {
        size_t after = at + quoted.size();
        while (after < text.size() && (text[after] == ' ' || text[after] == '\t')) {
            ++after;
        }
        if (after < text.size() && text[after] == ':') {
            return LineAt(text, at);
        }
    }
    return 0;
}

// A number within [min, max], or a problem text.
std::string ReadNumber(const nlohmann::json& value, double min, double max, float& out) {
    if (!value.is_number()) {
        return "must be a number";
    }
    const double v = value.get<double>();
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
    return i < slotHeights.size() ? slotHeights[i] : slotHeights[0];
}

std::filesystem::path UpgradePanelTuning::FilePath(const std::filesystem::path& contentDir) {
    return contentDir / "tuning" / "upgrade.json";
}

UpgradePanelTuningLoad UpgradePanelTuning::Parse(std::string_view text, const std::string& fileName) {
    UpgradePanelTuningLoad load;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        load.problems.push_back({fileName, LineAt(text, e.byte > 0 ? e.byte - 1 : 0), "not valid JSON"});
        return load;
    }
    if (!doc.is_object()) {
        load.problems.push_back({fileName, 1, "must be a JSON object of the upgrade panel's figures"});
        return load;
    }
    UpgradePanelTuning& t = load.tuning;
    auto problem = [&](const std::string& key, const std::string& what) {
        load.problems.push_back({fileName, LineOfKey(text, key), key + " " + what});
    };
    for (const auto& [key, value] : doc.items()) {
        std::string bad;
        if (key == "repeatSeconds") {
            // Faster than a frame would buy several levels in one frame; slower than a second is no repeat.
            bad = ReadNumber(value, 0.02, 1.0, t.repeatSeconds);
        } else if (key == "fadedAlpha") {
            bad = ReadNumber(value, 0.0, 1.0, t.fadedAlpha);
        } else if (key == "slotHeights") {
            bad =
                ReadHeights(value, t, [&problem](const std::string& what) { problem("slotHeights", what); });
        } else {
            load.problems.push_back(
                {fileName, LineOfKey(text, key), "unknown upgrade panel value \"" + key + "\""});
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
