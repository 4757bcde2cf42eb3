#!/usr/bin/python3
"""The game heard through a sound server: a PulseAudio null sink is recorded while the real game
starts (the deal's ticks) and a new-game click sweeps (the whoosh).

    sound_test.py <game folder>

Ends with status 77 (skipped) when PulseAudio cannot start here. While the game sits idle with
the server running, it must go on running its passes without keeping a core busy: its CPU use is
printed, and must lie between a trace and half a core.
"""
import os
import subprocess
import sys
import threading
import time
from array import array

from sound_world import quit_with_escape, run_sound_test

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                                "demo"))
import game_driver  # noqa: E402
import screen_reading as screen  # noqa: E402
from x_session import XConnection  # noqa: E402

RATE = 44100
WINDOW = RATE // 50  # 20 ms of samples
LOUD = 300  # mean absolute level, of 32767, above which a window holds sound
# An idle game polls its input about a thousand times a second and uses a few percent of a core.
# A thread that spins (the mixer with nothing to play, say) keeps a core busy, well over half of
# it unless the machine is loaded beyond its cores; a game stuck in a wait uses none at all.
IDLE_MOST = 0.5
IDLE_LEAST = 0.001


class Recorder:
    """Reads the sink's monitor as it plays; time is counted in samples received."""

    def __init__(self, env):
        self.samples = array("h")
        self.lock = threading.Lock()
        self.process = subprocess.Popen(
            ["parec", "-d", "nullsink.monitor", "--latency-msec=20", "--format=s16le",
             "--channels=1", "--rate=%d" % RATE],
            stdout=subprocess.PIPE, env=env)
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        while True:
            chunk = self.process.stdout.read(2 * WINDOW)
            if not chunk:
                return
            with self.lock:
                self.samples.frombytes(chunk[: len(chunk) // 2 * 2])

    def now(self):
        with self.lock:
            return len(self.samples)

    def loud(self, start, end):
        """Whether any 20 ms window in [start, end) holds sound."""
        with self.lock:
            part = self.samples[start:end]
        for at in range(0, len(part), WINDOW):
            window = part[at:at + WINDOW]
            if window and sum(abs(v) for v in window) / len(window) > LOUD:
                return True
        return False

    def first_sound(self, since, timeout):
        """Waits for sound anywhere in the recording from sample `since` on; returns where it
        starts. What was recorded stays, so a short sound heard while this slept still counts."""
        deadline = time.monotonic() + timeout
        while True:
            end = self.now()
            for at in range(since, end - WINDOW + 1, WINDOW):
                if self.loud(at, at + WINDOW):
                    return at
            if time.monotonic() > deadline:
                return None
            since = max(since, end - WINDOW)
            time.sleep(0.05)

    def wait_for_silence(self, seconds, timeout):
        """Waits until the last `seconds` of the recording are silent, all of them."""
        span = int(seconds * RATE)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            end = self.now()
            if end >= span and not self.loud(end - span, end):
                return end
            time.sleep(0.05)
        return None


    def stop(self):
        self.process.terminate()
        self.process.wait()


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def hear_a_game(world, failures):
    env = world.env
    folder = world.game_folder(sys.argv[1])

    recorder = Recorder(env)
    start = recorder.now()
    stderr = open(os.path.join(world.work, "stderr"), "w")
    game = world.start_game(folder, stderr=stderr)

    # The opening is silent; the first sound is the first board's deal.
    ticks = recorder.first_sound(start, 90)
    if ticks is None:
        failures.append("no sound while the game started (the deal's ticks)")
        return
    print("deal heard %.2f s after start" % ((ticks - start) / RATE))
    quiet = recorder.wait_for_silence(1.5, 60)
    if quiet is None:
        failures.append("the sound never stopped after the deal")
        return

    # Idle play: the game runs its passes, the server plays nothing.
    cpu_before, wall_before = cpu_seconds(game.pid), time.monotonic()
    time.sleep(5)
    cpu = (cpu_seconds(game.pid) - cpu_before) / (time.monotonic() - wall_before)
    print("game CPU while idle, with the sound server: %.1f%% of a core" % (100 * cpu))
    if cpu > IDLE_MOST:
        failures.append("the idle game keeps %.0f%% of a core busy with the sound server up"
                        % (100 * cpu))
    elif cpu < IDLE_LEAST:
        failures.append("the idle game used no CPU for 5 s: its passes stopped")

    # The new-game button, held: the sweep whooshes and stops, and the next deal waits for
    # the button to come up, so everything heard while it is held is the sweep. Once the
    # screen shows the sweep over, a second of silence must follow with the button still
    # down: a whoosh left playing would never give it.
    x = XConnection(env["DISPLAY"])
    try:
        _, wx, wy, width, height = x.find_window(game_driver.WINDOW_TITLE)
        silent_from = recorder.now()
        subprocess.run(["xdotool", "mousemove", str(wx + screen.NEW_GAME_BUTTON[0]),
                        str(wy + screen.NEW_GAME_BUTTON[1]), "mousedown", "1"], env=env)
        down = recorder.now()
        deadline = time.monotonic() + 60
        while not screen.sweep_over(x.grab(wx, wy, width, height)):
            if time.monotonic() > deadline:
                failures.append("the sweep did not end on screen within 60 s")
                return
            time.sleep(0.02)
        quiet = recorder.wait_for_silence(1.0, 10)
    finally:
        subprocess.run(["xdotool", "mouseup", "1"], env=env)
        x.close()
    up = recorder.now()
    if recorder.loud(silent_from - RATE, down):
        failures.append("sound before the new-game click")
    if quiet is None:
        failures.append("the whoosh did not stop with the sweep")
    elif not recorder.loud(down, quiet):
        failures.append("no sound while the new game swept the board (the whoosh)")
    # The deal follows the release.
    if recorder.first_sound(up, 60) is None:
        failures.append("no ticks from the new board's deal")

    # Through the rest of the deal.
    quit_with_escape(world, game, failures)
    recorder.stop()


if __name__ == "__main__":
    sys.exit(run_sound_test(hear_a_game))
