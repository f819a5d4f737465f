"""The main window as a user drives it: the pages a keyboard brings, the home page, the close
button with each close behaviour, and the tray's way back and its close-behaviour item."""

import pytest

from conftest import dismiss, settled, wait_until
from main_window import (CLOSE_BUTTON, CLOSE_TIP, CONNECTED, HOME_PANEL, SAVE, TABS, TO_EXIT,
                         TO_TRAY, MainWindow, Window, shown)

KEYS_PANEL = 51
TRAY_CALLBACK = 1690
TRAY_LEFT_DOWN = 513
WM_COMMAND = 273
TRAY_CLOSE_BEHAVIOUR = 200
TRAY_EXIT = 100
WM_QUERYENDSESSION, WM_ENDSESSION = 17, 22
WM_SYSCOMMAND = 274
SC_CLOSE = 0xF060

HIDE_TOOLTIP = "Minimise to the tray"
EXIT_TOOLTIP = "Exit"


def panels_shown(window):
    return {panel for panel in (HOME_PANEL, KEYS_PANEL) if shown(window.control(panel))}


def test_a_keyboard_brings_its_pages_and_the_home_page_hides_them(install):
    program = install()
    emulator = program.attach_emulator(plugged="")
    program.start()
    window = MainWindow(program)
    window.wait_until_not_connected()
    assert window.tabs() == ([], "Home")
    assert panels_shown(window) == {HOME_PANEL}
    assert window.firmware() == ""

    emulator.command("plug 0")
    window.wait_until_connected()
    assert window.tabs() == (TABS, "Keys")
    assert panels_shown(window) == {KEYS_PANEL}

    # The home page hides the bar; its firmware line tells the keyboard's version.
    window.click_tab("Home")
    wait_until(lambda: not window.tab_bar_shown(), 20, what="the bar hidden")
    assert panels_shown(window) == {HOME_PANEL}
    assert window.status() == CONNECTED
    assert window.firmware() == "Firmware: 100"

    # Choosing the keyboard that is already in use brings the bar back and sends it nothing.
    reports = settled(lambda: len(emulator.reports()))
    window.click_keyboard("M614-RGB")
    wait_until(window.tab_bar_shown, 20, what="the bar shown again")
    assert window.tabs() == (TABS, "Keys")
    assert panels_shown(window) == {KEYS_PANEL}
    assert settled(lambda: len(emulator.reports())) == reports

    emulator.command("unplug 0")
    window.wait_until_not_connected()
    assert window.tabs() == ([], "Home")
    assert panels_shown(window) == {HOME_PANEL}
    assert window.firmware() == ""


def has_tray_icon(program, handle):
    """Whether the window with that handle has its icon in the notification area; asked also
    once the window is gone."""
    code, _ = program.probe("icon", str(handle))
    return code == 0


def hidden_to_the_tray(program, process):
    wait_until(lambda: program.window_state()["visible"] == 0, 20, what="the window hidden")
    assert process.poll() is None, "hiding keeps the program running"
    # A left click on the tray icon brings the window back.
    program.post(TRAY_CALLBACK, TRAY_LEFT_DOWN)
    wait_until(lambda: program.window_state()["visible"] == 1, 20, what="the window shown")
    assert process.poll() is None


def answer_close_tip(choice):
    """Chooses in the close-behaviour dialog and saves, or closes the dialog without a word
    (choice None)."""
    tip = Window(CLOSE_TIP)
    tip.wait_until_open()
    if choice is None:
        wait_until(lambda: dismiss(CLOSE_TIP), 10, what="the dialog closed")
    else:
        tip.click(choice)
        wait_until(lambda: "checked" in tip.control(choice)["states"], 10, what="the choice")
        tip.click(SAVE)
    tip.wait_until_gone()


# (close behaviour stored, the answer in the close-behaviour dialog or "no dialog", whether
# the program ends, close behaviour stored afterwards)
CLOSE_BUTTON_CASES = [
    pytest.param("0", TO_TRAY, False, "1", id="ask, tray chosen"),
    pytest.param("0", TO_EXIT, True, "2", id="ask, exit chosen"),
    pytest.param("0", None, True, "0", id="ask, dialog closed"),
    pytest.param("1", "no dialog", False, "1", id="tray"),
]


@pytest.mark.parametrize("stored, answer, ends, stored_after", CLOSE_BUTTON_CASES)
def test_close_button_follows_the_close_behaviour(install, stored, answer, ends, stored_after):
    program = install()
    program.write_setting("exit_mode", stored)
    process = program.start()
    window = MainWindow(program)
    window.wait_until_open()
    assert window.control(CLOSE_BUTTON)["name"] == HIDE_TOOLTIP
    window.click(CLOSE_BUTTON)
    if answer == "no dialog":
        wait_until(lambda: program.window_state()["visible"] == 0, 20, what="the window hidden")
        assert not Window(CLOSE_TIP).is_shown()
    else:
        answer_close_tip(answer)
    if ends:
        assert process.wait(timeout=20) == 0
    else:
        hidden_to_the_tray(program, process)
    assert program.setting("exit_mode") == stored_after


# (close behaviour stored, the close button's name (its tooltip), the answer in the dialog the
# tray item opens, the name afterwards, whether the close button then ends the program)
TRAY_ITEM_CASES = [
    pytest.param("1", HIDE_TOOLTIP, TO_EXIT, EXIT_TOOLTIP, True, id="tray to exit"),
    pytest.param("2", EXIT_TOOLTIP, TO_TRAY, HIDE_TOOLTIP, False, id="exit to tray"),
]


@pytest.mark.parametrize("stored, before, answer, after, ends", TRAY_ITEM_CASES)
def test_tray_item_changes_the_close_behaviour(install, stored, before, answer, after, ends):
    program = install()
    program.write_setting("exit_mode", stored)
    process = program.start()
    window = MainWindow(program)
    window.wait_until_open()
    assert window.control(CLOSE_BUTTON)["name"] == before

    program.post(WM_COMMAND, 0, TRAY_CLOSE_BEHAVIOUR)
    answer_close_tip(answer)
    wait_until(lambda: window.control(CLOSE_BUTTON)["name"] == after, 10, what="the tooltip")
    assert process.poll() is None

    # The close button now does what was chosen, without asking.
    window.click(CLOSE_BUTTON)
    if ends:
        assert process.wait(timeout=20) == 0
    else:
        hidden_to_the_tray(program, process)


# What Alt+F4 and the taskbar's "Close window" send: the close behaviour holds as for the close
# button. (close behaviour stored, whether the program ends)
@pytest.mark.parametrize("stored, ends", [pytest.param("1", False, id="tray"),
                                          pytest.param("2", True, id="exit")])
def test_alt_f4_follows_the_close_behaviour(install, stored, ends):
    program = install()
    program.write_setting("exit_mode", stored)
    process = program.start()
    MainWindow(program).wait_until_open()
    program.post(WM_SYSCOMMAND, 0, SC_CLOSE)
    if ends:
        assert process.wait(timeout=20) == 0
    else:
        hidden_to_the_tray(program, process)


def test_tray_exit_ends_the_program_and_removes_its_icon(install):
    program = install()
    program.write_setting("exit_mode", "1")
    process = program.start()
    handle = program.wait_for_window()["handle"]
    wait_until(lambda: has_tray_icon(program, handle), 20, what="the tray icon")
    program.post(WM_COMMAND, 0, TRAY_EXIT)
    assert process.wait(timeout=20) == 0
    assert not has_tray_icon(program, handle)


def test_a_restarted_taskbar_gets_the_icon_again(install):
    program = install()
    program.write_setting("exit_mode", "1")
    process = program.start()
    handle = program.wait_for_window()["handle"]
    wait_until(lambda: has_tray_icon(program, handle), 20, what="the tray icon")
    program.probe("restart-taskbar")
    assert has_tray_icon(program, handle)
    # Hidden to the tray, the window is reached through the icon again.
    MainWindow(program).click(CLOSE_BUTTON)
    hidden_to_the_tray(program, process)


def test_a_log_off_that_is_cancelled_leaves_the_program_running(install):
    program = install()
    process = program.start()
    MainWindow(program).wait_until_open()
    program.post(WM_QUERYENDSESSION, 0)
    program.post(WM_ENDSESSION, 0, 0)
    assert settled(lambda: (process.poll(), program.window_state()["visible"])) == (None, 1)
    program.post(WM_ENDSESSION, 0, 1)
    assert process.wait(timeout=20) == 0
