#pragma once

#include "engine/scene/Component.h"

// The otter companion. For now only its visit request is kept; its walk, wait and gifts come later.
class Otter : public engine::Component {
public:
    // The otter walks onto the stage.
    void OtterMoveInStage();

    bool movingIn = false;
};
