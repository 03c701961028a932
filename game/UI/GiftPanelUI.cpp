/*
 * Gives the gift panel an artifact refresh that does nothing.
 */
#include "UI/GiftPanelUI.h"

void GiftPanelUI::SetArtifactStat() {}
