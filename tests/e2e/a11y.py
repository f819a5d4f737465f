"""Finds controls through a window's accessibility tree (a11y_probe, from another process) and
clicks them where they are on the screen, as a user would."""

import atexit
import json
import queue
import subprocess
import threading
import time

from conftest import BUILD, wine_command

PROBE = BUILD / "tests" / "a11y_probe.exe"


class _Server:
    """One a11y_probe --serve for the whole run: each Wine start costs about a third of a
    second, and tests poll the tree many times. Restarted when it ends or stops answering."""

    def __init__(self):
        self.process = None
        self.lines = queue.Queue()

    def start(self):
        self.process = subprocess.Popen([wine_command(), str(PROBE), "--serve"],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, encoding="utf-8")
        self.lines = queue.Queue()
        threading.Thread(target=self._read, args=(self.process.stdout, self.lines),
                         daemon=True).start()

    @staticmethod
    def _read(stream, lines):
        for line in stream:
            lines.put(line)
        lines.put(None)

    def stop(self):
        if self.process:
            self.process.kill()
            self.process.wait()
            self.process = None

    def ask(self, arguments, timeout=60):
        """The printed lines and the exit code, or None when the server failed on the way."""
        if self.process is None or self.process.poll() is not None:
            self.start()
        try:
            self.process.stdin.write("\t".join(arguments) + "\n")
            self.process.stdin.flush()
        except OSError:
            self.stop()
            return None
        printed = []
        deadline = time.monotonic() + timeout
        while True:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                line = None
            if line is None:
                self.stop()
                return None
            if line.startswith("=end "):
                return printed, int(line.split()[1])
            printed.append(line)


_server = _Server()
atexit.register(_server.stop)


def read_tree(title=None, window_class=None, pid=None, control_id=None, within=None):
    """Every object of the matching top-level windows: dicts with window, path, id, item,
    parent, role, name, value, description, states and location (screen x, y, width, height).
    Only the object of control_id, or the object of `within` and the objects inside it, when
    given: these read several times faster. Empty when no window matches."""
    arguments = []
    for option, value in (("--title", title), ("--class", window_class), ("--pid", pid),
                          ("--id", control_id), ("--within", within)):
        if value is not None:
            arguments += [option, str(value)]
    answer = _server.ask(arguments) or _server.ask(arguments)
    assert answer, "a11y_probe stopped answering twice"
    printed, code = answer
    if code == 2:
        return []
    assert code == 0, f"a11y_probe failed ({code})"
    return [json.loads(line) for line in printed if line.startswith("{")]


def find(objects, **wanted):
    """The objects whose fields equal every keyword given (states: all of these are set)."""
    states = set(wanted.pop("states", ()))
    return [o for o in objects
            if all(o[key] == value for key, value in wanted.items()) and states <= set(o["states"])]


def find_one(objects, **wanted):
    found = find(objects, **wanted)
    assert len(found) == 1, f"{len(found)} objects match {wanted}"
    return found[0]


def centre(obj):
    x, y, width, height = obj["location"]
    return x + width // 2, y + height // 2


def pointer():
    shell = subprocess.run(["xdotool", "getmouselocation", "--shell"], capture_output=True,
                           text=True, check=True, timeout=10).stdout
    fields = dict(line.split("=", 1) for line in shell.splitlines() if "=" in line)
    return int(fields["X"]), int(fields["Y"])


def click(obj):
    x, y = centre(obj)
    # A synchronous move waits for the pointer to move, which it never does when it is there.
    move = [] if pointer() == (x, y) else ["mousemove", "--sync", str(x), str(y)]
    subprocess.run(["xdotool", *move, "click", "1"], check=True, timeout=10)
