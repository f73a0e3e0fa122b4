// The random-play soak's input: seeded random play that also presses Up (doors, shops, talk points), and
// every one to two minutes a reset to the start of 1_0 followed by a route to one of the sample's doors and
// area exits (so every stage and every boss, which random rolling rarely reaches, is entered every hour),
// written in the --input file format for the soak's key map (Decide on Return and Cancel on V, which only
// the resets press; Jump on X, Magic on Z).
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace soak {

// An input file built from "keys *n" lines, counting its frames.
class InputText {
public:
    void Hold(const std::string& keys, int frames) {
        if (frames <= 0) return;
        m_Text += keys + (keys.empty() ? "*" : " *") + std::to_string(frames) + "\n";
        m_Frames += frames;
    }
    // Appends the lines of another input file (comments and blank lines as one empty frame each, as the
    // game reads them: a blank line is a frame with nothing held, a comment line is skipped).
    void Append(const std::string& file) {
        size_t at = 0;
        while (at < file.size()) {
            size_t end = file.find('\n', at);
            if (end == std::string::npos) end = file.size();
            std::string line = file.substr(at, end - at);
            at = end + 1;
            const size_t comment = line.find(';');
            const bool commentOnly = comment != std::string::npos && line.find_first_not_of(" \t") == comment;
            if (comment != std::string::npos) line.erase(comment);
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
                line.pop_back();
            if (commentOnly) continue;
            int repeat = 1;
            std::string keys = line;
            const size_t star = line.rfind('*');
            if (star != std::string::npos) {
                repeat = std::stoi(line.substr(star + 1));
                keys = line.substr(0, star);
                while (!keys.empty() && keys.back() == ' ') keys.pop_back();
            }
            Hold(keys, repeat);
        }
    }
    int Frames() const { return m_Frames; }
    const std::string& Text() const { return m_Text; }

private:
    std::string m_Text;
    int m_Frames = 0;
};

// Where an episode's route leads from a fresh start of 1_0 (she stands at its start, Ball in both slots).
enum class eRoute {
    None,        // random play from the start: the shops beside it, the area exit at the left wall
    LeftExit,    // 1_7 by the area exit at 1_0's left wall, on along 1_7 to its door to the world-1 boss 1_5
    Road,        // 1_7 by the area exit at 1_0's right wall, on along 1_7 to its door to the world-1 boss
    Hub,         // the door to the hub 1_9, then the hub's door back to 1_0
    HubDoor1,    // the hub 1_9, then its door to 7_1
    HubDoor2,    // ... 7_2
    HubDoor3,    // ... 7_3
    HubDoor4,    // ... 7_4
    HubBoss,     // the hub 1_9, then its hub door to the world-1 boss 1_5
    FloorBoss1,  // over the interior block to the door of the stage-1 boss 1_3
    FloorBoss2,  // over the interior block to the door of the world-2 boss 2_5
    Upper5,      // up the stair of 1_0 to the upper floor, then the door to the world-5 boss 5_5
    Upper3,      // ... the world-3 boss 3_5
    Upper1,      // ... 1_1
    Upper6,      // ... the last boss 6_8
    HubUpper,    // the hub 1_9, up its stack of platforms to the upper floor, then one of its doors
};

// The doors of the hub's upper floor, left to right (row 4, columns 14-56, three cells apart), by the stage
// each leads to.
inline const std::vector<std::string>& UpperDoors() {
    static const std::vector<std::string> doors = {"1_2", "1_4", "4_0", "4_1", "8_0", "8_1", "8_2", "8_3",
                                                   "8_4", "8_5", "8_6", "8_7", "8_8", "9_1", "9_0"};
    return doors;
}

// An episode: the route after the reset (for HubUpper, the index of its door in UpperDoors()) and the
// random play after it.
struct stEpisode {
    eRoute Route = eRoute::None;
    int Door = 0;
    int Play = 0;  // frames of random play after the route
};

struct stSoakPlan {
    int Frames = 216000;  // one hour
    uint32_t Seed = 20261215;
    std::string Climb;  // sample/play/climb_1_0.txt: the stair of 1_0 from its start
};

// Up pressed now and then (a door takes the frame Up goes down) with `keys` held throughout.
inline void TapUp(InputText& in, int times, const std::string& keys = "") {
    const std::string up = keys.empty() ? "UP" : keys + " UP";
    for (int i = 0; i < times; ++i) {
        in.Hold(up, 2);
        in.Hold(keys, 6);
    }
}

// The stair of 1_0 (sample/play/climb_1_0.txt) from her rest at the start of 1_0 up onto the upper floor,
// where she comes down short of the red colour switch (x 1582). The file starts with the stage's drop, whose
// bounces speed up its first roll; from rest she rolls on the floor, slower, so a longer roll of her own
// brings her to rest where the file's second move expects her (x 1292 for its x 1288), and the file goes on
// from there (its line "LEFT *64").
inline void ClimbFromRest(InputText& in, const std::string& climb) {
    in.Hold("RIGHT", 140);
    in.Hold("", 300);
    const size_t back = climb.find("\nLEFT *64");
    in.Append(back == std::string::npos ? climb : climb.substr(back + 1));
}

// In 1_9, the roll right from its start under the stack of platforms, in frames.
constexpr int kHubStackRoll = 16;
// From rest on the upper floor of 1_9 above the stack (x 406), the roll right (frames, then 150 at rest) that
// leaves her at rest at each of its doors (x 580 + 120 i, each within 3 px), in the order of UpperDoors():
// she speeds up by a steady step to 8 px a frame and stops as soon as the key is let go.
inline const std::vector<std::vector<int>> kUpperDoorRolls = {
    {43}, {55}, {65}, {74}, {83}, {98}, {113}, {128}, {143}, {158}, {173}, {188}, {203}, {218}, {233},
};

// To the hub 1_9: the jump held through every landing bounces her over the jellyfish and the spring in its
// pit, then she rolls against the interior block, which throws her back to rest just right of the door to
// the hub (column 38, x 1520-1560); a short roll left leaves her at rest in front of it (x 1559). 1_9 is in
// play 60 frames after Up; the wait leaves her at its start.
inline void ToTheHub(InputText& in) {
    in.Hold("RIGHT X", 170);
    in.Hold("RIGHT", 150);
    in.Hold("", 150);
    in.Hold("LEFT", 16);
    in.Hold("", 100);
    TapUp(in, 5);
    in.Hold("", 90);
}

// In 1_9: from its start right under the stack of platforms (columns 8-11), then four jumps straight up
// through rows 13, 10 and 7 onto the upper floor (row 4), where she comes to rest above the stack.
inline void UpTheHub(InputText& in) {
    in.Hold("RIGHT", kHubStackRoll);
    in.Hold("", 150);
    for (int i = 0; i < 4; ++i) {
        in.Hold("X", 20);
        in.Hold("", 280);
    }
}

// The route's keys after the reset (she has come to rest at the start of 1_0). Each leaves her at rest at
// its door before Up, or pressed against a wall beside it.
inline void AppendRoute(InputText& in, eRoute route, int door, const std::string& climb) {
    auto toHub = [&in] { ToTheHub(in); };
    // In 1_9: right into the step beyond the door back to 1_0, where she comes to rest at that door.
    auto toDoorBack = [&in] {
        in.Hold("RIGHT", 110);
        in.Hold("", 100);
    };
    // From the door back to 1_0 over the step: she comes to rest near the door to 7_4 (x 1890); each roll
    // left of 30 frames then takes her 84 px further left (7_3 at x 1780, 7_2 at 1620, 7_1 at 1460).
    auto overTheStep = [&in, &toDoorBack] {
        toDoorBack();
        in.Hold("RIGHT X", 12);
        in.Hold("RIGHT", 20);
        in.Hold("", 200);
    };
    auto rollLeft = [&in](int frames, int times) {
        for (int i = 0; i < times; ++i) {
            in.Hold("LEFT", frames);
            in.Hold("", 150);
        }
    };
    // Up the stair (a later climb than the slot's first: no story talk, so Menu opens the pause and closes
    // it again) to rest short of the red switch (x 1524), the short jump over it to rest at the door to the
    // world-5 boss (x 1709), then a held jump over the green switch and a roll right against the wall of the
    // upper floor, from which she comes back to rest by the talk point (x 2394).
    auto upper = [&in, &climb] {
        ClimbFromRest(in, climb);
        in.Hold("ESCAPE", 2);
        in.Hold("", 60);
        in.Hold("ESCAPE", 2);
        in.Hold("", 30);
        in.Hold("RIGHT X", 15);
        in.Hold("X", 1);
        in.Hold("", 200);
        in.Hold("RIGHT X", 16);
        in.Hold("RIGHT", 200);
        in.Hold("", 150);
    };
    switch (route) {
        case eRoute::None:
            break;
        case eRoute::LeftExit:
            // Along 1_7 past its checkpoint: Up now and then finds its only door, to the world-1 boss.
            in.Hold("LEFT", 30);
            in.Hold("LEFT X", 20);
            TapUp(in, 60, "RIGHT");
            break;
        case eRoute::Road:
            // The held jump bounces her over the interior block and on along the floor into the area exit
            // at 1_0's right wall; along 1_7 Up now and then finds its door to the world-1 boss.
            in.Hold("RIGHT X", 345);
            in.Hold("", 100);
            TapUp(in, 60, "RIGHT");
            break;
        case eRoute::Hub:
            toHub();
            toDoorBack();
            TapUp(in, 5);
            break;
        case eRoute::HubDoor1:
            toHub();
            overTheStep();
            rollLeft(30, 5);
            TapUp(in, 5);
            break;
        case eRoute::HubDoor2:
            toHub();
            overTheStep();
            rollLeft(30, 3);
            TapUp(in, 5);
            break;
        case eRoute::HubDoor3:
            toHub();
            overTheStep();
            rollLeft(30, 1);
            rollLeft(14, 1);
            TapUp(in, 5);
            break;
        case eRoute::HubDoor4:
            toHub();
            overTheStep();
            in.Hold("RIGHT", 22);
            in.Hold("", 150);
            TapUp(in, 5);
            break;
        case eRoute::HubBoss:
            toHub();
            TapUp(in, 20, "LEFT");
            break;
        case eRoute::FloorBoss1:
            // The held jump bounces her over the interior block; let go above its right end, she strikes
            // the chip of row 29 beyond it, drops back onto the floor and comes to rest short of the door
            // to the stage-1 boss (x 1939); a short roll right leaves her at rest at the door (x 1987).
            in.Hold("RIGHT X", 240);
            in.Hold("", 150);
            in.Hold("RIGHT", 8);
            in.Hold("", 100);
            TapUp(in, 5);
            break;
        case eRoute::FloorBoss2:
            // Over the interior block to rest on the floor as above (x 1939), then a roll right past the
            // door to the stage-1 boss under the chips of row 30 that leaves her at rest at the door to the
            // world-2 boss (column 51, x 2066).
            in.Hold("RIGHT X", 240);
            in.Hold("", 150);
            in.Hold("RIGHT", 13);
            in.Hold("", 150);
            TapUp(in, 5);
            break;
        case eRoute::Upper5:
            // The slot's first climb: the story scene's talk starts as she comes down short of the red
            // switch; Menu skips it, and she rolls back to rest (x 1524). A short jump right over the red
            // switch (column 40) brings her down at rest at the door to the world-5 boss (column 42, x 1709).
            ClimbFromRest(in, climb);
            in.Hold("ESCAPE", 2);
            in.Hold("", 200);
            in.Hold("RIGHT X", 15);
            in.Hold("X", 1);
            in.Hold("", 200);
            TapUp(in, 5);
            break;
        case eRoute::Upper3:
            // Left from where she rests (x 2394) to rest at the door to 1_1, then left again: the ring lying
            // on the floor (column 53) throws her back while she is at the door to 3_5 (column 54).
            upper();
            rollLeft(38, 1);
            in.Hold("LEFT", 36);
            for (int i = 0; i < 4; ++i) {
                in.Hold("UP", 2);
                in.Hold("", 2);
            }
            break;
        case eRoute::Upper1:
            upper();
            rollLeft(38, 1);
            TapUp(in, 5);
            break;
        case eRoute::Upper6:
            upper();
            in.Hold("RIGHT", 26);
            in.Hold("", 150);
            TapUp(in, 5);
            break;
        case eRoute::HubUpper:
            // Rolls to the right along the upper floor, each followed by her coming to rest, to the door.
            ToTheHub(in);
            UpTheHub(in);
            for (const int frames : kUpperDoorRolls[static_cast<size_t>(door)]) {
                in.Hold("RIGHT", frames);
                in.Hold("", 150);
            }
            TapUp(in, 5);
            break;
    }
}

// The gallery 9_0 (the last door of the upper floor), every kind of object at once, is the hour's last
// episode, started this many frames before the end.
constexpr int kGalleryDoor = 14;
constexpr int kGalleryEpisode = 6000;

// The episodes in turn (the first plays from the run's own start), the cycle repeated until the gallery's
// episode ends the hour. The slot's first climb (its story talk) is Upper5's. The stages whose pictures take
// the most memory come before minute 10, where the memory criterion takes its reference. A boss route has a
// longer random play after it, for the walk-in and the talk before the battle.
inline const std::vector<stEpisode>& EpisodeCycle() {
    static const std::vector<stEpisode> cycle = [] {
        constexpr int kPlay = 2400, kBossPlay = 3600;
        std::vector<stEpisode> c;
        auto add = [&c](eRoute route, int play, int door = 0) { c.push_back({route, door, play}); };
        add(eRoute::None, kPlay);
        add(eRoute::Upper5, kBossPlay);
        add(eRoute::Upper1, kPlay);
        // The gallery, the largest map, early too: its memory is part of minute 10's reference.
        add(eRoute::HubUpper, kPlay, kGalleryDoor);
        for (const int door : {9, 11, 13, 6, 3}) add(eRoute::HubUpper, kPlay, door);
        add(eRoute::LeftExit, kBossPlay);
        add(eRoute::HubDoor1, kPlay);
        add(eRoute::Upper3, kBossPlay);
        for (const int door : {4, 5, 2}) add(eRoute::HubUpper, kPlay, door);
        add(eRoute::Hub, kPlay);
        add(eRoute::HubDoor2, kPlay);
        add(eRoute::Upper6, kBossPlay);
        for (const int door : {7, 8}) add(eRoute::HubUpper, kPlay, door);
        add(eRoute::Road, kPlay);
        add(eRoute::HubDoor3, kPlay);
        add(eRoute::FloorBoss1, kBossPlay);
        for (const int door : {10, 12}) add(eRoute::HubUpper, kPlay, door);
        add(eRoute::HubDoor4, kPlay);
        add(eRoute::HubBoss, kBossPlay);
        add(eRoute::FloorBoss2, kBossPlay);
        for (const int door : {0, 1}) add(eRoute::HubUpper, kPlay, door);
        return c;
    }();
    return cycle;
}

// Back to a fresh start of 1_0 from wherever play is: Menu skips a talk scene (or opens the pause), Cancel
// closes the pause or leaves a shop; the pause's Restart row (Up three times from Resume), Decide, the
// confirmation's Yes (Down) and Decide start the run over at 1_0 with 10 lives, Ball in both slots; Decide
// presses leave a clear result or the game-over letters and, on the title, start a run in slot 0, which the
// pause's Restart then takes to the start of 1_0 again.
// Random play never presses Decide or Cancel, so play reaches the title only inside a reset, whose Decide
// presses start the next run before random play goes on; should the title come late, the three Ups come
// round to the same menu entry and Decide, Down, Decide start a run in slot 1. So the title's cursor never
// rests on Quit when Decide is pressed.
inline void AppendReset(InputText& in) {
    // The pause opened, the row `ups` Ups above Resume chosen and its confirmation's Yes taken.
    auto pauseRow = [&in](int ups) {
        in.Hold("ESCAPE", 2);
        in.Hold("", 20);
        for (int i = 0; i < ups; ++i) {
            in.Hold("UP", 2);
            in.Hold("", 4);
        }
        in.Hold("RETURN", 2);
        in.Hold("", 10);
        in.Hold("DOWN", 2);
        in.Hold("", 4);
        in.Hold("RETURN", 2);
    };
    // Cancel first: a shop takes some 25 frames to close, and Up at its door would open it again.
    auto restart = [&in, &pauseRow] {
        in.Hold("V", 2);
        in.Hold("", 60);
        pauseRow(3);
    };
    in.Hold("ESCAPE", 2);
    in.Hold("", 30);
    restart();
    in.Hold("", 100);
    for (int i = 0; i < 3; ++i) {
        in.Hold("RETURN", 3);
        in.Hold("", 40);
    }
    in.Hold("", 160);
    in.Hold("RETURN", 3);
    in.Hold("", 50);
    in.Hold("RETURN", 3);
    in.Hold("", 200);
    restart();
    // The return to the start (60 frames), the stage load and her drop onto the floor.
    in.Hold("", 200);
    // Then the run is started again from the title: the pause's Quit row (Up twice from Resume), Decide,
    // Yes, Decide; then, 40 frames after the title shows, Start and slot 0. The restart above dropped any
    // checkpoint, so the run starts at 1_0.
    pauseRow(2);
    in.Hold("", 250);
    in.Hold("RETURN", 3);
    in.Hold("", 50);
    in.Hold("RETURN", 3);
    in.Hold("", 200);
}

// Random play for `frames` frames: sets of Left, Right, Up, Jump, Magic, Walk, Change, Release and Menu held
// for 1-30 frames each (Up in about one set of four, Menu in one of eight); never Down or Return.
inline void AppendRandom(InputText& in, int frames, std::mt19937& random) {
    static const char* const kKeys[] = {"LEFT", "RIGHT", "X", "Z", "C", "S", "D"};
    const int end = in.Frames() + frames;
    while (in.Frames() < end) {
        const uint32_t set = random();
        int hold = static_cast<int>(random() % 30) + 1;
        if (hold > end - in.Frames()) hold = end - in.Frames();
        std::string keys;
        auto add = [&keys](const char* key) { keys += std::string(keys.empty() ? "" : " ") + key; };
        for (int i = 0; i < 7; ++i) {
            if (set & (1u << i)) add(kKeys[i]);
        }
        if (((set >> 8) & 3) == 0) add("UP");
        if (((set >> 10) & 7) == 0) add("ESCAPE");
        in.Hold(keys, hold);
    }
}

// The goal 1_8 and the dream stage 1_6 lie behind the stage-1 boss, which random play does not beat: a
// second, short run starts in 1_3 with the boss beaten at once (--stage 1:3 --boss-damage 1000; it vanishes
// and both doors reopen), rolls right to rest at the door to 1_8, and from the start of 1_8 along its floor
// (under the goal gate's platforms) into the area exit to 1_6. Default keys; kPastTheBossFrames frames.
constexpr int kPastTheBossFrames = 900;
inline std::string PastTheStage1Boss() {
    InputText in;
    in.Hold("", 110);
    in.Hold("RIGHT", 110);
    in.Hold("", 150);
    in.Hold("UP", 3);
    in.Hold("", 209);  // 1_8 loads 60 frames after Up; she drops to rest at its start
    in.Hold("RIGHT", 200);
    in.Hold("", kPastTheBossFrames - in.Frames());  // 1_6 loads
    return in.Text();
}

// The whole input: the title's menu takes input 40 drawn frames after it shows, Start, slot 0; then the
// episodes of EpisodeCycle() in turn, each a reset, its route and random play, up to kGalleryEpisode frames
// before the end of plan.Frames; then the gallery's episode to the end.
inline std::string SoakInput(const stSoakPlan& plan) {
    std::mt19937 random(plan.Seed);
    InputText in;
    in.Hold("", 120);
    in.Hold("RETURN", 3);
    in.Hold("", 50);
    in.Hold("RETURN", 3);
    in.Hold("", 200);
    const std::vector<stEpisode>& cycle = EpisodeCycle();
    const int galleryStart = plan.Frames - kGalleryEpisode;
    for (size_t episode = 0; in.Frames() < galleryStart; ++episode) {
        const stEpisode& e = cycle[episode % cycle.size()];
        if (episode > 0) AppendReset(in);
        AppendRoute(in, e.Route, e.Door, plan.Climb);
        AppendRandom(in, std::min(e.Play, std::max(galleryStart - in.Frames(), 0)), random);
    }
    AppendReset(in);
    AppendRoute(in, eRoute::HubUpper, kGalleryDoor, plan.Climb);
    AppendRandom(in, std::max(plan.Frames - in.Frames(), 0), random);
    return in.Text();
}

}  // namespace soak
