"""A game folder that lacks one of its six files: a clear message and status 1."""
import os
import shutil
import subprocess
import tempfile
import unittest

from real_game import VirtualDisplay, game_dir, main

GAME_FILES = ["cgr.png", "arial.ttf", "verdanab.ttf", "s3.wav", "s5.wav", "s7.wav"]


class MissingFilesTest(unittest.TestCase):
    def test_each_missing_file_ends_with_status_1_and_names_it(self):
        x_server = VirtualDisplay()
        self.addCleanup(x_server.stop)
        for missing in GAME_FILES:
            with self.subTest(missing=missing), tempfile.TemporaryDirectory() as folder:
                copy = os.path.join(folder, "game")
                shutil.copytree(game_dir(), copy, ignore=lambda _, names: [
                    n for n in names if n == missing])
                run = subprocess.run([os.path.join(copy, "przesuwanka")], cwd=copy,
                                     env=dict(os.environ, DISPLAY=x_server.name),
                                     stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
                stderr = run.stderr.decode("utf-8", "replace")
                self.assertEqual(run.returncode, 1, stderr)
                message = [line for line in stderr.splitlines() if missing in line]
                self.assertTrue(message, "no line names %s in:\n%s" % (missing, stderr))
                self.assertIn(copy, message[0], "the message says where the file was looked for")


if __name__ == "__main__":
    main()
