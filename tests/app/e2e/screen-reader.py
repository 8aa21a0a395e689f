"""A screen reader's view of the running application, through the accessibility bus.

Lists the application's tree with roles, names and extents, presses the buttons of the
first steps as a screen-reader user would, finds the pain locator and its named spots,
and moves the focus, expecting the focus event a screen reader speaks from.
Run with the system's Python (python3-pyatspi). Exit 0 when all held.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "Back pain"
SPOTS = 8


def fail(message, tree=None):
    print("FAIL:", message)
    if tree is not None:
        for line in describe(tree):
            print(line)
    sys.exit(1)


def application(timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP:
                return app
        time.sleep(0.2)
    fail("the application never appeared on the accessibility bus")


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def describe(root):
    lines = []

    def visit(node, depth):
        try:
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            where = f"{box.x},{box.y} {box.width}x{box.height}"
        except NotImplementedError:
            where = "-"
        lines.append(f"{'  ' * depth}{node.getRoleName()} \"{node.name}\" {where}")
        for child in node:
            if child is not None:
                visit(child, depth + 1)

    visit(root, 0)
    return lines


def find(root, name, role=None, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        for node in walk(root):
            if node.name == name and (role is None or node.getRole() == role):
                return node
        time.sleep(0.2)
    fail(f"no {role or 'node'} named \"{name}\"", root)


def press(root, name):
    button = find(root, name, pyatspi.ROLE_PUSH_BUTTON)
    action = button.queryAction()
    if action.nActions < 1 or action.getName(0) != "click":
        fail(f"\"{name}\" has no click action")
    if not action.doAction(0):
        fail(f"pressing \"{name}\" was refused")


app = application()
lines = describe(app)
print("\n".join(lines))
frame = app[0]
if frame.getRole() != pyatspi.ROLE_FRAME:
    fail("the application's child is not its window", app)
box = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
if box.width <= 0 or box.height <= 0:
    fail("the window has no extents", app)

press(app, "I Accept")
press(app, "Get your exercise plan and track your progress")
find(app, "Me and my back", pyatspi.ROLE_HEADING)
spots = []
end = time.time() + 10
while time.time() < end and len(spots) < SPOTS:
    spots = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_CHECK_BOX and n.name]
    time.sleep(0.2)
print("pain spots:", [s.name for s in spots])
if len(spots) != SPOTS:
    fail(f"{len(spots)} named pain spots, not {SPOTS}", app)
for spot in spots:
    ext = spot.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if not (box.x <= ext.x and ext.x + ext.width <= box.x + box.width and ext.width > 0):
        fail(f"\"{spot.name}\" lies outside the window: {ext}", app)

# The focus moved by the client comes back as the event a screen reader listens for.
heard = []
loop = GLib.MainLoop()


def on_focus(event):
    if event.detail1 == 1:
        heard.append(event.source.name)
        loop.quit()


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
target = spots[1]
if not target.queryComponent().grabFocus():
    fail(f"\"{target.name}\" would not take the focus")
GLib.timeout_add(5000, loop.quit)
loop.run()
pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
if target.name not in heard:
    fail(f"no focus event for \"{target.name}\" (heard {heard})")
if not target.getState().contains(pyatspi.STATE_FOCUSED):
    fail(f"\"{target.name}\" is not focused after the event")
print("focus event heard for", target.name)
print("PASS")
