#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Named controls that scripts and tests can press by name ("press AutoButton").
/// The UI toolkit registers its buttons and toggles here; code may register its own.
class ControlRegistry {
public:
    using Id = std::uint64_t;

    /// Registers a control; `isActive` says whether it can be pressed now, `press` acts. Returns its id.
    Id Register(std::string name, std::function<bool()> isActive, std::function<void()> press);
    /// Removes a control; unknown ids are ignored.
    void Unregister(Id id);
    /// Presses the first active control of that name (or asks `lookup`); false when there is none.
    bool Press(std::string_view name);
    /// True when a control of that name is registered and active now.
    bool IsActive(std::string_view name) const;
    /// Number of registered controls.
    std::size_t Count() const { return controls.size(); }

    /// Consulted when no registered control of the name is active (filled by the UI toolkit).
    std::function<bool(std::string_view name)> lookup;

private:
    struct Entry {
        Id id;
        std::string name;
        std::function<bool()> isActive;
        std::function<void()> press;
    };
    std::vector<Entry> controls;
    Id nextId = 1;
};

}  // namespace engine
