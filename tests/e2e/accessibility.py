#!/usr/bin/python3
# What a screen reader gets from the real program: reads its tree over the accessibility bus
# (pyatspi), pages through the book with the "Next" link's own action, and on every page
# compares what is exposed with what the page shows (the page tool's dump and reading model
# of the same page). Then the checks of one volume: lorvane's guided example (a field named
# after its caption, a design step run by its action, the result's new value and its event),
# vandrel's Arabic text (language "ar") and a case study's panel shown by its link's action.
# The program is started here, once the listeners are registered: Qt asks the registry which
# events are listened for and only then subscribes to news of new listeners, so a listener
# registered while the program starts may never be served.
#
#   accessibility.py lorvane|vandrel PROGRAM PAGETOOL LOG
# Prints one line per page with the share of its visible captions exposed; exits non-zero on
# the first failure.
import atexit
import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

volume, program, pagetool, log = sys.argv[1:5]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def tool(script):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([pagetool, volume], input=script, capture_output=True, text=True, env=env, check=True)
    return [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]


events = []


def on_event(event):
    events.append((event.type, event.source_name if hasattr(event, "source_name") else ""))


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def until(what, check, seconds=10):
    deadline = time.time() + seconds
    while time.time() < deadline:
        pump()
        value = check()
        if value:
            return value
        time.sleep(0.05)
    fail(what)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == volume:
            return app
    return None


def shown_window():
    app = application()
    if app is None:
        return None
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.getState().contains(pyatspi.STATE_SHOWING) and w.childCount > 0:
            return w
    return None


def descendants(acc):
    out = []
    for i in range(acc.childCount):
        c = acc.getChildAtIndex(i)
        if c is None:
            continue
        out.append(c)
        out.extend(descendants(c))
    return out


def page_number(window):
    # The running header: the page number stands third, after the series and volume titles.
    names = [c.name for c in descendants(window)[:3]]
    return int(names[2]) if len(names) == 3 and names[2].isdigit() else 1


def named(window, name, role=None, tree=None):
    for c in tree if tree is not None else descendants(window):
        if c.name == name and (role is None or c.getRoleName() == role):
            return c
    return None


def press(acc):
    action = acc.queryAction()
    for k in range(action.nActions):
        if action.getName(k) == "Press":
            action.doAction(k)
            return
    fail("%s %r has no press action" % (acc.getRoleName(), acc.name))


def has_word(text):
    return any(ch.isalnum() for ch in text)


def measure(window, page, actions=""):
    """Share of the page's visible captions that the screen reader gets, by name, the page as
    the page tool shows it after the same actions."""
    dump, model = tool("show %d\n%sdump\nread\n" % (page, actions))
    if window.name != model["title"]:
        fail("page %d: the window is titled %r, not %r" % (page, window.name, model["title"]))
    # Read once: every lookup below is a round trip to the program per object.
    tree = descendants(window)
    exposed = {c.name for c in tree}
    slots = {}
    for i, it in enumerate(model["items"]):
        for e in it["elements"]:
            slots[e] = it
    shown = {e["name"] for e in dump["elements"] if e["kind"] == "PictureBox" and e["visible"]}
    visible = 0
    read = 0
    decorative = 0
    missing = []
    for e in dump["elements"]:
        if e["kind"] != "Label" or not e["visible"] or not has_word(e["caption"]):
            continue
        if e["container"] is not None and e["container"] not in shown:
            continue
        if e["left"] >= 12000 or e["top"] >= 9000:
            continue
        key = e["name"] if e["index"] is None else "%s(%d)" % (e["name"], e["index"])
        item = slots.get(key)
        if item is None:
            decorative += 1  # a shadow copy, a keyword overlay, a caption under the frame rule
            continue
        visible += 1
        if item["name"] in exposed:
            read += 1
        else:
            missing.append(item["name"])
    share = 100.0 * read / visible if visible else 100.0
    print("%s page %d: %d of %d visible captions exposed (%.1f %%), %d decorative left out"
          % (volume, page, read, visible, share, decorative))
    if share < 95:
        fail("page %d: only %.1f %% exposed; missing %s" % (page, share, missing[:5]))
    # Every clickable label has its action, every field its name.
    for it in model["items"]:
        acc = named(window, it["name"], tree=tree)
        if "click" in it["actions"] and (acc is None or acc.queryAction().nActions < 1):
            fail("page %d: %r has no action" % (page, it["name"]))
        if "edit" in it["actions"] and acc is None:
            fail("page %d: no field named %r" % (page, it["name"]))
    # Every figure an image holding its labels, in the model's order.
    for i, it in enumerate(model["items"]):
        if it["role"] != "figure":
            continue
        acc = named(window, it["name"], "image", tree) or fail("page %d: no image named %r" % (page, it["name"]))
        labels = [k["name"] for k in model["items"] if k["parent"] == i]
        children = [acc.getChildAtIndex(k).name for k in range(acc.childCount)]
        if children != labels:
            fail("page %d: %r holds %r, not its labels %r" % (page, it["name"], children, labels))


def check_languages(window):
    arabic = named(window, "قاعدة منفصلة") or fail("page 7: no Arabic title")
    attributes = arabic.queryText().getAttributes(0)[0]
    if "language:ar" not in attributes:
        fail("page 7: the Arabic title carries %r" % attributes)
    english = named(window, "4.2 Isolated footing", "heading") or fail("page 7: no heading")
    if "language:en" not in english.queryText().getAttributes(0)[0]:
        fail("page 7: the heading is not English")
    print("vandrel page 7: the Arabic title carries language ar, the heading en")


def turn(window, link):
    before = page_number(window)
    press(named(window, link, "link") or fail("no %r link" % link))
    return until("%r did not turn page %d" % (link, before),
                 lambda: (lambda w: w if w is not None and page_number(w) != before else None)(shown_window()))


pyatspi.Registry.registerEventListener(on_event, "object:text-changed", "object:property-change:accessible-name",
                                       "object:state-changed:showing", "object:children-changed", "focus:")
with open(log, "w") as out:
    app = subprocess.Popen([program], stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                           env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))


def stop_app():
    app.kill()
    app.wait()


atexit.register(stop_app)

def check_guided_example(window):
    field = named(window, "fcu (kg/cm2)", "text") or fail("page 10: no text field named 'fcu (kg/cm2)'")
    if field.queryText().getText(0, -1) != "200":
        fail("page 10: fcu reads %r" % field.queryText().getText(0, -1))
    step = named(window, "Calculate load at foundation level : P' = 1.02 to 1.05 P", "push button")
    step = step or fail("page 10: no button for step 1")
    del events[:]
    press(step)
    # The formula reads with its values in place.
    until("the result of step 1 did not read 42", lambda: named(window, "P' = 1.05 x 40 = 42 t/m'"))
    until("no event told of the new result",
          lambda: any(t.startswith("object:text-changed") or t.startswith("object:property-change:accessible-name")
                      for t, _ in events))
    print("lorvane page 10: field 'fcu (kg/cm2)' reads 200; step 1 by its action gives 42, with its event")


def check_panel(window):
    if named(window, "Without basement", "panel") is not None:
        fail("page 21: a panel shows before its link is used")
    del events[:]
    press(named(window, "Without basement", "push button") or fail("page 21: no 'Without basement' button"))
    panel = until("the link's action did not show its panel", lambda: named(window, "Without basement", "panel"))
    if named(panel, "Ground floor") is None:
        fail("the shown panel does not hold 'Ground floor'")
    until("no event told of the shown panel",
          lambda: any(t.startswith("object:state-changed:showing") or t.startswith("object:children-changed")
                      for t, _ in events))
    print("vandrel page 21: the panel shown by its link's action, with its event")


def check_focus_after_page_down(window):
    """Page Down turns the page, and the keyboard lands on the new page's first item, which is
    what the last focus event names."""
    before = page_number(window)
    del events[:]
    subprocess.run(["xdotool", "key", "--clearmodifiers", "Next"], check=True)
    window = until("Page Down did not turn page %d" % before,
                   lambda: (lambda w: w if w is not None and page_number(w) != before else None)(shown_window()))
    page = page_number(window)
    model = tool("show %d\nread\n" % page)[0]
    first = next(it["name"] for it in model["items"] if it["bounds"][1] >= 450 and it["parent"] < 0)
    until("the keyboard did not land on %r of page %d: %s" % (first, page, [e for e in events if e[0] == "focus:"]),
          lambda: [name for kind, name in events if kind == "focus:"][-1:] == [first])
    print("%s page %d: after Page Down the focus is on %r, the window titled %r" % (volume, page, first, window.name))
    return window


window = until("the program's window did not show on the accessibility bus", shown_window, 20)
pages = set()
while True:
    page = page_number(window)
    if page in pages:
        break
    pages.add(page)
    measure(window, page)
    if volume == "lorvane" and page == 10:
        check_guided_example(window)
    if volume == "vandrel" and page == 7:
        check_languages(window)
    if volume == "vandrel" and page == 21:
        check_panel(window)
        measure(window, page, "click label33\n")
    window = turn(window, "Next")
check_focus_after_page_down(window)
expected = {"lorvane": {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "vandrel": set(range(1, 25))}[volume]
if not expected <= pages:
    fail("Next did not lead through pages %s" % sorted(expected - pages))
print("accessibility %s: passed" % volume)
