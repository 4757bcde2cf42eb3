"""The fixture of the real-display tests: the real game in its folder on a virtual X display of
the test's own, driven from outside by the demo's driver."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "demo"))

import game_driver  # noqa: E402
import screen_reading as screen  # noqa: E402
import solver  # noqa: E402
from x_session import DriverError, VirtualDisplay  # noqa: E402

__all__ = ["RealGameTest", "game_driver", "screen", "solver", "DriverError", "VirtualDisplay",
           "game_dir", "output_dir"]


def game_dir():
    return os.environ["PRZ_GAME_DIR"]


def output_dir(layer, name):
    """Where a test leaves its log and screenshots (kept after the run, for a look on failure)."""
    root = os.environ.get("PRZ_TEST_OUTPUT_DIR", "/tmp/przesuwanka-test-output")
    path = os.path.join(root, layer, name)
    os.makedirs(path, exist_ok=True)
    return path


class RealGameTest(unittest.TestCase):
    layer = "display"

    def driver(self, run="", **options):
        """A driver with its own display unless given one; use it in a with-block so a failure
        leaves the last screen as failure.png beside the log. A test that runs the game more than
        once names each run, which gets its own log folder."""
        out = output_dir(self.layer, self.id().rsplit(".", 1)[-1] + (run and "-" + run))
        log = open(os.path.join(out, "log.txt"), "w")
        self.addCleanup(log.close)
        print("log and screenshots: %s" % out, flush=True)
        return game_driver.GameDriver(game_dir(), log=log, shots_dir=out, **options)


def main():
    unittest.main(verbosity=2)
