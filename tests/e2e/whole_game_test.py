"""Whole games of the real executable, played from outside by the self-playing demo: a solved
game at level 1, the info panel, a new game, a level change, a solved game at level 2 and the
exit button, with status 0 at the end."""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
DEMO = os.path.join(HERE, "..", "..", "tools", "demo", "demo.py")


class WholeGameTest(unittest.TestCase):
    def test_demo_solves_levels_1_and_2_and_quits_with_status_0(self):
        out = os.path.join(os.environ.get("PRZ_TEST_OUTPUT_DIR", "/tmp/przesuwanka-test-output"),
                           "e2e", "demo")
        run = subprocess.run(["/usr/bin/python3", DEMO, "--game", os.environ["PRZ_GAME_DIR"],
                              "--out", out, "--levels", "1,2"],
                             stdin=subprocess.DEVNULL, capture_output=True, text=True,
                             timeout=600)
        report = run.stdout + run.stderr
        with open(os.path.join(out, "demo-log.txt")) as log:
            report += "\n--- log ---\n" + log.read()
        self.assertEqual(run.returncode, 0, report)
        for line in ("level 1 solved", "level 2 solved", "the info panel opened",
                     "released: the info panel closed", "a new game was dealt",
                     "level 2 was dealt", "the game ended with status 0"):
            self.assertIn(line, report)
        for shot in ("title.png", "dealt-1.png", "solved-1.png", "info.png", "solved-2.png"):
            self.assertTrue(os.path.exists(os.path.join(out, shot)), shot)
        sys.stdout.write(report)


if __name__ == "__main__":
    unittest.main(verbosity=2)
