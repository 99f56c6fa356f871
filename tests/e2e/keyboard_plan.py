#!/usr/bin/python3
# The plan of keyboard.sh, worked out with the page tool: one step a line, "KEYS|PAGE", the
# keys xdotool presses (key names, or "type:TEXT" for text typed into the field in front) and
# the page that must show afterwards ("-": the same page). The Tab counts come from the
# reading model, as the program's own Tab order does:
#   - every page "Next" leads through, by Page Down, and on to the contents page;
#   - every contents entry by Tab and Enter, and back by Home;
#   - lorvane: the guided example's fields typed and its fifteen steps run by Tab and Enter;
#   - vandrel: page 21, its first link by Tab and Enter (a panel opens; Escape closes it).
#
#   keyboard_plan.py lorvane|vandrel PAGETOOL
import json
import os
import subprocess
import sys

volume, pagetool = sys.argv[1], sys.argv[2]
# The guided example's choices, typed as guided_example.sh types them.
TYPED = {"B": "2.1", "dass": "0.3", "tcm": "40"}


def tool(script):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([pagetool, volume], input=script, capture_output=True, text=True, env=env, check=True)
    return [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]


def focus_from_start(page, actions=""):
    """The elements Tab reaches on a fresh page, in order, from where the keyboard starts."""
    model = tool("show %d\n%sread\n" % (page, actions))[-1]
    items = model["items"]
    start = next(i for i, it in enumerate(items) if it["bounds"][1] >= 450 and it["parent"] < 0)
    return [it["elements"][0] for it in items[start + 1:] if it["focusable"]]


def tabs_to(order, element):
    return ["Tab"] * (order.index(element) + 1)


steps = []
# Page Down through the book.
dumps = tool("dump\n" + "click LblNext\ndump\n" * 40)
chain = []
for d in dumps:
    if d["page"] in chain:
        after = d["page"]
        break
    chain.append(d["page"])
for p in chain[1:]:
    steps.append((["Next"], p))
steps.append((["Next"], after))
if after != 2:
    steps.append((["Next"], 2))

# Every contents entry by Tab and Enter; Home back to the contents.
order = focus_from_start(2)
entries = [e for e in order if e.startswith("Label1(")]
answers = tool("".join("show 2\nclick %s\ndump\n" % e for e in entries))
targets = {}
for e, d in zip(entries, answers):
    if d["page"] != 2:
        targets[e] = d["page"]
        steps.append((tabs_to(order, e) + ["Return"], d["page"]))
        steps.append((["Home"], 2))

if volume == "lorvane":
    example = next(e for e, t in targets.items() if t == 10)
    steps.append((tabs_to(order, example) + ["Return"], 10))
    keys = []
    for element in focus_from_start(10):
        keys.append("Tab")
        if element in TYPED:
            keys += ["ctrl+a", "type:" + TYPED[element]]
        elif element.startswith("LblStep("):
            keys.append("Return")
            if element == "LblStep(15)":
                break
    steps.append((keys, "-"))
else:
    case = next(e for e, t in targets.items() if t == 21)
    steps.append((tabs_to(order, case) + ["Return"], 21))
    links = focus_from_start(21)
    steps.append((tabs_to(links, "label33") + ["Return"], "-"))
    steps.append((["Escape"], "-"))

for keys, page in steps:
    print("%s|%s" % (" ".join(keys), page))
