#!/usr/bin/env python3
"""Brings the game in a real window to a state and saves a screenshot of it (and its UI tree).

    play_by_hand.py --size 540x960 --out settings.png click:SETTINGS
    play_by_hand.py --size 720x1280 --out fight.png click:PLAY equation frames:30
    play_by_hand.py --size 800x600 --out pause.png --game build/numbrawl click:PLAY equation key:Escape state:Pause

Steps, in order:
    click:TEXT       click the interactable widget whose text is TEXT (a button's caption, a
                     control's label, an option); kind=TEXT (click:toggle=Calm) to say the kind
    name:NAME        click the interactable widget of that object name
    key:KEY          press an X key (Escape, Return, BackSpace, 3, ...)
    type:TEXT        type TEXT
    state:STATE      wait for the game state (Playing, Pause, Starting, ...)
    equation         wait for an equation on offer
    answer           drag the right block to the slot of the equation on offer
    frames:N         let N frames run
    args:...         (before any step) more arguments for the game, e.g. args:--level=3
The tree is saved beside the picture (settings.png -> settings.json). --keep-open leaves the
game running until Enter is pressed, to look further.
"""

import argparse
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Failure, Session  # noqa: E402
import scenarios  # noqa: E402

DEFAULT_GAME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "numbrawl")


def do(s, step):
    verb, _, rest = step.partition(":")
    if verb == "click":
        kind, _, text = rest.rpartition("=")
        s.click(s.widget(kind or None, text))
    elif verb == "name":
        s.click(s.widget(name=rest))
    elif verb == "key":
        s.key(rest)
    elif verb == "type":
        s.type(rest)
    elif verb == "state":
        s.wait_for(lambda t: t["state"] == rest, 600, f"the state {rest}")
    elif verb == "equation":
        scenarios.live_slot(s)
    elif verb == "answer":
        equation, slot = scenarios.live_slot(s)
        digit = scenarios.answer_of(equation)
        block = s.wait_for(lambda t: scenarios.free_block(t, digit), 120, f"a free {digit}")
        scenarios.drag_block(s, block, Session.centre(slot))
    elif verb == "frames":
        s.frames_pass(int(rest))
    else:
        raise Failure(f"unknown step {step!r}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=DEFAULT_GAME)
    parser.add_argument("--size", default="1280x720", help="WxH")
    parser.add_argument("--out", default="screen.png")
    parser.add_argument("--keep-open", action="store_true")
    parser.add_argument("steps", nargs="*")
    options = parser.parse_args()
    size = tuple(int(v) for v in options.size.split("x"))
    args = [a for step in options.steps if step.startswith("args:") for a in step[5:].replace("=", " ").split()]
    steps = [step for step in options.steps if not step.startswith("args:")]
    with Session(os.path.abspath(options.game), size, args, label="play_by_hand") as s:
        for step in steps:
            do(s, step)
        s.frames_pass(2)
        s.screenshot(options.out)
        shutil.copy(s.tree_path, os.path.splitext(options.out)[0] + ".json")
        print(f"{options.out}: {s.tree()['state']}, frame {s.tree()['frame']}")
        if options.keep_open:
            input(f"DISPLAY={s.env['DISPLAY']}; press Enter to close ")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"play_by_hand: {failure}")
        sys.exit(1)
