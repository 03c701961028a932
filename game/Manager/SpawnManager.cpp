#include "Manager/SpawnManager.h"

void SpawnManager::SpawnOtter() {}

void SpawnManager::SetArtifactStat() {}
