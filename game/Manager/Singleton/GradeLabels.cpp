/*
 * Builds all 104 labels once in the constructor, so a lookup is only a bounds check and an array
 * read.
 */
#include "Manager/Singleton/GradeLabels.h"

#include <utility>

GradeLabels::GradeLabels() {
    for (int32_t i = 0; i < kAlphabetCount; ++i) {
        std::string label;
        if (i >= 26) {
            // Grade 26 gets 'a' here and becomes "aa"; grade 103 gets 'c' and becomes "cz".
            label += static_cast<char>('a' + i / 26 - 1);
        }
        label += static_cast<char>('a' + i % 26);
        alphabets[static_cast<std::size_t>(i)] = std::move(label);
    }
}

const std::string& GradeLabels::NumberToAlphabet(int32_t axeGrade) const {
    static const std::string none;
    if (axeGrade < 0 || axeGrade >= kAlphabetCount) {
        return none;
    }
    return alphabets[static_cast<std::size_t>(axeGrade)];
}
