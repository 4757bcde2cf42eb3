#!/usr/bin/python3
"""The self-playing demo: runs the real game on an X display (a virtual one of its own unless
--display is given), plays one game per level, tries the info panel, a new game and the level
buttons, quits with the exit button, and leaves screenshots and a log behind.

  demo.py --game BUILD/game --out DIR [--display :N] [--levels 1,2,3] [--readme-shots DIR]
"""
import argparse
import os
import sys
import time

import game_driver
import sample_picture
import screen_reading as screen
from x_session import DriverError


def play(driver, levels, say):
    driver.launch()
    driver.find_window()
    driver.save("title.png", driver.wait_for_title())
    driver.wait_for_board(1, game_driver.START_TIMEOUT)
    for number, level in enumerate(levels):
        if level != driver.level:
            driver.change_level(level)
        driver.save("dealt-%d.png" % level)
        moves = driver.solve(mid_game_shot="mid-game-%d.png" % level)
        driver.save("solved-%d.png" % level, driver.wait_for_completion())
        say("level %d solved in %d moves" % (level, moves))
        if number == 0:
            driver.save("info.png", driver.show_info())
            driver.new_game()
            driver.save("new-game-%d.png" % level)
    status = driver.quit_with_exit_button()
    if status != 0:
        raise DriverError("the game ended with status %d, not 0" % status)


# The solved badge's frame pulses every pass; the README's picture is taken at this green.
PULSE_PIXEL = (74, 108)
PULSE_SHOWN = (11, 125, 11)


# Tries at the title's one-second hold, each with a game started afresh.
TITLE_ATTEMPTS = 3
# The frame's green comes round twice a cycle, but each time for one pass only: on a busy machine
# many cycles may go by between two pictures that happen to fall on it.
PULSE_TIMEOUT = 120.0


# How long a picture must stay the same to be at rest: longer than a frame may wait for the
# screen's refresh on a busy machine, so that two quick shots taken while the last frame of a
# change waits its turn are not taken for rest.
STILL_FOR = 0.2


def settled(driver, condition, what, timeout=game_driver.ANIMATION_TIMEOUT):
    """A picture that shows the condition and stays the same for STILL_FOR seconds, so that a
    rerun with the same seed takes the same picture, not a frame of an animation."""
    since = [None, 0.0]

    def same_and_shown(shot):
        now = time.monotonic()
        if since[0] is None or shot.tobytes() != since[0].tobytes():
            since[0], since[1] = shot, now
            return False
        return now - since[1] >= STILL_FOR and condition(shot)

    driver.wait_for(same_and_shown, what, timeout)
    return driver.last_shot


def title_at_rest(driver):
    """The title in its hold, the only time it stays still. The hold lasts a second, which a busy
    machine can let pass between two pictures: then the game is started again."""
    for attempt in range(1, TITLE_ATTEMPTS + 1):
        driver.launch()
        driver.find_window()
        driver.wait_for_title()
        try:
            return settled(driver, lambda s: driver.sheet.shows_title(s, tolerance=2),
                           "title at rest", 3.0)
        except DriverError:
            if attempt == TITLE_ATTEMPTS:
                raise
            driver.say("the title's hold went by unseen; the game starts again")
            driver.stop_game()


def readme_shots(driver, target):
    """The pictures the README shows: the title, a dealt board, a solved board and a picture
    game. With the game's seed fixed (PRZESUWANKA_SEED), every run takes the same pictures."""
    title = title_at_rest(driver)
    driver.wait_for_board(1, game_driver.START_TIMEOUT)
    driver.solve()
    driver.wait_for_completion()
    driver.wait_for(lambda s: s.getpixel(PULSE_PIXEL) == PULSE_SHOWN,
                    "the badge's frame at green %d" % PULSE_SHOWN[1], PULSE_TIMEOUT)
    solved = driver.last_shot
    driver.change_level(3)
    dealt = settled(driver, lambda s: driver.sheet.dealt_board(s, 3), "level 3 board at rest")
    os.makedirs(target, exist_ok=True)
    for name, shot in (("title.png", title), ("dealt.png", dealt), ("solved.png", solved)):
        shot.save(os.path.join(target, name))
        driver.say("wrote %s" % os.path.join(target, name))
    status = driver.quit_with_escape()
    if status != 0:
        raise DriverError("the game ended with status %d, not 0" % status)
    picture_game_shot(driver, target)


EMPTY_COLOUR = (1, 99, 18)


def picture_game_shot(driver, target):
    """A level 1 board of the landscape sample_picture.py paints, dealt and at rest."""
    picture = os.path.join(driver.shots_dir or target, "sample-picture.png")
    sample_picture.paint(960, 720).save(picture)
    driver.launch([os.path.abspath(picture)])
    driver.find_window()

    def dealt(shot):
        cells = [shot.getpixel(screen.cell_centre(1, cell))[:3] for cell in range(9)]
        return all(colour != EMPTY_COLOUR for colour in cells[:8]) and cells[8] == EMPTY_COLOUR

    shot = settled(driver, dealt, "a picture's board at rest", game_driver.START_TIMEOUT)
    shot.save(os.path.join(target, "picture.png"))
    driver.say("wrote %s" % os.path.join(target, "picture.png"))
    status = driver.quit_with_escape()
    if status != 0:
        raise DriverError("the picture game ended with status %d, not 0" % status)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True, help="the game folder (executable and files)")
    parser.add_argument("--out", required=True, help="where the screenshots and the log go")
    parser.add_argument("--display", help="an X display to use instead of a virtual one")
    parser.add_argument("--levels", default="1,2,3", help="levels to play, in order")
    parser.add_argument("--readme-shots", metavar="DIR",
                        help="write only title.png, dealt.png, solved.png and picture.png "
                        "into DIR")
    args = parser.parse_args()
    try:
        levels = [int(level) for level in args.levels.split(",")]
    except ValueError:
        levels = []
    if not levels or any(level not in screen.LEVELS for level in levels):
        parser.error("--levels takes levels from 1 to 3, comma-separated, e.g. 1,2,3; not %r"
                     % args.levels)

    os.makedirs(args.out, exist_ok=True)
    for old in os.listdir(args.out):
        if old.endswith(".png"):
            os.remove(os.path.join(args.out, old))
    log_path = os.path.join(args.out, "demo-log.txt")
    started = time.monotonic()

    def say(text):
        print("demo: " + text, flush=True)

    with open(log_path, "w") as log:
        try:
            with game_driver.GameDriver(args.game, args.display, log, args.out) as driver:
                if args.readme_shots:
                    readme_shots(driver, args.readme_shots)
                else:
                    play(driver, levels, say)
        except (DriverError, OSError) as failure:
            say("FAILED: %s" % failure)
            failed_at = os.path.join(args.out, "failure.png")
            if os.path.exists(failed_at):
                say("the last screen seen: %s" % failed_at)
            say("log: %s" % log_path)
            return 1
    say("done in %.0f s; the game ended with status 0" % (time.monotonic() - started))
    if args.readme_shots:
        say("README screenshots: %s (title.png, dealt.png, solved.png, picture.png)"
            % args.readme_shots)
    say("screenshots and log: %s" % args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
