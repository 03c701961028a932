/*
 * Reads the axe panel's colours and slot pictures from JSON and picks the picture for a grade.
 * Load fetches the file's text and passes it to Parse, which starts from a default-built tuning
 * and replaces only the values it accepts. Faults in the content are collected beside the tuning,
 * so one bad value does not cost the others.
 */
#include "Manager/AxeTuning.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

std::string DefaultFrame(int n) {
    return "sprites/ui/axes/slot_frame_" + std::to_string(n) + ".svg";
}

// Changes `into` only after a successful parse. A missing key is silent, while a value of another
// type or an unreadable colour adds a problem.
void ReadColor(const nlohmann::json& doc, const char* key, engine::Color& into, const std::string& file,
               std::vector<ContentProblem>& problems) {
    if (!doc.contains(key)) {
        return;
    }
    const nlohmann::json& v = doc.at(key);
    std::optional<engine::Color> parsed;
    if (v.is_string()) {
        parsed = engine::Color::FromHex(v.get<std::string>());
    }
    if (!parsed) {
        problems.push_back({file, 0, std::string(key) + R"( must be a colour "#RRGGBB" or "#RRGGBBAA")"});
        return;
    }
    into = *parsed;
}

}  // namespace

AxeTuning::AxeTuning() {
    for (int n = 0; n < kFrameCount; ++n) {
        slotFrames.push_back(DefaultFrame(n));
    }
}

int AxeTuning::FrameNumber(int grade) {
    // Grade 37 gives 3 and 89 gives 8. The lower bound matters too: -10 / 10 would be -1, an
    // invalid index.
    return grade >= 0 && grade < 10 * kFrameCount ? grade / 10 : 0;
}

const std::string& AxeTuning::FrameOf(int grade) const {
    // FrameNumber stays within 0 to 8, so this lookup holds as long as slotFrames keeps
    // kFrameCount entries.
    return slotFrames[static_cast<std::size_t>(FrameNumber(grade))];
}

std::filesystem::path AxeTuning::FilePath(const std::filesystem::path& contentDir) {
    return contentDir / "tuning" / "axe.json";
}

AxeTuningLoad AxeTuning::Parse(std::string_view text, const std::string& fileName,
                               const std::filesystem::path& contentDir) {
    AxeTuningLoad load;
    // The false turns parse exceptions off; malformed text comes back as a discarded value, tested
    // next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        load.problems.push_back({fileName, 0, "not a JSON object; the axe panel keeps its defaults"});
        return load;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key != "mergeableColor" && key != "demergeableColor" && key != "slotFrames") {
            load.problems.push_back({fileName, 0, "unknown key \"" + key + "\""});
        }
    }
    ReadColor(doc, "mergeableColor", load.tuning.mergeableColor, fileName, load.problems);
    ReadColor(doc, "demergeableColor", load.tuning.demergeableColor, fileName, load.problems);
    if (doc.contains("slotFrames")) {
        const nlohmann::json& frames = doc.at("slotFrames");
        // A list of the wrong length is refused whole and the default pictures stay, but the
        // colours read above are kept.
        if (!frames.is_array() || frames.size() != static_cast<std::size_t>(kFrameCount)) {
            load.problems.push_back(
                {fileName, 0, "slotFrames must list " + std::to_string(kFrameCount) + " pictures"});
            return load;
        }
        std::vector<std::string> read;
        for (std::size_t n = 0; n < frames.size(); ++n) {
            // The type is tested first because get<std::string> throws on a value that is not a
            // string.
            const bool named = frames[n].is_string() && !frames[n].get<std::string>().empty();
            const std::string path = named ? frames[n].get<std::string>() : std::string();
            if (!named) {
                load.problems.push_back(
                    {fileName, 0, "slotFrames[" + std::to_string(n) + "] is not a file name"});
            } else if (!contentDir.empty() && !std::filesystem::is_regular_file(contentDir / path)) {
                load.problems.push_back(
                    {fileName, 0,
                     "slotFrames[" + std::to_string(n) + "]: " + path + " is not under the content folder"});
            }
            // One entry is added per index, so the length stays right. A number at index 3 becomes
            // DefaultFrame(3), while a path not found on disk is reported yet still used.
            read.push_back(named ? path : DefaultFrame(static_cast<int>(n)));
        }
        load.tuning.slotFrames = std::move(read);
    }
    return load;
}

AxeTuningLoad AxeTuning::Load(const std::filesystem::path& contentDir) {
    const std::filesystem::path file = FilePath(contentDir);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        AxeTuningLoad load;
        load.problems.push_back({file.string(), 0, "cannot be read; the axe panel keeps its defaults"});
        return load;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), contentDir);
}
