/*
 * Ranks a sorting layer by its position in one fixed table, so reordering the table reorders the
 * drawing.
 */
#include "engine/render/SortingLayer.h"

#include <array>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 5> kLayers{"Default", "Body", "DestroyPart", "PopNumber",
                                                  "CriticalPopNumber"};

}  // namespace

std::span<const std::string_view> SortingLayerNames() {
    return kLayers;
}

int SortingLayerRank(std::string_view name) {
    for (std::size_t i = 0; i < kLayers.size(); ++i) {
        if (kLayers[i] == name) {
            return int(i);
        }
    }
    static std::set<std::string, std::less<>> reported;
    // insert tells whether the name is new, so a name asked for every frame is logged the first
    // time only.
    if (reported.insert(std::string(name)).second) {
        LogWarn(R"(render: unknown sorting layer "{}"; drawing it on "Default")", name);
    }
    return 0;
}

}  // namespace engine
