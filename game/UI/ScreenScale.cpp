/*
 * Sets the root canvas's match to 1 on RECT screens and leaves other types untouched.
 */
#include "UI/ScreenScale.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

void MatchScreenScale(engine::Node* root, ScreenType screenType) {
    if (root == nullptr || screenType != ScreenType::RECT) {
        return;
    }
    if (auto* canvas = root->GetComponent<engine::Canvas>()) {
        canvas->match = 1.0f;
    }
}
