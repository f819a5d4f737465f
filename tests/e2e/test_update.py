"""Updates from a local update service: a newer program or firmware is downloaded, unpacked
and started and the program ends; a hostile package starts nothing and writes nothing outside
the work folder."""

import zipfile

import pytest

from conftest import INSTALLER, local_app_data, settled, wait_until
from main_window import (CANCEL, FIRMWARE_UPDATE, MESSAGE_BOX, OK, PROGRAM_UPDATE,
                         UPDATE_AVAILABLE, MainWindow, Window)



def make_package(path, entries):
    with zipfile.ZipFile(path, "w") as package:
        for name, data in entries.items():
            # ZipInfo keeps the name exactly as given, ".." and all.
            package.writestr(zipfile.ZipInfo(name), data)
    return path


def start_with_service(install, update_server, firmware="0100"):
    program = install()
    emulator = program.attach_emulator(plugged="0")
    emulator.command(f"firmware {firmware}")
    program.set_update_services(update_server.url("clavira"), update_server.url("firmware"))
    return program, emulator, program.start()


def test_newer_program_is_installed_and_the_program_ends(install, update_server, tmp_path):
    installer = INSTALLER.read_bytes()
    update_server.offer("clavira", "1.0.1", make_package(
        tmp_path / "Keyboard-Software-1.0.1.zip",
        {"Keyboard-Software-1.0.1.exe": installer, "notes/readme.txt": b"what is new"}))
    program, emulator, process = start_with_service(install, update_server)

    assert process.wait(timeout=60) == 0
    work = program.data_folder() / "temp"
    marker = wait_until(lambda: (work / "Keyboard-Software-1.0.1.ran").exists() and
                        (work / "Keyboard-Software-1.0.1.ran"), 20, what="the installer's marker")
    assert marker.read_text().endswith("temp\\Keyboard-Software-1.0.1.exe")
    assert (work / "notes" / "readme.txt").read_bytes() == b"what is new"
    assert not (work / "Keyboard-Software-1.0.1.zip").exists(), "the package is removed"
    assert "/clavira/version" in update_server.requests
    # The check and the download run beside the first connection, which may have opened the
    # keyboard meanwhile: it is let go before the end.
    state = emulator.state()
    assert state is None or state["open_handles"] == 0


def test_hostile_package_starts_nothing_and_writes_nothing_outside(install, update_server,
                                                                   tmp_path):
    update_server.offer("clavira", "1.0.1", make_package(
        tmp_path / "Keyboard-Software-1.0.1.zip",
        {"Keyboard-Software-1.0.1.exe": INSTALLER.read_bytes(),
         "../../escaped.txt": b"outside"}))
    program, _, process = start_with_service(install, update_server)

    program.wait_for_window()
    # The program stays, and offers the update on its button instead.
    wait_until(lambda: MainWindow(program).update_badge(PROGRAM_UPDATE) == UPDATE_AVAILABLE, 30,
               what="the update mark")
    assert any(r.endswith("Keyboard-Software-1.0.1.zip") for r in update_server.requests)
    assert process.poll() is None
    work = program.data_folder() / "temp"
    assert list(work.iterdir()) == [], "nothing unpacked, and the refused package removed"
    assert not (local_app_data() / "escaped.txt").exists()
    assert not (program.data_folder() / "escaped.txt").exists()


# (keyboard's firmware, whether the service has the package, firmware line, badge, ends)
FIRMWARE_CASES = [
    # 0x0106 reads as version 106: current, nothing to do.
    pytest.param("0106", True, "Firmware: 106", "", False, id="current"),
    # 0x0105 is older: the tool is downloaded and started, and the program ends.
    pytest.param("0105", True, None, None, True, id="older"),
    # Older, but the package cannot be had: the button offers the update instead.
    pytest.param("0105", False, "Firmware: 105", UPDATE_AVAILABLE, False, id="older, no package"),
]


@pytest.mark.parametrize("keyboard, package, line, badge, ends", FIRMWARE_CASES)
def test_firmware_check_against_the_keyboard(install, update_server, tmp_path, keyboard, package,
                                             line, badge, ends):
    update_server.offer("firmware", "106", package and make_package(
        tmp_path / "FirmwareUpdateTool-106.zip",
        {"FirmwareUpdateTool-106.exe": INSTALLER.read_bytes()}))
    program, emulator, process = start_with_service(install, update_server, firmware=keyboard)
    marker = program.data_folder() / "temp" / "FirmwareUpdateTool-106.ran"
    if ends:
        assert process.wait(timeout=60) == 0
        assert emulator.state()["open_handles"] == 0, "the keyboard is let go before the end"
        wait_until(marker.exists, 20, what="the firmware tool's marker")
        assert any(r.endswith("FirmwareUpdateTool-106.zip") for r in update_server.requests)
        return
    window = MainWindow(program)
    window.wait_until_connected()
    wait_until(lambda: window.firmware() == line, 20, what="firmware line")
    wait_until(lambda: "/firmware/version" in update_server.requests, 20,
               what="the firmware check")
    wait_until(lambda: window.update_badge(FIRMWARE_UPDATE) == badge, 20, what="the badge")
    assert settled(lambda: window.update_badge(FIRMWARE_UPDATE)) == badge
    assert process.poll() is None
    assert not marker.exists()
    if not badge:
        assert not any(r.endswith(".zip") for r in update_server.requests)


def test_a_silent_update_service_does_not_hold_up_the_pages(install, silent_server):
    program = install()
    program.attach_emulator(plugged="0")
    program.set_update_services(silent_server.url("clavira"), silent_server.url("firmware"))
    program.start()
    window = MainWindow(program)
    window.wait_until_connected()
    # The program check, asked before the first connection, still waits for its answer.
    assert silent_server.connections and silent_server.waiting() >= 1, \
        "the pages waited until the check gave up"
    assert window.firmware() == "Firmware: 100"


def test_firmware_button_installs_the_offered_firmware_once_confirmed(install, update_server,
                                                                      tmp_path):
    # The keyboard has the firmware offered: nothing is installed until the user asks.
    update_server.offer("firmware", "106", make_package(
        tmp_path / "FirmwareUpdateTool-106.zip",
        {"FirmwareUpdateTool-106.exe": INSTALLER.read_bytes()}))
    program, _, process = start_with_service(install, update_server, firmware="0106")
    window = MainWindow(program)
    window.wait_until_connected()
    wait_until(lambda: "/firmware/version" in update_server.requests, 20,
               what="the firmware check")
    window.click_tab("Settings")
    question = Window(MESSAGE_BOX)
    for answer in (CANCEL, OK):
        window.click(FIRMWARE_UPDATE)
        question.wait_until_open()
        question.click(answer)
        question.wait_until_gone()
        if answer == CANCEL:
            requests = settled(lambda: len(update_server.requests))
            assert not any(r.endswith(".zip") for r in update_server.requests[:requests])
    assert process.wait(timeout=60) == 0
    assert any(r.endswith("FirmwareUpdateTool-106.zip") for r in update_server.requests)
    wait_until((program.data_folder() / "temp" / "FirmwareUpdateTool-106.ran").exists, 20,
               what="the firmware tool's marker")
