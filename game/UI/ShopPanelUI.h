#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Types/GiftType.h"
#include "UI/PanelLinks.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}  // namespace engine

class SpawnManager;
class TweeningManager;

// The shop, the fifth panel of the bottom bar: apples are exchanged for juice and cookies (1, 10 or 100 at
// a time; they fly to the HUD and are credited as they land), and gems buy axe boxes, which open in the
// gift panel; the boxes wait behind a lock until grade 500. A trade the purse cannot pay plays the error
// sound and changes nothing. Built from content/ui/shop.json; without the managers it stays idle.
class ShopPanelUI : public engine::Component {
public:
    static constexpr int32_t kBoxGrade = 500;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // Redraws the box description (it depends on the artifacts held).
    void SetShopDesc();
    void SetTranslate();
    void SetFont();

    // A box button: pays the box's gems and opens it.
    void BuyDiamonBox(GiftType boxNum);
    void ExchangeJuice(int32_t newCount);
    void ExchangeCookie(int32_t newCount);
    // The button index of an exchange amount: 2 for 100, 1 for 10, 0 otherwise.
    static int LinkNumber(int32_t count);
    // The gems a box costs; 0 for a kind the shop does not sell.
    static int32_t PriceOf(GiftType boxNum);

    int32_t diamond = 0;
    int32_t juiceExchangeFactor = 5;
    int32_t cookieExchangeFactor = 5;

private:
    struct Links {
        PanelLinks panel;
        TweeningManager& tweening;
        SpawnManager& spawner;
    };
    void SetCache();
    void Bounce(const char* name, int index);
    void ShowLock();
    void Exchange(bool juice, int32_t newCount);

    std::optional<Links> links;
    engine::Node* root = nullptr;
    bool firstFlag = true;
    int32_t language = 1;
};
