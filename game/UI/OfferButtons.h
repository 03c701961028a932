#pragma once

#include <cstdint>

class HudView;
class TranslationManager;

// The HUD's free offers.
enum class Offer : int32_t { AxeBox = 0, AxeUpBox = 1, Roulette = 2 };

// The free-offer buttons over the stage: shown with their translated label while an offer stands,
// faded out and untouchable otherwise.
class OfferButtons {
public:
    OfferButtons(const HudView& view, TranslationManager& translations)
        : view(view), translations(translations) {}

    void Show(Offer offer);
    void Hide(Offer offer);

private:
    const HudView& view;
    TranslationManager& translations;
};
