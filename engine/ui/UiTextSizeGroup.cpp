/*
 * Works in two passes each time it is drawn: the first finds the smallest fitted size, the second
 * hands it to the best-fit texts as their cap.
 */
#include "engine/ui/UiTextSizeGroup.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"

namespace engine {

void UiTextSizeGroup::DrawUi(const UiDrawArgs& args) {
    // Only texts that are shown count: a hidden label must not shrink the visible ones.
    std::vector<UiText*> texts = node().GetComponentsInChildren<UiText>(false);
    if (!members.empty()) {
        std::erase_if(texts, [this](const UiText* t) {
            return std::find(members.begin(), members.end(), t->node().Name()) == members.end();
        });
    }
    float size = 0.0f;
    for (UiText* t : texts) {
        const RectTransform* rt = t->node().GetComponent<RectTransform>();
        if (!t->bestFit || !t->Enabled() || t->text.empty() || rt == nullptr) {
            continue;
        }
        const float fit = t->FitSize(args.renderer, args.ui, rt->CanvasScale(), rt->Size());
        // Zero stands for no size yet, so fits of 30, 22 and 26 give 30, 22, 22.
        size = size > 0.0f ? std::min(size, fit) : fit;
    }
    groupSize = size;
    // When nothing was measured the size is 0, which lifts a cap left by an earlier drawing.
    for (UiText* t : texts) {
        if (t->bestFit) {
            t->sizeCap = size;
        }
    }
}

}  // namespace engine
