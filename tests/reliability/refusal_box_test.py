#!/usr/bin/python3
"""A refused start seen without a terminal: with stderr a pipe or a file, the refusal's line is
also shown in a message box titled "Przesuwanka", read here through the accessibility bus; the
game waits for the box, and ends with status 1 once it is closed by any of the ways a player
closes it, or once its X server is gone. From a terminal nothing changes: the line, status 1 and
no window. The game's start never loads the dialog library itself.

    dbus-run-session -- refusal_box_test.py <game folder>
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "demo"))
from Xlib import X, display as xdisplay, protocol  # noqa: E402
from x_session import VirtualDisplay, XConnection  # noqa: E402

GAME_FILES = ["przesuwanka", "cgr.png", "arial.ttf", "verdanab.ttf", "s3.wav", "s5.wav",
              "s7.wav"]
TITLE = "Przesuwanka"
BOX_TIMEOUT = 60.0
END_TIMEOUT = 20.0
# How long a box must hold the game before it is closed: the game waits for the player.
HELD_SECONDS = 1.0

# Each row: how the start is spoiled (run in the game's folder, or in its environment), the
# refusal's words, how stderr is handed over and how the box is closed. The sheet's colours are
# refused once Allegro runs, the missing files before it starts, a display with no OpenGL driver
# as the window is made.
NO_OPENGL = {"LIBGL_DRIVERS_PATH": "/nonexistent"}
CASES = [
    ("rm cgr.png", "cgr.png in {folder} is missing", "pipe", "OK"),
    ("convert-im6.q16 cgr.png -monochrome cgr.png", "cgr.png in {folder} breaks the sheet's colour",
     "file", "Return"),
    ("rm s7.wav", "s7.wav in {folder} is missing", "file", "Escape"),
    ("rm verdanab.ttf", "verdanab.ttf in {folder} is missing", "pipe", "close button"),
    (NO_OPENGL, "cannot make an OpenGL context on X display '{display}'", "file", "OK"),
]


def game_folder(game_dir):
    folder = tempfile.mkdtemp()
    for name in GAME_FILES:
        shutil.copy2(os.path.join(game_dir, name), folder)
    return folder


def game_environment(server, extra=None):
    environment = dict(os.environ, DISPLAY=server.name, **(extra or {}))
    environment.pop("PRZESUWANKA_NO_MESSAGE_BOX", None)
    environment.pop("GDK_SCALE", None)
    return environment


def launch(folder, server, stderr_kind, extra_environment=None):
    stderr = subprocess.PIPE if stderr_kind == "pipe" else open(os.path.join(folder, "stderr"), "w")
    game = subprocess.Popen(["./przesuwanka"], cwd=folder,
                            env=game_environment(server, extra_environment),
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=stderr)
    if stderr is not subprocess.PIPE:
        stderr.close()
    return game


def said_on_stderr(game, folder):
    if game.stderr is not None:
        return game.stderr.read().decode("utf-8", "replace")
    with open(os.path.join(folder, "stderr"), encoding="utf-8", errors="replace") as said:
        return said.read()


def texts_of(accessible):
    """Every label's text under an accessible, depth first."""
    texts = []
    try:
        if accessible.get_role() == Atspi.Role.LABEL and accessible.get_name():
            texts.append(accessible.get_name())
        children = [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]
    except gi.repository.GLib.Error:
        return texts
    for child in children:
        if child is not None:
            texts.extend(texts_of(child))
    return texts


def box_texts(pid):
    """The texts of the game's message box, as the accessibility bus reads them; None until the
    box is there."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        try:
            if application is None or application.get_process_id() != pid:
                continue
            for j in range(application.get_child_count()):
                window = application.get_child_at_index(j)
                if window is not None and window.get_role() == Atspi.Role.ALERT:
                    return texts_of(window)
        except gi.repository.GLib.Error:
            continue
    return None


def wait_for_box(game, x):
    """The box's X window and its texts, once both have stayed the same for a fifth of a second;
    None if the game ended or nothing stood in time."""
    deadline = time.monotonic() + BOX_TIMEOUT
    seen, since = None, None
    while time.monotonic() < deadline and game.poll() is None:
        found = x.find_window(TITLE)
        texts = box_texts(game.pid) if found else None
        now = (found[0].id, tuple(texts)) if found and texts else None
        if now is not None and now == seen and time.monotonic() - since >= 0.2:
            return found, list(texts)
        if now != seen:
            seen, since = now, time.monotonic()
        time.sleep(0.05)
    return None


def close_box(x, found, how):
    window, left, top, width, height = found
    if how == "OK":
        button = find_button(x, "OK")
        Atspi.Action.do_action(button, 0)
    elif how == "close button":
        # What a window manager sends when the player clicks the title bar's close button.
        protocols = x.display.intern_atom("WM_PROTOCOLS")
        delete = x.display.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        x.display.sync()
    else:
        # With no window manager the keyboard follows the pointer.
        x.move_pointer(left + width // 2, top + height // 2)
        x.key(True, how)
        x.key(False, how)


def find_button(x, name):
    desktop = Atspi.get_desktop(0)
    pending = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
    while pending:
        accessible = pending.pop()
        if accessible is None:
            continue
        if accessible.get_role() == Atspi.Role.PUSH_BUTTON and accessible.get_name() == name:
            return accessible
        pending.extend(accessible.get_child_at_index(i)
                       for i in range(accessible.get_child_count()))
    raise AssertionError("no %s button on the box" % name)


def ended(game):
    try:
        return game.wait(timeout=END_TIMEOUT)
    except subprocess.TimeoutExpired:
        game.kill()
        game.wait()
        return None


def refusal_shown_in_a_box(game_dir, spoil, words, stderr_kind, how, failures):
    label = "%s, stderr a %s, closed with %s" % (spoil, stderr_kind, how)
    folder = game_folder(game_dir)
    server = VirtualDisplay()
    x = XConnection(server.name)
    game = None
    try:
        extra_environment = spoil if isinstance(spoil, dict) else None
        if extra_environment is None:
            subprocess.run(spoil, shell=True, cwd=folder, check=True)
        words = words.format(folder=folder, display=server.name)
        game = launch(folder, server, stderr_kind, extra_environment)
        box = wait_for_box(game, x)
        if box is None:
            failures.append("%s: no box titled %r came (status %s)" % (label, TITLE, game.poll()))
            return
        found, texts = box
        shown = [text for text in texts if words in text]
        time.sleep(HELD_SECONDS)
        if len(shown) != 1 or game.poll() is not None:
            failures.append("%s: the box says %r (wanted a line with %r); game ended: %s"
                            % (label, texts, words, game.poll()))
            return
        close_box(x, found, how)
        status = ended(game)
        said = said_on_stderr(game, folder)
        if status != 1 or said != "przesuwanka: %s\n" % shown[0]:
            failures.append("%s: status %s (1 wanted), stderr %r (wanted the box's line %r)"
                            % (label, status, said, shown[0]))
        else:
            print("ok   %s: %s" % (label, shown[0]))
    finally:
        if game is not None and game.poll() is None:
            game.kill()
            game.wait()
        x.close()
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)


def x_server_gone_under_the_box(game_dir, spoil, failures):
    """Before Allegro starts and once it runs (with the game's own watch on the X connection)."""
    folder = game_folder(game_dir)
    server = VirtualDisplay()
    x = XConnection(server.name)
    game = None
    try:
        subprocess.run(spoil, shell=True, cwd=folder, check=True)
        game = launch(folder, server, "pipe")
        if wait_for_box(game, x) is None:
            failures.append("X server gone, %s: no box came" % spoil)
            return
        x.close()
        server.stop()
        status = ended(game)
        if status != 1:
            failures.append("X server gone under the box, %s: status %s (1 wanted)"
                            % (spoil, status))
        else:
            print("ok   the X server gone under the box ends the game with status 1 (%s)"
                  % spoil)
    finally:
        if game is not None and game.poll() is None:
            game.kill()
            game.wait()
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)


def no_box_from_a_terminal(game_dir, failures):
    """script(1) hands the game a terminal for stderr: the line is told there, and no window is
    made at all."""
    folder = game_folder(game_dir)
    server = VirtualDisplay()
    watcher = xdisplay.Display(server.name)
    try:
        os.remove(os.path.join(folder, "cgr.png"))
        watcher.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        watcher.sync()
        try:
            run = subprocess.run(["script", "-qec", "./przesuwanka", "/dev/null"], cwd=folder,
                                 env=game_environment(server), stdin=subprocess.DEVNULL,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                 timeout=END_TIMEOUT)
        except subprocess.TimeoutExpired:
            failures.append("from a terminal: the game did not end (a box waiting for a player?)")
            return
        said = run.stdout.decode("utf-8", "replace")
        watcher.sync()
        windows_made = 0
        while watcher.pending_events():
            if watcher.next_event().type == X.CreateNotify:
                windows_made += 1
        if run.returncode != 1 or "przesuwanka: cgr.png in %s is missing" % folder not in said:
            failures.append("from a terminal: status %d (1 wanted), said %r"
                            % (run.returncode, said))
        elif windows_made:
            failures.append("from a terminal: %d window(s) made" % windows_made)
        else:
            print("ok   from a terminal: the line, status 1 and no window")
    finally:
        watcher.close()
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)


def no_box_with_no_x_server(game_dir, failures):
    """A refusal with no X server to show a box on is told on stderr alone, at once."""
    folder = game_folder(game_dir)
    try:
        environment = dict(os.environ, DISPLAY=":9999")
        environment.pop("PRZESUWANKA_NO_MESSAGE_BOX", None)
        run = subprocess.run(["./przesuwanka"], cwd=folder, env=environment,
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, timeout=END_TIMEOUT)
        said = run.stderr.decode("utf-8", "replace")
        if run.returncode != 1 or said.count("\n") != 1 or "':9999'" not in said:
            failures.append("no X server: status %d (1 wanted), stderr %r" % (run.returncode, said))
        else:
            print("ok   no X server: %s" % said.strip())
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def dialog_library_not_linked(game_dir, failures):
    """The dialog library brings GTK: the game is not linked with it."""
    linked = subprocess.run(["ldd", os.path.join(game_dir, "przesuwanka")], check=True,
                            stdout=subprocess.PIPE).stdout.decode()
    if "allegro_dialog" in linked or "libgtk" in linked:
        failures.append("the game is linked with the dialog library or GTK:\n" + linked)
    else:
        print("ok   the game is linked with neither the dialog library nor GTK")


def main():
    game_dir = os.path.abspath(sys.argv[1])
    failures = []
    dialog_library_not_linked(game_dir, failures)
    for spoil, words, stderr_kind, how in CASES:
        refusal_shown_in_a_box(game_dir, spoil, words, stderr_kind, how, failures)
    for spoil, _, _, _ in CASES[:2]:
        x_server_gone_under_the_box(game_dir, spoil, failures)
    no_box_from_a_terminal(game_dir, failures)
    no_box_with_no_x_server(game_dir, failures)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
