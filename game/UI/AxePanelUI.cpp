/*
 * Gives the axe panel an artifact refresh that does nothing.
 */
#include "UI/AxePanelUI.h"

void AxePanelUI::SetArtifactStat() {}
