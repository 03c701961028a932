#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "SaveSystem/Scriptable/ContentProblem.h"

// What every designer's tuning file (content/tuning/*.json) shares: one JSON object, and problems that
// name the line they stand on.
namespace TuningText {

// The 1-based line of a byte offset in `text`.
int LineAt(std::string_view text, size_t offset);
// The line of the first "key" followed by a colon; 0 when absent.
int LineOfKey(std::string_view text, const std::string& key);
// The file's JSON object; none when it is not valid JSON or not an object (the problem added, naming
// what the object should hold).
std::optional<nlohmann::json> ParseObject(std::string_view text, const std::string& fileName,
                                          std::string_view holds, std::vector<ContentProblem>& problems);

}  // namespace TuningText
