"""The toolkit's accessibility tree as another process reads it: the gallery shows every
generic control in each of its states; a11y_probe reads them and xdotool clicks where the tree
says they are."""

import subprocess

import pytest

from a11y import click, find, find_one, read_tree
from conftest import BUILD, wait_until, wine_command

GALLERY = BUILD / "tests" / "gallery.exe"
TITLE = "OrvixUI gallery"


@pytest.fixture
def gallery():
    processes = []

    def start(page):
        process = subprocess.Popen([wine_command(), str(GALLERY), "--page", str(page)],
                                   cwd=GALLERY.parent, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        processes.append(process)
        return wait_until(lambda: read_tree(title=TITLE), 60, what="the gallery's tree")

    yield start
    for process in processes:
        process.kill()
        process.wait()


def inside(inner, outer):
    x, y, width, height = inner
    left, top, outer_width, outer_height = outer
    return (left <= x and top <= y and x + width <= left + outer_width
            and y + height <= top + outer_height)


# (what to look for, states that must be set, states that must not be, value)
PAGE_ONE = [
    (dict(role="button", name="Normal"), [], ["unavailable", "pressed", "invisible"], ""),
    (dict(role="button", name="Pressed"), ["pressed"], ["unavailable"], ""),
    (dict(role="button", name="Disabled"), ["unavailable"], ["pressed"], ""),
    (dict(role="checkbox", id=9519), [], ["checked", "unavailable"], ""),
    (dict(role="checkbox", id=9523), ["checked"], ["unavailable"], ""),
    (dict(role="checkbox", id=9526), ["checked", "unavailable"], [], ""),
    (dict(role="radio", id=9531), ["checked"], [], ""),
    (dict(role="radio", name="#C83CDC"), ["checked"], [], "#C83CDC"),
    (dict(role="spinbutton", id=9554), [], ["unavailable"], "42"),
    (dict(role="spinbutton", id=9555), ["unavailable"], [], "42"),
    (dict(role="menuitem", name="Checked item"), ["checked"], [], ""),
    (dict(role="separator"), [], [], ""),
    (dict(role="tab", id=9010), ["selected"], [], ""),
    (dict(role="tab", id=9011), [], ["selected"], ""),
]


PAGE_TWO = [
    (dict(role="slider", id=5000), [], ["unavailable"], "5"),
    (dict(role="slider", id=5001), ["unavailable"], [], "3"),
    (dict(role="progressbar", id=5004), [], [], "70"),
    (dict(role="progressbar", id=5008), ["unavailable"], [], "4"),
    (dict(role="combobox", id=5009), ["collapsed"], ["expanded"], "Option 3"),
    (dict(role="combobox", id=5013), ["expanded"], ["collapsed"], "#FF40A0"),
    (dict(role="list", id=5016), [], [], "#80FF00"),
    (dict(role="listitem", parent=5016, name="#80FF00"), ["selected"], ["invisible"], ""),
    (dict(role="listitem", parent=5016, name="#FF0000"), [], ["selected"], ""),
    (dict(role="listitem", parent=5017, name="Option 2"), ["selected"], [], ""),
    (dict(role="grouping", id=5015), [], [], "#FF8000"),
    (dict(role="graphic", parent=5015, id=3), [], [], "#FF8000"),
    (dict(role="text", name="Static text"), [], ["unavailable"], ""),
    (dict(role="edit", name="Type a name"), ["focusable"], ["protected"], ""),
    (dict(role="edit", id=9616), ["protected"], [], ""),
    (dict(role="edit", id=9617), ["unavailable"], [], "Disabled"),
]


# The key picker and the macro records: a function named by its description, one named by
# its icon, a record of three columns and one without a direction.
PICKER_AND_RECORDS = [
    (dict(role="listitem", name="My computer"), [], ["checked"], ""),
    (dict(role="listitem", name="icon_vol_up"), [], ["checked"], ""),
    (dict(role="listitem", name="A Key Up 85"), [], [], ""),
    (dict(role="listitem", name="Wait 500"), [], [], ""),
    (dict(role="listitem", name="Esc"), [], [], ""),
]


# The lists, tabs, devices, battery and update buttons, and the items they draw.
LISTS_AND_DEVICES = [
    (dict(role="tablist", id=9700), [], [], ""),
    (dict(role="tab", name="Keys"), ["selected"], [], ""),
    (dict(role="tab", name="Settings"), [], ["selected"], ""),
    (dict(role="listitem", name="Gaming"), ["selected"], ["invisible"], ""),
    (dict(role="listitem", name="M614-RGB (cable)"), ["selected"], ["unavailable"], ""),
    (dict(role="listitem", name="M614-RGB (wireless)"), ["unavailable"], ["selected"], ""),
    (dict(role="progressbar", value="25%"), [], [], "25%"),
    (dict(role="button", name="Check"), [], [], ""),
    (dict(role="button", name="Update", states=["unavailable"]), [], [], ""),
    (dict(role="button", name="Update", value="update available"), [], ["unavailable"],
     "update available"),
    (dict(role="button", name="Download"), [], [], "40%"),
]


@pytest.mark.parametrize("page, table", [(1, PAGE_ONE), (2, PAGE_TWO), (3, PICKER_AND_RECORDS),
                                         (4, LISTS_AND_DEVICES)])
def test_controls_of_every_kind_say_their_role_state_and_value(gallery, page, table):
    tree = gallery(page)
    window = find_one(tree, path=[])
    assert window["role"] == "client" and window["name"] == TITLE
    # The gallery is centred on the screen: client coordinates would start at 0, 0.
    assert window["location"][:2] != [0, 0]
    for wanted, on, off, value in table:
        found = find(tree, **wanted)
        assert found, f"nothing matches {wanted}"
        for obj in found:
            assert set(on) <= set(obj["states"]), (wanted, obj)
            assert not set(off) & set(obj["states"]), (wanted, obj)
            assert obj["value"] == value, (wanted, obj)
    for obj in tree[1:]:
        if "invisible" not in obj["states"]:
            assert inside(obj["location"], window["location"]), obj
        assert obj["description"] == f"id={obj['id']}" or obj["item"] is not None, obj


def test_a_click_where_the_tree_says_checks_the_box(gallery):
    box = find_one(gallery(1), role="checkbox", id=9519)
    assert "checked" not in box["states"]
    click(box)
    wait_until(lambda: "checked" in find_one(read_tree(title=TITLE), id=9519)["states"], 20,
               what="the box checked")
    click(find_one(read_tree(title=TITLE), role="tab", id=9011))
    wait_until(lambda: find(read_tree(title=TITLE), role="tab", id=9011, states=["selected"]), 20,
               what="page 2 shown")
