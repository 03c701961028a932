/*
 * Runs one slot of the skins panel: shows a look and lets it be bought and worn. Bind fills
 * `parts` and `links` and hooks up the buttons, which lead to BuySkin and SelectSkin. Both check
 * the row, change the record through the references the kind's virtual methods return, recompute
 * the bonuses, redraw the tab and save, in that order. What is drawn is derived from the record
 * each time, so the slot keeps no owned or worn state of its own.
 */
#include "UI/SkinSlot.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "SaveSystem/SaveSystem.h"
#include "UI/LayoutParts.h"
#include "UI/SkinLinks.h"
#include "UI/SkinPanelUI.h"
#include "UI/UIManager.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace {

// A look not worn is drawn at half brightness.
constexpr engine::Color kDimmed{0.5f, 0.5f, 0.5f, 1.0f};

void SetTextSize(engine::UiText& t, float size) {
    t.fontSize = size;
    if (t.bestFit) {
        t.maxSize = size;
        t.minSize = std::min(t.minSize, size * 0.6f);
    }
}

}  // namespace

// The list may be shorter than the table: with {1, 0}, row 0 is owned, and rows 1 and 2 are not.
bool SkinSlot::OwnedIn(const std::vector<int32_t>& unlock, int32_t row) {
    return row >= 0 && static_cast<std::size_t>(row) < unlock.size() &&
           unlock[static_cast<std::size_t>(row)] != 0;
}

bool SkinSlot::MarkOwned(std::vector<int32_t>& unlock, int32_t row, std::size_t rows) {
    // Tested before the resize, so a refused row leaves the list untouched. For an accepted one,
    // two entries, 5 rows and row 3 give five entries with the new ones 0, 1, 0.
    if (row < 0 || static_cast<std::size_t>(row) >= rows) {
        return false;
    }
    if (unlock.size() < rows) {
        unlock.resize(rows, 0);
    }
    unlock[static_cast<std::size_t>(row)] = 1;
    return true;
}

std::string SkinSlot::ShortestPlain(float value) {
    std::array<char, 64> buffer{};
    // Fixed format without a precision writes the fewest digits that read back as the same float,
    // with no exponent and regardless of locale.
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error != std::errc()) {
        return "0";
    }
    return {buffer.data(), end};
}

std::string SkinSlot::BonusLine(const std::string& label, const std::string& value) {
    return label + " +" + value + "%";
}

// Calls the kind's virtual methods for picture, name, text and price, so the kind must have its
// table row at hand before calling this. On failure `parts` stays empty and DisplaySlot, BuySkin
// and SelectSkin do nothing.
bool SkinSlot::Bind(int32_t slotRow, SkinPanelUI& panel, const SkinLinks& found, float slotSize) {
    row = slotRow;
    // Only the address is kept; the panel's links must outlive the slot's use of them.
    links = &found;
    LayoutParts find(node(), "skins panel", "ui/skin_slot.json");
    auto* rect = find.Own<engine::RectTransform>();
    auto* group = find.Own<engine::CanvasGroup>();
    auto* picture = find.Get<engine::UiImage>("SkinPicture");
    auto* nameText = find.Get<engine::UiText>("SkinNameText");
    auto* descText = find.Get<engine::UiText>("SkinDescText");
    auto* priceText = find.Get<engine::UiText>("SkinPriceText");
    auto* selectText = find.Get<engine::UiText>("SkinSelectText");
    const std::string suffix = std::to_string(slotRow);
    engine::Node* buyNode = find.Node("SkinBuyButton" + suffix);
    auto* buy = find.Get<engine::UiButton>("SkinBuyButton" + suffix);
    engine::Node* selectNode = find.Node("SkinSelectButton" + suffix);
    auto* select = find.Get<engine::UiButton>("SkinSelectButton" + suffix);
    if (!find.Complete()) {
        return false;
    }
    parts.emplace(Parts{panel, *rect, *group, *picture, *nameText, *descText, *priceText, *selectText,
                        *buyNode, *selectNode, *select});
    rect->sizeDelta.x = slotSize;
    // Remembered before ApplySizes can change them, as it falls back on these values.
    designedNameSize = nameText->fontSize;
    designedDescSize = descText->fontSize;
    picture->sprite = Picture();
    nameText->text = Name(found.dm.GetLanguage());
    descText->text = Description();
    priceText->text = engine::FormatNumberN0(Price(), found.dm.langInfo);
    selectText->color = engine::Color::White();
    buy->onClick.Subscribe([this] { BuySkin(); });
    select->onClick.Subscribe([this] { SelectSkin(); });
    return true;
}

void SkinSlot::SetDrawn(bool drawn) {
    if (parts) {
        parts->group.alpha = drawn ? 1.0f : 0.0f;
    }
}

void SkinSlot::ApplySizes(std::optional<float> nameSize, std::optional<float> descSize, float descShrink) {
    if (parts) {
        SetTextSize(parts->nameText, nameSize.value_or(designedNameSize));
        // The shrink also applies to the designed size (12 becomes 11 with a shrink of 1).
        // Starting from a stored size each time keeps repeated calls from shrinking further.
        SetTextSize(parts->descText, descSize.value_or(designedDescSize) - descShrink);
    }
}

std::string SkinSlot::Translated(const char* key) const {
    return links->translations.FindNameData(key);
}

bool SkinSlot::IsOwned() const {
    return links != nullptr && OwnedIn(Unlock(), row);
}

bool SkinSlot::IsWorn() const {
    return links != nullptr && Worn() == row;
}

void SkinSlot::DisplaySlot() {
    if (!parts) {
        return;
    }
    const bool owned = IsOwned();
    // A row the record names as worn but does not mark owned is still drawn dimmed and for sale.
    const bool worn = owned && IsWorn();
    parts->buyButtonNode.SetActive(!owned);
    parts->selectButtonNode.SetActive(owned);
    parts->selectButton.interactable = owned && !worn;
    if (owned) {
        parts->selectText.text = Translated(worn ? "skinused" : "skinuse");
    }
    parts->picture.color = worn ? engine::Color::White() : kDimmed;
}

void SkinSlot::BuySkin() {
    if (!parts || IsOwned()) {
        return;
    }
    DM& dm = links->dm;
    const int32_t price = Price();
    // A negative price would add gems when subtracted. The cast turns row -1 into a huge number,
    // so this one comparison refuses unbound rows too.
    if (price < 0 || static_cast<std::size_t>(row) >= TableRows()) {
        engine::LogWarn("skins panel: row {} cannot be sold (price {}, {} rows)", row, price, TableRows());
        return;
    }
    // Holding exactly the price is enough: 100 gems buy a look costing 100.
    if (dm.GetDiamond() < price) {
        links->gm.PlayErrorSound();
        Bounce(parts->buyButtonNode);
        return;
    }
    parts->buyButtonNode.SetActive(false);
    dm.SubDiamond(price);
    // The result can be ignored, because the row was checked against the same table size above.
    MarkOwned(Unlock(), row, TableRows());
    // Must follow the marking, since the bonuses are worked out from the record.
    RecomputeBonuses();
    parts->panel.DispalyAllSkinSlots();
    links->ui.DisplayExcludeGold(DisplayType::DIAMOND, true);
    Save();
    links->gm.PlayBuySound();
    Bounce(parts->selectButtonNode);
}

void SkinSlot::SelectSkin() {
    // The row must be owned and in its table: a worn number is always a row the table has.
    if (!parts || !IsOwned() || static_cast<std::size_t>(row) >= TableRows()) {
        return;
    }
    // Worn() returns a reference, so this writes the record itself. Wear() takes no row and
    // therefore has to come after it.
    Worn() = row;
    Wear();
    RecomputeBonuses();
    parts->panel.DispalyAllSkinSlots();
    Save();
    Bounce(parts->selectButtonNode);
    links->gm.PlayToggleSound();
}

void SkinSlot::Bounce(engine::Node& n) const {
    links->tweening.BounceEffect(n);
}

void SkinSlot::Save() const {
    // While the tables are not ready nothing is written, and the change stays in memory only.
    if (links->dm.TablesReady()) {
        SaveSystem::SaveGameDataToJson();
    }
}
