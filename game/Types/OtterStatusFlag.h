#pragma once

#include <cstdint>

// Where the otter is in its visit.
enum class OtterStatusFlag : int32_t {
    WAIT = 0,   // off stage, between visits
    INTO = 1,   // walking in
    IDLE = 2,   // on stage: box, gift, buff
    OUTTO = 3,  // walking out
};
