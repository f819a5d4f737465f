"""Finds controls through a window's accessibility tree (a11y_probe, from another process) and
clicks them where they are on the screen, as a user would."""

import json
import subprocess

from conftest import BUILD, wine_command

PROBE = BUILD / "tests" / "a11y_probe.exe"


def read_tree(title=None, window_class=None, pid=None):
    """Every object of the matching top-level windows: dicts with window, path, id, item,
    parent, role, name, value, description, states and location (screen x, y, width, height).
    Empty when no window matches."""
    arguments = []
    for option, value in (("--title", title), ("--class", window_class), ("--pid", pid)):
        if value is not None:
            arguments += [option, str(value)]
    result = subprocess.run([wine_command(), str(PROBE), *arguments], capture_output=True,
                            text=True, timeout=60)
    if result.returncode == 2:
        return []
    assert result.returncode == 0, f"a11y_probe failed ({result.returncode}): {result.stderr}"
    return [json.loads(line) for line in result.stdout.splitlines() if line.startswith("{")]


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
