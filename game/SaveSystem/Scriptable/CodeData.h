#pragma once

#include <string>

// One coupon. Its reward is fixed by its row number, so rows must never be reordered.
struct CodeData {
    std::string codeName;    // designers' label, never shown
    std::string validCode;   // eight characters, upper case, as the coupon panel sends them
    std::string expireDate;  // last valid day, "YYYY-MM-DD"
};
