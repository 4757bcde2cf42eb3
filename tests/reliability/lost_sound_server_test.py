#!/usr/bin/python3
"""The sound server dies under the running game: the game plays on in silence, none of its
threads keeps a core busy, and Escape still ends it with status 0.

    lost_sound_server_test.py <game folder>

Ends with status 77 (skipped) when PulseAudio cannot start here.
"""
import os
import subprocess
import sys
import time

from sound_world import quit_with_escape, run_sound_test

# A paced thread mixing nothing uses well under 1 % of a core; a spinning one, tens of percent.
BUSY = 0.05


def thread_cpu(pid):
    """CPU seconds of each thread other than the main one and the renderer's workers."""
    seconds = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/stat" % (pid, tid)) as stat:
                text = stat.read()
        except OSError:
            continue
        name = text[text.index("(") + 1:text.rindex(")")]
        fields = text.rsplit(")", 1)[1].split()
        if int(tid) != pid and not name.startswith("llvmpipe"):
            seconds["%s %s" % (tid, name)] = \
                (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    return seconds


def wait_until(condition, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return False


def play_through_the_loss(world, failures):
    env = world.env
    game = world.start_game(world.game_folder(sys.argv[1]))
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                             "Kavelo"], env=env, capture_output=True, text=True,
                            timeout=90).stdout.split()
    if not window:
        failures.append("the game's window never showed")
        return

    world.kill_sound_server()
    if not wait_until(lambda: not world.sound_server_up(), 30):
        failures.append("the sound server did not go away")
        return
    if game.poll() is not None:
        failures.append("the game ended with the sound server, status %d" % game.returncode)
        return

    # The first second after the loss is left out: the output may run ahead of real time
    # by the buffer a live server would have held.
    time.sleep(1)
    before, start = thread_cpu(game.pid), time.monotonic()
    time.sleep(4)
    after, wall = thread_cpu(game.pid), time.monotonic() - start
    for thread, seconds in after.items():
        share = (seconds - before.get(thread, 0)) / wall
        if share > BUSY:
            failures.append("thread %s keeps %.0f%% of a core busy after the sound server "
                            "went away" % (thread, 100 * share))
    print("busiest thread besides the main one and the renderer's: %.1f%% of a core" %
          (100 * max([(after[t] - before.get(t, 0)) / wall for t in after] + [0])))

    quit_with_escape(world, game, failures, window[0])


if __name__ == "__main__":
    sys.exit(run_sound_test(play_through_the_loss))
