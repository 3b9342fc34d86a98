"""What a player does in a real window, one scenario each, named after it.

A scenario is a function of a started Session (harness.py); it acts only through the pointer
and the keys, at places the UI tree gives, and checks the tree, the store and the pixels.

SCENARIOS are registered with CTest, one test per scenario and size
(Window.PlayStartsTheFight@540x960). PENDING holds the scenarios of faults not mended yet:
each row says which mend it waits for. Once the mend lands and the scenario passes, move its
row to SCENARIOS; nothing else needs an edit.

A row: (name, function, sizes, arguments[, what it waits for]); the arguments are more options
for the game, or a function of the Session that prepares its data folder before the game
starts and returns them.
"""

from harness import Failure, Session, region

SIZES = [(1280, 720), (800, 600), (540, 960), (720, 1280), (2340, 1080)]
PORTRAIT = [(540, 960), (720, 1280)]
ONE = [(800, 600)]

# Frame limits: generous counts of game frames (60 a second of game time).
SHOW = 120  # a screen or widget to show after what called it
POP_IN = 240  # the first equation after PLAY (the walk to the first bot, the pop-in)
KNOCK_OUT = 3600  # autoplay's first knock-out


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


def a_fight_by_hand(s):
    """PLAY; pause by button and by Esc; a wrong drag refused, a right one taken. One window
    for the four, so that every size can afford them."""
    play_starts_the_fight(s)
    pause_by_button_and_by_escape(s)
    a_wrong_drag_is_refused(s)
    a_right_drag_answers_the_sum(s)


def a_right_drag_answers_the_sum(s):
    """(In a fight.) The right block dragged to the slot is taken."""
    equation, slot = live_slot(s)
    digit = answer_of(equation)
    block = s.wait_for(lambda t: free_block(t, digit), SHOW, f"a free block {digit}")
    drag_block(s, block, Session.centre(slot))
    s.wait_for(lambda t: not Session.find(t, "slot", "?", where=lambda w: w["name"] == slot["name"]
                                          and w["rect"] == slot["rect"]),
               SHOW, f"the slot of {equation['text']} to take the {digit}")


def a_wrong_drag_is_refused(s):
    """(In a fight.) A wrong block dropped on the slot flies home; the slot still waits."""
    equation, slot = live_slot(s)
    digit = answer_of(equation)
    block = s.wait_for(lambda t: free_block(t, other_than=digit), SHOW, "a wrong block")
    home = block["rect"]
    drag_block(s, block, Session.centre(slot))
    s.wait_for(lambda t: Session.find(t, "block", where=lambda w: near(w["rect"], home) and not w.get("held")
                                      and w["digit"] == block["digit"]),
               SHOW, f"the wrong {block['digit']} to fly home")
    if not Session.find(s.tree(), "slot", "?"):
        raise Failure(f"the slot of {equation['text']} took the wrong {block['digit']}")


def a_quick_drag_lifts_the_pressed_block(s):
    """Pressing the heap's bottom-right block and moving off in quick 40 px steps up and left
    lifts that block. A press just beside the heap, dragged across it, lifts nothing: never a
    block the pointer passes after the press."""
    press_play(s)
    live_slot(s)
    tree = s.tree()
    width, height = tree["window"]
    blocks = Session.find_all(tree, "block", where=lambda w: 0 <= Session.centre(w)[0] < width
                              and 0 <= Session.centre(w)[1] < height)
    pressed = max(blocks, key=lambda w: w["rect"][1] + w["rect"][0])
    right = max(blocks, key=lambda w: w["rect"][0] + w["rect"][2])
    beside = (round(right["rect"][0] + right["rect"][2] * 2), Session.centre(right)[1])
    for start, lifts, fast in ((Session.centre(pressed), True, 0.3), (beside, False, 1.0)):
        end = (start[0] - 40 * 5, start[1] - 40 * (3 if lifts else 0))
        s.drag(start, end, steps=5, frames_per_step=fast, hold_frames=0, release=False)
        try:
            held = Session.find(s.frames_pass(8), "block", where=lambda b: b.get("held"))
        finally:
            s.release()
        what = (f"a quick drag from the {pressed['digit']} at {pressed['rect']}" if lifts
                else f"a drag from beside the heap at {start}, across it")
        if held and (not lifts or held["digit"] != pressed["digit"]):
            raise Failure(f"{what} lifted the {held['digit']}")
        if lifts and not held:
            raise Failure(f"{what} lifted nothing")
        s.wait_for(lambda t: not Session.find(t, "block", where=lambda b: b.get("held")), SHOW,
                   "the hand to let go")
        s.frames_pass(40)  # the block flies home


PAPER, INK, GOLD = (250, 247, 237), (33, 38, 51), (255, 214, 64)  # content/equation_view.cpp


def on_line(pixel, a, b, slack=22):
    """A colour on the blend from a to b (anti-aliased ink on paper), give or take `slack`."""
    d = [q - p for p, q in zip(a, b)]
    length = sum(c * c for c in d)
    t = 0 if not length else max(0.0, min(1.0, sum((c - p) * e for c, p, e in zip(pixel, a, d)) / length))
    return sum((c - (p + t * e)) ** 2 for c, p, e in zip(pixel, a, d)) <= slack * slack


def uncovered_sum(tree):
    """The equation on offer, standing still on its panel: neither popping nor taken, and no
    block carried over the screen; else None."""
    if tree["state"] != "Playing" or Session.find(tree, "block", where=lambda b: b.get("held")):
        return None
    slot = Session.find(tree, "slot", "?", where=lambda w: w["interactable"])
    equation = Session.find(tree, "equation")
    drawn = Session.find(tree, "panel", name="EquationSlot")  # the slot as the panel draws it
    return (equation["rect"], drawn["rect"]) if slot and equation and drawn else None


def the_sum_is_never_covered_while_the_fight_goes_on(s):
    """Over a thousand frames of a level that autoplay fights (and on until the sum was looked
    at five times, however slowly the pictures come), every look at the equation on offer
    finds its panel whole: paper, ink and the slot's gold, and nothing else on it."""
    start = s.frames_pass(1)["frame"]
    looks = 0
    while True:
        before = s.tree()
        if before["frame"] > start + 1000 and looks >= 5:
            break
        seen = uncovered_sum(before)
        # Still over several frames (not popping in), and still while the picture is taken.
        if not seen or uncovered_sum(s.frames_pass(6)) != seen:
            continue
        pixels = s.pixels()
        if uncovered_sum(s.tree()) != seen:
            continue
        (x, y, w, h), (sx, sy, sw, sh) = seen
        width = pixels[0]
        bad = 0
        for row in range(int(y) + 3, int(y + h) - 3):
            for column in range(int(x) + 3, int(x + w) - 3):
                at = (row * width + column) * 3
                pixel = tuple(pixels[2][at:at + 3])
                in_slot = sx + 3 <= column < sx + sw - 3 and sy + 3 <= row < sy + sh - 3
                near_slot = sx - 3 <= column < sx + sw + 3 and sy - 3 <= row < sy + sh + 3
                if in_slot:
                    bad += not on_line(pixel, GOLD, GOLD)
                elif not near_slot:
                    bad += not on_line(pixel, PAPER, INK)
        if bad:
            raise Failure(f"{bad} pixels of the sum's panel {seen[0]} were covered at frame {before['frame']}")
        looks += 1


def a_missing_number_sum_reads_whole(s):
    """"? + 3 = 5" and its like: the whole sum, slot and all, inside the window, the slot
    where the text has it (first, between or last)."""
    press_play(s)
    seen = []
    for _ in range(30):  # answered until a sum with its first number missing comes (a third are)
        equation, slot = live_slot(s)
        seen.append(equation["text"])
        if equation["text"].startswith("?"):
            break
        block = free_block(s.frames_pass(10), answer_of(equation))  # the heap as it stands now
        drag_block(s, block, Session.centre(slot))
        s.wait_for(lambda t: not Session.find(t, "slot", "?", where=lambda w: w["rect"] == slot["rect"]),
                   SHOW, f"the slot of {equation['text']} to take its answer")
    else:
        raise Failure(f"no sum with its first number missing came in 30 looks: {seen}")
    tree = s.frames_pass(40)  # popped in
    equation = Session.find(tree, "equation")
    width, height = tree["window"]
    x, y, w, h = equation["rect"]
    if x < 0 or y < 0 or x + w > width or y + h > height:
        raise Failure(f"{equation['text']} at {equation['rect']} runs off the {width}x{height} window")
    before = Session.find(tree, "text", name="EquationText")
    after = Session.find(tree, "text", name="EquationTextEnd")
    drawn = Session.find(tree, "panel", name="EquationSlot")
    if not drawn:
        raise Failure(f"the slot of {equation['text']} is not drawn")
    shown = " ".join(p for p in ((before or {}).get("text"), "?", (after or {}).get("text")) if p)
    if shown.replace(" ", "") != equation["text"].replace(" ", ""):
        raise Failure(f"the panel reads {shown!r} for {equation['text']!r}")
    for part in (before, drawn, after):
        if not part:
            continue
        px, py, pw, ph = part["rect"]
        if px < x - 1 or px + pw > x + w + 1 or px < 0 or px + pw > width:
            raise Failure(f"{part['name']} {part['rect']} is cut from {equation['text']} at {equation['rect']}")
    if before and before["rect"][0] + before["rect"][2] > drawn["rect"][0] + 1:
        raise Failure(f"the text before the slot runs into it: {before['rect']} {drawn['rect']}")
    if after and after["rect"][0] < drawn["rect"][0] + drawn["rect"][2] - 1:
        raise Failure(f"the text after the slot runs into it: {after['rect']} {drawn['rect']}")


def a_dragged_block_passes_over_the_power_gauge(s):
    """A block carried across the power gauge shows over it: its face, not the gauge's dark
    panel, where the two meet."""
    press_play(s)
    live_slot(s)
    def the_gauge(tree):  # the panel that holds the action's name
        for body in Session.find_all(tree, "panel", name="Body"):
            bx, by, bw, bh = body["rect"]
            for action in Session.find_all(tree, "text", name="Action"):
                ax, ay = Session.centre(action)
                if bx <= ax < bx + bw and by <= ay < by + bh:
                    return body
        return None
    gauge = s.wait_for(the_gauge, SHOW, "the power gauge")
    block = free_block(s.tree())
    target = Session.centre(gauge)
    start = Session.centre(block)
    s.press_at(*start)
    try:
        s.wait_for(lambda t: Session.find(t, "block", where=lambda w: w.get("held")), SHOW, "a block to be lifted")
        s.move_to(start, target, steps=10)
        held = s.wait_for(lambda t: Session.find(t, "block", where=lambda w: w.get("held") and
                                                 abs(Session.centre(w)[0] - target[0]) < 4 and
                                                 abs(Session.centre(w)[1] - target[1]) < 4),
                          SHOW, "the block held over the gauge")
        with_block = s.pixels()
    finally:
        s.release()
    s.wait_for(lambda t: not Session.find(t, "block", where=lambda w: w.get("held")), SHOW, "the hand to let go")
    s.frames_pass(30)  # the block has flown home
    x, y, w, h = held["rect"]
    core = [x + w * 0.3, y + h * 0.3, w * 0.4, h * 0.4]
    over, bare = region(with_block, core), region(s.pixels(), core)
    pixels = len(over) // 3
    changed = sum(1 for i in range(0, len(over), 3)
                  if sum(abs(a - b) for a, b in zip(over[i:i + 3], bare[i:i + 3])) > 80)
    # Behind the gauge's opaque bar nothing changes, behind its dark panel a faint tint; a block
    # whose face is near the bar's colours still differs in most places.
    if changed < pixels * 0.5:
        raise Failure(f"the block at {held['rect']} barely shows over the gauge {gauge['rect']} "
                      f"({changed} of {pixels} pixels): it passes behind it")


def pause_by_button_and_by_escape(s):
    """(In a fight.) The pause button and RESUME, then Esc and Esc."""
    live_slot(s)
    s.click(s.widget("button", "II"))
    s.wait_for(lambda t: t["state"] == "Pause", SHOW, "the pause button to pause")
    s.click(s.widget("button", "RESUME"))
    s.wait_for(lambda t: t["state"] == "Playing", SHOW, "RESUME to go on")
    s.key("Escape")
    s.wait_for(lambda t: t["state"] == "Pause", SHOW, "Esc to pause")
    s.key("Escape")
    s.wait_for(lambda t: t["state"] == "Playing", SHOW, "Esc to go on")


# ---------------------------------------------------------------------- codes, pause, next, the tips
def stored(s, key, default=None):
    value = s.store().get(key)
    return default if value is None else value


def code_of_level(s, level):
    """The challenge code of `level` for a fresh player, as a headless run's start menu shows it."""
    import json, os, subprocess, tempfile
    folder = tempfile.mkdtemp(prefix="nb_code_", dir=s.work)
    tree = os.path.join(folder, "tree.json")
    subprocess.run([s.game, "--headless", "--frames", "8", "--level", str(level), "--data-dir", folder,
                    "--ui-tree", tree], check=True, capture_output=True, env=s.env)
    with open(tree, encoding="utf-8") as f:
        info = Session.find(json.load(f), "text", name="CodeInfo")
    if not info:
        raise Failure("the start menu shows no code")
    return info["text"].split()[-1]


def use_code(s, code):
    s.click(s.widget("field", name="ChallengeCode"))
    s.type(code)
    s.click(s.widget("button", "USE"))
    s.wait_for(lambda t: Session.find(t, "text", name="CodeInfo", where=lambda w: code in w["text"]), SHOW * 2,
               f"the menu to take the code {code}")


def pause_and_press(s, caption):
    s.click(s.widget("button", "II"))
    s.wait_for(lambda t: t["state"] == "Pause", SHOW, "the pause button to pause")
    s.click(s.widget("button", caption))


def playing_level(s, level, what, frames=SHOW * 3):
    """Waits for level `level` in play, and fails when the start menu came up on the way."""
    menu_seen = []

    def playing(t):
        if Session.find(t, "button", "PLAY", where=lambda w: w["interactable"]):
            menu_seen.append(t["frame"])
        return t["state"] == "Playing" and Session.find(t, "text", f"LEVEL {level}")
    s.wait_for(playing, frames, what)
    if menu_seen:
        raise Failure(f"{what}: it went through the start menu (frames {menu_seen})")


def a_code_leaves_the_stored_level_alone(s):
    """A player at level 3 plays a level-1 code; back at the menu, PLAY plays level 3."""
    use_code(s, code_of_level(s, 1))
    press_play(s)
    s.widget("text", "LEVEL 1", interactable=False, frames=SHOW)
    live_slot(s)
    if stored(s, "Level") != 3:
        raise Failure(f"playing a level-1 code stored the level {stored(s, 'Level')} over 3")
    pause_and_press(s, "MENU")
    s.wait_for(lambda t: t["state"] == "Starting", SHOW * 2, "MENU to leave for the start menu")
    press_play(s)
    s.widget("text", "LEVEL 3", interactable=False, frames=SHOW)
    if stored(s, "Level") != 3:
        raise Failure(f"the stored level is {stored(s, 'Level')} after the practice round, not 3")


def the_code_option_leaves_the_stored_progress_alone(s):
    """--code on a store at level 51 plays the code's level and leaves level, calm mode and set."""
    import subprocess, tempfile
    data = tempfile.mkdtemp(prefix="nb_level51_", dir=s.work)
    subprocess.run([s.game, "--headless", "--frames", "2", "--level", "51", "--set", "times6-9",
                    "--data-dir", data], check=True, capture_output=True, env=s.env)
    code = code_of_level(s, 2)
    with Session(s.game, s.size, ["--code", code], label=s.label + "-code", data_dir=data) as game:
        before = game.store()
        press_play(game)
        game.widget("text", "LEVEL 2", interactable=False, frames=SHOW)
        live_slot(game)
        after = game.store()
    changed = {key: after.get(key) for key in ("Level", "IsCalm", "FactSet") if after.get(key) != before.get(key)}
    if before.get("Level") != 51 or changed:
        raise Failure(f"--code changed the stored progress: {changed} (before: Level {before.get('Level')})")


def the_pause_card_offers_restart_and_menu(s):
    press_play(s)
    live_slot(s)
    pause_and_press(s, "RESTART")
    playing_level(s, 1, "RESTART to play the level again")
    live_slot(s)
    s.click(s.widget("button", "II"))
    s.wait_for(lambda t: t["state"] == "Pause", SHOW, "the pause button to pause")
    for caption in ("RESUME", "RESTART", "MENU"):
        s.widget("button", caption)
    s.click(s.widget("button", "MENU"))
    s.wait_for(lambda t: t["state"] == "Starting", SHOW * 2, "MENU to leave for the start menu")
    s.widget("button", "PLAY")


def answer_by_keys(s, until, frames=60 * 200, think=0):
    """Answers each equation on offer with its digit key, `think` frames after it is seen, until
    until(tree) holds; returns that tree."""
    def on_offer(t):
        return Session.find(t, "slot", "?", where=lambda w: w["interactable"]) and Session.find(t, "equation")

    start = s.tree()["frame"]
    while True:
        tree = s.wait_for(lambda t: t if until(t) or on_offer(t) else None, frames, "an equation or the end")
        if until(tree):
            return tree
        if tree["frame"] - start > frames:
            raise Failure(f"not done within {frames} frames")
        if think:
            tree = s.wait_for(lambda t: t if until(t) or t["frame"] >= tree["frame"] + think else None,
                              think * 2, "the thinking time")
            if until(tree):
                return tree
        equation = on_offer(s.tree())
        if equation:
            s.key(str(answer_of(equation)))
            s.wait_for(lambda t: until(t) or not on_offer(t), SHOW, "the key's answer to be taken")


def next_starts_the_next_level(s):
    press_play(s)
    answer_by_keys(s, lambda t: t["state"] == "LevelCompleted")
    s.click(s.widget("button", "NEXT", frames=SHOW * 3))
    playing_level(s, 2, "NEXT to play level 2")


CAPTIONS = ["The faster you answer, the harder you hit", "Green: your health. Red: the bot's",
            "The badge shows what the bot will do", "Knock out 6 bots to win"]


def the_first_level_explains_the_fight(s):
    """A new player's first level shows the four captions one at a time, in their order."""
    press_play(s)
    order = []

    def shown(t):
        for w in t["widgets"]:
            if w["kind"] == "text" and w["text"] in CAPTIONS and (not order or order[-1] != w["text"]):
                order.append(w["text"])
        return len(set(order)) == len(CAPTIONS)
    answer_by_keys(s, shown, frames=60 * 120, think=60)
    if order != CAPTIONS:
        raise Failure(f"the captions came as {order}")


# ---------------------------------------------------------------------- the settings, by hand
SWITCHES = [("Calm", "IsCalm"), ("Sound", "IsSound"), ("Music", "IsMusic"), ("Vibration", "IsVibration")]


def stored_int(s, key, default):
    value = s.store().get(key, default)
    return int(value) if value is not None else default


def every_switch_flips_and_is_stored(s):
    open_settings(s)
    for label, key in SWITCHES:
        switch = s.widget("toggle", label)
        s.click(switch)
        flipped = s.wait_for(lambda t: Session.find(t, "toggle", label, where=lambda w: w["on"] != switch["on"]),
                             SHOW, f"the {label} switch to flip")
        stored = stored_int(s, key, -1)
        if stored != int(flipped["on"]):
            raise Failure(f"{label} shows {flipped['on']}, the store holds {key} = {stored}")


def inside(rect, window):
    x, y, w, h = rect
    return x >= -0.5 and y >= -0.5 and x + w <= window[0] + 0.5 and y + h <= window[1] + 0.5


def choose(s, label, key):
    """Opens the drop-down beside `label`, checks its list lies in the window, and picks the
    option after the shown one; returns that option's text."""
    chooser = s.widget("dropdown", label)
    s.click(chooser)
    tree = s.wait_for(lambda t: t if Session.find(t, "option") else None, SHOW, f"the {label} list to open")
    options = Session.find_all(tree, "option", where=lambda w: w["interactable"])
    if not options:
        raise Failure(f"the {label} list has no option to take")
    for option in Session.find_all(tree, "option"):
        if not inside(option["rect"], tree["window"]):
            raise Failure(f"the {label} option {option['text']!r} at {option['rect']} leaves the window")
    texts = [o["text"] for o in options]
    pick = options[(texts.index(chooser["value"]) + 1) % len(options)] if chooser["value"] in texts else options[-1]
    s.click(pick)
    s.wait_for(lambda t: Session.find(t, "dropdown", label, where=lambda w: w["value"] == pick["text"])
               and not Session.find(t, "option"), SHOW, f"{label} to show {pick['text']!r}")
    if key not in s.store():
        raise Failure(f"choosing {pick['text']!r} stored no {key}")
    return pick["text"]


def each_drop_down_opens_inside_the_window_and_chooses(s):
    before = s.store().get("FactSet")
    choose(s, "PRACTISE", "FactSet")
    if s.store().get("FactSet") == before:
        raise Failure("the start menu's set chooser stored nothing new")
    open_settings(s)
    choose(s, "Skin", "PlayerSkinIdx")
    choose(s, "Practise", "FactSet")


def the_colour_picker_picks_and_stores(s):
    open_settings(s)
    square = s.widget("panel", name="SaturationValue", interactable=False)
    x, y, w, h = square["rect"]
    s.click_at(round(x + w * 0.2), round(y + h * 0.8))
    s.frames_pass(10)
    colour = s.store().get("PlayerColor")
    if colour is None:
        raise Failure("a click on the colour square stored no PlayerColor")
    hue = s.widget("panel", name="Hue", interactable=False)
    x, y, w, h = hue["rect"]
    s.click_at(round(x + w / 2), round(y + h * 0.4))
    s.frames_pass(10)
    if s.store().get("PlayerColor") == colour:
        raise Failure(f"a click on the hue strip left PlayerColor at {colour}")


def done_keeps_the_skin_and_colour(s):
    open_settings(s)
    skin = choose(s, "Skin", "PlayerSkinIdx")
    square = s.widget("panel", name="SaturationValue", interactable=False)
    x, y, w, h = square["rect"]
    s.click_at(round(x + w * 0.7), round(y + h * 0.3))
    s.frames_pass(10)
    colour = s.store().get("PlayerColor")
    s.click(s.widget("button", "DONE"))
    s.wait_for(lambda t: not Session.find(t, "button", "DONE"), SHOW, "DONE to close the panel")
    open_settings(s)
    shown = s.widget("dropdown", "Skin")
    if shown["value"] != skin:
        raise Failure(f"the Skin chosen was {skin!r}, the reopened panel shows {shown['value']!r}")
    if colour is None or s.store().get("PlayerColor") != colour:
        raise Failure(f"the colour picked ({colour}) is not what is stored ({s.store().get('PlayerColor')})")


def clear_asks_first(s):
    open_settings(s)
    music = s.widget("toggle", "Music")
    s.click(music)
    s.wait_for(lambda t: Session.find(t, "toggle", "Music", where=lambda w: w["on"] != music["on"]), SHOW,
               "the Music switch to flip")
    s.click(s.widget("button", "CLEAR"))
    s.widget("text", "Erase all progress?", interactable=False)
    s.click(s.widget("button", "NO"))
    s.wait_for(lambda t: not Session.find(t, "button", "YES"), SHOW, "NO to put the question away")
    if "IsMusic" not in s.store():
        raise Failure("NO erased the store")
    s.click(s.widget("button", "CLEAR"))
    s.click(s.widget("button", "YES"))
    s.wait_for(lambda t: not Session.find(t, "button", "YES"), SHOW, "YES to put the question away")
    if "IsMusic" in s.store():
        raise Failure(f"YES left the store with {sorted(s.store())}")
    s.widget("toggle", "Music", where=lambda w: w["on"] == music["on"])


def a_player_edits_no_stored_figures(s):
    open_settings(s)
    tree = s.tree()
    for caption in ("Coins", "Diamonds", "Score", "Level", "Best"):
        if Session.find(tree, where=lambda w: w["text"] == caption and w["kind"] in ("field", "slider")):
            raise Failure(f"a player's panel lets {caption} be edited")
    if Session.find(tree, "button", "SAVE"):
        raise Failure("a player's panel shows SAVE")


def a_development_build_edits_the_stored_figures(s):
    open_settings(s)
    for caption in ("Coins", "Diamonds", "Level"):
        s.widget("field", caption)
    s.widget("slider", "Score")
    s.widget("button", "SAVE")


# ---------------------------------------------------------------------- the small screens
def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def tap_to_play_reads(s):
    """The prompt blinks: at its faintest its box shows only what lies behind it, at its
    strongest the letters too. The letters at their brightest must read against the brightest
    of that background, as text must (4.5 : 1)."""
    prompt = s.widget("text", "Tap to play", interactable=False)
    brightest = []  # per sample: the box's brightest pixels (the top 1 %)
    for _ in range(10):
        data = region(s.pixels(), prompt["rect"])
        lums = sorted(luminance(data[i:i + 3]) for i in range(0, len(data) - 2, 3))
        if lums:
            brightest.append(lums[len(lums) * 99 // 100])
        s.frames_pass(13)
    letters, behind = max(brightest), min(brightest)
    ratio = (letters + 0.05) / (behind + 0.05)
    if ratio < 4.5:
        raise Failure(f"Tap to play reads at {ratio:.1f} : 1 against the brightest behind it")


def the_challenge_code_caption_keeps_clear_of_its_field(s):
    """As drawn: the caption's last lit pixel stands well clear of its field."""
    caption = s.widget("text", "CHALLENGE CODE", interactable=False)
    field = s.widget("field", "CHALLENGE CODE")
    x, y, w, h = caption["rect"]
    left, right = round(x), round(field["rect"][0]) - 2  # short of the field's own edge
    data = region(s.pixels(), [left, y, right - left, h])
    columns = right - left
    lit = [i // 3 % columns for i in range(0, len(data) - 2, 3) if luminance(data[i:i + 3]) > 0.08]
    if not lit:
        raise Failure(f"no caption drawn at {caption['rect']}")
    gap = columns + 1 - max(lit)
    if gap < 10:
        raise Failure(f"CHALLENGE CODE is drawn {gap} pixels from its field")


def a_long_name_fits_its_row(s):
    field = s.widget("field", "YOUR NAME")
    s.click(field)
    s.frames_pass(3)  # the field has taken the click before the keys come
    s.key("ctrl+a")
    s.frames_pass(3)
    s.type("W" * 16)
    s.wait_for(lambda t: Session.find(t, "field", "YOUR NAME", where=lambda w: w["value"] == "W" * 16), 600,
               "the name to be typed")
    press_play(s)
    tree = s.wait_for(lambda t: t if Session.find(t, "text", where=lambda w: "WWW" in w["text"]) else None,
                      POP_IN, "the name on the leaderboard")
    name = Session.find(tree, "text", where=lambda w: "WWW" in w["text"])
    x, y, w, h = name["rect"]
    for other in Session.find_all(tree, "text", where=lambda o: o is not name):
        ox, oy, ow, oh = other["rect"]
        if ox < x + w and x < ox + ow and oy < y + h and y < oy + oh:
            raise Failure(f"the name {name['text']!r} at {name['rect']} runs into {other['text']!r} at {other['rect']}")


def the_level_bar_count_stands_clear_of_its_pointer(s):
    """Autoplay fights on to the first knock-out, which the count above the bar shows."""
    tree = s.wait_for(lambda t: t if Session.find(t, "text", where=lambda w: "/ 6" in w["text"]) else None,
                      KNOCK_OUT, "the level's count of knock-outs")
    count = Session.find(tree, "text", where=lambda w: "/ 6" in w["text"])
    pointer = Session.find(tree, "panel", name="ScorePointer")
    if not pointer:
        raise Failure("the level bar shows no pointer")
    bottom = count["rect"][1] + count["rect"][3]
    if bottom > pointer["rect"][1]:
        raise Failure(f"the count {count['text']!r} at {count['rect']} stands in the pointer's path "
                      f"({pointer['rect']})")


def after_two_misses_the_right_block_glows(s):
    """Two wrong digits on one equation, and one block of its answer glows: the tree says which,
    and its pixels pulse."""
    press_play(s)
    equation, _ = live_slot(s)
    s.frames_pass(60)  # the tutorial hand shows this equation's drag; the answer ends it
    s.key(str(answer_of(equation)))
    s.wait_for(lambda t: not Session.find(t, "equation", equation["text"]), SHOW * 2, "the answer taken")
    equation, _ = live_slot(s)
    answer = answer_of(equation)

    def hinted(t):
        return Session.find_all(t, "block", where=lambda w: w.get("hinted"))
    for wrong in ((answer + 1) % 10, (answer + 2) % 10):
        if hinted(s.tree()):
            raise Failure(f"a block glows before the second wrong digit")
        s.key(str(wrong))
        s.frames_pass(60)  # refused, and home again
    lit = s.wait_for(lambda t: hinted(t) or None, SHOW, "a block to glow after two wrong digits")
    if len(lit) != 1 or lit[0]["digit"] != answer:
        raise Failure(f"after two wrong digits on {equation['text']!r} the glowing blocks are "
                      f"{[b['digit'] for b in lit]}")
    shots = []
    for _ in range(3):
        shots.append(s.pixels())
        s.frames_pass(10)
    if len({region(shot, lit[0]["rect"]) for shot in shots}) < 2:
        raise Failure(f"the glowing {answer} at {lit[0]['rect']} does not pulse")


def times_tables_six_to_nine_ask_their_tables_and_never_one_twice(s):
    """With Times tables 6-9 chosen, the first equations are of the tables 6..9 by 2 or more (not
    6 x 1, 7 x 1), and no equation comes twice in a row."""
    press_play(s)
    asked = []
    for _ in range(4):
        equation, slot = live_slot(s, frames=60 * 20)
        asked.append(equation["text"])
        s.key(str(answer_of(equation)))
        s.wait_for(lambda t: not Session.find(t, "slot", "?", where=lambda w: w["interactable"]), SHOW,
                   f"the key's answer to {equation['text']} to be taken")
    for text in asked:
        factors = text.split("=")[0].replace("?", "").split("×")
        if answer_of({"text": text}) == 1 or any(f.strip() == "1" for f in factors):
            raise Failure(f"the set opened with a fact of 1: {asked}")
    if any(a == b for a, b in zip(asked, asked[1:])):
        raise Failure(f"an equation came twice in a row: {asked}")


def show_tips_again_brings_the_captions_back(s):
    """A player past level 1 presses "Show tips again"; the level played again explains the fight."""
    open_settings(s)
    s.click(s.widget("button", "Show tips again"))
    s.wait_for(lambda t: stored(s, "IsTipsShown") == 0, SHOW, "the tips' key to be stored as not shown")
    s.click(s.widget("button", "DONE"))
    press_play(s)
    live_slot(s)
    pause_and_press(s, "RESTART")
    playing_level(s, 3, "RESTART to play the level again")
    answer_by_keys(s, lambda t: Session.find(t, "text", CAPTIONS[0]), frames=60 * 60, think=60)


def stored_on(s, key, default):
    return bool(int(stored(s, key, int(default))))


def a_typed_code_plays_its_level(s):
    code = code_of_level(s, 2)
    use_code(s, code)
    press_play(s)
    s.widget("text", "LEVEL 2", interactable=False, frames=POP_IN)


def a_slow_thinkers_lost_game_says_so_and_offers_calm_mode(s):
    """Answering each equation after 15 s until knocked out: the result card says "You were
    knocked out" and offers "Try calm mode", which stores calm mode and plays again."""
    press_play(s)
    while True:
        tree = s.wait_for(lambda t: t if t["state"] == "GameOver" or (
            Session.find(t, "slot", "?", where=lambda w: w["interactable"]) and Session.find(t, "equation"))
            or t["state"] == "LevelCompleted" else None, 60 * 60, "an equation or the end")
        if tree["state"] == "GameOver":
            break
        if tree["state"] == "LevelCompleted":
            raise Failure("the slow thinker won the level")
        equation = Session.find(tree, "equation")
        s.frames_pass(15 * 60)
        s.key(str(answer_of(equation)))
        s.wait_for(lambda t: t["state"] == "GameOver" or not Session.find(
            t, "slot", "?", where=lambda w: w["interactable"]), SHOW, "the answer taken")
    s.widget("text", "You were knocked out", interactable=False, frames=SHOW * 3)
    s.click(s.widget("button", "Try calm mode", frames=SHOW * 3))
    s.wait_for(lambda t: t["state"] in ("Playing", "Starting") and stored_on(s, "IsCalm", False), SHOW * 3,
               "Try calm mode to store calm mode and play again")


# Too long for the suite's three minutes (a lost game takes about five of play, a level bar's
# count needs half a level), or the sizes the suite leaves out: run by hand.
BY_HAND = [
    ("ASlowThinkersLostGameSaysSoAndOffersCalmMode", a_slow_thinkers_lost_game_says_so_and_offers_calm_mode,
     ONE, []),
    ("TheFirstLevelExplainsTheFight", the_first_level_explains_the_fight, [(800, 600), (540, 960)], []),
    ("TheLevelBarCountStandsClearOfItsPointer", the_level_bar_count_stands_clear_of_its_pointer,
     [(1280, 720), (540, 960)], ["--autoplay", "1"]),
    ("TheSumIsNeverCoveredWhileTheFightGoesOn", the_sum_is_never_covered_while_the_fight_goes_on,
     [(800, 600), (720, 1280), (2340, 1080)], ["--autoplay", "1", "--level", "2", "--think", "3"]),
]

# The whole registered suite must finish within 3 minutes on 2 cores: what is about the layout
# runs at every size, what is about the store or the rules at the sizes that tell.
SCENARIOS = [
    ("AFightByHand", a_fight_by_hand, SIZES, []),
    # A quick drag from the bottom-right block; where the heap's edge is farthest (2340x1080) a
    # press beside it still picks later (ADragFromBesideTheHeapLiftsNothing waits for that).
    ("AQuickDragLiftsThePressedBlock", a_quick_drag_lifts_the_pressed_block, [(540, 960)], []),
    ("ATypedCodePlaysItsLevel", a_typed_code_plays_its_level, [(540, 960), (2340, 1080)], []),
    ("ThePauseCardOffersRestartAndMenu", the_pause_card_offers_restart_and_menu, [(540, 960)], []),
    ("ACodeLeavesTheStoredLevelAlone", a_code_leaves_the_stored_level_alone, [(540, 960)], ["--level", "3"]),
    ("TheCodeOptionLeavesTheStoredProgressAlone", the_code_option_leaves_the_stored_progress_alone, ONE, []),
    ("NextStartsTheNextLevel", next_starts_the_next_level, ONE, []),
    ("AMissingNumberSumReadsWhole", a_missing_number_sum_reads_whole, PORTRAIT,
     ["--set", "add10", "--level", "3", "--seed", "1"]),  # a seed whose first sum has its first number missing
    ("ADraggedBlockPassesOverThePowerGauge", a_dragged_block_passes_over_the_power_gauge, [(1280, 720)], []),
    # Past the first level, whose tutorial hand points at the slot on purpose; thinking 3 s an
    # answer, so that the equation stands still between its pop-in and the drag.
    ("TheSumIsNeverCoveredWhileTheFightGoesOn", the_sum_is_never_covered_while_the_fight_goes_on,
     [(1280, 720)], ["--autoplay", "1", "--level", "2", "--think", "3"]),
    ("AfterTwoMissesTheRightBlockGlows", after_two_misses_the_right_block_glows, [(540, 960)], []),
    ("EverySwitchFlipsAndIsStored", every_switch_flips_and_is_stored, SIZES, []),
    ("EachDropDownOpensInsideTheWindowAndChooses", each_drop_down_opens_inside_the_window_and_chooses, SIZES, []),
    ("TheColourPickerPicksAndStores", the_colour_picker_picks_and_stores, [(540, 960)], []),
    ("DoneKeepsTheSkinAndColour", done_keeps_the_skin_and_colour, [(540, 960)], []),
    ("ClearAsksFirst", clear_asks_first, [(540, 960)], []),
    ("APlayerEditsNoStoredFigures", a_player_edits_no_stored_figures, ONE, []),
    ("ADevelopmentBuildEditsTheStoredFigures", a_development_build_edits_the_stored_figures, ONE, ["--dev"]),
    ("TapToPlayReads", tap_to_play_reads, [(540, 960)], []),
    ("TheChallengeCodeCaptionKeepsClearOfItsField", the_challenge_code_caption_keeps_clear_of_its_field,
     [(540, 960)], []),
    ("ALongNameFitsItsRow", a_long_name_fits_its_row, [(540, 960)], []),
    ("ShowTipsAgainBringsTheCaptionsBack", show_tips_again_brings_the_captions_back, [(540, 960)],
     ["--level", "3"]),
    ("TimesTablesSixToNineAskTheirTablesAndNeverOneTwice",
     times_tables_six_to_nine_ask_their_tables_and_never_one_twice, ONE, ["--set", "times6-9"]),
]

PENDING = [
    ("TheSumIsNeverCoveredWhileTheFightGoesOn", the_sum_is_never_covered_while_the_fight_goes_on, [(540, 960)],
     ["--autoplay", "1", "--level", "2", "--think", "3"],
     "sum: once on two loaded cores 24 pixels of the panel were covered at frame 1023 at 540x960"),
    ("ADraggedBlockPassesOverThePowerGauge", a_dragged_block_passes_over_the_power_gauge, [(720, 1280)], [],
     "sum: at 720x1280 on two loaded cores only 249 of 529 pixels of the block over the gauge changed"),
    ("ADragFromBesideTheHeapLiftsNothing", a_quick_drag_lifts_the_pressed_block, [(2340, 1080)], [],
     "sum: a press that picks nothing lifts nothing later in the drag"),
]
