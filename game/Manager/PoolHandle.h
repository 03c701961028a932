#pragma once

#include <cstdint>

// Names one life of a pooled object: its slot in the pooler and which hand-out of that slot it was.
// Checked by generation, so a handle kept after the object was handed out again (a new life in the same
// slot) simply resolves to nothing.
struct PoolHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: nothing

    // False for the default handle (nothing was handed out).
    bool Valid() const { return generation != 0; }
    bool operator==(const PoolHandle&) const = default;
};
