#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one listener of an Event.
struct SubscriptionId {
    std::uint64_t value = 0;
    /// False for the default (never subscribed) id.
    bool Valid() const { return value != 0; }
    /// Same subscription.
    bool operator==(const SubscriptionId&) const = default;
};

/// A multicast event. Listeners are called in the order they subscribed. Subscribing or
/// unsubscribing during a dispatch (even a listener removing itself) is safe: a listener removed
/// during a dispatch is not called later in it; one added during a dispatch is first called on the next.
/// Hazard: do not destroy the event from inside its own dispatch.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; keep the id to remove it.
    SubscriptionId Subscribe(Listener fn) {
        const SubscriptionId id{nextId++};
        listeners.push_back(std::make_unique<Entry>(Entry{id, std::move(fn), false}));
        return id;
    }
    /// Removes a listener; true if it was subscribed.
    bool Unsubscribe(SubscriptionId id) {
        for (auto& entry : listeners) {
            if (entry->id == id && !entry->removed) {
                entry->removed = true;
                Compact();
                return true;
            }
        }
        return false;
    }
    /// Removes every listener.
    void UnsubscribeAll() {
        for (auto& entry : listeners) {
            entry->removed = true;
        }
        Compact();
    }
    /// Number of listeners currently subscribed.
    int ListenerCount() const {
        return static_cast<int>(std::count_if(listeners.begin(), listeners.end(),
                                              [](const auto& entry) { return !entry->removed; }));
    }
    /// Calls every listener with the arguments.
    void Invoke(Args... args) {
        ++dispatchDepth;
        const std::size_t count = listeners.size();  // listeners added during dispatch wait for the next
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *listeners[i];  // unique_ptr keeps the entry still while the vector grows
            if (!entry.removed && entry.fn) {
                entry.fn(args...);
            }
        }
        --dispatchDepth;
        Compact();
    }
    /// Same as Invoke.
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        SubscriptionId id;
        Listener fn;
        bool removed = false;
    };

    void Compact() {
        if (dispatchDepth == 0) {
            std::erase_if(listeners, [](const auto& entry) { return entry->removed; });
        }
    }

    std::vector<std::unique_ptr<Entry>> listeners;
    std::uint64_t nextId = 1;
    int dispatchDepth = 0;
};

}  // namespace engine
