"""Reads the link marks of the editor's title list over the AT-SPI bus.

Usage: link_marks_probe.py WINDOW_TITLE marks DESCRIPTION...
       link_marks_probe.py WINDOW_TITLE message PREFIX

"marks": waits until the title list's items carry these accessible
descriptions, in order ("" for an item without a mark), and prints them.
"message": waits until the message line's text begins with PREFIX.
Exits 1 with a message when the wait ends without it.
"""
import sys
import time

import pyatspi


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def walk(node, out):
    out.append(node)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, out)
    return out


def find_frame(title):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == title:
                return window
    return None


def find(role_name, name):
    frame = find_frame(sys.argv[1])
    if frame is None:
        return None
    for node in walk(frame, []):
        if node.getRoleName() == role_name and node.name == name:
            return node
    return None


def descriptions():
    titles = find("list", "Titles")
    if titles is None:
        return None
    return [titles.getChildAtIndex(i).description for i in range(titles.childCount)]


def message():
    field = find("text", "Message")
    if field is None:
        return ""
    text = field.queryText()
    return text.getText(0, text.characterCount)


def wait_for(check, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if check():
            return True
        time.sleep(0.3)
    return False


def main():
    mode = sys.argv[2]
    if mode == "marks":
        expected = sys.argv[3:]
        found = []

        def marked():
            nonlocal found
            found = descriptions()
            return found == expected

        if not wait_for(marked, 30):
            fail("the title list's items say %r, expected %r (message line: %r)" % (found, expected, message()))
        print("marks: %r" % found)
    else:
        prefix = sys.argv[3]
        if not wait_for(lambda: message().startswith(prefix), 30):
            fail("the message line says %r, expected it to begin with %r" % (message(), prefix))
        print("message line: %r" % message())


main()
