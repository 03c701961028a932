/*
 * Sells juice and cookies for apples, and gift boxes for gems. Awake builds the layout and ties
 * each button to a count or a box kind; Start finds the managers, takes the exchange factors from
 * GM and writes the prices on the exchange buttons. A purchase checks the balance, deducts the
 * cost, passes the order to the gift panel or the spawner, refreshes the balance display and
 * reports to the quests. Once Start has run, enabling the panel works out the box lock and the
 * description again.
 */
#include "UI/ShopPanelUI.h"

#include <string>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "Types/CoinType.h"
#include "UI/ScreenScale.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kLayout = "ui/shop.json";
constexpr int kBottomIndex = 4;
// The position here is the number in the button names, so ShopJuiceButton2 trades for 100.
// LinkNumber repeats this mapping and must change with it.
constexpr std::array<int32_t, 3> kExchangeCounts{1, 10, 100};

// One box for sale: the kind the gift panel is asked to open and its price in gems. The place in
// kBoxes gives the button number.
struct BoxButton {
    GiftType kind;
    int32_t gems;
};
// Box buttons 0 to 5.
constexpr std::array<BoxButton, 6> kBoxes{{{GiftType::GOLD1, 10},
                                           {GiftType::GOLD10, 100},
                                           {GiftType::GOLD50, 500},
                                           {GiftType::UPGOLD1, 100},
                                           {GiftType::UPGOLD10, 1000},
                                           {GiftType::UPGOLD50, 5000}}};

// Quests counting the gems paid for boxes, per 10 and per 100 gems.
constexpr std::array<int32_t, 3> kBoxQuestsPerTen{10, 18, 66};
constexpr std::array<int32_t, 2> kBoxQuestsPerHundred{69, 70};
constexpr int32_t kJuiceBoughtQuest = 4;
constexpr int32_t kCookieBoughtQuest = 7;

}  // namespace

// Turns a count back into its button number: 1 gives 0, 10 gives 1 and 100 gives 2. Other counts
// also fall to 0.
int ShopPanelUI::LinkNumber(int32_t count) {
    if (count == 100) {
        return 2;
    }
    return count == 10 ? 1 : 0;
}

// Returns 0 for a kind that is not on sale, which BuyDiamonBox refuses.
int32_t ShopPanelUI::PriceOf(GiftType boxNum) {
    for (const BoxButton& b : kBoxes) {
        if (b.kind == boxNum) {
            return b.gems;
        }
    }
    return 0;
}

void ShopPanelUI::Awake() {
    if (!ctx().ui) {
        return;  // no screen: the panel stays unbuilt
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the shop could not be built: {}", built.error());
        return;
    }
    root = *built;
    auto wire = [this](const std::string& name, auto action) {
        if (engine::Node* n = root->FindDescendant(name)) {
            if (auto* b = n->GetComponent<engine::UiButton>()) {
                b->onClick.Subscribe(action);
                return;
            }
        }
        engine::LogWarn("shop: button {} is missing from {}", name, kLayout);
    };
    for (size_t i = 0; i < kExchangeCounts.size(); ++i) {
        const int32_t n = kExchangeCounts[i];
        wire("ShopJuiceButton" + std::to_string(i), [this, n] { ExchangeJuice(n); });
        wire("ShopCookieButton" + std::to_string(i), [this, n] { ExchangeCookie(n); });
    }
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        const GiftType kind = kBoxes[i].kind;
        wire("ShopBoxButton" + std::to_string(i), [this, kind] { BuyDiamonBox(kind); });
    }
    wire("ShopCloseButton", [this] {
        if (links) {
            links->panel.ui.CloseBottomPanel(kBottomIndex);
        }
    });
}

void ShopPanelUI::Start() {
    SetCache();
    if (!links || root == nullptr) {
        node().SetActive(false);
        return;
    }
    // The factors must be read before the price labels are written: with a factor of 5, say, the
    // three juice buttons show 5, 50 and 500.
    juiceExchangeFactor = links->panel.gm.baseJuiceExchangeFactor;
    cookieExchangeFactor = links->panel.gm.baseCookieExchangeFactor;
    MatchScreenScale(root, links->panel.gm.screenType);
    for (size_t i = 0; i < kExchangeCounts.size(); ++i) {
        const std::string at = std::to_string(i);
        if (auto* t = root->FindDescendant("ShopJuiceButton" + at + "Price")) {
            if (auto* text = t->GetComponent<engine::UiText>()) {
                text->text = std::to_string(kExchangeCounts[i] * juiceExchangeFactor);
            }
        }
        if (auto* t = root->FindDescendant("ShopCookieButton" + at + "Price")) {
            if (auto* text = t->GetComponent<engine::UiText>()) {
                text->text = std::to_string(kExchangeCounts[i] * cookieExchangeFactor);
            }
        }
    }
    SetTranslate();
    SetFont();
    ShowLock();
    // Lets OnEnable refresh the panel from now on; Start has just done the same work for the first
    // time.
    firstFlag = false;
    node().SetActive(false);
}

void ShopPanelUI::OnEnable() {
    if (!firstFlag && links) {
        ShowLock();
        SetShopDesc();
    }
}

void ShopPanelUI::SetCache() {
    links.reset();
    engine::Scene& scene = *ctx().scene;
    const std::optional<PanelLinks> panel = PanelLinks::Find(scene, "shop");
    TweeningManager* tweening = scene.FindComponent<TweeningManager>(true);
    SpawnManager* spawner = scene.FindComponent<SpawnManager>(true);
    // All or nothing: links stays empty unless every manager is found, so the other methods need
    // to test only links.
    if (!panel || tweening == nullptr || spawner == nullptr) {
        engine::LogError("shop: the tweening or spawn manager is missing; the shop stays closed");
        return;
    }
    links.emplace(Links{*panel, *tweening, *spawner});
    language = panel->dm.GetLanguage();
}

void ShopPanelUI::SetTranslate() {
    if (root == nullptr || !links) {
        return;
    }
    links->panel.translations.TranslateTexts(*root);
    // Runs after the general pass, so the description chosen by artifact is the one that stays.
    SetShopDesc();
}

void ShopPanelUI::SetFont() {
    if (root == nullptr || !links) {
        return;
    }
    for (engine::UiText* t : root->GetComponentsInChildren<engine::UiText>(true)) {
        links->panel.translations.SetFont(*t);
    }
}

void ShopPanelUI::SetShopDesc() {
    if (root == nullptr || !links) {
        return;
    }
    const DM& dm = links->panel.dm;
    // Artifact 7 wins over 6, so a player with both gets shopdesc3.
    const char* key = dm.HasArtifact(7) ? "shopdesc3" : dm.HasArtifact(6) ? "shopdesc2" : "shopdesc";
    if (engine::Node* n = root->FindDescendant("ShopDescText")) {
        if (auto* t = n->GetComponent<engine::UiText>()) {
            t->text = links->panel.translations.FindNameData(key);
        }
    }
}

// Below kBoxGrade the boxes are closed in two ways, by the ShopBoxLock node and by dead buttons;
// the juice and cookie exchanges are not touched.
void ShopPanelUI::ShowLock() {
    if (root == nullptr || !links) {
        return;
    }
    const bool locked = links->panel.dm.GetPlayerGrade() < kBoxGrade;
    if (engine::Node* lock = root->FindDescendant("ShopBoxLock")) {
        lock->SetActive(locked);
    }
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        if (engine::Node* n = root->FindDescendant("ShopBoxButton" + std::to_string(i))) {
            if (auto* b = n->GetComponent<engine::UiButton>()) {
                b->interactable = !locked;
            }
        }
    }
}

void ShopPanelUI::Bounce(const char* name, int index) {
    if (root == nullptr || !links) {
        return;
    }
    if (engine::Node* n = root->FindDescendant(name + std::to_string(index))) {
        links->tweening.BounceEffect(*n);
    }
}

void ShopPanelUI::BuyDiamonBox(GiftType boxNum) {
    if (!links) {
        return;
    }
    diamond = PriceOf(boxNum);
    DM& dm = links->panel.dm;
    GM& gm = links->panel.gm;
    // Stays 0 for a kind that is not in kBoxes, so such a refused call bounces the first box
    // button.
    int index = 0;
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        if (kBoxes[i].kind == boxNum) {
            index = static_cast<int>(i);
        }
    }
    // The grade is tested here as well as in ShowLock, so a call that does not come from a button
    // obeys the lock too.
    if (diamond <= 0 || dm.GetPlayerGrade() < kBoxGrade || dm.GetDiamond() < diamond) {
        gm.PlayErrorSound();
    } else {
        dm.SubDiamond(diamond);
        links->panel.ui.OpenGiftPanel(static_cast<int32_t>(boxNum));
        links->panel.ui.DisplayExcludeGold(DisplayType::DIAMOND, false);
        gm.PlayGemSound();
        // Whole division on each purchase: a box at 10 gems adds 1 to the per-ten quests and 0 to
        // the per-hundred ones, while one at 5000 adds 500 and 50.
        for (int32_t quest : kBoxQuestsPerTen) {
            dm.AddQuestComplateCount(quest, diamond / 10);
        }
        for (int32_t quest : kBoxQuestsPerHundred) {
            dm.AddQuestComplateCount(quest, diamond / 100);
        }
    }
    Bounce("ShopBoxButton", index);
}

void ShopPanelUI::ExchangeJuice(int32_t newCount) {
    Exchange(true, newCount);
}

void ShopPanelUI::ExchangeCookie(int32_t newCount) {
    Exchange(false, newCount);
}

void ShopPanelUI::Exchange(bool juice, int32_t newCount) {
    if (!links) {
        return;
    }
    DM& dm = links->panel.dm;
    GM& gm = links->panel.gm;
    // Widened before the multiplication, so the product is worked out in 64 bits.
    const int64_t cost = int64_t{newCount} * (juice ? juiceExchangeFactor : cookieExchangeFactor);
    const char* button = juice ? "ShopJuiceButton" : "ShopCookieButton";
    // A count below zero would make the cost negative with a positive factor and so pass the
    // balance test; it is refused on its own account.
    if (newCount <= 0 || dm.GetApple() < cost) {
        gm.PlayErrorSound();
    } else {
        dm.SubApple(cost);
        // The spawner gets the matching button's node, or this panel's own node if that button is
        // missing. Nothing is added to the juice or cookie stock here; the count is handed to the
        // spawner.
        engine::Node* from =
            root != nullptr ? root->FindDescendant(button + std::to_string(LinkNumber(newCount))) : nullptr;
        links->spawner.SpawnCoinLink(juice ? CoinType::JUICE : CoinType::COOKIE,
                                     from != nullptr ? from : &node(), newCount);
        links->panel.ui.DisplayExcludeGold(DisplayType::APPLE, false);
        if (juice) {
            gm.PlayUseJuiceSound();
        } else {
            gm.PlayUseCookieSound();
        }
        dm.AddQuestComplateCount(juice ? kJuiceBoughtQuest : kCookieBoughtQuest, newCount);
    }
    // Runs after a refusal too, so the button answers the press either way.
    Bounce(button, LinkNumber(newCount));
}
