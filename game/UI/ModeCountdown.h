#pragma once

#include <cstdint>

namespace engine {
class Node;
class UiText;
}  // namespace engine

class TweeningManager;

// The count on a timed mode's panel, driven by the mode machine's steps: the offer frame gives way to a
// large number that bounces at each second.
class ModeCountdown {
public:
    ModeCountdown(engine::Node& offer, engine::Node& number, engine::UiText& text);

    /// The panel as a player opens it: the offer up, no number.
    void ShowOffer();
    /// The number hidden (the panel's first build leaves the offer as it is).
    void HideNumber();
    /// The offer hides; with `numberAtOnce` the number shows now, otherwise at the first count.
    void Begin(bool numberAtOnce);
    /// Shows `n` and bounces it.
    void Show(int32_t n, TweeningManager& tweening);

private:
    engine::Node& offer;
    engine::Node& number;
    engine::UiText& text;
};
