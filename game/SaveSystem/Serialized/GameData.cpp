/*
 * Compares two game states by walking both through the shared field list and choosing a comparison
 * by type: achievement records by their stored fields, floats by bits, the rest with ==.
 */
#include "SaveSystem/Serialized/GameData.h"

#include <bit>
#include <cstdint>
#include <type_traits>

namespace {

// Not a template, so overload resolution prefers it to the one below, whose == would not compile
// for ArchievementData.
bool SameValue(const std::vector<ArchievementData>& a, const std::vector<ArchievementData>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i].SameStoredFields(b[i])) {
            return false;
        }
    }
    return true;
}

template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>) {
        // Bitwise, so that a round trip that turned -0.0 into 0.0 would show.
        return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
    } else {
        return a == b;
    }
}

}  // namespace

bool GameData::SameStoredFields(const GameData& other) const {
    bool same = true;
    VisitStoredFields([&](const char*, const auto& a, const auto& b) { same = same && SameValue(a, b); },
                      *this, other);
    return same;
}
