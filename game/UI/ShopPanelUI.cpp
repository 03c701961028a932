/*
 * Defines SetShopDesc with an empty body, so calling it changes nothing.
 */
#include "UI/ShopPanelUI.h"

void ShopPanelUI::SetShopDesc() {}
