"""The lighting page as a user drives it: modes chosen from the list, their parameters changed
with the sliders, buttons, check box, colour fields and colour wheel, keys painted one by one,
music played to the music mode. After every step profile 1's light row holds the change and
the emulated keyboard received the light command the protocol builds from that row, over the
cable as a feature report and over the wireless receiver as a payload."""

import array
import math
import os
import sqlite3
import statistics
import subprocess
import time
import xml.etree.ElementTree as ElementTree

import pytest

from a11y import centre, click, find
from conftest import wait_until, xdotool
from main_window import MESSAGE_BOX, OK, RESTORE_DEFAULTS, WAIT, MainWindow, Window

MODES = 71
KEYBOARD = 72
BRIGHTNESS, SPEED = 75, 77
LEFT, RIGHT = 79, 80
COLOURS_1 = 84
COLOURFUL = 113
GREEN_SLIDER, BLUE_SLIDER = 121, 122
RED_SLIDER, BLUE_EDIT = 120, 125
WHEEL = 116
MUSIC_SCALE = 146
# Labels of areas 1 and 6; each area's seven buttons follow its label.
AREA_1, AREA_6 = 157, 197

THUMB_WIDTH = 36
SLIDER_TEXT_BAND = 20
CUSTOM_KEY_SET = 128
COLOUR_SET = 110
DROP_DOWN = "ComboWnd"
MUSIC_PERIOD = 148
# A mode the shipped layout lacks: the six key areas only.
AREA_MODE = 19
AREA_MODE_NAME = "Area 1"

DATABASE = "M614-RGB_data_v1.db"
ROW_FIELDS = ("mode", "brightness", "speed", "direction", "colorful", "colorindex",
              "color_value", "config_func", "status")


def add_area_mode(program):
    layout = program.folder / "layouts" / "M614-RGB.xml"
    text = layout.read_text(encoding="utf-8")
    text = text.replace("</light>",
                        f'  <info name="541" mode="{AREA_MODE}" attribute="2049"/>\n  </light>')
    layout.write_text(text, encoding="utf-8")


def layout_keys(program):
    """(name, key code, light position) of every key of the layout."""
    layout = ElementTree.parse(program.folder / "layouts" / "M614-RGB.xml")
    return [(key.get("name"), int(key.get("code"), 16), int(key.get("light_index")))
            for key in layout.iter("key")]


def connect(program):
    return sqlite3.connect(f"file:{program.data_folder() / 'db' / DATABASE}?mode=ro", uri=True)


def light_row(program, mode):
    with connect(program) as db:
        found = db.execute(f"SELECT {', '.join(ROW_FIELDS)} FROM t_light_data "
                           "WHERE profile = 1 AND mode = ?", (mode,)).fetchone()
    return dict(zip(ROW_FIELDS, found)) if found else None


def current_mode(program):
    with connect(program) as db:
        found = db.execute("SELECT mode FROM t_light_data WHERE profile = 1 AND status = 1")
        return [mode for (mode,) in found]


def key_lights(program):
    with connect(program) as db:
        return dict(db.execute("SELECT key_code, key_rgb FROM t_key_light_data "
                               "WHERE profile = 1 AND light_id = ?", (CUSTOM_KEY_SET,)))


def level(value):
    return max(value - 1, 0) & 0xFF


def light_values(row):
    """Mode, colour index, direction, speed, brightness and colour set as the keyboard takes
    them; a single colour puts red, green and blue where direction, speed and colour set
    were."""
    mode, colour = row["mode"], row["color_value"]
    values = [(mode - 1) & 0xFF, row["colorindex"] & 0xFF, row["direction"] & 0xFF,
              level(row["speed"]), level(row["brightness"]), 0]
    if mode == 4:
        values[2], values[3], values[5] = colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16
    return values


class Cable:
    """The light command is a feature report."""
    plugged = "0"

    @staticmethod
    def packet(row):
        return bytes([0x07, 0xF7, *light_values(row)]).hex()

    @staticmethod
    def light_packets(emulator):
        return [r["bytes"] for r in emulator.reports("feature-send", "07f7")
                if r["interface"] == "cable/command" and r["result"] == "ok"]


class Wireless:
    """The light command is a 64-byte payload behind report id 0."""
    plugged = "1"

    @staticmethod
    def packet(row):
        return bytes([0x00, 0xBB, 0xAA, 0x99, 0x88, 0xAA, *light_values(row)]).ljust(65, b"\0").hex()

    @staticmethod
    def light_packets(emulator):
        return [r["bytes"] for r in emulator.reports("output", "00bbaa9988aa")
                if r["interface"] == "wireless1/command" and r["result"] == "ok"]


def user_colour_image(emulator):
    """The per-key colours of the last upload: eight output reports of 60-byte chunks."""
    chunks = [bytes.fromhex(r["bytes"]) for r in emulator.reports("output", "008b")
              if r["result"] == "ok"][-8:]
    image = bytearray(440)
    for chunk in chunks:
        length, offset = chunk[2], chunk[3] | chunk[4] << 8
        image[offset:offset + length] = chunk[5:5 + length]
    return bytes(image)


def click_at(x, y):
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True,
                   timeout=10)


def opened_page(program, connection=Cable):
    """Starts the installed copy with the keyboard on the connection and opens the lighting
    tab."""
    emulator = program.attach_emulator(plugged=connection.plugged)
    program.start()
    page = LightingPage(program, emulator, connection)
    page.open()
    return page


class LightingPage:
    def __init__(self, program, emulator, connection=Cable):
        self.program = program
        self.emulator = emulator
        self.connection = connection
        self.window = MainWindow(program)

    def open(self):
        """The tab is opened once the page has loaded, so that opening it sends the mode."""
        self.window.wait_until_connected()
        wait_until(lambda: self.program_has_light_rows(), 30, what="the light rows")
        self.window.click_tab("Lighting")
        wait_until(lambda: self.mode_names(), 30, what="the light modes listed")

    def program_has_light_rows(self):
        try:
            return current_mode(self.program)
        except sqlite3.Error:
            return None

    def mode_items(self):
        return find(self.window.tree(MODES), parent=MODES)

    def mode_names(self):
        return [item["name"] for item in self.mode_items() if item["name"]]

    def selected_modes(self):
        return [item["name"] for item in self.mode_items() if "selected" in item["states"]]

    def settle(self):
        """The change's wait dialog closed and the window takes input again."""
        Window(WAIT).wait_until_gone(timeout=20)
        wait_until(lambda: self.program.window_state()["enabled"] == 1, 20,
                   what="the window enabled")

    def choose_mode(self, name):
        item = wait_until(lambda: next((i for i in self.mode_items() if i["name"] == name), None),
                          20, what=f"mode {name!r} listed")
        click(item)

    def slide(self, control_id, value, minimum, maximum):
        """Clicks the slider's track where it takes `value`."""
        x, y, width, height = self.window.control(control_id)["location"]
        free = width - THUMB_WIDTH
        at = x + int((value - minimum + 0.5) * free / (maximum - minimum + 1))
        click_at(at, y + (height - SLIDER_TEXT_BAND) // 2)

    def checked(self, control_id):
        return "checked" in self.window.control(control_id)["states"]

    def light_packets(self):
        return self.connection.light_packets(self.emulator)

    def picked_colour(self):
        """The colour the red, green and blue sliders show, as the row stores it."""
        red, green, blue = (int(self.window.control(RED_SLIDER + i)["value"]) for i in range(3))
        return red | green << 8 | blue << 16

    def expect(self, mode, **values):
        """The row holds the values and the keyboard's last light command is that row's."""
        def stored():
            row = light_row(self.program, mode)
            return row if row and all(row[k] == v for k, v in values.items()) else None

        row = wait_until(stored, 20, what=f"mode {mode} stored with {values}")
        expected = self.connection.packet(row)
        wait_until(lambda: self.light_packets()[-1:] == [expected], 20,
                   what=f"light command {expected}")
        self.settle()
        return row


@pytest.mark.parametrize("connection", [Cable, Wireless], ids=["cable", "wireless"])
def test_every_change_is_stored_and_sent_to_the_keyboard(install, connection):
    program = install()
    add_area_mode(program)
    page = opened_page(program, connection)

    # First start: one row per mode of the layout, the layout's defaults, its mode 5 current.
    # The receiver cannot play music to the keyboard: its music-only mode is not listed.
    names = page.mode_names()
    assert names[:4] == ["Off", "Spectrum Cycle", "Breathing", "Static"]
    assert "Music Visualizer" in names and "Screen Colour" in names
    assert ("Music Rhythm" in names) == (connection is Cable)
    assert len(names) == (19 if connection is Cable else 18)
    assert names[-1] == AREA_MODE_NAME
    assert page.selected_modes() == ["Wave"]
    assert current_mode(program) == [5]
    page.expect(5, brightness=4, speed=3, direction=0, colorful=1, colorindex=0,
                color_value=0x0000FF, config_func=71)

    # Wave: brightness, speed, left and right, colour group 1.
    page.slide(BRIGHTNESS, 2, 1, 4)
    page.expect(5, brightness=2)
    page.slide(SPEED, 1, 1, 4)
    page.expect(5, speed=1)
    page.window.click(RIGHT)
    page.expect(5, direction=2)
    assert page.checked(RIGHT) and not page.checked(LEFT)
    page.window.click(LEFT)
    page.expect(5, direction=1)
    page.window.click(COLOURS_1 + 5)
    page.expect(5, colorindex=5)

    # Static: the colourful box and the picker.
    page.choose_mode("Static")
    page.expect(4, colorful=1)
    assert current_mode(program) == [4]
    assert page.checked(COLOURFUL)
    page.window.click(COLOURFUL)
    page.expect(4, colorful=0, color_value=0x0000FF)
    page.slide(GREEN_SLIDER, 128, 0, 255)
    green = wait_until(lambda: int(page.window.control(GREEN_SLIDER)["value"]), 20,
                       what="the green channel moved")
    page.expect(4, colorful=0, color_value=0x0000FF | green << 8)
    # Typed channels: every keystroke is a change, the last one reaches the keyboard, and a
    # value above 255 is 255.
    page.window.click(BLUE_EDIT)
    xdotool("key", "End", *["BackSpace"] * 3)
    xdotool("type", "--delay", "50", "300")
    page.expect(4, colorful=0, color_value=0xFF0000 | green << 8 | 0x0000FF)
    assert int(page.window.control(BLUE_SLIDER)["value"]) == 255

    # Areas: each choice lands in its own nibble and shows again with the mode.
    page.choose_mode(AREA_MODE_NAME)
    page.expect(AREA_MODE)
    page.window.click(AREA_1 + 1 + 4)
    page.expect(AREA_MODE, speed=0x43)
    page.window.click(AREA_6 + 1 + 2)
    page.expect(AREA_MODE, speed=0x42)
    page.choose_mode("Wave")
    page.expect(5, brightness=2, speed=1, direction=1, colorindex=5)
    page.choose_mode(AREA_MODE_NAME)
    page.expect(AREA_MODE, speed=0x42)
    assert page.checked(AREA_1 + 1 + 4) and page.checked(AREA_6 + 1 + 2)


def test_painted_keys_are_stored_and_uploaded(install):
    program = install()
    page = opened_page(program)
    page.choose_mode("Custom")
    custom = page.expect(15)
    keys_of_layout = layout_keys(program)
    codes = {name: code for name, code, _ in keys_of_layout}

    emulator = page.emulator
    uploads = len(emulator.reports("output", "008b"))
    # The keyboard is wider than its place beside the mode list: Esc lies cut off on the left.
    for name in ("F1", "F2"):
        key = wait_until(lambda: next((k for k in find(page.window.tree(KEYBOARD), parent=KEYBOARD)
                                       if k["name"] == name), None), 20, what=f"key {name}")
        click(key)
        page.settle()
    wait_until(lambda: len(emulator.reports("output", "008b")) >= uploads + 16, 20,
               what="two uploads of the user colours")

    stored = key_lights(program)
    assert len(stored) == len(keys_of_layout), "every key of the view is stored again"
    colour = custom["color_value"]
    painted = {codes["F1"], codes["F2"]}
    assert {code for code, value in stored.items() if value == colour} == painted

    image = user_colour_image(emulator)
    red, green, blue = colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16
    for name, code, position in keys_of_layout:
        want = bytes([red, green, blue, 0xFF]) if code in painted else bytes([0, 0, 0, 0xFF])
        assert image[position * 4:position * 4 + 4] == want, name


def test_restore_defaults_starts_again_on_the_first_colour_set(install):
    program = install()
    page = opened_page(program)
    page.choose_mode("Custom")
    page.expect(15)
    first_set = page.window.control(COLOUR_SET)["value"]

    click(page.window.control(COLOUR_SET))
    drop_down = Window(DROP_DOWN)
    click(next(o for o in drop_down.wait_until_open() if o["name"].endswith(" 3")))
    drop_down.wait_until_gone()
    wait_until(lambda: page.window.control(COLOUR_SET)["value"].endswith(" 3"), 10,
               what="the third colour set chosen")
    page.settle()

    page.window.click_tab("Settings")
    page.window.click(RESTORE_DEFAULTS)
    question = Window(MESSAGE_BOX)
    question.wait_until_open()
    question.click(OK)
    question.wait_until_gone()
    page.settle()

    page.window.click_tab("Lighting")
    assert page.window.control(COLOUR_SET)["value"] == first_set
    # The keyboard is sent the first set again, not the one chosen before the reset.
    page.choose_mode("Custom")
    page.expect(15)


def test_the_highlighted_mode_is_the_one_sent(install):
    program = install()
    page = opened_page(program)
    page.expect(5)

    def mode_at(name):
        return centre(next(i for i in page.mode_items() if i["name"] == name))

    # A press dragged off its row chooses the mode it selected.
    xdotool("mousemove", "--sync", *mode_at("Breathing"), "mousedown", "1")
    xdotool("mousemove", "--sync", *mode_at("Spectrum Cycle"), "mouseup", "1")
    page.expect(3)
    assert current_mode(program) == [3]
    assert page.selected_modes() == ["Breathing"]

    # A right click chooses nothing: entering the tab again sends the mode in force.
    xdotool("mousemove", "--sync", *mode_at("Static"), "click", "3")
    sent = len(page.light_packets())
    page.window.click_tab("Keys")
    page.window.click_tab("Lighting")
    wait_until(lambda: len(page.light_packets()) > sent, 20, what="the mode sent again")
    page.expect(3)
    assert current_mode(program) == [3]
    assert page.selected_modes() == ["Breathing"]


def wheel_path(location, steps):
    """Points once around the colour wheel at two thirds of its radius: every one a new hue."""
    x, y, width, height = location
    centre_x, centre_y, radius = x + width // 2, y + height // 2, min(width, height) // 3
    return [(centre_x + round(radius * math.cos(2 * math.pi * i / steps)),
             centre_y + round(radius * math.sin(2 * math.pi * i / steps))) for i in range(steps)]


def test_a_drag_across_the_colour_wheel_ends_with_its_last_colour(install):
    program = install()
    page = opened_page(program)
    page.choose_mode("Static")
    page.expect(4, colorful=1)
    # Picking a colour ends the colour cycle, whose wait dialog would end the drag at once.
    page.window.click(COLOURFUL)
    page.expect(4, colorful=0)
    sent_before = len(page.light_packets())

    # Each move picks a new colour and notifies the page. A light task takes at least the
    # keyboard's 100 ms pause, so with at most one task waiting the keyboard receives at most
    # one command per 100 ms of the drag and a couple around it; a task per move would send
    # every one of them. More than one command shows that the drag went on after its first
    # colour.
    moves = wheel_path(page.window.control(WHEEL)["location"], 100)
    drag = ["mousemove", *map(str, moves[0]), "mousedown", "1"]
    for x, y in moves[1:]:
        drag += ["mousemove", str(x), str(y), "sleep", "0.02"]
    began = time.monotonic()
    xdotool(*drag, "mouseup", "1")
    dragged = time.monotonic() - began

    colour = page.picked_colour()
    page.expect(4, colorful=0, color_value=colour)
    sent = len(page.light_packets()) - sent_before
    assert 2 <= sent <= dragged / 0.1 + 3 < len(moves), f"{sent} commands in {dragged:.2f} s"


def square_wave(amplitude, seconds, rate=44100, frequency=50):
    """Stereo 16-bit samples whose magnitude is the same but at the edges: the music level
    reads one sample of a block, which a square wave makes the amplitude wherever it falls."""
    period = rate // frequency
    one = [amplitude if (i % period) < period // 2 else -amplitude for i in range(period)]
    frames = array.array("h", [s for sample in one for s in (sample, sample)])
    return frames.tobytes() * int(seconds * frequency)


class Tone:
    """A tone played to the session's speakers, whose monitor the program's capture hears."""

    def __init__(self, folder, sample):
        self.file = folder / f"tone-{sample}.raw"
        self.file.write_bytes(square_wave(sample, 30))
        self.player = subprocess.Popen(["pacat", "--playback", "--raw", "--format=s16le",
                                        "--rate=44100", "--channels=2", "--device=speakers",
                                        str(self.file)])

    def stop(self):
        self.player.terminate()
        self.player.wait(timeout=10)


def music_levels(emulator, since):
    return [bytes.fromhex(r["bytes"])[7] for r in emulator.reports("feature-send", "0723456789")
            if r["result"] == "ok"][since:]


def test_music_levels_follow_the_tone_and_the_sensitivity(install, tmp_path):
    assert "PULSE_SERVER" in os.environ, "run under scripts/wine-session --audio"
    program = install()
    page = opened_page(program)
    page.choose_mode("Music Rhythm")
    page.settle()
    emulator = page.emulator

    def levels_settle_at(expected):
        since = len(music_levels(emulator, 0))

        def steady():
            recent = sorted(music_levels(emulator, since)[-15:])
            return len(recent) == 15 and abs(recent[7] - expected) <= 2
        wait_until(steady, 20, what=f"music levels near {expected}")

    # The block level is a sample's magnitude over 256, times the sensitivity over 50.
    scale = int(page.window.control(MUSIC_SCALE)["value"]) / 50
    quiet = Tone(tmp_path, 12 * 256 + 128)
    try:
        levels_settle_at(int(12 * scale))
    finally:
        quiet.stop()
    loud = Tone(tmp_path, 38 * 256 + 128)
    try:
        levels_settle_at(int(38 * scale))
        page.slide(MUSIC_SCALE, 50, 0, 200)
        scale = int(page.window.control(MUSIC_SCALE)["value"]) / 50
        levels_settle_at(int(38 * scale))
    finally:
        loud.stop()
    levels_settle_at(0)


def level_times(emulator, seconds):
    """When the music levels of the next `seconds` reached the keyboard."""
    since = len(emulator.reports("feature-send", "0723456789"))
    time.sleep(seconds)
    return [r["time"] for r in emulator.reports("feature-send", "0723456789")[since:]
            if r["result"] == "ok"]


def typical_interval(times):
    return statistics.median(b - a for a, b in zip(times, times[1:]))


def test_music_levels_follow_the_chosen_refresh_period(install):
    assert "PULSE_SERVER" in os.environ, "run under scripts/wine-session --audio"
    program = install()
    page = opened_page(program)
    page.choose_mode("Music Rhythm")
    page.settle()

    fast = level_times(page.emulator, 3)
    click(page.window.control(MUSIC_PERIOD))
    drop_down = Window(DROP_DOWN)
    click(next(o for o in drop_down.wait_until_open() if o["name"] == "99ms"))
    drop_down.wait_until_gone()
    time.sleep(1)
    slow = level_times(page.emulator, 4)
    assert len(fast) > 10 and len(slow) > 10, (len(fast), len(slow))
    # 33 ms against 99 ms; a loaded machine stretches both alike.
    assert typical_interval(slow) > 2 * typical_interval(fast), (typical_interval(fast),
                                                                 typical_interval(slow))
