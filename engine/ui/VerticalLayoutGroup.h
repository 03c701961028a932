#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

/// Children in a column from the top.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    /// A column.
    bool IsVertical() const override { return true; }
};

}  // namespace engine
