#pragma once

#include <string>

#include "SaveSystem/Scriptable/DisplayName.h"

// One axe grade; its row number is the grade.
struct AxeData {
    DisplayName axeName;
    std::string axeSprite;  // as the hero holds it
    std::string axeIcon;    // in panels and gifts

    const std::string& Name(int language) const { return NameIn(axeName, language); }
};
