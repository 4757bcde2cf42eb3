// The rules that turn the window's input events into the states the game reads, read after read
// as the real platform applies them, and what counts as a click in the snapshots they make.
#include <gtest/gtest.h>

#include <allegro5/keycodes.h>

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
        bool in_a_wait;
        bool waits;
    };
    const Case cases[] = {
        {true, true, true},     // a wait for release spinning on a held button
        {false, true, false},   // the state moved on: report it now
        {true, false, false},   // the main loop's reads keep their pace, even just after a wait
        {false, false, false},  // the main loop's first read after an animation
    };
    for (const Case &c : cases) {
        EXPECT_EQ(wait_before_repeating(c.same, c.in_a_wait), c.waits)
            << "same " << c.same << ", in a wait " << c.in_a_wait;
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

// The keyboard's events as the window hears them, then what the game reads: the presses in
// order (marked after the click when they came after it) and the keys still held.
TEST(KeyRules, PressesCountOnceInOrderAndRepeatsOnlyWhileTheGameIsNotBusy) {
    using K = KeyEventKind;
    using G = GameKey;
    struct Case {
        std::string name;
        std::vector<KeyEvent> events;
        double busy_until;  // the game ran something until then (-1: never)
        double click_time;
        std::vector<std::pair<G, bool>> read;  // key, after the click
        unsigned held;
    };
    const unsigned F1 = 1u << static_cast<int>(G::info);
    const unsigned RIGHT_ARROW = 1u << static_cast<int>(G::right);
    const Case cases[] = {
        {"three quick arrows between two reads are three presses, in order",
         {{K::press, G::right, 1.0},
          {K::release, G::right, 1.01},
          {K::press, G::right, 1.02},
          {K::release, G::right, 1.03},
          {K::press, G::up, 1.04},
          {K::release, G::up, 1.05}},
         -1,
         -1,
         {{G::right, false}, {G::right, false}, {G::up, false}},
         0},
        {"a key before the click and one after it",
         {{K::press, G::left, 1.0}, {K::release, G::left, 1.01}, {K::press, G::hint, 1.03}},
         -1,
         1.02,
         {{G::left, false}, {G::hint, true}},
         1u << static_cast<int>(G::hint)},
        {"a held arrow repeats",
         {{K::press, G::right, 1.0}, {K::repeat, G::right, 1.5}, {K::repeat, G::right, 1.54}},
         -1,
         -1,
         {{G::right, false}, {G::right, false}, {G::right, false}},
         RIGHT_ARROW},
        {"repeats that came while a slide ran are dropped, later ones count",
         {{K::press, G::right, 1.0},
          {K::repeat, G::right, 1.5},
          {K::repeat, G::right, 1.54},
          {K::repeat, G::right, 1.62}},
         1.6,
         -1,
         {{G::right, false}, {G::right, false}},
         RIGHT_ARROW},
        {"held digits, new game and mute do not repeat",
         {{K::press, G::level_2, 1.0},
          {K::repeat, G::level_2, 1.5},
          {K::press, G::new_game, 1.6},
          {K::repeat, G::new_game, 2.1},
          {K::press, G::mute, 2.2},
          {K::repeat, G::mute, 2.7}},
         -1,
         -1,
         {{G::level_2, false}, {G::new_game, false}, {G::mute, false}},
         (1u << static_cast<int>(G::level_2)) | (1u << static_cast<int>(G::new_game)) |
             (1u << static_cast<int>(G::mute))},
        {"a key held before the window heard its press does not repeat",
         {{K::repeat, G::right, 1.0}, {K::repeat, G::right, 1.04}},
         -1,
         -1,
         {},
         0},
        {"a key let go while the window had no focus is held no more, nor repeats",
         {{K::press, G::info, 1.0},
          {K::press, G::up, 1.1},
          {K::all_released, G::none, 1.2},
          {K::repeat, G::up, 1.3}},
         -1,
         -1,
         {{G::info, false}, {G::up, false}},
         0},
        {"held undo and redo repeat",
         {{K::press, G::undo, 1.0},
          {K::repeat, G::undo, 1.5},
          {K::release, G::undo, 1.6},
          {K::press, G::redo, 2.0},
          {K::repeat, G::redo, 2.5}},
         -1,
         -1,
         {{G::undo, false}, {G::undo, false}, {G::redo, false}, {G::redo, false}},
         1u << static_cast<int>(G::redo)},
        {"Ctrl+Shift+Z let go after Shift ends the redo it was pressed as",
         {{K::press, G::redo, 1.0, ALLEGRO_KEY_Z},
          {K::repeat, G::redo, 1.5, ALLEGRO_KEY_Z},
          {K::release, G::undo, 1.6, ALLEGRO_KEY_Z}},
         -1,
         -1,
         {{G::redo, false}, {G::redo, false}},
         0},
        {"F1 held, then let go",
         {{K::press, G::info, 1.0}, {K::release, G::info, 2.0}, {K::press, G::info, 3.0}},
         -1,
         -1,
         {{G::info, false}, {G::info, false}},
         F1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KeyFold fold;
        // The game takes the events in two reads, and is busy in between when the case says so.
        std::vector<KeyEvent> first, second;
        for (const KeyEvent &event : c.events) {
            (c.busy_until >= 0 && event.time >= c.busy_until ? second : first).push_back(event);
        }
        fold_key_events(fold, first);
        if (c.busy_until >= 0) {
            drop_repeats(fold, c.busy_until);
        }
        fold_key_events(fold, second);
        std::vector<std::pair<G, bool>> read;
        for (const PressedKey &press : take_presses(fold, c.click_time)) {
            read.push_back({press.key, press.after_click});
        }
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(fold.held, c.held);
        EXPECT_TRUE(take_presses(fold, -1).empty()) << "read once";
    }
}

// What X said of the keys as the window got the focus, then the library's events: a key held
// through the focus acts only once let go and pressed again, and a press after a release the
// window never heard counts although the library calls it a repeat.
TEST(KeyRules, AKeyHeldBeforeTheWindowHadTheFocusDoesNothingUntilPressedAgain) {
    using K = KeyEventKind;
    using G = GameKey;
    constexpr int ARROW = ALLEGRO_KEY_RIGHT, PAD_6 = ALLEGRO_KEY_PAD_6, F1_KEY = ALLEGRO_KEY_F1;
    struct Case {
        std::string name;
        std::vector<KeyEvent> events;
        std::vector<G> read;
        unsigned held;
    };
    const unsigned RIGHT_ARROW = 1u << static_cast<int>(G::right);
    const Case cases[] = {
        {"an arrow held from before: its first repeat, told as a press, and the rest do nothing",
         {{K::down_at_focus, G::none, 0.5, ARROW},
          {K::press, G::right, 1.0, ARROW},
          {K::repeat, G::right, 1.04, ARROW},
          {K::repeat, G::right, 1.08, ARROW}},
         {},
         0},
        {"let go and pressed again, it moves once and repeats",
         {{K::down_at_focus, G::none, 0.5, ARROW},
          {K::press, G::right, 1.0, ARROW},
          {K::release, G::right, 2.0, ARROW},
          {K::press, G::right, 2.5, ARROW},
          {K::repeat, G::right, 3.0, ARROW}},
         {G::right, G::right},
         RIGHT_ARROW},
        {"F1 held from before opens nothing",
         {{K::down_at_focus, G::none, 0.5, F1_KEY}, {K::press, G::info, 1.0, F1_KEY}},
         {},
         0},
        {"another key of the same arrow, pressed while the first is held, moves",
         {{K::down_at_focus, G::none, 0.5, PAD_6},
          {K::press, G::right, 1.0, PAD_6},
          {K::press, G::right, 1.5, ARROW}},
         {G::right},
         RIGHT_ARROW},
        {"held when the focus went and still when it came back, it waits for a new press",
         {{K::press, G::right, 1.0, ARROW},
          {K::all_released, G::none, 1.2},
          {K::down_at_focus, G::none, 1.5, ARROW},
          {K::repeat, G::right, 1.6, ARROW},
          {K::release, G::right, 2.0, ARROW},
          {K::press, G::right, 2.5, ARROW}},
         {G::right, G::right},
         RIGHT_ARROW},
        {"let go while the focus was away, its next press counts though told as a repeat",
         {{K::press, G::right, 1.0, ARROW},
          {K::all_released, G::none, 1.2},
          {K::up_at_focus, G::none, 1.5, ARROW},
          {K::repeat, G::right, 2.0, ARROW},
          {K::repeat, G::right, 2.5, ARROW}},
         {G::right, G::right, G::right},
         RIGHT_ARROW},
        {"a press heard before X's word came stays heard",
         {{K::press, G::right, 1.0, ARROW},
          {K::down_at_focus, G::none, 1.01, ARROW},
          {K::repeat, G::right, 1.5, ARROW}},
         {G::right, G::right},
         RIGHT_ARROW},
        {"with nothing said of the keys, the library's words are taken",
         {{K::press, G::right, 1.0, ARROW},
          {K::all_released, G::none, 1.2},
          {K::repeat, G::right, 1.5, ARROW},
          {K::press, G::up, 2.0, ALLEGRO_KEY_UP}},
         {G::right, G::up},
         1u << static_cast<int>(G::up)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KeyFold fold;
        fold_key_events(fold, c.events);
        std::vector<G> read;
        for (const PressedKey &press : take_presses(fold, -1)) {
            read.push_back(press.key);
        }
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(fold.held, c.held);
    }
}

TEST(KeyRules, AReadReportingANewPressTellsWhenItWasMade) {
    EXPECT_DOUBLE_EQ(
        fold_mouse_read(0, POINTER, 0, {down(LEFT, 10.001), up(LEFT, 10.002)}, 10.003).press_time,
        10.001);
    EXPECT_DOUBLE_EQ(fold_mouse_read(1, POINTER, 0, {}, 10.003).press_time, -1.0);
}

}  // namespace
