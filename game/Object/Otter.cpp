/*
 * Records the otter's visit request by setting a single flag.
 */
#include "Object/Otter.h"

void Otter::OtterMoveInStage() {
    movingIn = true;
}
