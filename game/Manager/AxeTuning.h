#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "SaveSystem/Scriptable/ContentProblem.h"
#include "engine/core/Color.h"

struct AxeTuningLoad;

// The designers' figures of the axe panel: the count's colours (a grade that can merge, one that cannot;
// the unused equip text shares the second) and the slot frame pictures, one per ten grades. The member
// defaults stand when the file leaves a value out or gets it wrong.
class AxeTuning {
public:
    // Grades 0 to 89 take frame grade / 10; grade 90 and above take frame 0.
    static constexpr int kFrameCount = 9;

    engine::Color mergeableColor = engine::Color::FromRgba8(0x8C, 0xEB, 0x6E);
    engine::Color demergeableColor = engine::Color::FromRgba8(0xFF, 0xF4, 0xDC);
    std::vector<std::string> slotFrames;  // kFrameCount pictures, relative to the content folder

    AxeTuning();

    // The frame picture of a grade.
    const std::string& FrameOf(int grade) const;
    // The frame number of a grade: grade / 10 for 0 to 89, else 0.
    static int FrameNumber(int grade);

    // The shipped file under the content folder.
    static std::filesystem::path FilePath(const std::filesystem::path& contentDir);
    // Reads a tuning text; `fileName` names it in problem reports. Frame pictures are checked against
    // `contentDir` when it is given.
    static AxeTuningLoad Parse(std::string_view text, const std::string& fileName,
                               const std::filesystem::path& contentDir = {});
    // Reads the file; a missing or unreadable file is one problem and leaves every default.
    static AxeTuningLoad Load(const std::filesystem::path& contentDir);
};

struct AxeTuningLoad {
    AxeTuning tuning;
    std::vector<ContentProblem> problems;  // line 0: about the whole file

    bool Ok() const { return problems.empty(); }
};
