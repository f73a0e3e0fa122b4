// The talk-scene player in its least form.
#include "scenario/adv_manager.h"

ADVManager& ADVManager::GetInstance() {
    static ADVManager instance;
    return instance;
}

void ADVManager::Release() { Released = true; }

void ADVManager::RefreshInputBindings() { ++BindingRefreshes; }
