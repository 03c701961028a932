/*
 * Keeps controls in registration order and finds them by a linear search on name. Names may
 * repeat, and the first active match is pressed; a control without an isActive callback counts as
 * active.
 */
#include "engine/input/ControlRegistry.h"

#include <algorithm>
#include <utility>

namespace engine {

ControlRegistry::Id ControlRegistry::Register(std::string name, std::function<bool()> isActive,
                                              std::function<void()> press) {
    Id id = nextId++;
    controls.push_back(Entry{id, std::move(name), std::move(isActive), std::move(press)});
    return id;
}

void ControlRegistry::Unregister(Id id) {
    std::erase_if(controls, [id](const Entry& e) { return e.id == id; });
}

bool ControlRegistry::IsActive(std::string_view name) const {
    // The lookup fallback is not asked here, so Press can succeed for a name this reports as
    // inactive.
    return std::any_of(controls.begin(), controls.end(),
                       [name](const Entry& e) { return e.name == name && (!e.isActive || e.isActive()); });
}

bool ControlRegistry::Press(std::string_view name) {
    // Copy the callback out first: pressing may register or unregister controls.
    for (const Entry& e : controls) {
        if (e.name == name && (!e.isActive || e.isActive())) {
            std::function<void()> action = e.press;
            if (action) {
                action();
            }
            // Returning at once matters: the action may have changed the list, leaving the loop's
            // iterators invalid.
            return true;
        }
    }
    return lookup && lookup(name);
}

}  // namespace engine
