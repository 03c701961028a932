#include "Manager/TweeningManager.h"

// Nothing tweens yet; the tween layer's stop-all goes here once panels animate.
void TweeningManager::KillAll() {}
