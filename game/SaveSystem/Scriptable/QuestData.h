#pragma once

#include <cstdint>
#include <string>

#include "SaveSystem/Scriptable/DisplayName.h"
#include "Types/PriceType.h"
#include "Types/QuestType.h"

// One quest; its row number is the quest number, and the quests are played in row order.
struct QuestData {
    QuestType questType = QuestType::NORMAL;
    PriceType priceType = PriceType::GEM;  // reward currency: APPLE, GEM, BOX or UPBOX
    DisplayName questName;
    DisplayName questDesc;
    std::int32_t questCompleteCount = 1;
    std::int32_t rewardPrice = 0;

    const std::string& Name(int language) const { return NameIn(questName, language); }
    const std::string& Desc(int language) const { return NameIn(questDesc, language); }
};
