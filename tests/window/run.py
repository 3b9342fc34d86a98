#!/usr/bin/env python3
"""Runs real-window scenarios (scenarios.py) against the game.

    run.py --game build/numbrawl PlayStartsTheFight 540x960   # one scenario at one size
    run.py --game build/numbrawl --pending                    # every pending row, at every size
    run.py --list                                             # the registered "NAME WxH" pairs

Exit status 0 when every scenario run passed. With --keep DIR, a screenshot of the end of each
scenario is saved there (NAME@WxH.png), passed or failed.
"""

import argparse
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Failure, Session  # noqa: E402
import scenarios  # noqa: E402


def size_text(size):
    return f"{size[0]}x{size[1]}"


def rows(table):
    for row in table:
        name, function, sizes, args = row[:4]
        waits_for = row[4] if len(row) > 4 else None
        for size in sizes:
            yield name, function, size, args, waits_for


def run_one(game, name, function, size, args, keep=None):
    label = f"{name}@{size_text(size)}"
    started = time.monotonic()
    try:
        with Session(game, size, args, label=label) as s:
            try:
                function(s)
            finally:
                if keep:
                    os.makedirs(keep, exist_ok=True)
                    s.screenshot(os.path.join(keep, label + ".png"))
    except Failure as failure:
        print(f"FAIL {label} ({time.monotonic() - started:.1f} s): {failure}")
        return False
    except Exception:
        print(f"ERROR {label}:")
        traceback.print_exc()
        return False
    print(f"ok   {label} ({time.monotonic() - started:.1f} s)")
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", help="the game's binary")
    parser.add_argument("--list", action="store_true", help="print the registered scenarios and sizes")
    parser.add_argument("--pending", action="store_true", help="run every pending scenario")
    parser.add_argument("--keep", help="save a screenshot of each scenario's end in this folder")
    parser.add_argument("name", nargs="?")
    parser.add_argument("size", nargs="?", help="WxH")
    options = parser.parse_args()

    if options.list:
        for name, _, size, _, _ in rows(scenarios.SCENARIOS):
            print(name, size_text(size))
        return 0
    if not options.game:
        parser.error("--game is needed")
    if options.pending:
        results = [run_one(options.game, name, function, size, args, options.keep)
                   for name, function, size, args, _ in rows(scenarios.PENDING)]
        return 0 if all(results) else 1
    if not options.name:
        parser.error("name a scenario, or give --pending")
    chosen = [r for r in rows(scenarios.SCENARIOS + scenarios.PENDING) if r[0] == options.name
              and (options.size is None or size_text(r[2]) == options.size)]
    if not chosen:
        parser.error(f"no scenario {options.name} at {options.size or 'any size'}")
    results = [run_one(options.game, name, function, size, args, options.keep)
               for name, function, size, args, _ in chosen]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
