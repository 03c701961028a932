/*
 * Gathers the axe panel's content problems into one list: first those the tuning loader reports,
 * then those found by searching each row layout's raw text for its control names. The layouts are
 * searched whatever the loader reported, so one call shows both kinds.
 */
#include "AxeCheck.h"

#include <fstream>
#include <sstream>
#include <string>

#include "Manager/AxeTuning.h"

namespace {

// The layout's control names, each of which must be made per grade.
struct RowLayout {
    const char* file;
    std::vector<const char*> controls;
};

}  // namespace

std::vector<ContentProblem> AxeCheck::Problems(const std::filesystem::path& contentDir) {
    std::vector<ContentProblem> problems = AxeTuning::Load(contentDir).problems;
    const std::vector<RowLayout> layouts = {
        {"ui/axe_slot.json", {"AxeEquipButton", "AxeMergeButton"}},
        {"ui/axe_look.json", {"AxeLookButton"}},
    };
    for (const RowLayout& layout : layouts) {
        const std::filesystem::path file = contentDir / layout.file;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            problems.push_back({file.string(), 0, "cannot be read; the axe panel would list no axes"});
            // An unreadable layout adds this one problem, not one per control, and the next layout
            // is still checked.
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        for (const char* control : layout.controls) {
            // The quotes are part of the search: "AxeMergeButton{grade}" matches, but a plain
            // "AxeMergeButton" is reported.
            if (text.str().find(std::string("\"") + control + "{grade}\"") == std::string::npos) {
                problems.push_back({file.string(), 0,
                                    std::string("no control named \"") + control +
                                        "{grade}\": each grade's control needs a name of its own"});
            }
        }
    }
    return problems;
}
