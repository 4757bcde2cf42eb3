// Frames at the screen's pace: which of the frames asked for reach the screen, and when.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/rules/frame_pacing.h"

namespace {

// What happens at a moment (milliseconds): a frame is asked for, another platform call reads the
// input, or a rest of `length` begins.
struct Event {
    enum Kind { ask, read, rest } kind;
    double at;
    double length = 0.0;
};

struct PacingCase {
    const char *name;
    int refresh_rate;
    std::vector<Event> events;
    std::vector<double> shown;  // the moments frames reach the screen
};

std::vector<Event> asks_every_millisecond(int from, int to) {
    std::vector<Event> events;
    for (int t = from; t <= to; ++t) {
        events.push_back({Event::ask, static_cast<double>(t)});
    }
    return events;
}

std::vector<Event> followed_by(std::vector<Event> events, const std::vector<Event> &more) {
    events.insert(events.end(), more.begin(), more.end());
    return events;
}

std::vector<double> replay(int refresh_rate, const std::vector<Event> &events) {
    FramePacing pacing;
    pacing.interval = refresh_interval(refresh_rate);
    std::vector<double> shown;
    for (const Event &event : events) {
        const double now = event.at / 1000.0;
        switch (event.kind) {
            case Event::ask:
                if (ask_for_frame(pacing, now)) {
                    shown.push_back(event.at);
                }
                break;
            case Event::read:
                if (take_held_frame_if_due(pacing, now)) {
                    shown.push_back(event.at);
                }
                break;
            case Event::rest: {
                const double before = rest_until_due(pacing, now, event.length / 1000.0);
                if (before >= 0.0) {
                    EXPECT_TRUE(take_held_frame_if_due(pacing, now + before));
                    shown.push_back(event.at + before * 1000.0);
                }
                break;
            }
        }
    }
    return shown;
}

TEST(FramePacing, AtMostOneFrameReachesTheScreenEachRefreshAndTheLastAskedForIsShown) {
    const double tick_60 = 1000.0 / 60.0;
    const PacingCase cases[] = {
        {"a burst of frames shows one per refresh", 60, asks_every_millisecond(0, 40), {0, 17, 34}},
        {"a held frame is shown inside the rest that spans its due time",
         60,
         {{Event::ask, 0}, {Event::ask, 5}, {Event::rest, 6, 1}, {Event::rest, 16, 1}},
         {0, tick_60}},
        {"a held frame is shown by the first mouse read once due, and only once",
         60,
         {{Event::ask, 0},
          {Event::ask, 5},
          {Event::read, 10},
          {Event::read, 15},
          {Event::read, 17},
          {Event::read, 20},
          {Event::read, 40}},
         {0, 17}},
        {"a long rest shows the held frame when it falls due, not at its end",
         60,
         {{Event::ask, 0}, {Event::ask, 1}, {Event::rest, 2, 1000}, {Event::read, 1002}},
         {0, tick_60}},
        {"newer frames replace a held one: one show for them all",
         60,
         {{Event::ask, 0}, {Event::ask, 3}, {Event::ask, 6}, {Event::ask, 9}, {Event::read, 20}},
         {0, 20}},
        {"a frame asked for after a quiet spell is shown at once",
         60,
         {{Event::ask, 0}, {Event::rest, 1, 100}, {Event::ask, 200}},
         {0, 200}},
        {"a 144 Hz screen shows more of a burst, the last one after it",
         144,
         followed_by(asks_every_millisecond(0, 20), {{Event::read, 22}}),
         {0, 7, 14, 22}},
        {"a screen that gives no rate is paced at 60 Hz",
         0,
         asks_every_millisecond(0, 20),
         {0, 17}},
    };
    for (const PacingCase &c : cases) {
        const std::vector<double> shown = replay(c.refresh_rate, c.events);
        ASSERT_EQ(shown.size(), c.shown.size()) << c.name;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NEAR(shown[i], c.shown[i], 1e-6) << c.name << ", frame " << i;
        }
    }
}

TEST(FramePacing, ARestSplitAtTheDueTimeKeepsItsWholeLength) {
    FramePacing pacing;
    ASSERT_TRUE(ask_for_frame(pacing, 0.0));
    ASSERT_FALSE(ask_for_frame(pacing, 0.002));
    // Due at 1/60 s: 1/60 - 0.01 into a rest that starts at 0.01; the rest goes on after the show.
    EXPECT_NEAR(rest_until_due(pacing, 0.01, 1.0), 1.0 / 60.0 - 0.01, 1e-12);
    EXPECT_LT(rest_until_due(pacing, 0.01, 0.005), 0.0);
    EXPECT_EQ(rest_until_due(pacing, 0.02, 0.001), 0.0);
}

}  // namespace

namespace {

// An animation of `steps` steps, each a rest of `rest` then a frame asked for, on a screen whose
// presents take the costs listed (the last one repeats), followed by the read that ends it.
struct AnimationCase {
    const char *name;
    int steps;
    double rest;                  // milliseconds
    std::vector<double> costs;    // milliseconds, one a present
    std::vector<int> shown;       // the steps whose frames reach the screen, the last one included
    std::vector<double> returns;  // when each rest returns, milliseconds
};

struct AnimationRun {
    std::vector<int> shown;
    std::vector<double> returns;
};

AnimationRun play(const AnimationCase &c) {
    FramePacing pacing;
    AnimationRun run;
    double now = 0.0;
    size_t presents = 0;
    int held_step = 0;
    const auto present = [&](int step) {
        const double cost = c.costs[presents < c.costs.size() ? presents : c.costs.size() - 1];
        ++presents;
        run.shown.push_back(step);
        now += cost / 1000.0;
        present_took(pacing, cost / 1000.0);
    };
    for (int step = 1; step <= c.steps; ++step) {
        const double end = rest_deadline(pacing, now, c.rest / 1000.0);
        if (end > now) {
            const double before = rest_until_due(pacing, now, end - now);
            if (before >= 0.0) {
                now += before;
                if (take_held_frame_if_due(pacing, now)) {
                    present(held_step);
                }
            }
            if (now < end) {
                now = end;
            }
        }
        run.returns.push_back(now * 1000.0);
        if (ask_for_frame(pacing, now)) {
            present(step);
        } else {
            held_step = step;
        }
    }
    // The read after the animation: its last frame is shown once a refresh allows it.
    stop_animation_clock(pacing);
    if (pacing.held) {
        now = std::max(now, pacing.last_shown + pacing.interval);
        EXPECT_TRUE(take_held_frame_if_due(pacing, now)) << c.name;
        present(held_step);
    }
    return run;
}

TEST(FramePacing, RestsEndAtTheirMomentsOnTheAnimationsClockAndFramesFitBetween) {
    // A present that overran is paid back by the rests after it, which end at once; frames are
    // skipped while the animation is late, and the last one is always shown.
    const double tick = 1000.0 / 60.0;
    const double late = 5 + tick + 16, later = 5 + 2 * tick + 16;
    const AnimationCase cases[] = {
        {"presents cheaper than a refresh: every rest on time, a frame each refresh",
         10,
         5,
         {1},
         {1, 4, 7, 10},
         {5, 10, 15, 20, 25, 30, 35, 40, 45, 50}},
        {"presents as costly as a refresh: the rests they overran end at once",
         10,
         5,
         {16},
         {1, 4, 7, 10},
         {5, 21, 21, 21, late, late, late, later, later, later}},
        {"presents five refreshes long: as many frames as the rests pay for",
         10,
         20,
         {80},
         {1, 5, 9, 10},
         {20, 100, 100, 100, 100, 180, 180, 180, 180, 260}},
        {"one huge stall: every rest after it ends at once, no frame until the last",
         10,
         20,
         {1, 500, 1},
         {1, 2, 10},
         {20, 40, 540, 540, 540, 540, 540, 540, 540, 540}},
    };
    for (const AnimationCase &c : cases) {
        const AnimationRun run = play(c);
        EXPECT_EQ(run.shown, c.shown) << c.name;
        ASSERT_EQ(run.returns.size(), c.returns.size()) << c.name;
        for (size_t i = 0; i < run.returns.size(); ++i) {
            EXPECT_NEAR(run.returns[i], c.returns[i], 1e-6) << c.name << ", rest " << i;
        }
    }
}

}  // namespace
