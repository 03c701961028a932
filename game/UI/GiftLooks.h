#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "SaveSystem/Scriptable/ContentProblem.h"
#include "engine/core/Color.h"

struct GiftLooksLoad;

// The gift panel's designer looks: one slot frame and one name colour per axe tier (ten axes a tier).
struct GiftLooks {
    static constexpr std::size_t kTiers = 9;

    std::array<std::string, kTiers> slotSprites{
        "sprites/numbers/frame_0.svg", "sprites/numbers/frame_1.svg", "sprites/numbers/frame_2.svg",
        "sprites/numbers/frame_3.svg", "sprites/numbers/frame_4.svg", "sprites/numbers/frame_5.svg",
        "sprites/numbers/frame_6.svg", "sprites/numbers/frame_7.svg", "sprites/numbers/frame_8.svg"};
    std::array<engine::Color, kTiers> cntColors{};

    GiftLooks();

    // content/tuning/gift.json under the content folder.
    static std::filesystem::path FilePath(const std::filesystem::path& contentDir);
    // Reads {"slotSprites": [9 pictures], "cntColors": [9 "#RRGGBB"]}; a value with a problem keeps its
    // default. Pictures must exist under `contentDir`.
    static GiftLooksLoad Parse(std::string_view text, const std::string& fileName,
                               const std::filesystem::path& contentDir);
    static GiftLooksLoad Load(const std::filesystem::path& contentDir);
};

struct GiftLooksLoad {
    GiftLooks looks;
    std::vector<ContentProblem> problems;
};
