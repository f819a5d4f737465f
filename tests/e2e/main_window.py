"""The program's main window and its dialogs as a user sees them: read through their
accessibility trees and clicked where the trees say the controls are.

The window's controls are painted by the toolkit, not child windows, so the tree is the only
way in from another process."""

from a11y import click, find, find_one, read_tree
from conftest import wait_until

# Control ids of the main window.
PRODUCT_TITLE = 38
CLOSE_BUTTON = 41
TAB_BAR = 49
HOME_PANEL = 50
STATUS = 55
KEYBOARDS = 56
FIRMWARE = 47
VERSION = 58
AUTORUN = 247
RESTORE_DEFAULTS = 249
PROGRAM_UPDATE = 250
FIRMWARE_UPDATE = 251

TABS = ["Home", "Keys", "Macros", "Lighting", "Settings"]
CONNECTED = "Keyboard connected"
NOT_CONNECTED = "No keyboard connected"
UPDATE_AVAILABLE = "update available"

# The program's own dialogs, by title, and their controls.
MESSAGE_BOX = "MessageBox"
CLOSE_TIP = "CloseWindowTipDlg"
WAIT = "WaitDlg"
OK, CANCEL = 33, 34
TO_TRAY, TO_EXIT, SAVE = 31, 32, 33


def shown(obj):
    return obj is not None and "invisible" not in obj["states"]


class Window:
    """A top-level window of the program, found by its title."""

    def __init__(self, title):
        self.title = title

    def tree(self, within=None):
        """The window's objects, or only those of one control and what lies inside it."""
        return read_tree(title=self.title, within=within)

    def control(self, control_id, tree=None):
        """The object of the control with that id, or None."""
        tree = read_tree(title=self.title, control_id=control_id) if tree is None else tree
        found = find(tree, id=control_id)
        return found[0] if found else None

    def click(self, control_id):
        obj = wait_until(lambda: self._clickable(control_id), 20,
                         what=f"control {control_id} of {self.title!r} shown")
        click(obj)

    def _clickable(self, control_id):
        obj = self.control(control_id)
        return obj if shown(obj) and "unavailable" not in obj["states"] else None

    def wait_until_open(self, timeout=20):
        return wait_until(self.tree, timeout, what=f"window {self.title!r}")

    def wait_until_gone(self, timeout=10):
        wait_until(lambda: not self.is_shown(), timeout, what=f"window {self.title!r} gone")

    def is_shown(self):
        return any(shown(window) for window in find(self.tree(), path=[]))


class MainWindow(Window):
    """The main window of one program copy, titled with its application name."""

    def __init__(self, program):
        super().__init__(program.name)

    def text(self, control_id):
        obj = self.control(control_id)
        return obj["name"] if obj else None

    def status(self):
        return self.text(STATUS)

    def firmware(self):
        return self.text(FIRMWARE)

    def tab_bar_shown(self, tree=None):
        return shown(self.control(TAB_BAR, tree))

    def tabs(self, tree=None):
        """The names of the tab items the bar shows, in order, and the selected one."""
        tree = self.tree(TAB_BAR) if tree is None else tree
        items = sorted(find(tree, parent=TAB_BAR, role="tab"), key=lambda item: item["item"])
        names = [item["name"] for item in items if shown(item)]
        selected = [item["name"] for item in items if "selected" in item["states"]]
        return names, selected[0] if len(selected) == 1 else selected

    def update_badge(self, button):
        obj = self.control(button)
        return obj["value"] if obj else None

    def wait_until_connected(self, timeout=30):
        """The status line reads connected already before the first device refresh; the tab
        bar shows only once a keyboard is found."""
        wait_until(lambda: self.tab_bar_shown() and self.status() == CONNECTED, timeout,
                   what="the connected state")

    def wait_until_not_connected(self, timeout=30):
        def not_connected():
            status = self.control(STATUS)
            return status and status["name"] == NOT_CONNECTED and not self.tab_bar_shown()

        wait_until(not_connected, timeout, what="the not-connected state")

    def click_tab(self, name):
        tab = find_one(self.tree(TAB_BAR), parent=TAB_BAR, role="tab", name=name)
        assert shown(tab), tab
        click(tab)

    def click_keyboard(self, name):
        click(find_one(self.tree(KEYBOARDS), parent=KEYBOARDS, name=name))
