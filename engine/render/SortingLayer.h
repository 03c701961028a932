#pragma once

#include <span>
#include <string_view>

namespace engine {

/// The sorting layers, in drawing order (earlier layers are drawn first, so later ones cover them).
/// "PopNumber" holds the floating numbers above the play objects, "CriticalPopNumber" the strong and shock
/// numbers above those.
std::span<const std::string_view> SortingLayerNames();

/// The drawing rank of a layer name (0 for "Default"); an unknown name is logged once and ranks as "Default".
int SortingLayerRank(std::string_view name);

}  // namespace engine
