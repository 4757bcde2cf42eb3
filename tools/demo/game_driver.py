"""Plays the real game from outside, as a person would: starts it in its folder on an X display,
reads the window, clicks with real X input and checks what the screen shows."""
import os
import subprocess
import tempfile
import time

from PIL import Image

import screen_reading as screen
import solver
from x_session import DriverError, VirtualDisplay, XConnection

WINDOW_TITLE = "Kavelo przepisywanie gry na A5"
GAME_EXECUTABLE = "przesuwanka"

# Generous limits: the game reads input only between its animations, and shared machines stall.
START_TIMEOUT = 60.0
ANIMATION_TIMEOUT = 30.0
PRESS_SECONDS = 0.1
POLL_SECONDS = 0.02


class GameDriver:
    """One run of the game. Use as a context manager: whatever happens, the game and any display
    started here are stopped."""

    def __init__(self, game_dir, display=None, log=None, shots_dir=None, scale=1):
        self.game_dir = os.path.abspath(game_dir)
        # The window's scale the game is expected at: shots are read in the game's pixels, and
        # points are placed on the window's.
        self.scale = scale
        self.sheet = screen.Sheet(self.game_dir)
        self.display_name = display
        self.log_file = log
        self.shots_dir = shots_dir
        self.own_display = None
        self.x = None
        self.game = None
        self.stderr_path = None
        self.window = None
        self.level = None
        self.board = None
        self.started = time.monotonic()
        self.last_shot = None

    # -- lifetime -------------------------------------------------------------------------------

    def __enter__(self):
        return self

    def __exit__(self, *error):
        if error[0] is not None:
            self.say("failed: %s" % error[1])
            if self.last_shot is not None and self.shots_dir:
                self.last_shot.save(self.failure_shot())
                self.say("the last screen is saved as %s" % self.failure_shot())
        self.close()
        return False

    def failure_shot(self):
        return os.path.join(self.shots_dir, "failure.png") if self.shots_dir else None

    def say(self, text):
        line = "[%6.2f s] %s" % (time.monotonic() - self.started, text)
        if self.log_file is not None:
            self.log_file.write(line + "\n")
            self.log_file.flush()

    def open_display(self):
        if self.display_name is None:
            self.own_display = VirtualDisplay()
            self.display_name = self.own_display.name
            self.say("started a virtual display %s" % self.display_name)
        self.x = XConnection(self.display_name)

    def launch(self, arguments=(), environment=None):
        """Starts the game in its folder, as it expects to be run, on the display, with these
        arguments and these variables added to the environment."""
        if self.x is None:
            self.open_display()
        # The window's scale is the caller's choice, not that of the desktop the tests run from.
        inherited = {name: value for name, value in os.environ.items() if name != "GDK_SCALE"}
        environment = dict(inherited, DISPLAY=self.display_name, **(environment or {}))
        if self.shots_dir:
            self.stderr_path = os.path.join(self.shots_dir, "przesuwanka-stderr.txt")
        else:
            handle, self.stderr_path = tempfile.mkstemp(prefix="przesuwanka-stderr-")
            os.close(handle)
        with open(self.stderr_path, "wb") as stderr:
            self.game = subprocess.Popen([os.path.join(self.game_dir, GAME_EXECUTABLE),
                                          *arguments],
                                         cwd=self.game_dir, env=environment,
                                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=stderr)
        self.say("started %s in %s (pid %d)" % (GAME_EXECUTABLE, self.game_dir, self.game.pid))

    def find_window(self, timeout=START_TIMEOUT):
        self.window = self._wait(lambda: self.x.find_window(WINDOW_TITLE), timeout,
                                 "the window titled %r" % WINDOW_TITLE, shots=False)
        _, x, y, width, height = self.window
        self.say("found the window %r: %d x %d at (%d, %d)" % (WINDOW_TITLE, width, height, x, y))
        return self.window

    def start(self):
        """Starts the game and waits through the title for the first board (level 1)."""
        self.launch()
        self.find_window()
        self.wait_for_board(1, START_TIMEOUT)
        return self.board

    def stop_game(self):
        """Ends the game at once, leaving the display for another start."""
        if self.game is not None and self.game.poll() is None:
            self.game.kill()
            self.game.wait()

    def close(self):
        self.stop_game()
        if self.x is not None:
            try:
                self.x.button(False)
                self.x.key(False, "Escape")
            except Exception:  # the display may be gone already
                pass
            self.x.close()
            self.x = None
        if self.own_display is not None:
            self.own_display.stop()
            self.own_display = None

    def stderr_tail(self, lines=5):
        with open(self.stderr_path, "rb") as stderr:
            text = stderr.read().decode("utf-8", "replace")
        return "\n".join(text.splitlines()[-lines:])

    # -- seeing ---------------------------------------------------------------------------------

    def window_shot(self):
        """What the window shows, in the window's own pixels."""
        _, x, y, width, height = self.window
        return self.x.grab(x, y, width, height)

    def shot(self):
        """What the window shows, in the game's pixels: one of each square of scale x scale."""
        picture = self.window_shot()
        if self.scale > 1:
            picture = picture.resize((picture.width // self.scale, picture.height // self.scale),
                                     Image.NEAREST)
        self.last_shot = picture
        return self.last_shot

    def save(self, name, shot=None):
        if self.shots_dir:
            path = os.path.join(self.shots_dir, name)
            (shot or self.last_shot).save(path)
            self.say("saved %s" % path)

    def _wait(self, condition, timeout, what, shots=True):
        """Polls until condition() gives something true, and returns it; fails after timeout,
        saying what the screen showed last."""
        deadline = time.monotonic() + timeout
        while True:
            if self.game is not None and self.game.poll() is not None:
                raise DriverError("the game ended (status %d) while waiting for %s; its stderr "
                                  "ends:\n%s" % (self.game.returncode, what, self.stderr_tail()))
            value = condition(self.shot()) if shots else condition()
            if value:
                return value
            if time.monotonic() > deadline:
                seen = "; the screen showed %s" % self.describe(self.last_shot) if shots else ""
                raise DriverError("no %s within %.0f s%s" % (what, timeout, seen))
            time.sleep(POLL_SECONDS)

    def describe(self, shot):
        """What a player would say the window shows, for failure messages."""
        if shot is None:
            return "nothing (no picture taken)"
        parts = []
        brightness = self.sheet.title_brightness(shot)
        if brightness is not None:
            parts.append("the title at %.0f%% brightness" % (100 * brightness))
        if screen.info_panel_open(shot):
            parts.append("the info panel")
        if self.level is not None:
            size = screen.LEVELS[self.level]["size"]
            cells = ["." if n == 0 else "?" if n is None else str(n)
                     for n in self.sheet.read_board(shot, self.level)]
            rows = [" ".join(cells[r * size:(r + 1) * size]) for r in range(size)]
            parts.append("the level %d board [%s] (. empty, ? neither a tile nor empty)"
                         % (self.level, " / ".join(rows)))
            if self.sheet.shows_last_tile(shot, self.level):
                parts.append("the last tile faded in")
            elif self.sheet.fills_last_cell(shot, self.level) and cells[-1] == "?":
                parts.append("the last tile fading in")
        if screen.bar_complete(shot):
            parts.append("the bar complete")
        elif screen.sweep_line_shown(shot):
            parts.append("the sweep's line over the bar")
        if self.sheet.shows_badge(shot):
            parts.append("the solved badge")
        colours = screen.counter_colours(shot)
        parts.append("the counter %s" % ("fresh" if colours == {screen.COUNTER_FRESH} else
                                         "played" if colours == {screen.COUNTER_PLAYED} else
                                         "in neither of its colours"))
        return ", ".join(parts)

    def wait_for(self, condition, what, timeout=ANIMATION_TIMEOUT):
        return self._wait(condition, timeout, what)

    def wait_for_title(self):
        # The title fades in, holds a second and fades out, slower on a busy machine: seen at any
        # brightness it is on screen for seconds, at rest only for its hold.
        self.wait_for(self.sheet.title_brightness, "title screen", START_TIMEOUT)
        self.say("the title is on screen")
        # The picture is best taken in the hold, at full brightness, if it is not over yet.
        try:
            self.wait_for(lambda s: self.sheet.shows_title(s, tolerance=2), "title at rest", 3.0)
        except DriverError:
            self.say("the title's hold was over before a picture of it was taken")
        return self.last_shot

    def wait_for_board(self, level, timeout=ANIMATION_TIMEOUT):
        """Waits for a whole dealt board of the level and remembers it."""
        found = self.wait_for(lambda s: self.sheet.dealt_board(s, level),
                              "dealt board of level %d" % level, timeout)
        self.level, self.board = level, found
        self.say("level %d board: %s" % (self.level, self.board))
        return self.board

    # -- acting ---------------------------------------------------------------------------------

    def point_at(self, x, y):
        """Puts the pointer on a pixel of the game's picture (the window's place on the root and
        its scale taken into account)."""
        _, wx, wy, _, _ = self.window
        middle = self.scale // 2
        self.x.move_pointer(wx + x * self.scale + middle, wy + y * self.scale + middle)

    def press(self, x, y, until=None, what="the press to show", timeout=ANIMATION_TIMEOUT):
        """Primary button down at (x, y), held at least PRESS_SECONDS and, when given, until
        until(shot) shows the game took it; then up. Returns until's value."""
        self.point_at(x, y)
        self.x.button(True)
        down_at = time.monotonic()
        try:
            seen = self.wait_for(until, what, timeout) if until else None
            left = PRESS_SECONDS - (time.monotonic() - down_at)
            if left > 0:
                time.sleep(left)
        finally:
            self.x.button(False)
        return seen

    def shows_move_done(self, shot, expected, counter_before):
        """Whether the window shows a move done: the board as expected and the counter changed.
        A move that solves the board starts the completion at once, which fades the last tile
        into the empty cell: the last cell may then show the empty cell, the fade or the tile."""
        level = self.level
        board = self.sheet.read_board(shot, level)
        if screen.counter_picture(shot) == counter_before:
            return False
        if expected != list(range(1, len(expected))) + [0]:
            return board == expected
        return board[:-1] == expected[:-1] and self.sheet.fills_last_cell(shot, level)

    def click_tile(self, cell, attempts=3):
        """Clicks the tile on a cell (0-based) and waits until it has slid home and the counter
        shows the new count. A click the game could not see (it was busy) is tried again."""
        level, before = self.level, self.board
        expected = solver.apply_click(before, screen.LEVELS[level]["size"], cell)
        counter_before = screen.counter_picture(self.last_shot or self.shot())
        x, y = screen.cell_centre(level, cell)

        def sliding(shot):
            return self.sheet.read_cell(shot, level, cell) != before[cell]

        for attempt in range(attempts):
            try:
                self.press(x, y, sliding, "tile %d on cell %d to start sliding"
                           % (before[cell], cell + 1), 10.0)
                break
            except DriverError:
                # A press seen just before it ended acts a pass later: look again before
                # clicking again, or the second click would slide the tile back.
                try:
                    self.wait_for(sliding, "a late slide", 1.0)
                    break
                except DriverError:
                    if attempt + 1 == attempts:
                        raise
                self.say("the click on cell %d was not taken; again" % (cell + 1))
        self.wait_for(lambda s: self.shows_move_done(s, expected, counter_before),
                      "tile %d to land on cell %d and the counter to change"
                      % (before[cell], expected.index(before[cell]) + 1))
        self.board = expected

    def solve(self, mid_game_shot=None):
        """Solves the board on screen move by move; returns the number of moves."""
        size = screen.LEVELS[self.level]["size"]
        clicks = solver.solve(self.board, size)
        self.say("solving level %d in %d moves" % (self.level, len(clicks)))
        for number, cell in enumerate(clicks, 1):
            self.click_tile(cell)
            if mid_game_shot and number == len(clicks) // 2:
                self.save(mid_game_shot)
        return len(clicks)

    def wait_for_completion(self):
        level = self.level
        self.wait_for(lambda s: screen.bar_complete(s) and self.sheet.shows_badge(s)
                      and self.sheet.shows_last_tile(s, level),
                      "complete bar, badge and last tile")
        self.say("solved: the bar is complete, the badge and the last tile are shown")
        return self.last_shot

    def show_info(self):
        """Holds the info button: the panel opens and stays while held, closes on release.
        Returns a picture of the open panel."""
        board_before = self.shot()
        board_box = (150, 28, 465, 344)
        self.point_at(*screen.INFO_BUTTON)
        self.x.button(True)
        try:
            self.wait_for(screen.info_panel_open, "info panel to open")
            panel = self.last_shot
            hold_until = time.monotonic() + 0.5
            while time.monotonic() < hold_until:
                if not screen.info_panel_open(self.shot()):
                    raise DriverError("the info panel closed while the button was held")
                time.sleep(POLL_SECONDS)
        finally:
            self.x.button(False)
        self.say("the info panel opened and stayed open while the button was held")
        self.wait_for(lambda s: not screen.info_panel_open(s)
                      and screen.same_pixels(s, board_before, board_box),
                      "info panel to close and the board to show again")
        self.say("released: the info panel closed")
        self.rest_pointer()
        return panel

    def rest_pointer(self):
        """Moves the pointer off every target, as a player's hand would after a click, and waits
        for the game to put the lit buttons out."""
        self.point_at(*screen.NOWHERE)
        self.wait_for(self.sheet.menu_unlit, "the menu buttons to go unlit")

    def _new_board(self, button, level):
        self.press(*button, until=screen.sweep_line_shown, what="new-game sweep")
        self.say("the sweep runs")
        # The sweep leaves the board empty; the deal then fills it.
        self.wait_for_board(level)
        # The first pass of the new game redraws the bar over the sweep's line.
        self.wait_for(lambda s: not screen.sweep_line_shown(s), "progress bar after the deal")
        fresh = screen.counter_colours(self.last_shot)
        if fresh != {screen.COUNTER_FRESH}:
            raise DriverError("the new game's counter shows colours %s" % fresh)
        self.rest_pointer()

    def new_game(self):
        self._new_board(screen.NEW_GAME_BUTTON, self.level)
        self.say("a new game was dealt")

    def change_level(self, level):
        self._new_board(screen.LEVEL_BUTTONS[level], level)
        self.say("level %d was dealt" % level)

    def wait_exit(self, timeout=ANIMATION_TIMEOUT):
        try:
            status = self.game.wait(timeout)
        except subprocess.TimeoutExpired:
            raise DriverError("the game did not end within %.0f s" % timeout)
        self.say("the game ended with status %d" % status)
        return status

    def quit_with_exit_button(self):
        self.point_at(*screen.EXIT_BUTTON)
        self.x.button(True)
        try:
            return self.wait_exit()
        finally:
            self.x.button(False)

    def quit_with_escape(self):
        # Without a window manager keys go to the window under the pointer.
        self.point_at(240, 180)
        self.x.key(True, "Escape")
        try:
            return self.wait_exit()
        finally:
            self.x.key(False, "Escape")


def report_cases(cases):
    """Runs each case, a (name, check) pair whose check gives a problem or None, prints a line
    for each and gives the script's exit status: 1 when any case has a problem."""
    failures = 0
    for name, check in cases:
        problem = check()
        print("%s %s%s" % ("FAIL" if problem else "ok  ", name, ": " + problem if problem else ""))
        failures += problem is not None
    return 1 if failures else 0
