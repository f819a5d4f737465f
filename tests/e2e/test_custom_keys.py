"""The custom-key page as a user works it: profiles made on the first start, keys reassigned
through the keyboard view, the key function picker, the key's context menu and the assignment
dialog, and profiles added, renamed, deleted, exported and imported. What the page stores is
read from the profile database; what a key does is typed into another program's text field,
which shows that every change reached the key filter at once."""

import sqlite3

from a11y import centre, click, find
from conftest import choose_file, held_keys, settled, wait_until, xdotool
from main_window import CANCEL, MESSAGE_BOX, OK, MainWindow, Window

# Controls of the page.
ADD, DELETE, RENAME, IMPORT, EXPORT = 60, 61, 62, 63, 64
PROFILES = 66
KEYBOARD = 67
PICKER = 69
# The context menu and its items.
MENU = "Menu Window"
RESET, DISABLE, MACRO, SHORTCUT = 606, 607, 608, 609
# The assignment dialog.
ASSIGNMENT = "CustomKeyDlg"
DIALOG_CLOSE, VALUES, APPLY = 32, 37, 44
DROP_DOWN = "ComboWnd"
UNDO = "Ctrl+Z (undo)"  # shortcut 5
MESSAGE_TEXT = 32

# Key codes of the layout (HID keyboard usages), assignment kinds and virtual keys.
KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F = 4, 5, 6, 7, 8, 9
KEY_F1, KEY_F2 = 58, 59
DISABLED, KEY, SHORTCUT_KIND = 1, 2, 7
MACRO_KIND = 3
# Macro record types: one that carries no key event, a key press and a key release.
NO_KEY_EVENT, PRESS, RELEASE = 1, 2, 3
VK_G = 0x47
VOLUME_UP = 234  # the picker's value
VK_VOLUME_UP = 0xAF

PROFILE_NAMES = ["Profile 1", "Profile 2", "Profile 3"]
BAD_NAME = "The name is empty or contains a word that is not allowed."
PROFILE_LIMIT = "You already have 200 profiles; delete one before adding another."
NO_KEY_EVENTS = "This macro has no key events yet. Record some first."
NO_MACROS = "There is no macro yet. Make one on the macro page first."
NOT_SAVED = ("The change could not be saved: the profile database refused it. Close other "
             "programs that use it and try again.")


class Database:
    """The program copy's profile database, read the way the page writes it."""

    def __init__(self, program):
        self.program = program

    def path(self):
        found = list((self.program.data_folder() / "db").glob("*_data_v1.db"))
        return found[0] if found else None

    def rows(self, sql, *parameters):
        connection = sqlite3.connect(self.path())
        try:
            return connection.execute(sql, parameters).fetchall()
        finally:
            connection.close()

    def profiles(self):
        """(id, name, status) in the store's order."""
        return self.rows("SELECT profile, name, status FROM t_profile_data ORDER BY profile")

    def active(self):
        return [name for _, name, status in self.profiles() if status == 1]

    def profile_id(self, name):
        return next(p for p, n, _ in self.profiles() if n == name)

    def assignments(self, profile):
        """{key code: (kind, value, value2, value3, text)} on layer 0."""
        return {row[0]: row[1:] for row in self.rows(
            "SELECT key_code, macro_type, macro_value, macro_value2, macro_value3, macro_desc "
            "FROM t_key_macro_data WHERE profile = ? AND fn_layer = 0", profile)}

    def wait_for(self, condition, what):
        return wait_until(lambda: self.path() and condition(), 20, what=what)


class KeysPage:
    """The custom-key page of a running program."""

    def __init__(self, program):
        self.window = MainWindow(program)

    def items(self, parent, tree=None):
        return find(self.window.tree(parent) if tree is None else tree, parent=parent)

    def item(self, parent, name):
        found = [o for o in self.items(parent) if o["name"] == name]
        assert found, f"no item {name!r} in control {parent}"
        return found[0]

    def profiles(self):
        """The names the list shows, and the selected one (None for none)."""
        items = sorted(self.items(PROFILES), key=lambda o: o["item"])
        selected = [o["name"] for o in items if "selected" in o["states"]]
        return [o["name"] for o in items], (selected[0] if selected else None)

    def select_profile(self, name):
        click(self.item(PROFILES, name))

    def click_key(self, name):
        click(self.item(KEYBOARD, name))

    def menu_command(self, key, item):
        x, y = centre(self.item(KEYBOARD, key))
        xdotool("mousemove", "--sync", str(x), str(y), "click", "3")
        menu = Window(MENU)
        menu.wait_until_open()
        menu.click(item)
        menu.wait_until_gone()

    def pick(self, name):
        click(self.item(PICKER, name))


def typed(field, text):
    """What the field holds after typing `text` one key at a time, each key's effect awaited:
    a remapped key is typed by the program after the hook has let it go, so a next key typed
    at once may overtake it on a loaded machine."""
    field.clear()
    for key in text:
        field.type(key)
        settled(field.text, quiet=0.5)
    return field.text()


def answer(button, expected_text=None):
    box = Window(MESSAGE_BOX)
    tree = box.wait_until_open()
    if expected_text is not None:
        assert box.control(MESSAGE_TEXT, tree)["name"] == expected_text
    box.click(button)
    box.wait_until_gone()


def start_on_the_keys_page(install):
    program = install()
    program.attach_emulator(plugged="0")
    program.start()
    window = MainWindow(program)
    window.wait_until_connected()
    window.click_tab("Keys")
    database = Database(program)
    database.wait_for(lambda: len(database.profiles()) == 3, "the default profiles")
    page = KeysPage(program)
    wait_until(lambda: page.profiles()[0] == PROFILE_NAMES, 20, what="the profile list")
    return program, database, page


def test_first_start_and_assignments_take_effect_at_once(install, text_field):
    program, database, page = start_on_the_keys_page(install)
    assert [(name, status) for _, name, status in database.profiles()] == [
        ("Profile 1", 1), ("Profile 2", 0), ("Profile 3", 0)]
    assert database.rows("SELECT count(*) FROM t_configdata") == [(11,)]
    assert page.profiles() == (PROFILE_NAMES, "Profile 1")
    profile = database.profile_id("Profile 1")

    page.click_key("A")
    page.pick("B")
    database.wait_for(lambda: database.assignments(profile).get(KEY_A, (0,))[:2] == (KEY, KEY_B),
                      "A stored as B")
    assert typed(text_field, "xay") == "xby"

    page.menu_command("C", DISABLE)
    database.wait_for(lambda: database.assignments(profile).get(KEY_C) == (
        DISABLED, 0, 0, 0, "Disabled"), "C stored as disabled")
    assert typed(text_field, "xcy") == "xy"

    page.menu_command("C", RESET)
    database.wait_for(lambda: KEY_C not in database.assignments(profile), "C reset")
    assert typed(text_field, "xcy") == "xcy"

    page.click_key("D")
    page.pick("Volume up")
    database.wait_for(lambda: database.assignments(profile).get(KEY_D, (0,))[:2] == (
        KEY, VOLUME_UP), "D stored as volume up")
    text_field.clear()
    text_field.focus()
    xdotool("keydown", "d")
    try:
        wait_until(lambda: VK_VOLUME_UP in held_keys(), 10, what="volume up held")
    finally:
        xdotool("keyup", "d")
    assert text_field.text() == ""

    # The picker's choice replaces the key's earlier assignment: one row per key.
    page.click_key("A")
    page.pick("C")
    database.wait_for(lambda: database.assignments(profile).get(KEY_A, (0,))[:2] == (KEY, KEY_C),
                      "A stored as C")
    assert typed(text_field, "xay") == "xcy"

    # The shortcut dialog: its close button stores nothing; Apply stores the shortcut chosen
    # in its list, Ctrl+Z, which takes back what was typed into the field.
    page.menu_command("E", SHORTCUT)
    dialog = Window(ASSIGNMENT)
    dialog.wait_until_open()
    dialog.click(DIALOG_CLOSE)
    dialog.wait_until_gone()
    assert KEY_E not in database.assignments(profile)
    page.menu_command("E", SHORTCUT)
    dialog.wait_until_open()
    dialog.click(VALUES)
    drop_down = Window(DROP_DOWN)
    click(next(o for o in drop_down.wait_until_open() if o["name"] == UNDO))
    drop_down.wait_until_gone()
    dialog.click(APPLY)
    dialog.wait_until_gone()
    assert database.assignments(profile)[KEY_E][:2] == (SHORTCUT_KIND, 5)
    assert typed(text_field, "xye") == ""

    # A macro without a key event is refused and the dialog stays open.
    connection = sqlite3.connect(database.path())
    with connection:
        macro = connection.execute("INSERT INTO t_macro_data(play_times, delay_type, delay_time, "
                                   "link_count, name) VALUES (1, 1, 0, 0, 'Empty')").lastrowid
        connection.execute("INSERT INTO t_macrorecord(macro_id, type, record_index, desc, value, "
                           "delay_time) VALUES (?, ?, 0, '', 0, 10)", (macro, NO_KEY_EVENT))
    connection.close()
    page.menu_command("F", MACRO)
    dialog.wait_until_open()
    dialog.click(APPLY)
    answer(OK, NO_KEY_EVENTS)
    assert dialog.is_shown()
    dialog.click(DIALOG_CLOSE)
    dialog.wait_until_gone()
    assert KEY_F not in database.assignments(profile)

    # A macro chosen in the dialog runs when its key is pressed: it types what it recorded.
    connection = sqlite3.connect(database.path())
    with connection:
        typing = connection.execute("INSERT INTO t_macro_data(play_times, delay_type, "
                                    "delay_time, link_count, name) "
                                    "VALUES (1, 1, 0, 0, 'Type G')").lastrowid
        connection.executemany("INSERT INTO t_macrorecord(macro_id, type, record_index, desc, "
                               "value, delay_time) VALUES (?, ?, ?, 'G', ?, 10)",
                               [(typing, PRESS, 0, VK_G), (typing, RELEASE, 1, VK_G)])
    connection.close()
    page.menu_command("F", MACRO)
    dialog.wait_until_open()
    dialog.click(VALUES)
    click(next(o for o in drop_down.wait_until_open() if o["name"] == "Type G"))
    drop_down.wait_until_gone()
    dialog.click(APPLY)
    dialog.wait_until_gone()
    assert database.assignments(profile)[KEY_F][:2] == (MACRO_KIND, typing)
    assert typed(text_field, "xfy") == "xgy"


def rename_to(page, text):
    page.window.click(RENAME)
    xdotool("key", "End")
    xdotool("key", "--repeat", "20", "BackSpace")
    if text:
        xdotool("type", "--delay", "50", text)
    xdotool("key", "Return")


def test_profiles_are_added_renamed_deleted_exported_and_imported(install, tmp_path):
    program, database, page = start_on_the_keys_page(install)

    # A new profile becomes the one the keys follow.
    page.window.click(ADD)
    database.wait_for(lambda: database.active() == ["Profile 4"], "Profile 4 active")
    assert page.profiles() == (PROFILE_NAMES + ["Profile 4"], "Profile 4")
    new = database.profile_id("Profile 4")
    # Keys that no name or path below needs: the new profile's keys are in force at once.
    page.click_key("F1")
    page.pick("B")
    page.menu_command("F2", DISABLE)
    database.wait_for(lambda: set(database.assignments(new)) == {KEY_F1, KEY_F2},
                      "the new profile's assignments")

    for refused in ["my shit profile", ""]:
        rename_to(page, refused)
        answer(OK, BAD_NAME)
        assert database.profiles()[-1][1] == "Profile 4"
        assert page.profiles()[0][-1] == "Profile 4"
    rename_to(page, "Gaming")
    database.wait_for(lambda: database.profiles()[-1][1] == "Gaming", "the profile renamed")

    exported = tmp_path / "gaming.set.xml"
    page.window.click(EXPORT)
    wait_until(lambda: program.window_state()["enabled"] == 0, 10,
               what="the window disabled under the save dialog")
    choose_file("Save As", exported)
    wait_until(exported.exists, 20, what="the exported file")
    wait_until(lambda: program.window_state()["enabled"] == 1, 10, what="the window enabled")

    page.window.click(IMPORT)
    choose_file("Open", exported)
    database.wait_for(lambda: database.active() == ["gaming"], "the imported profile active")
    imported = database.profile_id("gaming")
    assert database.assignments(imported) == database.assignments(new)
    assert database.assignments(imported)[KEY_F2][0] == DISABLED
    assert page.profiles() == (PROFILE_NAMES + ["Gaming", "gaming"], "gaming")

    # A file that is not a profile, and a database that is full, are both told.
    broken = tmp_path / "broken.xml"
    broken.write_text("not a profile")
    page.window.click(IMPORT)
    choose_file("Open", broken)
    answer(OK)
    connection = sqlite3.connect(database.path())
    with connection:
        connection.executemany("INSERT INTO t_profile_data(name, status, app, type) "
                               "VALUES (?, 0, '', 0)", [(f"Filler {n}",) for n in range(195)])
    connection.close()
    page.window.click(IMPORT)
    choose_file("Open", exported)
    answer(OK, PROFILE_LIMIT)
    assert len(database.profiles()) == 200

    # Deleting asks first; the entry before it takes its place, in the store as well.
    page.window.click(DELETE)
    answer(CANCEL)
    assert "gaming" in [name for _, name, _ in database.profiles()]
    page.window.click(DELETE)
    answer(OK)
    database.wait_for(lambda: database.active() == ["Gaming"], "the profile before it active")
    assert "gaming" not in [name for _, name, _ in database.profiles()]
    assert page.profiles() == (PROFILE_NAMES + ["Gaming"], "Gaming")


def test_the_profile_chosen_in_the_list_is_the_one_the_keys_follow(install, text_field):
    program, database, page = start_on_the_keys_page(install)
    second, third = database.profile_id("Profile 2"), database.profile_id("Profile 3")
    connection = sqlite3.connect(database.path())
    with connection:
        connection.executemany(
            "INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value, "
            "layout_desc, macro_type, macro_value, macro_value2, macro_value3, macro_desc) "
            "VALUES (?, 0, ?, 0, '', ?, ?, 0, 0, ?)",
            [(second, KEY_A, KEY, KEY_B, "B"), (third, KEY_A, KEY, KEY_C, "C")])
    connection.close()

    def in_force(name, typed_a):
        database.wait_for(lambda: database.active() == [name], f"{name} active")
        assert page.profiles()[1] == name
        assert typed(text_field, "xay") == f"x{typed_a}y"

    page.select_profile("Profile 2")
    in_force("Profile 2", "b")

    # A press dragged off its row still chooses the row it selected.
    x, y = centre(page.item(PROFILES, "Profile 3"))
    empty = below_the_rows(page)
    xdotool("mousemove", "--sync", x, y, "mousedown", "1")
    xdotool("mousemove", "--sync", *empty, "mouseup", "1")
    in_force("Profile 3", "c")

    # A right click chooses nothing: the list keeps showing the profile in force.
    xdotool("mousemove", "--sync", *centre(page.item(PROFILES, "Profile 1")), "click", "3")
    xdotool("mousemove", "--sync", *empty, "click", "3")
    in_force("Profile 3", "c")


def below_the_rows(page):
    x, y, width, height = page.window.control(PROFILES)["location"]
    return x + width // 2, y + height - 10


def test_the_assignment_dialog_tells_what_it_could_not_store(install):
    program, database, page = start_on_the_keys_page(install)
    profile = database.profile_id("Profile 1")
    dialog = Window(ASSIGNMENT)

    page.menu_command("E", MACRO)
    dialog.wait_until_open()
    dialog.click(APPLY)
    answer(OK, NO_MACROS)
    assert dialog.is_shown()
    dialog.click(DIALOG_CLOSE)
    dialog.wait_until_gone()

    connection = sqlite3.connect(database.path())
    with connection:
        connection.execute("CREATE TRIGGER refuse BEFORE INSERT ON t_key_macro_data "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")
    connection.close()
    page.menu_command("E", SHORTCUT)
    dialog.wait_until_open()
    dialog.click(APPLY)
    answer(OK, NOT_SAVED)
    assert dialog.is_shown()
    dialog.click(DIALOG_CLOSE)
    dialog.wait_until_gone()
    assert KEY_E not in database.assignments(profile)
