// The rules that turn the window's input events into the states the game reads, read after read
// as the real platform applies them, and what counts as a click in the snapshots they make.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "game/pointer.h"
#include "platform/rules/input_rules.h"

namespace {

using Kind = InputEventKind;
constexpr int LEFT = 1, RIGHT = 2;

// Where the window's state has the pointer at every read, and where presses are made unless a
// case says otherwise: a fast hand has moved on by the read.
constexpr MousePlace POINTER{300, 200};
constexpr MousePlace TILE{180, 120};
constexpr MousePlace BUTTON{70, 325};

InputEvent down(int button, double at, MousePlace place = TILE) {
    return {Kind::button_down, button, at, place};
}
InputEvent up(int button, double at, MousePlace place = TILE) {
    return {Kind::button_up, button, at, place};
}
InputEvent lost(double at) {
    return {Kind::buttons_unknown, 0, at};
}

// One read of the mouse: the window's own state of the buttons at `at` (its pointer at POINTER),
// the events since the read before, and the buttons and the place the read must report.
struct Read {
    int window_buttons;
    std::vector<InputEvent> events;
    double at;
    int reported;
    MousePlace reported_at = POINTER;
};

struct ReadsCase {
    std::string name;
    std::vector<Read> reads;
};

// Reads in the main loop come a few milliseconds apart, at 10.000, 10.003, 10.006 ...
const ReadsCase READS_CASES[] = {
    {"quick click between two reads is reported once where it was made, then as it is",
     {{0, {}, 10.000, 0},
      {0, {down(LEFT, 10.001), up(LEFT, 10.002)}, 10.003, 1, TILE},
      {0, {}, 10.006, 0}}},
    {"two quick clicks between two reads count once, where the first was made",
     {{0,
       {down(LEFT, 10.001), up(LEFT, 10.0012), down(LEFT, 10.002, BUTTON),
        up(LEFT, 10.0022, BUTTON)},
       10.003,
       1,
       TILE},
      {0, {}, 10.006, 0}}},
    {"a quick click let go elsewhere counts where it was pressed",
     {{0, {down(LEFT, 10.001, BUTTON), up(LEFT, 10.002)}, 10.003, 1, BUTTON}}},
    {"a quick click made early in a long animation stays unseen",
     {{0, {down(LEFT, 10.10), up(LEFT, 10.11)}, 10.50, 0}}},
    {"a quick click that began within the window before a late read is seen",
     {{0, {down(LEFT, 10.46), up(LEFT, 10.47)}, 10.50, 1, TILE}}},
    {"a held press shows in every read until it is released, first where it began",
     {{1, {down(LEFT, 10.001)}, 10.003, 1, TILE},
      {1, {}, 10.006, 1},
      {0, {up(LEFT, 10.007)}, 10.009, 0}}},
    {"a press dragged away before the first read that sees it held begins where it was made",
     {{1, {down(LEFT, 10.001, BUTTON)}, 10.003, 1, BUTTON}, {1, {}, 10.006, 1}}},
    {"a press seen held is not reported again by the read after its release",
     {{1, {down(LEFT, 10.001)}, 10.003, 1, TILE}, {0, {up(LEFT, 10.004)}, 10.006, 0}}},
    {"a quick right click keeps its own mask",
     {{0, {down(RIGHT, 10.001), up(RIGHT, 10.002)}, 10.003, RIGHT, TILE}}},
    {"a quick press of both buttons is both",
     {{0,
       {down(LEFT, 10.001), down(RIGHT, 10.0011), up(RIGHT, 10.002), up(LEFT, 10.0021)},
       10.003,
       LEFT | RIGHT,
       TILE}}},
    {"a button held when the window is lost counts as released while the window still holds it",
     {{1, {down(LEFT, 10.001)}, 10.003, 1, TILE},
      {1, {lost(10.004)}, 10.006, 0},
      {1, {}, 10.009, 0},
      {0, {}, 10.012, 0},
      {1, {down(LEFT, 10.013)}, 10.015, 1, TILE}}},
    {"a new press after the window was lost is seen though the old release never came",
     {{1, {down(LEFT, 10.001)}, 10.003, 1, TILE},
      {1, {lost(10.004)}, 10.006, 0},
      {1, {down(LEFT, 10.007)}, 10.009, 1, TILE},
      {1, {up(LEFT, 10.010), down(LEFT, 10.011, BUTTON)}, 10.012, 1, BUTTON}}},
    {"a quick click after the window was lost, the old button still stuck",
     {{1, {lost(10.001)}, 10.003, 0},
      {1, {down(LEFT, 10.004), up(LEFT, 10.005)}, 10.006, 1, TILE},
      {1, {}, 10.009, 1}}},
    {"a press cut by the window's loss is no quick click",
     {{0, {down(LEFT, 10.001), lost(10.0015), up(LEFT, 10.002)}, 10.003, 0}}},
};

TEST(InputRules, MouseReadsReportWhatThePlayerDid) {
    for (const ReadsCase &c : READS_CASES) {
        SCOPED_TRACE(c.name);
        int ignored = 0;
        for (size_t i = 0; i < c.reads.size(); ++i) {
            const Read &read = c.reads[i];
            const MouseRead result =
                fold_mouse_read(read.window_buttons, POINTER, ignored, read.events, read.at);
            EXPECT_EQ(result.buttons, read.reported) << "read " << i;
            EXPECT_EQ((std::pair{result.place.x, result.place.y}),
                      (std::pair{read.reported_at.x, read.reported_at.y}))
                << "read " << i;
            ignored = result.ignored;
        }
    }
}

TEST(InputRules, EscapeIsRememberedFromWheneverItWasPressed) {
    const InputEvent escape{Kind::escape_down, 0, 3.0};
    // Pressed during an animation, long before the read that finds it.
    EXPECT_TRUE(escape_remembered(false, {down(LEFT, 2.0), escape, up(LEFT, 3.1)}));
    EXPECT_TRUE(escape_remembered(true, {}));
    EXPECT_FALSE(escape_remembered(false, {down(LEFT, 2.0), up(LEFT, 2.1)}));
}

TEST(InputRules, OnlyAReadRepeatingTheLastOneInASpinWaits) {
    struct Case {
        bool same;
        double gap;
        bool waits;
    };
    const Case cases[] = {
        {true, 0.00001, true},    // a wait for release spinning on a held button
        {false, 0.00001, false},  // the state moved on: report it now
        {true, 0.0011, false},    // the main loop's reads, a rest apart, keep their pace
        {true, 5.0, false},       // the first read after an animation
    };
    for (const Case &c : cases) {
        EXPECT_EQ(wait_before_repeating(c.same, c.gap), c.waits)
            << "same " << c.same << ", " << c.gap << " s after the last read";
    }
}

TEST(Clicks, OnlyAPressOfThePrimaryButtonNewInThisSnapshotIsAClick) {
    struct Case {
        int before, now;
        bool click;
    };
    const Case cases[] = {
        {0, 1, true},   // pressed since the last snapshot, held or quick
        {1, 1, false},  // held on from elsewhere: a drag onto a target
        {2, 1, false},  // the secondary button let go, the primary still down
        {0, 3, false},  // both buttons
        {0, 2, false},  // the secondary alone
        {1, 0, false},  // released
    };
    for (const Case &c : cases) {
        game = GameState{};
        game.previous_pointer_buttons = c.before;
        game.pointer_buttons = c.now;
        EXPECT_EQ(pointer_clicked(), c.click) << c.before << " then " << c.now;
    }
}

}  // namespace
