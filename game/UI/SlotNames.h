#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class Node;
}

// A slot built from one layout per row names its controls after that row: every node name under `node`
// holding `token` (such as "{row}") gets the number in its place, so scripts press each row's own control.
void NameAfterNumber(engine::Node& node, std::string_view token, int32_t number);
