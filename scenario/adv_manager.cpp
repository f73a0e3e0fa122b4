// The talk-scene player in its least form.
#include "scenario/adv_manager.h"

ADVManager& ADVManager::GetInstance() {
    static ADVManager instance;
    return instance;
}

void ADVManager::StartScenario(int id) { RequestedIds.push_back(id); }

void ADVManager::Update() { ++Updates; }

bool ADVManager::IsFinished() const { return true; }

void ADVManager::Stop() { ++Stops; }

void ADVManager::Draw() { ++Draws; }

void ADVManager::Release() { Released = true; }

void ADVManager::RefreshInputBindings() { ++BindingRefreshes; }
