#include "Object/Player.h"

void Player::SetArtifactStat() {}
