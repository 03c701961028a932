#pragma once

#include <array>
#include <cstdint>
#include <string>

// The labels of the axe grades: "a" .. "z", then "aa" .. "cz".
class GradeLabels {
public:
    static constexpr int32_t kAlphabetCount = 104;

    GradeLabels();

    // The label of axe grade num; empty outside 0..103.
    const std::string& NumberToAlphabet(int32_t axeGrade) const;

    std::array<std::string, kAlphabetCount> alphabets;
};
