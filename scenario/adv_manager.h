// The talk-scene player (least form until the scenario player is built): the single instance, the start,
// run, draw and stop of a talk scene, its release at shutdown and the refresh of its input bindings.
#pragma once

#include <vector>

class ADVManager {
public:
    static ADVManager& GetInstance();
    // Queues the talk script of scenario `id` and requests its start. The least form only records the id;
    // no scene runs, so IsFinished stays true.
    void StartScenario(int id);
    // One frame of the running talk scene.
    void Update();
    // True once the scene's script has finished; true while no scene runs.
    bool IsFinished() const;
    // Resets the scenario player and stops its voice.
    void Stop();
    // Queues the talk scene's drawing for the frame.
    void Draw();
    // Frees the scenario player's resources (shutdown). Harmless when nothing was started.
    void Release();
    // Re-binds the talk scenes' input to player 1's keys and pad buttons (after the key map changed).
    void RefreshInputBindings();

    std::vector<int> RequestedIds;  // every id StartScenario was given, in order
    int Updates = 0, Stops = 0, Draws = 0;
    bool Released = false;
    int BindingRefreshes = 0;
};
