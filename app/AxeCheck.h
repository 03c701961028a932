#pragma once

#include <filesystem>
#include <vector>

#include "SaveSystem/Scriptable/ContentProblem.h"

/// The axe panel's part of `lumbrith check-content`: its tuning file (content/tuning/axe.json: colours and
/// one slot frame per ten grades, each a picture under the content folder) and its row layouts, whose
/// controls must carry the grade in their names so that every slot's buttons can be pressed by name.
class AxeCheck {
public:
    /// Every problem found under `contentDir`.
    static std::vector<ContentProblem> Problems(const std::filesystem::path& contentDir);
};
