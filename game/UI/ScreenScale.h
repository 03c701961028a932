#pragma once

#include "Types/ScreenType.h"

namespace engine {
class Node;
}

// Every full-screen layer (the HUD, the panels, the key help) shares one scale: on a wide screen the
// designed height sets it, so the HUD's side columns keep their room and a panel does not stand a third
// larger than the buttons around it. Does nothing for a null root or a root without a canvas.
void MatchScreenScale(engine::Node* root, ScreenType screenType);
