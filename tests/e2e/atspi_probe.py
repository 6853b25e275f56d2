"""Reads the editor's window as a screen reader does, over the AT-SPI bus.

Usage: atspi_probe.py WINDOW_TITLE TITLE... -- URL...

Finds the window, prints the tree of roles and names, and checks that the
title and URL lists hold one list item per tag with its text, that every
push button and text field has a name, that Down in the title list and Tab
to the URL list (typed with xdotool) leave the focus on the current list
item, and that the tag counter tells its new text. Exits 1 with a
message on the first check that fails.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def role(node):
    return node.getRoleName()


def walk(node, depth=0, out=None):
    if out is None:
        out = []
    out.append((depth, node))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)
    return out


def find_frame(title, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for window in app:
                if window is not None and window.name == title:
                    return window
        time.sleep(0.2)
    fail("no window named %r on the AT-SPI bus" % title)


def find(nodes, role_name, name):
    for _, node in nodes:
        if role(node) == role_name and node.name == name:
            return node
    return None


def pump(seconds):
    """Runs the event loop for a while."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.05)


def wait_for(check, timeout, what):
    """Runs the event loop until check() is true."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        if check():
            return
        time.sleep(0.05)
    fail(what)


def main():
    args = sys.argv[1:]
    split = args.index("--")
    window_title, titles, urls = args[0], args[1:split], args[split + 1:]

    frame = find_frame(window_title, 30)
    # The lists fill in as the file loads: wait until the title list has them.
    nodes = []

    def lists_filled():
        nonlocal nodes
        nodes = walk(frame)
        titles_list = find(nodes, "list", "Titles")
        return titles_list is not None and titles_list.childCount == len(titles)

    wait_for(lists_filled, 20, "the list named Titles never held %d items" % len(titles))
    for depth, node in nodes:
        print("%s%s %r" % ("  " * depth, role(node), node.name))

    if role(frame) != "frame":
        fail("the window's role is %s, not frame" % role(frame))
    for list_name, texts in (("Titles", titles), ("URLs", urls)):
        shown = find(nodes, "list", list_name)
        if shown is None:
            fail("no list named %s" % list_name)
        items = [shown.getChildAtIndex(i) for i in range(shown.childCount)]
        found = [(role(item), item.name) for item in items]
        expected = [("list item", text) for text in texts]
        if found != expected:
            fail("the list %s holds %r, expected %r" % (list_name, found, expected))
        for i, item in enumerate(items):
            if item.getIndexInParent() != i:
                fail("item %d of %s says it is item %d" % (i, list_name, item.getIndexInParent()))

    buttons = [node for _, node in nodes if role(node) == "push button"]
    texts = [node for _, node in nodes if role(node) in ("text", "entry", "password text")]
    if len(buttons) < 14:
        fail("only %d push buttons in the window" % len(buttons))
    if len(texts) < 5:
        fail("only %d text fields in the window" % len(texts))
    for node in buttons + texts:
        if not node.name:
            fail("a %s without a name" % role(node))

    # Every object that gained the focus, in order: (role, name).
    focused = []
    described = []

    def heard_focus(event):
        source = event.source
        if source is None:
            return
        if event.type.startswith("object:state-changed:focused") and event.detail1 != 1:
            return
        focused.append((role(source), source.name))

    def heard_description(event):
        source = event.source
        if source is not None:
            described.append((source.name, source.description))

    pyatspi.Registry.registerEventListener(heard_focus, "object:state-changed:focused", "focus:")
    pyatspi.Registry.registerEventListener(heard_description, "object:property-change:accessible-description")
    # The editor hears of the new listeners over the bus: give it a moment
    # before the key is typed.
    pump(1)

    def focus_lands_on(key, item):
        """Types the key; the focus must end on the list item."""
        del focused[:]
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        wait_for(lambda: ("list item", item) in focused, 15,
                 "%s brought no focus event on the item %r (heard %r)" % (key, item, focused))
        pump(0.5)
        if focused[-1] != ("list item", item):
            fail("after %s the focus ended on %r, not on the item %r" % (key, focused[-1], item))
        print("focus after %s: %r" % (key, focused))

    # Down in the title list, then Tab to the URL list: each time a screen
    # reader is left on the current item.
    focus_lands_on("Down", titles[1])
    focus_lands_on("Tab", urls[1])
    # The tag counter told its new text.
    counter = ("Tag", "Tag 2/%d" % len(titles))
    wait_for(lambda: counter in described, 15,
             "the counter did not tell %r (heard %r)" % (counter[1], described))
    print("descriptions heard: %r" % described)
    print("PASS")


main()
