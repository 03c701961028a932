/*
 * Replaces a token with a number in the names of a node and of all its descendants.
 */
#include "UI/SlotNames.h"

#include <string>

#include "engine/scene/Node.h"

void NameAfterNumber(engine::Node& node, std::string_view token, int32_t number) {
    if (node.Name().find(token) != std::string::npos) {
        std::string name = node.Name();
        const std::string digits = std::to_string(number);
        // The search resumes after the inserted digits, so a token such as "1" cannot match its
        // own replacement forever.
        for (std::size_t at = name.find(token); at != std::string::npos;
             at = name.find(token, at + digits.size())) {
            name.replace(at, token.size(), digits);
        }
        node.SetName(name);
    }
    for (const auto& child : node.Children()) {
        NameAfterNumber(*child, token, number);
    }
}
