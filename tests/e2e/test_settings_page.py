"""The settings page's restore of the defaults: the question first, then the settings, the
start with Windows and the keyboard itself back to how they came, under a wait dialog that a
keyboard pulled out in the middle does not leave behind."""

from conftest import wait_until
from main_window import (AUTORUN, CANCEL, CLOSE_BUTTON, MESSAGE_BOX, OK, RESTORE_DEFAULTS, WAIT,
                         MainWindow, Window)

# The keyboard's factory reset over the cable: a feature report on the command interface.
FACTORY_RESET = "07f0aa"
# Over the wireless receiver the reset is two payloads 1.6 s apart: a start and an end.
WIRELESS_RESET_START = "00bbaa9988aaaaaaaaaaaa"


def factory_resets(emulator):
    return [r for r in emulator.reports("feature-send", FACTORY_RESET)
            if r["interface"] == "cable/command" and r["result"] == "ok"]


def checked(window, control_id):
    return "checked" in window.control(control_id)["states"]


def start_on_the_settings_page(install, plugged="0"):
    program = install()
    emulator = program.attach_emulator(plugged=plugged)
    program.write_setting("exit_mode", "2")
    process = program.start()
    window = MainWindow(program)
    window.wait_until_connected()
    window.click_tab("Settings")
    window.click(AUTORUN)
    wait_until(program.autorun, 10, what="the program started with Windows")
    assert checked(window, AUTORUN)
    return program, emulator, process, window


def answer_the_question(button):
    question = Window(MESSAGE_BOX)
    question.wait_until_open()
    question.click(button)
    question.wait_until_gone()


def test_restore_defaults_asks_then_resets_the_settings_and_the_keyboard(install):
    program, emulator, process, window = start_on_the_settings_page(install)
    autorun = program.autorun()
    assert autorun.endswith('Clavira.exe"'), autorun

    window.click(RESTORE_DEFAULTS)
    answer_the_question(CANCEL)
    assert program.setting("exit_mode") == "2"
    assert program.autorun() == autorun
    assert checked(window, AUTORUN)
    assert factory_resets(emulator) == []

    window.click(RESTORE_DEFAULTS)
    answer_the_question(OK)
    wait_until(lambda: factory_resets(emulator), 20, what="the keyboard's factory reset")
    # Well inside the 20 s after which the dialog would close itself.
    Window(WAIT).wait_until_gone(timeout=10)
    wait_until(lambda: program.window_state()["enabled"] == 1, 10, what="the window enabled")
    assert program.setting("exit_mode") == "0"
    assert program.autorun() is None
    assert not checked(window, AUTORUN)
    assert window.control(CLOSE_BUTTON)["name"] == "Minimise to the tray"
    assert len(factory_resets(emulator)) == 1
    assert process.poll() is None


def test_keyboard_pulled_out_during_the_reset_leaves_no_wait_dialog(install):
    program, emulator, process, window = start_on_the_settings_page(install, plugged="1")
    window.click(RESTORE_DEFAULTS)
    emulator.command("unplug 1 after 1")
    answer_the_question(OK)
    window.wait_until_not_connected()
    Window(WAIT).wait_until_gone(timeout=10)
    wait_until(lambda: program.window_state()["enabled"] == 1, 10, what="the window enabled")
    assert process.poll() is None

    # The keyboard went between the reset's two payloads: the task was under way.
    outputs = emulator.reports("output")
    starts = [i for i, r in enumerate(outputs) if r["bytes"].startswith(WIRELESS_RESET_START)]
    assert len(starts) == 1 and outputs[starts[0]]["result"] == "ok"
    assert all(r["result"] != "ok" for r in outputs[starts[0] + 1:])
