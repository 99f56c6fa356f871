#!/usr/bin/python3
# Starts Orca as /usr/bin/orca does, with two differences a test needs: its debug log is
# written line by line (so a test can wait for what it speaks as it speaks it), and it does
# not look for other Orcas of the same user, which would be the other tests' own, each on a
# bus of its own.
#
#   orca_launch.py PREFS-DIR DEBUG-LOG
import sys

sys.path.insert(1, "/usr/lib/python3/dist-packages")
from orca import debug  # noqa: E402

prefs, log = sys.argv[1:3]
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, "w", buffering=1, encoding="utf-8")

from orca import orca  # noqa: E402

manager = orca.getSettingsManager()
manager.activate(prefs, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
