"""What a player does in a real window, one scenario each, named after it.

A scenario is a function of a started Session (harness.py); it acts only through the pointer
and the keys, at places the UI tree gives, and checks the tree, the store and the pixels.

SCENARIOS are registered with CTest, one test per scenario and size
(Window.PlayStartsTheFight@540x960). PENDING holds the scenarios of faults not mended yet:
each row says which mend it waits for. Once the mend lands and the scenario passes, move its
row to SCENARIOS; nothing else needs an edit.

A row: (name, function, sizes, extra command-line arguments for the game[, what it waits for]).
"""

from harness import Failure, Session, region

SIZES = [(1280, 720), (800, 600), (540, 960), (720, 1280), (2340, 1080)]
PORTRAIT = [(540, 960), (720, 1280)]
ONE = [(800, 600)]

# Frame limits: generous counts of game frames (60 a second of game time).
SHOW = 120  # a screen or widget to show after what called it
POP_IN = 240  # the first equation after PLAY (the walk to the first bot, the pop-in)


# ---------------------------------------------------------------------- steps many scenarios share
def press_play(s):
    s.click(s.widget("button", "PLAY"))
    s.wait_for(lambda t: t["state"] == "Playing", SHOW, "the game to start playing")


def live_slot(s, frames=POP_IN):
    """Waits for an equation on offer whose slot takes drops; returns (equation, slot)."""
    def offered(t):
        slot = Session.find(t, "slot", "?", where=lambda w: w["interactable"])
        equation = Session.find(t, "equation")
        return (equation, slot) if slot and equation else None
    return s.wait_for(offered, frames, "an equation on offer")


def answer_of(equation):
    """The digit that fills the slot of an equation such as "3 × ? = 12" or "7 - 2 = ?"."""
    text = equation["text"].replace("×", "*").replace("÷", "/").replace("−", "-")
    left, right = text.split("=")
    for digit in range(10):
        try:
            if abs(eval(left.replace("?", str(digit))) - eval(right.replace("?", str(digit)))) < 1e-9:
                return digit
        except ZeroDivisionError:
            pass
    raise Failure(f"no digit solves {equation['text']}")


def free_block(tree, digit=None, other_than=None):
    blocks = Session.find_all(tree, "block", where=lambda w: w["interactable"]
                              and (digit is None or w["digit"] == digit)
                              and (other_than is None or w["digit"] != other_than))
    return blocks[-1] if blocks else None


def near(a, b, slack=3):
    """Two rectangles in the same place, give or take `slack` points."""
    return all(abs(p - q) <= slack for p, q in zip(a, b))


def drag_block(s, block, to):
    """Presses on `block`, waits until the hand holds it, carries it to `to` and lets go."""
    start = Session.centre(block)
    s.press_at(*start)
    try:
        held = s.wait_for(lambda t: Session.find(t, "block", where=lambda w: w.get("held")), SHOW,
                          f"the {block['digit']} to be lifted")
        if held["digit"] != block["digit"]:
            raise Failure(f"pressed the {block['digit']} at {block['rect']}, lifted the {held['digit']}")
        s.move_to(start, to)
    finally:
        s.release()


def open_settings(s):
    s.click(s.widget("button", "SETTINGS"))
    return s.widget("button", "DONE", interactable=False)


# ---------------------------------------------------------------------- the scenarios
def play_starts_the_fight(s):
    press_play(s)
    equation, slot = live_slot(s)
    if "?" not in equation["text"]:
        raise Failure(f"the equation {equation['text']!r} has no slot")
    tree = s.tree()
    if not free_block(tree):
        raise Failure("no number block can be picked")
    if s.store().get("PlayerName") != "Player":
        raise Failure(f"PLAY stored the name {s.store().get('PlayerName')!r}")


def a_right_drag_answers_the_sum(s):
    press_play(s)
    equation, slot = live_slot(s)
    digit = answer_of(equation)
    block = s.wait_for(lambda t: free_block(t, digit), SHOW, f"a free block {digit}")
    drag_block(s, block, Session.centre(slot))
    s.wait_for(lambda t: not Session.find(t, "slot", "?", where=lambda w: w["name"] == slot["name"]
                                          and w["rect"] == slot["rect"]),
               SHOW, f"the slot of {equation['text']} to take the {digit}")


def a_wrong_drag_is_refused(s):
    press_play(s)
    equation, slot = live_slot(s)
    digit = answer_of(equation)
    block = s.wait_for(lambda t: free_block(t, other_than=digit), SHOW, "a wrong block")
    home = block["rect"]
    drag_block(s, block, Session.centre(slot))
    # Refused: it goes home, and the slot still waits for its answer.
    s.wait_for(lambda t: Session.find(t, "block", where=lambda w: near(w["rect"], home) and not w.get("held")
                                      and w["digit"] == block["digit"]),
               SHOW, f"the wrong {block['digit']} to fly home")
    if not Session.find(s.tree(), "slot", "?"):
        raise Failure(f"the slot of {equation['text']} took the wrong {block['digit']}")


def a_quick_drag_lifts_the_pressed_block(s):
    """Pressing the heap's bottom-right block and moving off in quick 40 px steps up and left
    lifts that block; a press just off its corner (its side face, or the ground) lifts it or
    nothing. Never a block the pointer passes after the press."""
    press_play(s)
    live_slot(s)
    tree = s.tree()
    width, height = tree["window"]
    blocks = Session.find_all(tree, "block", where=lambda w: 0 <= Session.centre(w)[0] < width
                              and 0 <= Session.centre(w)[1] < height)
    pressed = max(blocks, key=lambda w: w["rect"][1] + w["rect"][0])
    x, y, w, h = pressed["rect"]
    for start, lifts in ((Session.centre(pressed), True), ((round(x + w + 2), round(y + h + 2)), False)):
        end = (start[0] - 40 * 3, start[1] - 40 * 4)
        s.drag(start, end, steps=5, frames_per_step=0.3, hold_frames=0, release=False)
        try:
            held = Session.find(s.frames_pass(8), "block", where=lambda b: b.get("held"))
        finally:
            s.release()
        what = f"a quick drag from {start} (the {pressed['digit']} at {pressed['rect']})"
        if held and held["digit"] != pressed["digit"]:
            raise Failure(f"{what} lifted the {held['digit']}")
        if lifts and not held:
            raise Failure(f"{what} lifted nothing")
        s.wait_for(lambda t: not Session.find(t, "block", where=lambda b: b.get("held")), SHOW,
                   "the hand to let go")
        s.frames_pass(40)  # the block flies home


def pause_by_button_and_by_escape(s):
    press_play(s)
    live_slot(s)
    s.click(s.widget("button", "II"))
    s.wait_for(lambda t: t["state"] == "Pause", SHOW, "the pause button to pause")
    s.click(s.widget("button", "RESUME"))
    s.wait_for(lambda t: t["state"] == "Playing", SHOW, "RESUME to go on")
    s.key("Escape")
    s.wait_for(lambda t: t["state"] == "Pause", SHOW, "Esc to pause")
    s.key("Escape")
    s.wait_for(lambda t: t["state"] == "Playing", SHOW, "Esc to go on")


SCENARIOS = [
    ("PlayStartsTheFight", play_starts_the_fight, SIZES, []),
    ("ARightDragAnswersTheSum", a_right_drag_answers_the_sum, SIZES, []),
    ("AWrongDragIsRefused", a_wrong_drag_is_refused, SIZES, []),
    ("PauseByButtonAndByEscape", pause_by_button_and_by_escape, SIZES, []),
]

PENDING = [
    ("AQuickDragLiftsThePressedBlock", a_quick_drag_lifts_the_pressed_block, SIZES, [],
     "sum: the pick judged at the press"),
]
