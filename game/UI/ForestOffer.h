#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "SaveSystem/Scriptable/ContentProblem.h"

struct ForestOfferLoad;

// The forest panel's figures: the hunting passes a fight and a clearing cost, and the passes one free
// pass offer gives. The designers keep them in content/tuning/forest.json; the member defaults are the
// game's own when the file leaves one out.
class ForestOffer {
public:
    // No figure may pass this: a pass count is a 32-bit number that a few taps must never exhaust.
    static constexpr int32_t kMostPasses = 1000;

    int32_t entryPasses = 1;
    int32_t clearingPasses = 1;
    int32_t passesPerOffer = 3;

    // The shipped file under the content folder.
    static std::filesystem::path FilePath(const std::filesystem::path& contentDir);
    // Reads the figures' text; `fileName` names it in problem reports. A figure with a problem keeps
    // its default.
    static ForestOfferLoad Parse(std::string_view text, const std::string& fileName);
    // Reads the figures' file; a missing or unreadable file is one problem and keeps every default.
    static ForestOfferLoad Load(const std::filesystem::path& file, const std::string& fileName);
};

struct ForestOfferLoad {
    ForestOffer offer;
    std::vector<ContentProblem> problems;  // line 0: about the whole file

    bool Ok() const { return problems.empty(); }
};
