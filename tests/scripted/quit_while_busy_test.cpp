// Quitting never waits: not behind a burst of presses, not while the info panel is held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/run_game.h"
#include "design_places.h"
#include "game_fixture.h"
#include "platform/rules/input_rules.h"
#include "screen/resources.h"

namespace {

class QuitWhileBusy : public WholeGameTest {};

// The panel held by the mouse on "O grze" or by F1, and Escape or the close button pressed while
// it shows: the hold ends, the panel closes, the game fades out and ends with 0 within a second.
TEST_F(QuitWhileBusy, AHeldInfoPanelGivesWayToEscapeAndTheCloseButton) {
    enum class Hold { mouse, f1 };
    struct Case {
        const char *name;
        Hold hold;
        bool close;
    };
    const Case cases[] = {
        {"O grze held, Escape", Hold::mouse, false},
        {"F1 held, Escape", Hold::f1, false},
        {"O grze held, the close button", Hold::mouse, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prepare_whole_game();
        scripted::set_escape_when_script_ends(false);
        double quit_time = -1.0;
        scripted::mouse(300, 200, 0, 3);
        if (c.hold == Hold::mouse) {
            scripted::mouse(design::INFO.x, design::INFO.y, 1, 200);
            scripted::InputStep quit;
            quit.x = design::INFO.x;
            quit.y = design::INFO.y;
            quit.buttons = 1;
            quit.escape = !c.close;
            quit.close = c.close;
            quit.reads = 1000000;
            scripted::add(quit);
            scripted::on_mouse_read([&] {
                if (quit_time < 0.0 && scripted::script_steps_left() == 1) {
                    quit_time = scripted::clock();
                }
            });
        } else {
            scripted::on_mouse_read([&] {
                if (quit_time < 0.0 && scripted::mouse_reads() == 3) {
                    scripted::key_event_at(scripted::clock(), KeyEventKind::press, GameKey::info);
                    quit_time = scripted::clock() + 2.0;
                    scripted::quit_at(quit_time, c.close);
                }
            });
            scripted::mouse(300, 200, 0, 1000000);
        }

        EXPECT_EQ(run_whole_game(), 0);

        ASSERT_GE(quit_time, 0.0);
        EXPECT_LT(scripted::clock() - quit_time, 1.0);
        EXPECT_GT(scripted::script_steps_left(), 0) << "the hold was never let go";
    }
}

// A burst of presses that reaches the game in one read, as a remote desktop or a hand on the
// keyboard's row sends it: the first that runs acts, and the rest line up behind it as presses
// made during its animation do, so the game stands still soon after, whatever the burst's length.
TEST_F(QuitWhileBusy, ABurstOfPressesLeavesTheGameStillSoonAfter) {
    std::vector<GameKey> levels;
    for (int i = 0; i < 10; ++i) {
        levels.insert(levels.end(), {GameKey::level_1, GameKey::level_2, GameKey::level_3});
    }
    std::vector<GameKey> random_keys;
    std::srand(20131);
    for (int i = 0; i < 200; ++i) {
        random_keys.push_back(static_cast<GameKey>(std::rand() % GAME_KEY_COUNT));
    }
    struct Case {
        const char *name;
        std::vector<GameKey> burst;
        int most_sweeps;  // new games the burst may start
        double still_by;  // seconds after the burst by which nothing more starts
    };
    const Case cases[] = {
        {"thirty level keys", levels, 2, 6.0},
        {"two hundred random keys", random_keys, 3, 10.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prepare_whole_game();
        double burst_at = -1.0;
        scripted::mouse(300, 200, 0, 3);
        scripted::on_mouse_read([&] {
            if (burst_at < 0.0 && scripted::mouse_reads() == 3) {
                burst_at = scripted::clock();
            }
        });
        scripted::keys(300, 200, c.burst);
        scripted::mouse(300, 200, 0, 20000);

        EXPECT_EQ(run_whole_game(), 0);

        ASSERT_GE(burst_at, 0.0);
        const auto &sounds = scripted::sounds();
        EXPECT_LE(std::count_if(sounds.begin(), sounds.end(),
                                [&](const scripted::SoundCall &s) {
                                    return s.sample == sound_sweep && s.at > burst_at;
                                }),
                  c.most_sweeps);
        double last_start = burst_at;
        for (const scripted::SoundCall &sound : sounds) {
            last_start = std::max(last_start, sound.at);
        }
        EXPECT_LT(last_start - burst_at, c.still_by);
    }
}

}  // namespace
