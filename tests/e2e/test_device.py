"""The program with the emulated keyboard: connecting at start, following it as it is
plugged and unplugged, the window during a device task, and letting it go at the end."""

import subprocess
import time

from conftest import PROBE, screenshot, settled, wait_until, wine_command
from main_window import MainWindow


def test_connects_to_the_keyboard_at_start(install):
    program = install()
    emulator = program.attach_emulator(plugged="0")
    emulator.command("firmware 0105")
    program.start()
    window = MainWindow(program)
    window.wait_until_connected()
    wait_until(lambda: window.firmware() == "Firmware: 105", 10, what="firmware line")

    # The first connection opens the command interface; the firmware check asks the keyboard
    # once, through a feature report answered by a feature read.
    reads = emulator.firmware_reads()
    assert len(reads) == 1 and reads[0]["interface"] == "cable/command"
    gets = emulator.reports("feature-get")
    assert gets and gets[0]["bytes"].startswith("07") and gets[0]["time"] >= reads[0]["time"]
    assert emulator.state()["open_handles"] == 2, "command and per-key interfaces"
    screenshot("connected")


def test_plugging_and_unplugging_changes_the_state_and_sends_the_tasks_again(install):
    program = install()
    emulator = program.attach_emulator(plugged="")
    program.start()
    window = MainWindow(program)
    window.wait_until_not_connected()
    assert emulator.firmware_reads() == []

    # Windows announces each of a mode's interfaces, and every announcement that matches the
    # keyboard refreshes the device list once more: a connection re-sends the firmware check
    # one or more times, a disconnection sends nothing. (command, interface read, or None for
    # no keyboard left)
    steps = [
        ("plug 0", "cable"),
        ("unplug 0", None),
        ("plug 0", "cable"),
        ("plug 1", "cable"),  # the cable keeps the commands
        ("unplug 0", "wireless1"),
        ("unplug 1", None),
    ]
    for command, reader in steps:
        before = len(emulator.firmware_reads())
        emulator.command(command)
        if reader:
            wait_until(lambda: len(emulator.firmware_reads()) > before, 30, what=command)
            window.wait_until_connected()
        else:
            window.wait_until_not_connected()
        reads = settled(lambda: len(emulator.firmware_reads()))
        if reader:
            assert emulator.firmware_reads()[-1]["interface"] == f"{reader}/command", command
            assert settled(window.firmware) == "Firmware: 100", command
        else:
            assert reads == before, command
            assert window.firmware() == "", command


def test_window_takes_input_while_the_update_service_keeps_silent(install, silent_server):
    program = install()
    program.attach_emulator(plugged="0")
    program.set_update_services(silent_server.url("clavira"), silent_server.url("firmware"))
    program.start()
    window = MainWindow(program)
    window.wait_until_connected()
    # The checks wait for an answer that never comes; the window is not theirs to hold.
    wait_until(lambda: silent_server.connections, 20, what="a check waiting")
    assert settled(lambda: program.window_state()["enabled"]) == 1
    assert silent_server.waiting() >= 1
    assert window.firmware() == "Firmware: 100"


def test_closing_stops_the_worker_and_closes_the_keyboard(install):
    program = install()
    emulator = program.attach_emulator(plugged="0")
    process = program.start()
    MainWindow(program).wait_until_connected()
    assert emulator.state()["open_handles"] > 0
    program.probe("close")
    # A thread left running would keep the process from ending normally.
    assert process.wait(timeout=20) == 0
    assert emulator.state()["open_handles"] == 0


def test_exit_request_from_another_process(install):
    program = install()
    emulator = program.attach_emulator(plugged="0")
    process = program.start()
    MainWindow(program).wait_until_connected()
    program.post(1691, 609)
    time.sleep(1)
    assert process.poll() is None, "only 610 asks the program to end"
    program.post(1691, 610)
    assert process.wait(timeout=20) == 0
    assert emulator.state()["open_handles"] == 0


def test_refresh_leaves_other_programs_windows_alone(install):
    # Another program's window of the toolkit's class, titled like a dialog the refresh closes.
    decoy = subprocess.Popen([wine_command(), str(PROBE), "decoy", "MessageBox"])
    try:
        program = install()
        emulator = program.attach_emulator(plugged="")
        program.start()
        window = MainWindow(program)
        window.wait_until_not_connected()
        emulator.command("plug 0")
        window.wait_until_connected()
        time.sleep(1)
        assert decoy.poll() is None
    finally:
        decoy.kill()
        decoy.wait()
