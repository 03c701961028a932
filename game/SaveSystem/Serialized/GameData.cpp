#include "SaveSystem/Serialized/GameData.h"

#include <cstring>
#include <type_traits>

namespace {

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
    if constexpr (std::is_floating_point_v<T>) {
        // Bitwise, so that a round trip that turned -0.0 into 0.0 would show.
        return std::memcmp(&a, &b, sizeof(T)) == 0;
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
