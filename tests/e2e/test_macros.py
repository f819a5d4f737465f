"""The macro page as a user works it: macros made, recorded from the keyboard while the keys
reach no other program, their events retimed in place, their play settings, deleting one that a
key runs, and macro files written and read back. Everything is checked on the screen (the
accessibility tree) and in the profile database."""

import random
import shutil
import sqlite3

import pytest

from a11y import centre, click, find
from conftest import choose_file, held_keys, settled, wait_until, xdotool
from main_window import CLOSE_BUTTON, MESSAGE_BOX, OK, TAB_BAR, MainWindow, Window, shown
from test_key_mapping import empty_database  # noqa: F401 (a fixture)

MACRO_LIST, KEY_FIELD = 207, 213
NEW, DELETE, COPY, IMPORT, EXPORT, RENAME = 217, 218, 219, 220, 221, 222
PLAY_TIMES, RECORDED, NO_DELAYS, FIXED, FIXED_DELAY = 223, 225, 226, 227, 228
START, STOP, RECORDS, MACRO_TITLE = 230, 231, 242, 206
RECORD_UP, RECORD_DOWN, RECORD_DELETE, SAVE = 235, 236, 237, 243
MENU, PASTE = "Menu Window", 610
MESSAGE_TEXT = 32
NOT_SAVED = ("The change could not be saved: the profile database refused it. Close other "
             "programs that use it and try again.")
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

    def selected_macros(self):
        return [item["name"] for item in self.items(MACRO_LIST) if "selected" in item["states"]]

    def macro_row(self, name):
        return next(item for item in self.items(MACRO_LIST) if item["name"] == name)

    def right_click(self, x, y):
        xdotool("mousemove", "--sync", x, y, "click", "3")

    def right_click_macro(self, name):
        self.right_click(*centre(self.macro_row(name)))

    def below_the_rows(self, control_id):
        """A point inside the list control, under its last row."""
        x, y, width, height = self.window.control(control_id)["location"]
        return x + width // 2, y + height - 10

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


def play_settings(program, macro_id):
    return query(program, "SELECT delay_type FROM t_macro_data WHERE macro_id = ?", macro_id)[0]


def test_a_right_click_leaves_the_shown_macro_the_one_that_is_saved(program, text_field):
    page = MacroPage(program)
    page.open()
    first = page.new_macro()
    assert page.record(text_field, *TYPED) == ""
    recorded = records(program, first)
    assert len(recorded) == 4
    second = page.new_macro()
    wait_until(lambda: page.selected_macros() == ["Macro 2"], 20, what="the new macro selected")

    # The page shows the second macro: Save stores its (empty) records, not over the first's.
    page.right_click_macro("Macro 1")
    page.window.click(SAVE)
    page.window.click(NO_DELAYS)
    wait_until(lambda: play_settings(program, second) == (2,), 20, what="the shown macro saved")
    assert records(program, first) == recorded
    assert play_settings(program, first) == (1,)
    assert page.selected_macros() == ["Macro 2"]

    # A right click on empty space leaves it selected, and its changes are still stored.
    page.right_click(*page.below_the_rows(MACRO_LIST))
    page.window.click(FIXED)
    wait_until(lambda: play_settings(program, second) == (3,), 20,
               what="the play settings saved after the right click")
    assert page.selected_macros() == ["Macro 2"]

    # A copy takes the records along; the paste menu opens over any row and pastes it again.
    click(page.macro_row("Macro 1"))
    wait_until(lambda: len(page.record_rows()) == 4, 20, what="the first macro shown")
    page.window.click(COPY)
    wait_until(lambda: page.macros()[-1:] == ["Macro 1 - 1"], 20, what="the copy listed")
    page.right_click_macro("Jump")
    menu = Window(MENU)
    menu.wait_until_open()
    menu.click(PASTE)
    menu.wait_until_gone()
    wait_until(lambda: page.macros()[-1:] == ["Macro 1 - 2"], 20, what="the pasted copy listed")
    copies = macro_ids(program)[-2:]
    assert [records(program, copy) for copy in copies] == [recorded, recorded]
    assert page.selected_macros() == ["Macro 1"]
    assert len(page.record_rows()) == 4


def click_record(page, row, column_x):
    x, y, _, height = page.record_rows()[row]["location"]
    xdotool("mousemove", "--sync", x + column_x, y + height // 2, "click", "1")


def test_record_list_edits_are_stored(program, tmp_path):
    jump = macro_ids(program)[0]
    database = next((program.data_folder() / "db").glob("*_data_v1.db"))
    with sqlite3.connect(database) as db:
        db.executemany("INSERT INTO t_macrorecord(macro_id, type, record_index, desc, value, "
                       "delay_time) VALUES (?, ?, ?, ?, ?, ?)",
                       [(jump, RELEASE, 1, "B", VK_B, 7), (jump, PRESS, 2, "C", 67, 9)])
    db.close()
    down_b, up_b, down_c = (PRESS, "B", VK_B, 5), (RELEASE, "B", VK_B, 7), (PRESS, "C", 67, 9)
    page = MacroPage(program)
    page.open()
    wait_until(lambda: len(page.record_rows()) == 3, 20, what="the record list")

    def stored(expected, what):
        wait_until(lambda: records(program, jump) == expected, 20, what=what)

    click_record(page, 1, 50)
    page.window.click(RECORD_UP)
    stored([up_b, down_b, down_c], "the record moved up")
    page.window.click(RECORD_DOWN)
    stored([down_b, up_b, down_c], "the record moved down")
    page.window.click(RECORD_DOWN)
    stored([down_b, down_c, up_b], "the record moved down again")
    page.window.click(RECORD_DELETE)
    stored([down_b, down_c], "the record deleted")

    # A delay edit ended by a click on empty space is stored, and so is one ended after a
    # right click on empty space (the delay column starts 300 pixels into the row).
    click_record(page, 0, 320)
    xdotool("type", "--delay", "50", "250")
    xdotool("mousemove", "--sync", *page.below_the_rows(RECORDS), "click", "1")
    stored([down_b[:3] + (250,), down_c], "the delay ended by a click on empty space")
    click_record(page, 1, 320)
    xdotool("type", "--delay", "50", "300")
    page.right_click(*page.below_the_rows(RECORDS))
    xdotool("key", "Return")
    stored([down_b[:3] + (250,), down_c[:3] + (300,)], "the delay ended after a right click")

    # A file that is no macro is told, and adds nothing.
    broken = tmp_path / "broken.xml"
    broken.write_text("not a macro")
    page.window.click(IMPORT)
    choose_file("Open", broken)
    box = Window(MESSAGE_BOX)
    box.wait_until_open()
    box.click(OK)
    box.wait_until_gone()
    assert macro_ids(program) == [jump]
    assert page.macros() == ["Jump"]


def answer_not_saved():
    box = Window(MESSAGE_BOX)
    tree = box.wait_until_open()
    assert box.control(MESSAGE_TEXT, tree)["name"] == NOT_SAVED
    box.click(OK)
    box.wait_until_gone()


def test_a_refused_save_is_told_and_the_stored_macro_shown(program):
    jump = macro_ids(program)[0]
    database = next((program.data_folder() / "db").glob("*_data_v1.db"))
    with sqlite3.connect(database) as db:
        for table, change in (("t_macro_data", "UPDATE"), ("t_macrorecord", "DELETE")):
            db.execute(f"CREATE TRIGGER refuse_{table} BEFORE {change} ON {table} "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")
    db.close()
    page = MacroPage(program)
    page.open()
    wait_until(lambda: len(page.record_rows()) == 1, 20, what="the record list")

    page.window.click(NO_DELAYS)
    answer_not_saved()
    wait_until(lambda: "checked" in page.window.control(RECORDED)["states"], 20,
               what="the stored delay kind shown")
    assert "checked" not in page.window.control(NO_DELAYS)["states"]

    click_record(page, 0, 50)
    page.window.click(RECORD_DELETE)
    answer_not_saved()
    wait_until(lambda: len(page.record_rows()) == 1, 20, what="the stored record shown")
    assert records(program, jump) == [(PRESS, "B", VK_B, 5)]

    page.window.click(RENAME)
    xdotool("key", "End", *["BackSpace"] * 8)
    xdotool("type", "--delay", "50", "Run")
    xdotool("key", "Return")
    answer_not_saved()
    wait_until(lambda: page.macros() == ["Jump"], 20, what="the stored name shown")
    assert query(program, "SELECT name FROM t_macro_data") == [("Jump",)]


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
