"""The real-window harness: the game in a real X window, worked by X's own pointer and keys.

    with Session(game, (540, 960)) as s:          # own Xvfb (-displayfd), openbox, the game
        play = s.wait_for(lambda t: s.find(t, "button", "PLAY"), frames=120, what="PLAY")
        s.click(play)                              # xdotool, at the centre the tree gives
        s.wait_for(lambda t: t["state"] == "Playing", frames=60, what="play")
        s.store()["PlayerName"]                    # the preferences store, read with sqlite3

Each session has its own display, data folder (mkdtemp) and UI tree (--ui-tree). Verdicts on
waiting are in the game's frames (the tree's "frame"); the only wall-clock limit is a guard
against a game that stopped running at all (its tree is rewritten at least once a second).
On a failure the last tree and a screenshot are kept under $NB_WINDOW_ARTIFACTS (default
./window-artifacts), in a folder named after the scenario and size.
"""

import json
import os
import select
import shutil
import signal
import sqlite3
import subprocess
import tempfile
import time

# Seconds without a new tree (the game writes one at least every second) before the game is
# taken for stuck: a guard against a hang, not a limit on speed.
STALL_SECONDS = 60
# Room around the window on the X screen, for the window manager's frame.
SCREEN_MARGIN = 120


class Failure(AssertionError):
    pass


def _run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


class Session:
    def __init__(self, game, size, args=(), label="session", data_dir=None):
        self.game = game
        self.size = size
        self.args = list(args)
        self.label = label
        self.work = tempfile.mkdtemp(prefix="nb_window_")
        self.data = data_dir or os.path.join(self.work, "data")
        os.makedirs(self.data, exist_ok=True)
        self.tree_path = os.path.join(self.work, "tree.json")
        self.procs = []
        self.window = None
        self.env = None
        self.frame_seconds = 1 / 60  # wall seconds per game frame, measured at start
        self.last_tree = None

    # ------------------------------------------------------------------ start and stop
    def __enter__(self):
        try:
            self._start_x()
            self._start_game()
        except BaseException:
            self.close(failed=True)
            raise
        return self

    def __exit__(self, kind, value, trace):
        self.close(failed=kind is not None)
        return False

    def _start_x(self):
        w, h = self.size
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{w + SCREEN_MARGIN}x{h + SCREEN_MARGIN}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.procs.append(xvfb)
        number = b""
        deadline = time.monotonic() + STALL_SECONDS
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                os.close(read_end)
                raise Failure("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip(), SDL_VIDEODRIVER="x11",
                        SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
        self.env.pop("WAYLAND_DISPLAY", None)
        self.procs.append(subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self._until(lambda: "window id" in self._x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"),
                    "openbox to manage the screen")

    def _start_game(self):
        w, h = self.size
        command = [self.game, "--size", f"{w}x{h}", "--data-dir", self.data, "--ui-tree",
                   self.tree_path] + self.args
        self.log_path = os.path.join(self.work, "game.log")
        self.game_proc = subprocess.Popen(command, env=self.env, stdout=open(self.log_path, "w"),
                                          stderr=subprocess.STDOUT)
        self.procs.append(self.game_proc)
        self._until(lambda: self._x("xdotool", "search", "--pid", str(self.game_proc.pid),
                                    "--onlyvisible", "--name", "numbrawl").split(),
                    "the game's window")
        self.window = self._x("xdotool", "search", "--pid", str(self.game_proc.pid), "--onlyvisible",
                              "--name", "numbrawl").split()[0]
        self._x("xdotool", "windowactivate", "--sync", self.window)
        first = self.wait_for(lambda t: t, frames=10 ** 6, what="the first UI tree")
        if first["window"] != [w, h]:
            raise Failure(f"the window is {first['window']}, not {[w, h]}")
        # How fast frames run here and now, to pace the pointer at about one move a frame.
        start = time.monotonic()
        later = self.wait_for(lambda t: t if t["frame"] >= first["frame"] + 20 else None, frames=10 ** 6,
                              what="frames to run")
        self.frame_seconds = (time.monotonic() - start) / max(1, later["frame"] - first["frame"])

    def close(self, failed=False):
        if failed:
            self._keep_artifacts()
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
                try:
                    proc.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        self.procs = []
        shutil.rmtree(self.work, ignore_errors=True)

    def _keep_artifacts(self):
        folder = os.path.join(os.environ.get("NB_WINDOW_ARTIFACTS", "window-artifacts"), self.label)
        try:
            os.makedirs(folder, exist_ok=True)
            if os.path.exists(self.tree_path):
                shutil.copy(self.tree_path, os.path.join(folder, "tree.json"))
            if getattr(self, "log_path", None) and os.path.exists(self.log_path):
                shutil.copy(self.log_path, os.path.join(folder, "game.log"))
            if self.window and self.game_proc.poll() is None:
                self.screenshot(os.path.join(folder, "screen.png"))
            print(f"kept the tree, the log and a screenshot in {folder}")
        except (OSError, subprocess.CalledProcessError) as error:
            print(f"could not keep the artifacts: {error}")

    # ------------------------------------------------------------------ X helpers
    def _x(self, *args):
        result = subprocess.run(args, env=self.env, capture_output=True, text=True)
        return result.stdout

    def _until(self, done, what):
        deadline = time.monotonic() + STALL_SECONDS
        while not done():
            if time.monotonic() > deadline:
                raise Failure(f"waited in vain for {what}")
            time.sleep(0.05)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                       capture_output=True)

    # ------------------------------------------------------------------ the tree
    def tree(self):
        try:
            with open(self.tree_path, encoding="utf-8") as f:
                self.last_tree = json.load(f)
        except FileNotFoundError:
            return None
        return self.last_tree

    def wait_for(self, check, frames, what):
        """Polls the tree until check(tree) is truthy; fails once `frames` frames have gone by
        since the first tree seen here. Returns check's value."""
        start = None
        seen_at, seen_frame = time.monotonic(), None
        while True:
            if self.game_proc.poll() is not None:
                raise Failure(f"the game ended (status {self.game_proc.returncode}) while "
                              f"waiting for {what}:\n{self._log_tail()}")
            tree = self.tree()
            if tree:
                if start is None:
                    start = tree["frame"]
                value = check(tree)
                if value:
                    return value
                if tree["frame"] - start > frames:
                    raise Failure(f"{what}: not within {frames} frames "
                                  f"(state {tree['state']}, frame {tree['frame']})")
                if tree["frame"] != seen_frame:
                    seen_at, seen_frame = time.monotonic(), tree["frame"]
            if time.monotonic() - seen_at > STALL_SECONDS:
                raise Failure(f"the game stopped writing its tree while waiting for {what}")
            time.sleep(0.02)

    def frames_pass(self, frames):
        """Lets `frames` frames run and returns the tree after them."""
        start = self.wait_for(lambda t: t, frames=10 ** 6, what="a tree")["frame"]
        return self.wait_for(lambda t: t if t["frame"] >= start + frames else None,
                             frames=frames + 1000, what=f"{frames} frames")

    def _log_tail(self):
        try:
            with open(self.log_path, errors="replace") as f:
                return "".join(f.readlines()[-15:])
        except OSError:
            return ""

    @staticmethod
    def find_all(tree, kind=None, text=None, name=None, where=None):
        return [w for w in tree["widgets"]
                if (kind is None or w["kind"] == kind) and (text is None or w["text"] == text)
                and (name is None or w["name"] == name) and (where is None or where(w))]

    @staticmethod
    def find(tree, kind=None, text=None, name=None, where=None):
        found = Session.find_all(tree, kind, text, name, where)
        return found[0] if found else None

    def widget(self, kind=None, text=None, name=None, where=None, frames=120, interactable=True):
        """Waits for the widget to show (and to take the pointer, unless told otherwise)."""
        what = f"the {kind or 'widget'} {text or name or ''}".rstrip()
        return self.wait_for(
            lambda t: Session.find(t, kind, text, name,
                                   lambda w: (not interactable or w["interactable"])
                                   and (where is None or where(w))),
            frames=frames, what=what + (" to take the pointer" if interactable else " to show"))

    # ------------------------------------------------------------------ pointer and keys
    @staticmethod
    def centre(widget):
        x, y, w, h = widget["rect"]
        return round(x + w / 2), round(y + h / 2)

    def _frames(self, n):
        return f"{max(0.005, n * self.frame_seconds):.3f}"

    def click(self, widget, require=True):
        if require and not widget["interactable"]:
            raise Failure(f"{widget['kind']} {widget['text'] or widget['name']} is not interactable")
        self.click_at(*self.centre(widget))

    def click_at(self, x, y):
        self.xdotool("mousemove", "--window", self.window, x, y, "sleep", self._frames(2),
                     "mousedown", 1, "sleep", self._frames(3), "mouseup", 1)

    def press_at(self, x, y):
        self.xdotool("mousemove", "--window", self.window, x, y, "sleep", self._frames(2), "mousedown", 1)

    def move_to(self, start, end, steps=12, frames_per_step=1.0):
        """Moves the pointer from `start` to `end` in `steps` even steps, about frames_per_step
        frames apart (the button as it is)."""
        (x0, y0), (x1, y1) = start, end
        args = []
        for i in range(1, steps + 1):
            args += ["mousemove", "--window", self.window, round(x0 + (x1 - x0) * i / steps),
                     round(y0 + (y1 - y0) * i / steps), "sleep", self._frames(frames_per_step)]
        self.xdotool(*args)

    def drag(self, start, end, steps=12, frames_per_step=1.0, hold_frames=2, release=True):
        """Presses at `start`, moves in `steps` even steps to `end` (about frames_per_step frames
        each) and, with `release`, lets go there: all in one go, as quick as a hand."""
        (x0, y0), (x1, y1) = start, end
        args = ["mousemove", "--window", self.window, x0, y0, "sleep", self._frames(2), "mousedown", 1,
                "sleep", self._frames(hold_frames)]
        for i in range(1, steps + 1):
            args += ["mousemove", "--window", self.window, round(x0 + (x1 - x0) * i / steps),
                     round(y0 + (y1 - y0) * i / steps), "sleep", self._frames(frames_per_step)]
        if release:
            args += ["sleep", self._frames(2), "mouseup", 1]
        self.xdotool(*args)

    def release(self):
        self.xdotool("mouseup", 1)

    def key(self, *names):
        self.xdotool("key", "--clearmodifiers", *names)

    def type(self, text):
        self.xdotool("type", "--delay", 40, text)

    # ------------------------------------------------------------------ what was kept and shown
    def store(self):
        """The preferences store as {key: value}."""
        path = os.path.join(self.data, "prefs.sqlite")
        connection = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=10)
        try:
            return {key: value for key, value in connection.execute("SELECT key, value FROM prefs")}
        finally:
            connection.close()

    def screenshot(self, path):
        subprocess.run(["import", "-window", self.window, path], env=self.env, check=True,
                       capture_output=True)

    def pixels(self):
        """The window's pixels: (width, height, bytes of RGB rows, top row first)."""
        out = subprocess.run(["import", "-window", self.window, "-depth", "8", "rgb:-"], env=self.env,
                             check=True, capture_output=True).stdout
        w, h = self.size
        if len(out) != w * h * 3:
            raise Failure(f"a screenshot of {len(out)} bytes for a {w}x{h} window")
        return w, h, out


def region(pixels, rect):
    """The RGB bytes of a window rectangle [x, y, w, h] (clipped to the window)."""
    width, height, data = pixels
    x0, y0 = max(0, int(rect[0])), max(0, int(rect[1]))
    x1, y1 = min(width, int(rect[0] + rect[2])), min(height, int(rect[1] + rect[3]))
    return b"".join(data[(y * width + x0) * 3:(y * width + x1) * 3] for y in range(y0, y1))
