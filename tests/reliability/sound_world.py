"""A private world for the sound tests: their own PulseAudio with a null sink, their own X
display, and a copy of the game folder, all gone again when the test ends."""
import os
import shutil
import subprocess
import tempfile
import time

SKIP = 77  # the test's status where PulseAudio cannot start
GAME_FILES = ["przesuwanka", "cgr.png", "arial.ttf", "verdanab.ttf", "s3.wav", "s5.wav",
              "s7.wav"]


class SoundWorld:
    def __init__(self):
        self.work = tempfile.mkdtemp()
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=self.work)
        self.env.pop("PULSE_SERVER", None)
        self.processes = []

    def sound_server_up(self):
        return subprocess.run(["pactl", "info"], env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0

    def start_sound_server(self):
        """A PulseAudio server whose only output is the null sink; False where it cannot start."""
        started = subprocess.run(
            ["pulseaudio", "--daemonize=yes", "--exit-idle-time=-1", "-n",
             "--load=module-native-protocol-unix",
             "--load=module-null-sink sink_name=nullsink"],
            env=self.env, stderr=subprocess.DEVNULL, timeout=30).returncode == 0
        return started and self.sound_server_up()

    def kill_sound_server(self):
        subprocess.run(["pulseaudio", "--kill"], env=self.env, stderr=subprocess.DEVNULL)

    def start_display(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                 "1024x768x24", "-nolisten", "tcp"], pass_fds=[write_end],
                                stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        os.close(write_end)
        # The read end stays open: Xvfb ends itself if it cannot finish writing the number.
        self.env["DISPLAY"] = ":" + os.read(read_end, 16).decode().strip()

    def game_folder(self, game_dir):
        folder = os.path.join(self.work, "game")
        os.mkdir(folder)
        for name in GAME_FILES:
            shutil.copy2(os.path.join(game_dir, name), folder)
        return folder

    def start_game(self, folder, **options):
        game = subprocess.Popen(["./przesuwanka"], cwd=folder, env=self.env, **options)
        self.processes.append(game)
        return game

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
                process.wait()
        self.kill_sound_server()
        shutil.rmtree(self.work, ignore_errors=True)


def run_sound_test(body):
    """Runs body(world, failures) with the sound server and the display up, and gives the test's
    status: SKIP where PulseAudio cannot start here, 1 once a failure is listed, else 0."""
    world = SoundWorld()
    failures = []
    try:
        if not world.start_sound_server():
            print("skipped: PulseAudio cannot start here")
            return SKIP
        world.start_display()
        body(world, failures)
        return 1 if failures else 0
    finally:
        for failure in failures:
            print("FAIL:", failure)
        world.close()


def quit_with_escape(world, game, failures, window=None):
    """Escape is polled between animations, so it is held until the game has gone, as a player
    would hold it through the rest of an animation; with a window, the pointer goes there first."""
    pointer = ["mousemove", "--window", window, "240", "180"] if window else []
    subprocess.run(["xdotool"] + pointer + ["keydown", "Escape"], env=world.env)
    try:
        game.wait(timeout=60)
    except subprocess.TimeoutExpired:
        failures.append("the game did not end on Escape")
    subprocess.run(["xdotool", "keyup", "Escape"], env=world.env)
    if game.returncode not in (None, 0):
        failures.append("the game ended with status %d" % game.returncode)


def escape_with_server_frozen(game, failures, frozen, end_timeout):
    """Escape held on the game's window until it ends, its sound server `frozen` (how, in words):
    it must end within end_timeout with status 0."""
    game.point_at(240, 180)
    pressed = time.monotonic()
    game.x.key(True, "Escape")
    try:
        status = game.game.wait(end_timeout)
    except Exception:
        failures.append("the game still runs %.0f s after Escape, its sound server %s"
                        % (end_timeout, frozen))
        return
    finally:
        game.x.key(False, "Escape")
    print("the game ended %.2f s after Escape, its sound server %s"
          % (time.monotonic() - pressed, frozen))
    if status != 0:
        failures.append("the game ended with status %d (0 wanted)" % status)
