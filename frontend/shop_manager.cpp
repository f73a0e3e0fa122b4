// The shop in its least form.
#include "frontend/shop_manager.h"

cShopManager g_ShopManager;

void cShopManager::Open() {}
