// The talk-scene player (least form until the scenario player is built): the single instance, its
// release at shutdown and the refresh of its input bindings.
#pragma once

class ADVManager {
public:
    static ADVManager& GetInstance();
    // Frees the scenario player's resources (shutdown). Harmless when nothing was started.
    void Release();
    // Re-binds the talk scenes' input to player 1's keys and pad buttons (after the key map changed).
    void RefreshInputBindings();

    bool Released = false;
    int BindingRefreshes = 0;
};
