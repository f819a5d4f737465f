"""The macro page as a user works it: macros made, recorded from the keyboard while the keys
reach no other program, their events retimed in place, their play settings, deleting one that a
key runs, and macro files written and read back. Everything is checked on the screen (the
accessibility tree) and in the profile database."""

import random
import shutil
import sqlite3

import pytest

from a11y import find
from conftest import choose_file, held_keys, settled, wait_until, xdotool
from main_window import CLOSE_BUTTON, TAB_BAR, MainWindow, shown
from test_key_mapping import empty_database  # noqa: F401 (a fixture)

MACRO_LIST, KEY_FIELD = 207, 213
NEW, DELETE, IMPORT, EXPORT = 217, 218, 220, 221
PLAY_TIMES, RECORDED, NO_DELAYS, FIXED, FIXED_DELAY = 223, 225, 226, 227, 228
START, STOP, RECORDS, MACRO_TITLE = 230, 231, 242, 206
PRESS, RELEASE = 2, 3
MACRO_KIND = 3
VK_A, VK_B = 65, 66


def query(program, sql, *arguments):
    database = next((program.data_folder() / "db").glob("*_data_v1.db"))
    with sqlite3.connect(database) as db:
        return db.execute(sql, arguments).fetchall()


def records(program, macro_id):
    return query(program, "SELECT type, desc, value, delay_time FROM t_macrorecord "
                          "WHERE macro_id = ? ORDER BY record_index", macro_id)


def macro_ids(program):
    return [row[0] for row in query(program, "SELECT macro_id FROM t_macro_data ORDER BY macro_id")]


@pytest.fixture
def program(install, empty_database):  # noqa: F811
    """A program copy with the emulated keyboard plugged in, a macro "Jump" that key A of the
    active profile runs, and nothing else."""
    program = install()
    database = program.data_folder() / "db" / empty_database.name
    database.parent.mkdir(parents=True)
    shutil.copy(empty_database, database)
    with sqlite3.connect(database) as db:
        profile = db.execute("INSERT INTO t_profile_data(name, status, app, type) "
                             "VALUES ('Mapped', 1, '', 0)").lastrowid
        macro = db.execute("INSERT INTO t_macro_data(play_times, delay_type, delay_time, "
                           "link_count, name) VALUES (1, 1, 0, 1, 'Jump')").lastrowid
        db.execute("INSERT INTO t_macrorecord(macro_id, type, record_index, desc, value, "
                   "delay_time) VALUES (?, 2, 0, 'B', 66, 5)", (macro,))
        db.execute("INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value, "
                   "layout_desc, macro_type, macro_value, macro_value2, macro_value3, "
                   "macro_desc) VALUES (?, 0, 4, 0, '', ?, ?, 0, 0, 'Jump')",
                   (profile, MACRO_KIND, macro))
    db.close()
    program.attach_emulator(plugged="0")
    return program


class MacroPage:
    def __init__(self, program):
        self.program = program
        self.window = MainWindow(program)

    def open(self):
        self.program.start()
        self.window.wait_until_connected()
        self.window.click_tab("Macros")
        wait_until(lambda: shown(self.window.control(NEW)), 20, what="the macro page")

    def items(self, control_id):
        """The rows of a list control, in order."""
        items = [o for o in find(self.window.tree(control_id), parent=control_id) if o["item"] is not None]
        return sorted(items, key=lambda item: item["item"])

    def macros(self):
        return [item["name"] for item in self.items(MACRO_LIST)]

    def record_rows(self):
        return self.items(RECORDS)

    def new_macro(self):
        before = set(macro_ids(self.program))
        self.window.click(NEW)
        return wait_until(lambda: set(macro_ids(self.program)) - before, 20,
                          what="a new macro").pop()

    def enabled(self, control_id):
        obj = self.window.control(control_id)
        return obj is not None and "unavailable" not in obj["states"]

    def record(self, field, *keys):
        """Records with the keys typed into another program's field; returns what the field
        received meanwhile."""
        self.window.click(START)
        wait_until(lambda: shown(self.window.control(STOP)), 20, what="recording")
        field.clear()
        field.focus()
        xdotool(*keys)
        received = settled(field.text, quiet=0.7)
        self.window.click(STOP)
        wait_until(lambda: shown(self.window.control(START)), 20, what="recording stopped")
        return received

    def type_into(self, control_id, text):
        self.window.click(control_id)
        # The field's editor takes no select-all: the old text goes character by character.
        xdotool("key", "End", *["BackSpace"] * 8)
        xdotool("type", "--delay", "50", text)
        self.window.click(MACRO_TITLE)


TYPED = ["keydown", "a", "sleep", "0.1", "keyup", "a", "sleep", "0.1",
         "keydown", "b", "sleep", "0.1", "keyup", "b"]


def test_recording_swallows_keys_and_stores_them_with_the_chosen_delays(program, text_field):
    page = MacroPage(program)
    page.open()
    recorded = page.new_macro()
    assert page.macros()[-1] == "Macro 1"

    assert page.record(text_field, *TYPED) == ""
    rows = records(program, recorded)
    assert [row[:3] for row in rows] == [(PRESS, "A", VK_A), (RELEASE, "A", VK_A),
                                         (PRESS, "B", VK_B), (RELEASE, "B", VK_B)]
    assert all(delay > 0 for *_, delay in rows[:-1]) and rows[-1][3] == 0
    assert len(page.record_rows()) == 4
    assert page.record_rows()[0]["name"].startswith("A Key Down")
    assert not held_keys() & {VK_A, VK_B}

    fixed = page.new_macro()
    page.window.click(FIXED)
    page.type_into(FIXED_DELAY, "50")
    assert page.record(text_field, *TYPED) == ""
    assert [row[3] for row in records(program, fixed)] == [50, 50, 50, 0]

    none = page.new_macro()
    page.window.click(NO_DELAYS)
    assert page.record(text_field, *TYPED) == ""
    assert [row[3] for row in records(program, none)] == [0, 0, 0, 0]

    # Typing reaches other programs again (with keys other than A, which runs "Jump").
    text_field.clear()
    text_field.type("cd")
    assert settled(text_field.text) == "cd"


def test_delay_edited_in_place_and_play_settings_are_saved(program):
    page = MacroPage(program)
    page.open()
    jump = macro_ids(program)[0]
    row = wait_until(lambda: page.record_rows(), 20, what="the record list")[0]
    x, y, width, height = row["location"]
    # The delay column starts 300 pixels into the row.
    xdotool("mousemove", "--sync", x + 320, y + height // 2, "click", "1")
    xdotool("type", "--delay", "50", "250")
    xdotool("key", "Return")
    wait_until(lambda: records(program, jump)[0][3] == 250, 20, what="the delay saved")

    page.type_into(PLAY_TIMES, "150")
    wait_until(lambda: query(program, "SELECT play_times FROM t_macro_data")[0][0] == 99, 20,
               what="the play count clamped and saved")
    assert page.window.control(PLAY_TIMES)["value"] == "99"

    # Choosing the delay kind alone saves it; the fixed delay takes five digits at most.
    page.window.click(FIXED)
    wait_until(lambda: query(program, "SELECT delay_type FROM t_macro_data")[0][0] == 3, 20,
               what="the delay kind saved")
    page.type_into(FIXED_DELAY, "1234567")
    wait_until(lambda: query(program, "SELECT delay_time FROM t_macro_data")[0][0] == 12345, 20,
               what="the fixed delay saved")
    page.window.click(RECORDED)
    wait_until(lambda: query(program, "SELECT delay_type, delay_time FROM t_macro_data")[0] ==
               (1, 10), 20, what="recorded delays saved")


def test_deleting_a_macro_removes_the_keys_that_ran_it(program):
    page = MacroPage(program)
    page.open()
    assert page.macros() == ["Jump"]
    page.window.click(DELETE)
    wait_until(lambda: not query(program, "SELECT * FROM t_macro_data"), 20,
               what="the macro deleted")
    assert query(program, "SELECT * FROM t_key_macro_data WHERE macro_type = ?", MACRO_KIND) == []
    assert query(program, "SELECT * FROM t_macrorecord") == []
    wait_until(lambda: page.macros() == [], 20, what="the list emptied")
    assert not page.enabled(DELETE)


def test_macro_exported_and_imported_again(program, tmp_path):
    page = MacroPage(program)
    page.open()
    exported = tmp_path / "Dash.xml"
    page.window.click(EXPORT)
    choose_file("Save As", exported)
    wait_until(exported.exists, 20, what="the macro file")
    assert "<macro" in exported.read_text(encoding="utf-8", errors="replace")

    page.window.click(IMPORT)
    choose_file("Open", exported)
    wait_until(lambda: page.macros() == ["Jump", "Dash"], 20, what="the imported macro")
    dash = macro_ids(program)[-1]
    assert records(program, dash) == [(PRESS, "B", VK_B, 5)]


def unplug(program, page):
    program.emulator.command("unplug 0")
    page.window.wait_until_not_connected()


def another_receiver(program, page):
    """A second connection makes the program look for keyboards again and show the keys tab:
    the page is left although the tab bar takes no clicks while recording."""
    program.emulator.command("plug 1")
    wait_until(lambda: page.window.tabs()[1] == "Keys", 20, what="the keys tab")


def hide_to_tray(program, page):
    page.window.click(CLOSE_BUTTON)
    wait_until(lambda: not page.window.is_shown(), 20, what="the window hidden")


@pytest.mark.parametrize("leave", [unplug, another_receiver, hide_to_tray],
                         ids=["keyboard lost", "tab changed", "hidden"])
def test_leaving_the_page_ends_a_recording(program, text_field, leave):
    program.write_setting("exit_mode", "1")
    page = MacroPage(program)
    page.open()
    jump = macro_ids(program)[0]
    page.window.click(START)
    wait_until(lambda: shown(page.window.control(STOP)), 20, what="recording")
    assert not page.enabled(TAB_BAR) and not page.enabled(NEW)
    text_field.clear()
    text_field.type("a")
    assert settled(text_field.text, quiet=0.7) == ""
    leave(program, page)
    # The keys typed during the recording are kept, and typing reaches programs again (A
    # would run "Jump").
    wait_until(lambda: [row[:3] for row in records(program, jump)][-2:] ==
               [(PRESS, "A", VK_A), (RELEASE, "A", VK_A)], 20, what="the recording saved")
    text_field.clear()
    text_field.type("cd")
    assert settled(text_field.text) == "cd"


def test_recorded_delays_against_typed_delays(program, text_field):
    """Benchmark: 50 events typed with known pauses; prints the mean and 99th-percentile error
    of the recorded delays. Asserts only that every event was recorded."""
    page = MacroPage(program)
    page.open()
    macro = page.new_macro()
    rng = random.Random(7)
    pauses, keys = [], []
    for index in range(25):
        key = "abcdefghijklmnopqrstuvwxy"[index]
        down, up = rng.randint(30, 150), rng.randint(30, 150)
        keys += ["keydown", key, "sleep", down / 1000, "keyup", key]
        pauses.append(down)
        if index < 24:
            keys += ["sleep", up / 1000]
            pauses.append(up)
    assert page.record(text_field, *keys) == ""
    delays = [row[3] for row in records(program, macro)]
    assert len(delays) == 50
    errors = sorted(abs(delay - pause) for delay, pause in zip(delays, pauses))
    mean = sum(errors) / len(errors)
    p99 = errors[min(len(errors) - 1, int(0.99 * len(errors)))]
    print(f"\nrecorded delay error over {len(errors)} events: mean {mean:.1f} ms, p99 {p99} ms")
