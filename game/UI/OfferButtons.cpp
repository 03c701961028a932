/*
 * Switches an offer's button group on or off through the HUD view, taking node names and
 * translation key from one table.
 */
#include "UI/OfferButtons.h"

#include <array>

#include "Manager/TranslationManager.h"
#include "UI/HudView.h"

namespace {

struct OfferNames {
    const char* button;
    const char* label;
    const char* key;  // the label's translation
};

// Rows stand in the order of Offer's values, because NamesOf turns the enum straight into an index
// without a check.
constexpr std::array<OfferNames, 3> kOffers{{
    {"AxeBoxAdsButton", "AxeBoxAdsLabel", "uimanagernbox"},
    {"AxeUpBoxAdsButton", "AxeUpBoxAdsLabel", "uimanagerabox"},
    {"RouletteAdsButton", "RouletteAdsLabel", "uimanagerluckroullete"},
}};

const OfferNames& NamesOf(Offer offer) {
    return kOffers[static_cast<size_t>(offer)];
}

}  // namespace

void OfferButtons::Show(Offer offer) {
    const OfferNames& names = NamesOf(offer);
    view.SetGroup(names.button, 1.0f, true);
    view.SetText(names.label, translations.FindNameData(names.key));
}

void OfferButtons::Hide(Offer offer) {
    view.SetGroup(NamesOf(offer).button, 0.0f, false);
}
