#!/usr/bin/python3
# What a blind student hears: Orca itself (started first, on the private accessibility bus of
# orca.sh) reads the real program, which is driven by keys alone as the student drives it, and
# every check is on what Orca speaks, read from its debug log as it is written.
#
# lorvane: page 4's "Get values" and its results; the guided example of page 10 worked through
# by Tab, typing and Enter, every field's value heard whole, every step's results heard after
# its key, the prompts of a step run too early heard, and the keyboard back where it was once a
# prompt is answered. vandrel: a case study's panel opened by its link and closed by Escape,
# each heard. What each result must say is what the page tool shows after the same actions.
#
#   orca_speech.py lorvane|vandrel PROGRAM PAGETOOL WORK
import json
import os
import re
import subprocess
import sys
import time

volume, program, pagetool, work = sys.argv[1:5]
here = os.path.dirname(os.path.abspath(__file__))
children = []


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    for p in children:
        p.kill()
    sys.exit(1)


def tool(script):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([pagetool, volume], input=script, capture_output=True, text=True, env=env, check=True)
    return [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]


UTTERANCE = re.compile(r" - SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?\{")
# Orca's words for the item the keyboard has reached: its name, then its role.
FOCUSED = re.compile(r"^(.*?) (editable combo box|combo box|push button|link|text|heading|button)\.$")


class Speech:
    """Orca's debug log, read as Orca writes it: what it spoke, in order."""

    def __init__(self, path):
        self.path = path
        self.file = None
        self.rest = ""
        self.said = []
        self.lines = []

    def poll(self):
        if self.file is None:
            if not os.path.exists(self.path):
                return
            self.file = open(self.path, encoding="utf-8", errors="replace")
        self.rest += self.file.read()
        *lines, self.rest = self.rest.split("\n")
        for line in lines:
            self.lines.append(line)
            m = UTTERANCE.search(line)
            if m:
                self.said.append(m.group(1))

    def until(self, what, check, since, seconds=20):
        """The index of the first utterance from `since` on that passes `check`; None after
        `seconds` when `what` is None."""
        deadline = time.time() + seconds
        while True:
            self.poll()
            for i in range(since, len(self.said)):
                if check(self.said[i]):
                    return i
            if time.time() > deadline:
                if what is None:
                    return None
                fail("%s; Orca said %r" % (what, self.said[since:]))
            for p in children:
                if p.poll() is not None:
                    fail("%s ended with status %d while waiting: %s" % (p.args[-1], p.returncode, what))
            time.sleep(0.02)

    def until_line(self, what, pattern, since, seconds=30):
        """The index of the first log line from line `since` on that holds `pattern`."""
        deadline = time.time() + seconds
        while True:
            self.poll()
            for i in range(since, len(self.lines)):
                if pattern in self.lines[i]:
                    return i
            if time.time() > deadline:
                fail(what)
            time.sleep(0.02)

    def mark(self):
        self.poll()
        return len(self.said)


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)


speech = Speech(os.path.join(work, "orca.log"))
prefs = os.path.join(work, "orca-prefs")
os.makedirs(prefs, exist_ok=True)
orca_out = open(os.path.join(work, "orca.out"), "w")
children.append(subprocess.Popen(["/usr/bin/python3", os.path.join(here, "orca_launch.py"), prefs, speech.path],
                                 stdin=subprocess.DEVNULL, stdout=orca_out, stderr=subprocess.STDOUT))
speech.until("Orca did not start", lambda u: u == "Screen reader on.", 0, 60)


def start(page):
    """The program at `page`, once Orca has said its window's title."""
    title = tool("show %d\nread\n" % page)[0]["title"]
    mark = speech.mark()
    log = open(os.path.join(work, "app.log"), "w")
    children.append(subprocess.Popen([program, "--page", str(page)], stdin=subprocess.DEVNULL, stdout=log,
                                     stderr=subprocess.STDOUT, env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")))
    speech.until("Orca did not read the window of page %d, %r" % (page, title),
                 lambda u: u.startswith(title + " frame"), mark, 30)


def focused_after(mark, what):
    """What Orca says has the keyboard now. A key Orca takes while it is still busy with the
    program's first events can move the keyboard without a word from it (Orca 43 takes the new
    item as its focus silently); the student then asks Orca where the keyboard is (Enter on the
    keypad), and so does this."""
    focused = lambda u: FOCUSED.match(u) is not None
    i = speech.until(None, focused, mark, 4)
    if i is None:
        mark = speech.mark()
        key("KP_Enter")
        i = speech.until(what, focused, mark)
    return i, FOCUSED.match(speech.said[i]).group(1)


def tab_to(name, back=False, limit=40):
    """Tab (Shift+Tab) until Orca says the item `name` has the keyboard; the index of what it said."""
    heard = []
    for _ in range(limit):
        mark = speech.mark()
        key("shift+Tab" if back else "Tab")
        i, reached = focused_after(mark, "Tab reached no item after %r" % heard[-3:])
        if reached == name:
            return i
        heard.append(reached)
    fail("Tab did not reach %r; it reached %r" % (name, heard))


def value_after(i, what):
    """What Orca says of a field's value right after its name: '1400 selected.'"""
    j = speech.until(what, lambda u: True, i + 1)
    return re.sub(r"( selected)?\.$", "", speech.said[j])


def changed_texts(before, after):
    was = {tuple(it["elements"]): it["text"] for it in before["items"]}
    return [it["text"] for it in after["items"]
            if it["role"] not in ("text field", "list") and it["text"].strip()
            and was.get(tuple(it["elements"])) != it["text"]]


def expect_said(mark, texts, what):
    """One utterance from `mark` on holds every one of `texts`, in that order."""
    def holds(u):
        at = 0
        for t in texts:
            at = u.find(t, at)
            if at < 0:
                return False
            at += len(t)
        return True
    return speech.until("%s: %r not heard" % (what, texts), holds, mark)


def prompt(mark, message, what):
    """A prompt opens; Orca reads its message. Enter answers it, and Orca then speaks the item
    the keyboard is back on."""
    i = speech.until("%s: the prompt %r was not read" % (what, message), lambda u: message.strip() in u, mark)
    speech.until("%s: the prompt's OK was not read" % what, lambda u: u == "OK push button.", i)
    mark = speech.mark()
    key("Return")
    return focused_after(mark, "%s: after the prompt's OK no item had the keyboard" % what)[1]


def calculator_page():
    """Page 4: the lists heard with their values, "Get values" and every result it writes."""
    start(4)
    before, after = tool("show 4\nread\nclick Command1\nread\n")
    results = changed_texts(before, after)
    if not results:
        fail("the page tool shows no result of Get values")
    # Each list by its caption and unit, with the whole value it shows.
    for item in (it for it in before["items"] if it["role"] == "list"):
        i = tab_to(item["name"])
        value = value_after(i, "list %r: no value heard" % item["name"])
        if value != item["text"]:
            fail("list %r read %r, not %r" % (item["name"], value, item["text"]))
    tab_to("Get values")
    mark = speech.mark()
    key("Return")
    expect_said(mark, results, "Get values")
    print("lorvane page 4: the lists heard by name with their values; Get values heard: %r" % results)


def guided_example():
    """Page 10, read whole before any step (no result's placeholder heard), then worked through
    as the guided example leads: fields heard whole, each step's results heard after Enter, the
    prompts of steps 4 and 8 run before their fields are filled."""
    heard = read_whole(10)
    fresh = tool("show 10\nread\n")[0]
    in_fields = sum(it["text"] == "00" for it in fresh["items"] if it["role"] == "text field")
    placeholders = len(re.findall(r"(?<![\w.])00(?![\w.])", heard))
    if placeholders != in_fields:
        fail("page 10 before the steps: say-all read %d placeholders \"00\", the fields hold %d" % (placeholders, in_fields))
    print("lorvane page 10: read whole before the steps, %d characters, \"00\" heard only as the value of %d fields"
          % (len(heard), in_fields))
    # The page tool walks the same way, to know what each step writes.
    plan = [("click LblStep(%d)" % n) for n in (1, 2)] + ["type B 2.1", "click LblStep(4)",
                                                          "click LblStep(5)", "click LblStep(6)",
                                                          "click LblStep(7)", "type dass 0.3"]
    plan += ["click LblStep(%d)" % n for n in (8, 9)] + ["type tcm 40"]
    plan += ["click LblStep(%d)" % n for n in (11, 12, 13, 14, 15)]
    reads = tool("show 10\nread\n" + "".join("%s\nread\n" % a for a in plan))
    model = reads[0]
    steps = {}
    for k, action in enumerate(plan):
        m = re.match(r"click LblStep\((\d+)\)", action)
        if m:
            steps[int(m.group(1))] = changed_texts(reads[k], reads[k + 1])
    names = {}
    for it in model["items"]:
        for e in it["elements"]:
            names[e] = it["name"]

    # Every field before the steps, its value heard whole.
    fields = [it for it in model["items"] if it["role"] == "text field" and it["bounds"][1] < 3600]
    for f in fields:
        i = tab_to(f["name"])
        value = value_after(i, "field %r: no value heard" % f["name"])
        if value != f["text"]:
            fail("field %r read %r, not %r" % (f["name"], value, f["text"]))
    print("lorvane page 10: %d fields heard with their whole values" % len(fields))

    def run_step(n):
        tab_to(names["LblStep(%d)" % n])
        mark = speech.mark()
        key("Return")
        if not steps[n]:
            fail("the page tool shows no result of step %d" % n)
        expect_said(mark, steps[n], "step %d" % n)

    def fill(field, text):
        tab_to(names[field])
        type_text(text)

    def too_early(n, message, field, text):
        """Step n before its field is filled: the prompt, the keyboard back on the step, the
        field one Shift+Tab before it."""
        tab_to(names["LblStep(%d)" % n])
        mark = speech.mark()
        key("Return")
        back = prompt(mark, message, "step %d" % n)
        if back != names["LblStep(%d)" % n]:
            fail("after the prompt of step %d the keyboard is on %r" % (n, back))
        tab_to(names[field], back=True, limit=3)
        type_text(text)

    run_step(1)
    run_step(2)
    too_early(4, "Select B", "B", "2.1")
    for n in (4, 5, 6, 7):
        run_step(n)
    too_early(8, "Select d (m)", "dass", "0.3")
    run_step(8)
    run_step(9)
    fill("tcm", "40")
    for n in (11, 12, 13, 14, 15):
        run_step(n)
    print("lorvane page 10: the results of steps %s heard after their keys, the prompts of steps 4 and 8 "
          "heard and the keyboard back on the step after each" % sorted(steps))


def case_study():
    """Page 21: a recommendation's panel opened by its link and closed by Escape, each heard."""
    start(21)
    before, after = tool("show 21\nread\nclick label33\nread\n")
    panel = next(it for it in after["items"] if it["role"] == "panel")
    holds = [k["text"] or k["name"] for k in after["items"] if k["parent"] == after["items"].index(panel)]
    link = next(it["name"] for it in before["items"] if "label33" in it["elements"])
    tab_to(link)
    mark = speech.mark()
    key("Return")
    expect_said(mark, [panel["name"]] + holds[:2], "the panel shown")
    mark = speech.mark()
    key("Escape")
    expect_said(mark, [panel["name"] + " closed"], "the panel closed")
    print("vandrel page 21: the panel %r heard as it opens, with %r, and as it closes" % (panel["name"], holds[:2]))


SAY_ALL = re.compile(r"DEFAULT SAY ALL: \[[^\]]*\] '(.*?)' \(\d+-\d+, current", re.S)


def read_whole(page):
    """Page `page` reached by Page Down from the page before, then read by Orca's say-all
    (keypad +): what it read, blanks made single."""
    start(page - 1)
    mark = speech.mark()
    key("Next")
    speech.until("Page Down did not land in page %d's document" % page, lambda u: "document frame" in u, mark)
    first = len(speech.lines)
    key("KP_Add")
    last = speech.until_line("say-all did not end", "textLines complete", first)
    log = "\n".join(speech.lines[first:last]).replace("\n" + " " * 18, "\n")
    return " ".join(" ".join(t.split()) for t in SAY_ALL.findall(log))


def say_all(page):
    """Say-all over page `page`: every caption heard once, in reading order, from the heading
    to the navigation bar."""
    heard = read_whole(page)
    model = tool("show %d\nread\n" % page)[0]
    items = model["items"]
    begin = next(i for i, it in enumerate(items) if it["bounds"][1] >= 450 and it["parent"] < 0)
    expected = []
    for i, it in enumerate(items[begin:], begin):
        holder = items[it["parent"]] if it["parent"] >= 0 else None
        if holder is not None and holder["role"] == "figure":
            continue  # read in the figure's name
        words = " ".join((it["name"] if it["role"] == "figure" else it["text"] or it["name"]).split())
        if words:
            expected.append(words)
    at = 0
    for words in expected:
        found = heard.find(words, at)
        if found < 0:
            fail("page %d: say-all did not read %r after %r" % (page, words, heard[max(0, at - 60):at]))
        at = found + len(words)
    # Each caption as often as the page holds it: a figure's labels in its name only, no
    # placeholder or shadow copy read besides.
    holds = " ".join(expected)
    for words in set(expected):
        if len(words) >= 12 and heard.count(words) != holds.count(words):
            fail("page %d: say-all read %r %d times, the page holds it %d times"
                 % (page, words, heard.count(words), holds.count(words)))
    print("%s page %d: say-all read %d captions in reading order, %d characters" % (volume, page, len(expected), len(heard)))


def restart():
    """The program ends; Orca stays for the next start. A Shift pressed first is the last key
    Orca saw: a key Orca takes itself (say-all's keypad +) would make it ignore the next window."""
    speech.poll()
    first = len(speech.lines)
    key("shift")
    speech.until_line("Orca did not see Shift", "keyval_name=(Shift_L)", first)
    app = children.pop()
    app.kill()
    app.wait()


if volume == "lorvane":
    calculator_page()
    restart()
    say_all(3)
    restart()
    guided_example()
else:
    case_study()
    restart()
    say_all(8)
for p in children[::-1]:
    p.kill()
# Every event the program sent, Orca took: none refused for its form, none it could not speak.
orca_out.flush()
with open(os.path.join(work, "orca.out"), errors="replace") as out:
    refused = [line.strip() for line in out if "invalid signature" in line]
with open(speech.path, errors="replace") as log:
    refused += [line.strip() for line in log if "bad content sent to speak()" in line]
if refused:
    fail("Orca refused %d of the program's events: %s" % (len(refused), refused[:2]))
print("orca %s: passed" % volume)
