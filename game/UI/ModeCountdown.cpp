/*
 * Switches a panel between its offer and its count; it holds the nodes by reference, so they must
 * outlive it.
 */
#include "UI/ModeCountdown.h"

#include <string>

#include "Manager/TweeningManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiText.h"

ModeCountdown::ModeCountdown(engine::Node& offer, engine::Node& number, engine::UiText& text)
    : offer(offer), number(number), text(text) {}

void ModeCountdown::ShowOffer() {
    offer.SetActive(true);
    number.SetActive(false);
}

void ModeCountdown::HideNumber() {
    number.SetActive(false);
}

void ModeCountdown::Begin(bool numberAtOnce) {
    offer.SetActive(false);
    // Without the flag the number node keeps the state it had until Show turns it on.
    if (numberAtOnce) {
        number.SetActive(true);
    }
}

void ModeCountdown::Show(int32_t n, TweeningManager& tweening) {
    number.SetActive(true);  // already up unless the count began without it
    text.text = std::to_string(n);
    tweening.BounceEffect(number);
}
