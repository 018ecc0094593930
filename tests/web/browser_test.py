#!/usr/bin/python3
"""The browser page of ceilcalc in headless Chromium, driven as a user drives it.

Usage: /usr/bin/python3 tests/web/browser_test.py [PAGE_URL] [NATIVE_CLI]

Without PAGE_URL it serves build-web/page/ itself on a free 127.0.0.1 port (and cuts that server
for the offline case); NATIVE_CLI defaults to build/src/cli/ceilcalc-cli. Every result the page
shows is compared with the native tool's JSON for the same user actions. Each case runs at a
360 px and a 1366 px wide window. Needs tests/web/node_modules (npm ci in tests/web) for axe-core.
CEILCALC_PAGE_DIR serves another page directory than build-web/page/. Exits 1 when a case fails.
"""

import base64
import functools
import gzip
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import traceback

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PAGE_DIR = os.environ.get("CEILCALC_PAGE_DIR", os.path.join(ROOT, "build-web", "page"))
SINGLE_FILE = os.environ.get("CEILCALC_SINGLE_FILE", os.path.join(ROOT, "build-web", "ceilcalc.html"))
BUDGET_GZIPPED = 250 * 1024  # everything the page loads
AXE = os.path.join(ROOT, "tests", "web", "node_modules", "axe-core", "axe.min.js")
KEYS = ["sheet", "main-profile", "guide-profile", "extension", "connector", "hanger", "screw25", "screw9",
        "anchor", "dowel-nail"]
WIDTHS = [360, 1366]
CHROMIUM_FLAGS = ["--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  "--no-first-run"]

# Rooms entered key by key: (length, width, frame, material, distance). Texts of digits and a
# point only, so that typing them and the tool's paste of them are the same input.
ROOMS = [
    ("5", "4", "standard", "none", "near"),
    ("5.5", "4.2", "reinforced", "concrete", "far"),
    ("12.75", "3.6", "standard", "wood", "none"),
    ("0.4", "7", "reinforced", "concrete", "near"),  # a room the layout refuses
]

# The three-room flat of a builder's job: a kitchen, an L-shaped living room (6 x 4 m with a
# 2.5 x 1.5 m corner cut out) and a corridor, all on concrete nearer than 120 mm.
FLAT_NAME = "Квартира на Садовой"
FLAT_ROOMS = [
    ("Кухня", {"shape": "rectangle", "length": "3", "width": "2.5"}),
    ("Гостиная", {"shape": "corners", "corners": "0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4"}),
    ("Коридор", {"shape": "rectangle", "length": "1.2", "width": "4"}),
]
EXAMPLE_PRICES = os.path.join(ROOT, "docs", "prices.example.csv")

# Keys typed one by one into an empty length field: a refused key is put back, the rest go on;
# a comma is typed as the point.
TYPINGS = ["1.2.3", "5a", "abc", "7..5", "4,2", "12.345678901234567", "0009", "-5"]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# ---- the native tool: the expected texts ----

class NativeTool:
    def __init__(self, path):
        self.path = path
        self.config = tempfile.mkdtemp(prefix="ceilcalc-cfg-")  # no saved price list

    def run(self, args):
        env = dict(os.environ, XDG_CONFIG_HOME=self.config)
        p = subprocess.run([self.path] + args, capture_output=True, env=env)
        return p.returncode, p.stdout.decode(), p.stderr.decode()

    @functools.lru_cache(maxsize=None)
    def room(self, length, width, frame, material, distance):
        # In the page's order: the fields, the lists, the frame's click; then the press.
        args = ["--length", length, "--width", width, "--material", material, "--distance", distance,
                "--frame", frame, "--layout", "--no-prices", "--format", "json"]
        status, out, err = self.run(args)
        check(out.startswith("{"), f"native tool {args}: {status} {err}")
        return json.loads(out)

    @functools.lru_cache(maxsize=None)
    def accepts(self, text):
        """Whether the length field takes this text as it is."""
        _, _, err = self.run(["--length", text, "--width", "1", "--distance", "near", "--no-prices"])
        return "did not accept" not in err

    def typed(self, keys):
        """The field's text after typing keys one by one at the end of the fresh, empty field:
        each key the field refuses is put back to the text before it; a comma types a point."""
        text = ""
        for k in keys:
            k = "." if k == "," else k
            if self.accepts(text + k):
                text += k
        return text


# ---- the page's server ----

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


QuietHandler.extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                                   **{".wasm": "application/wasm", ".js": "text/javascript",
                                      ".mjs": "text/javascript", ".webmanifest": "application/manifest+json"})


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser drops connections it no longer needs (a navigation away, the network cut).
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class PageServer:
    """build-web/page/ on a free port of 127.0.0.1, in a thread; stop() cuts the network."""

    def __init__(self, directory):
        handler = functools.partial(QuietHandler, directory=directory)
        self.httpd = QuietServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None


# ---- the browser and the page ----

def start_browser(width):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    profile = tempfile.mkdtemp(prefix="ceilcalc-chromium-")
    for flag in CHROMIUM_FLAGS + [f"--user-data-dir={profile}", f"--window-size={width},900"]:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.profile_dir = profile
    driver.set_window_size(width, 900)
    # A window manager's smallest width does not hold the page to 360 px: the viewport is set.
    if driver.execute_script("return window.innerWidth") != width:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": 900, "deviceScaleFactor": 1, "mobile": width < 600})
    return driver


def js(driver, script, *args):
    return driver.execute_script(script, *args)


def load(driver, url):
    driver.get(url)
    wait_ready(driver)


def wait_ready(driver, timeout=30):
    try:
        WebDriverWait(driver, timeout).until(
            lambda d: js(d, "return document.body && document.body.dataset.ready") == "1")
    except TimeoutException:
        raise Failure("body[data-ready=1] never came")


def el(driver, key, extra=""):
    found = driver.find_elements(By.CSS_SELECTOR, f'[data-key="{key}"]{extra}')
    check(found, f'no element [data-key="{key}"]{extra}')
    # As a user scrolls what he taps into the middle of the screen: an element just inside the
    # window's top edge lies under the jump links kept there, and a click would land on them.
    driver.execute_script("arguments[0].scrollIntoView({block: 'center', inline: 'nearest'})", found[0])
    return found[0]


def text_of(driver, key):
    return js(driver, "return arguments[0].textContent", el(driver, key))


def value_of(driver, key):
    return el(driver, key).get_property("value")


def type_keys(driver, key, text):
    """Empties the field (all selected, Backspace) and types text into it, one key at a time."""
    field = el(driver, key)
    field.click()
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys(Keys.BACKSPACE)
    check(field.get_property("value") == "", f"{key}: Backspace over the whole text left {field.get_property('value')!r}")
    for ch in text:
        field.send_keys(ch)


def results_count(driver):
    return int(js(driver, "return document.body.dataset.results || '0'"))


def press_calculate(driver):
    before = results_count(driver)
    el(driver, "calculate").click()
    try:
        WebDriverWait(driver, 10).until(lambda d: results_count(d) > before)
    except TimeoutException:
        raise Failure("body[data-results] did not grow after the press")


def enter_room(driver, length, width, frame, material, distance):
    type_keys(driver, "length", length)
    type_keys(driver, "width", width)
    Select(el(driver, "material")).select_by_value(material)
    Select(el(driver, "distance")).select_by_value(distance)
    el(driver, "frame", f'[value="{frame}"]').click()


def compare_results(driver, expected, what):
    """The page's result texts against the tool's JSON: area, perimeter, each material's
    count and norm, and the layout's counts where the tool has a layout."""
    wrong = []

    def same(key, shown, want):
        if shown != want:
            wrong.append(f"{key}: page {shown!r}, tool {want!r}")

    same("area", text_of(driver, "area"), expected["area"])
    same("perimeter", text_of(driver, "perimeter"), expected["perimeter"])
    rows = {r["key"]: r for r in expected["rows"]}
    counts = (expected.get("layout") or {}).get("counts")
    for key in KEYS:
        same(f"quantity:{key}", text_of(driver, f"quantity:{key}"), rows[key]["quantity"])
        same(f"norm:{key}", value_of(driver, f"norm:{key}"), rows[key]["norm"])
        if counts is not None:
            same(f"layout:{key}", text_of(driver, f"layout:{key}"), str(counts[key]))
    check(not wrong, f"{what}: " + "; ".join(wrong))


# ---- the cases ----

def case_load(ctx):
    load(ctx.driver, ctx.url)
    for key in ["length", "width", "material", "distance", "calculate", "area", "perimeter"] + \
            [f"{kind}:{k}" for kind in ("quantity", "norm") for k in KEYS]:
        el(ctx.driver, key)
    check(len(ctx.driver.find_elements(By.CSS_SELECTOR, '[data-key="frame"]')) == 2, "not two frame radios")
    for key in ("length", "width"):
        field = el(ctx.driver, key)
        check(field.get_attribute("type") == "text" and field.get_attribute("inputmode") == "decimal",
              f"{key}: not a text input with inputmode=decimal")
    live = js(ctx.driver, "return arguments[0].closest('[aria-live]')?.getAttribute('aria-live')",
              el(ctx.driver, "area"))
    check(live == "polite", f"the results are not in an aria-live=polite region ({live!r})")


def case_rooms(ctx):
    for room in ROOMS:
        load(ctx.driver, ctx.url)
        enter_room(ctx.driver, *room)
        for key, typed in (("length", room[0]), ("width", room[1])):
            check(value_of(ctx.driver, key) == typed, f"{key} reads {value_of(ctx.driver, key)!r} after typing {typed!r}")
        press_calculate(ctx.driver)
        compare_results(ctx.driver, ctx.tool.room(*room), f"room {room}")


def case_typing(ctx):
    wrong = []
    for keys in TYPINGS:
        load(ctx.driver, ctx.url)  # a fresh field: its last accepted text is the empty one
        type_keys(ctx.driver, "length", keys)
        shown, want = value_of(ctx.driver, "length"), ctx.tool.typed(keys)
        if shown != want:
            wrong.append(f"typed {keys!r}: field {shown!r}, the tool keeps {want!r}")
    check(not wrong, "; ".join(wrong))


def dispatch_paste(driver, key, text):
    return js(driver, """
        const field = arguments[0];
        field.focus();
        field.select();
        const data = new DataTransfer();
        data.setData('text/plain', arguments[1]);
        field.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
        return field.value;""", el(driver, key), text)


def case_paste(ctx):
    load(ctx.driver, ctx.url)
    type_keys(ctx.driver, "width", "3")
    for pasted, kept in (("4,2", "4.2"), (" 6.5\n", "6.5"), ("abc", "6.5"), ("1.2.3", "6.5")):
        shown = dispatch_paste(ctx.driver, "length", pasted)
        check(shown == kept, f"pasted {pasted!r}: the field reads {shown!r}, not {kept!r}")
    dispatch_paste(ctx.driver, "length", "4,2")
    press_calculate(ctx.driver)
    expected = ctx.tool.room("4.2", "3", "standard", "none", "none")
    check(text_of(ctx.driver, "area") == expected["area"],
          f"area after pasting 4,2: {text_of(ctx.driver, 'area')!r}, tool {expected['area']!r}")


def case_set(ctx):
    """Anything else the browser does to a field (autofill, a drop, undo) comes as an input event
    with the new value: the engine takes it as a paste or puts the field back."""
    load(ctx.driver, ctx.url)
    shown = []
    for text in (" 7,5 ", "x"):
        shown.append(js(ctx.driver, """
            const field = arguments[0];
            field.value = arguments[1];
            field.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertReplacementText'}));
            return field.value;""", el(ctx.driver, "length"), text))
    check(shown == ["7.5", "7.5"], f"set ' 7,5 ' then 'x': the field read {shown}")


def case_norms(ctx):
    load(ctx.driver, ctx.url)
    for frame in ("reinforced", "standard", "reinforced"):
        el(ctx.driver, "frame", f'[value="{frame}"]').click()
        want = {r["key"]: r["norm"] for r in ctx.tool.room("5", "4", frame, "none", "none")["rows"]}
        shown = {k: value_of(ctx.driver, f"norm:{k}") for k in KEYS}
        check(shown == want, f"{frame} frame's norms: page {shown}, tool {want}")
    # A norm changed by hand goes into the count; a frame's click reloads its set.
    type_keys(ctx.driver, "norm:sheet", "0.5")
    type_keys(ctx.driver, "length", "5")
    type_keys(ctx.driver, "width", "4")
    press_calculate(ctx.driver)
    _, out, _ = ctx.tool.run(["--frame", "reinforced", "--norm", "sheet=0.5", "--length", "5", "--width", "4",
                              "--no-prices", "--format", "json"])
    want = next(r["quantity"] for r in json.loads(out)["rows"] if r["key"] == "sheet")
    check(text_of(ctx.driver, "quantity:sheet") == want,
          f"sheets with the norm 0.5: {text_of(ctx.driver, 'quantity:sheet')!r}, tool {want!r}")


def case_plan(ctx):
    load(ctx.driver, ctx.url)
    room = ("7.3", "4.1", "standard", "concrete", "near")
    enter_room(ctx.driver, *room)
    press_calculate(ctx.driver)
    mains = len(ctx.tool.room(*room)["layout"]["setting_out"]["mains"])
    try:
        WebDriverWait(ctx.driver, 10).until(lambda d: d.find_elements(By.CSS_SELECTOR, "#plan svg g.main"))
    except TimeoutException:
        raise Failure("no #plan svg with a g.main after the press")
    drawn = js(ctx.driver, "return document.querySelector('#plan svg g.main').childElementCount")
    check(drawn == mains, f"g.main holds {drawn} elements, the layout has {mains} main lines")


def case_print(ctx):
    load(ctx.driver, ctx.url)
    room = ("5.5", "4.2", "reinforced", "concrete", "far")
    enter_room(ctx.driver, *room)
    press_calculate(ctx.driver)
    pdf = base64.b64decode(ctx.driver.execute_cdp_cmd(
        "Page.printToPDF", {"landscape": True, "printBackground": True})["data"])
    text = subprocess.run(["pdftotext", "-layout", "-", "-"], input=pdf, capture_output=True).stdout.decode()
    area = ctx.tool.room(*room)["area"]
    check("Смета" in text, "the printed page has no \"Смета\"")
    check(area in text, f"the printed page has no area {area!r}")


def flat_project(directory):
    rooms = [dict(name=name, frame="standard", base="concrete", distance="near",
                  layout={"mains": "auto", "bar_mm": 3000, "hanger_spacing_mm": 0, "drop_mm": 0}, **shape)
             for name, shape in FLAT_ROOMS]
    path = os.path.join(directory, "flat.ceilcalc.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"format": "ceilcalc-project", "version": 1, "name": FLAT_NAME, "rooms": rooms}, f,
                  ensure_ascii=False)
    return path


def printed(driver):
    """The page as the browser prints it (A4 landscape), read back as text."""
    pdf = base64.b64decode(driver.execute_cdp_cmd(
        "Page.printToPDF", {"landscape": True, "printBackground": True, "preferCSSPageSize": True})["data"])
    text = subprocess.run(["pdftotext", "-layout", "-", "-"], input=pdf, capture_output=True).stdout.decode()
    return text.replace("\u00a0", " ")


def case_job_print(ctx):
    """The flat opened in the page with the example prices, printed as the job's estimate: every
    room's heading, the job's name and the total money the tool gets for the same job, bought by
    layout and by norm; the form's one-room print after it. A job of the form's room alone prints
    exactly as the form's print does."""
    load(ctx.driver, ctx.url)
    enter_room(ctx.driver, "5.5", "4.2", "reinforced", "concrete", "far")
    press_calculate(ctx.driver)
    one_room = printed(ctx.driver)
    js(ctx.driver, "window.print = () => { window.printed = (window.printed || 0) + 1; }")
    el(ctx.driver, "job-print").click()
    check(js(ctx.driver, "return window.printed") == 1, "the job's print button did not print")
    check(printed(ctx.driver) == one_room, "a job of the form's room alone prints otherwise than the form's print")
    el(ctx.driver, "prices-file").send_keys(EXAMPLE_PRICES)
    directory = tempfile.mkdtemp(prefix="ceilcalc-flat-")
    try:
        project = flat_project(directory)
        el(ctx.driver, "job-open").send_keys(project)
        WebDriverWait(ctx.driver, 10).until(lambda d: FLAT_NAME in text_of(d, "job-error"))
        for buy_from, extra in (("layout", ["--layout"]), ("norm", [])):
            el(ctx.driver, f"buy-from:{buy_from}").click()
            el(ctx.driver, "job-print").click()
            check(js(ctx.driver, "return window.printed") and js(ctx.driver, "return document.body.classList.contains('print-job')"),
                  "the job's print button did not print the job")
            text = printed(ctx.driver)
            js(ctx.driver, "window.dispatchEvent(new Event('afterprint'))")
            check(FLAT_NAME in text, f"by {buy_from}: the printed job has no name {FLAT_NAME!r}")
            for i, (name, _) in enumerate(FLAT_ROOMS):
                check(re.search(rf"^\s*{i + 1}\. {name}\s*$", text, re.M), f"by {buy_from}: no heading {i + 1}. {name}")
            check("Итого по объекту" in text, f"by {buy_from}: no job totals")
            status, out, err = ctx.tool.run(["--project", project, "--prices", EXAMPLE_PRICES] + extra)
            tool_total = re.search(r"^Итого: (.+)$", out.replace("\u00a0", " "), re.M)
            check(status == 0 and tool_total, f"the tool on the flat: {status} {err}")
            totals = text[text.index("Итого по объекту"):]
            check(re.search(r"^Итого\s.*\s" + re.escape(tool_total.group(1)) + r"\s*$", totals, re.M),
                  f"by {buy_from}: the job's total is not the tool's {tool_total.group(1)!r}")
        check(not js(ctx.driver, "return document.body.classList.contains('print-job')"),
              "the job's print stayed after the print")
        press_calculate(ctx.driver)
        check(FLAT_NAME not in printed(ctx.driver), "the form's print after the job's still prints the job")
    finally:
        shutil.rmtree(directory, ignore_errors=True)
        js(ctx.driver, "localStorage.clear()")  # the cases after it start with no job and no prices


def case_single_file(ctx):
    """The page as one file opened from disk: it calculates as the served page does, fetches
    nothing, logs no error (no service worker to register there), keeps the job and the prices
    across a reload, and stays within the page's budget gzipped."""
    with open(SINGLE_FILE, "rb") as f:
        size = len(gzip.compress(f.read(), 9))
    check(size <= BUDGET_GZIPPED, f"{SINGLE_FILE}: {size} bytes gzipped, over {BUDGET_GZIPPED}")
    url = "file://" + os.path.abspath(SINGLE_FILE)
    # A tab of its own: a tab that showed the served page keeps its icon, which the browser
    # fetches again for the sounds' media session, and that fetch is not the file's.
    served = ctx.driver.current_window_handle
    ctx.driver.switch_to.new_window("tab")
    directory = tempfile.mkdtemp(prefix="ceilcalc-flat-")
    try:
        load(ctx.driver, url)
        room = ("5.5", "4.2", "reinforced", "concrete", "far")
        enter_room(ctx.driver, *room)
        press_calculate(ctx.driver)
        compare_results(ctx.driver, ctx.tool.room(*room), "the single file")
        el(ctx.driver, "prices-file").send_keys(EXAMPLE_PRICES)
        el(ctx.driver, "job-open").send_keys(flat_project(directory))
        WebDriverWait(ctx.driver, 10).until(lambda d: FLAT_NAME in text_of(d, "job-error"))
        fetched = js(ctx.driver, "return performance.getEntriesByType('resource').map(e => e.name)")
        check(not fetched, f"the single file fetched {fetched}")
        ctx.driver.refresh()
        wait_ready(ctx.driver)
        rooms = len(ctx.driver.find_elements(By.CSS_SELECTOR, '[data-key="job-room"]'))
        check(rooms == len(FLAT_ROOMS), f"after a reload the job has {rooms} rooms")
        check(value_of(ctx.driver, "job-name") == FLAT_NAME, "after a reload the job's name is gone")
        check(value_of(ctx.driver, "price:sheet") == "450,00", "after a reload the imported prices are gone")
        errors = [e["message"] for e in ctx.driver.get_log("browser") if e["level"] == "SEVERE"]
        check(not errors, f"console errors: {errors}")
    finally:
        shutil.rmtree(directory, ignore_errors=True)
        js(ctx.driver, "localStorage.clear()")
        ctx.driver.close()
        ctx.driver.switch_to.window(served)


def case_room_editor(ctx):
    """An empty wall table asks for the lengths (it is no closed outline) and says so once the
    walls close; an empty L template asks for its sizes, also after a reload."""
    load(ctx.driver, ctx.url)
    try:
        el(ctx.driver, "job-add").click()
        Select(el(ctx.driver, "job-shape")).select_by_value("walls")
        closing = text_of(ctx.driver, "job-closing")
        check(closing and "замкнут." not in closing, f"an empty wall table says {closing!r}")
        for i, length in enumerate(["3", "2.5", "3", "2.5"]):
            type_keys(ctx.driver, f"job-wall-length:{i + 1}", length)
        closing = text_of(ctx.driver, "job-closing")
        check(closing.endswith("контур замкнут."), f"four walls of a rectangle: {closing!r}")
        Select(el(ctx.driver, "job-shape")).select_by_value("L")
        for i in range(4):
            type_keys(ctx.driver, f"job-dimension{i + 1}", "")
        empty = text_of(ctx.driver, "job-refusal")
        check(empty.startswith("Введите") and "«»" not in empty, f"an empty L template says {empty!r}")
        ctx.driver.refresh()
        wait_ready(ctx.driver)
        ctx.driver.find_elements(By.CSS_SELECTOR, '[data-key="job-room"]')[1].click()
        again = text_of(ctx.driver, "job-refusal")
        check(again == empty, f"after a reload the empty L template says {again!r}, not {empty!r}")
    finally:
        js(ctx.driver, "localStorage.clear()")


def case_keyboard(ctx):
    """The form by keyboard alone: type, Tab on to the button, press it with Enter."""
    load(ctx.driver, ctx.url)
    type_keys(ctx.driver, "length", "6")
    type_keys(ctx.driver, "width", "3")
    button = el(ctx.driver, "calculate")
    for _ in range(60):
        if ctx.driver.switch_to.active_element == button:
            break
        ctx.driver.switch_to.active_element.send_keys(Keys.TAB)
    check(ctx.driver.switch_to.active_element == button, "Tab never reached the calculate button")
    before = results_count(ctx.driver)
    button.send_keys(Keys.ENTER)
    WebDriverWait(ctx.driver, 10).until(lambda d: results_count(d) > before)
    check(text_of(ctx.driver, "area") == ctx.tool.room("6", "3", "standard", "none", "none")["area"],
          "the area after a press by keyboard")


def case_jump_links(ctx):
    """The links at the top take the keyboard to each part of the page, landing it below them in
    view; the page never scrolls sideways."""
    load(ctx.driver, ctx.url)
    enter_room(ctx.driver, "5", "4", "standard", "concrete", "near")
    press_calculate(ctx.driver)
    links = ctx.driver.find_elements(By.CSS_SELECTOR, "nav.jump-nav a")
    check(len(links) == 5, f"{len(links)} jump links, not 5")

    def settled():
        """Waits for a scroll under way (the press's own, brought into view smoothly) to end."""
        last = [None]

        def same(d):
            now = js(d, "return scrollY")
            done = now == last[0]
            last[0] = now
            return done
        WebDriverWait(ctx.driver, 5, poll_frequency=0.2).until(same)

    settled()
    for link in links:
        target = link.get_attribute("href").split("#", 1)[1]
        check(js(ctx.driver, "return !!document.getElementById(arguments[0])", target), f"no #{target}")
        link.send_keys(Keys.ENTER)
        WebDriverWait(ctx.driver, 5).until(lambda d: js(d, "return location.hash") == f"#{target}")
        settled()
        top = js(ctx.driver, "return document.getElementById(arguments[0]).getBoundingClientRect().top", target)
        nav_bottom = js(ctx.driver, "return document.querySelector('nav.jump-nav').getBoundingClientRect().bottom")
        height = js(ctx.driver, "return innerHeight")
        check(nav_bottom - 1 <= top < height / 2, f"#{target} lands at {top} px (the links end at {nav_bottom})")
        wide = js(ctx.driver, "return document.documentElement.scrollWidth - document.documentElement.clientWidth")
        check(wide <= 0, f"at #{target} the page scrolls sideways by {wide} px")


def case_axe(ctx):
    load(ctx.driver, ctx.url)
    enter_room(ctx.driver, "5", "4", "standard", "concrete", "near")
    press_calculate(ctx.driver)
    with open(AXE, encoding="utf-8") as f:
        js(ctx.driver, f.read())
    ctx.driver.set_script_timeout(60)
    result = ctx.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        axe.run(document, {resultTypes: ['violations']}).then(r => done(r.violations), e => done(String(e)));""")
    check(isinstance(result, list), f"axe did not run: {result}")
    bad = [v for v in result if v.get("impact") in ("serious", "critical")]
    lines = []
    for v in bad:
        targets = ", ".join(" ".join(n["target"]) if isinstance(n["target"], list) else str(n["target"])
                            for n in v["nodes"][:5])
        lines.append(f"[{v['impact']}] {v['id']}: {v['help']} ({targets})")
    check(not bad, "axe: " + " | ".join(lines))


def case_local_only(ctx):
    """Everything the page loaded came from its own origin, and nothing was logged as an error."""
    load(ctx.driver, ctx.url)
    origin = js(ctx.driver, "return location.origin")
    foreign = js(ctx.driver, """return performance.getEntriesByType('resource').map(e => e.name)
                                 .filter(n => !n.startsWith(arguments[0]))""", origin)
    check(not foreign, f"loaded from elsewhere: {foreign}")
    errors = [e["message"] for e in ctx.driver.get_log("browser") if e["level"] == "SEVERE"]
    check(not errors, f"console errors: {errors}")


def case_offline(ctx):
    """After the service worker has installed, the page reloads and calculates with no network."""
    load(ctx.driver, ctx.url)
    ctx.driver.set_script_timeout(30)
    state = ctx.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        if (!('serviceWorker' in navigator)) { done('no serviceWorker'); return; }
        setTimeout(() => done('not ready'), 25000);
        navigator.serviceWorker.ready.then(() => done('ready'));""")
    check(state == "ready", f"service worker: {state}")
    if not js(ctx.driver, "return !!navigator.serviceWorker.controller"):
        load(ctx.driver, ctx.url)  # a worker without clients.claim() takes the page from its next load
        WebDriverWait(ctx.driver, 10).until(lambda d: js(d, "return !!navigator.serviceWorker.controller"))
    if ctx.server:
        ctx.server.stop()
    ctx.driver.execute_cdp_cmd("Network.enable", {})
    ctx.driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                               {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    try:
        ctx.driver.refresh()
        wait_ready(ctx.driver)
        room = ("5.5", "4.2", "reinforced", "concrete", "far")
        enter_room(ctx.driver, *room)
        press_calculate(ctx.driver)
        compare_results(ctx.driver, ctx.tool.room(*room), "offline")
    finally:
        ctx.driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                                   {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


CASES = [case_load, case_local_only, case_rooms, case_typing, case_paste, case_set, case_norms, case_plan,
         case_print, case_job_print, case_single_file, case_room_editor, case_keyboard, case_jump_links, case_axe, case_offline]  # offline last: it cuts the server


class Context:
    def __init__(self, driver, url, server, tool):
        self.driver, self.url, self.server, self.tool = driver, url, server, tool


def main(argv):
    url, cli = None, os.path.join(ROOT, "build", "src", "cli", "ceilcalc-cli")
    for arg in argv:
        if arg.startswith(("http://", "https://")):
            url = arg
        else:
            cli = arg
    if not os.access(cli, os.X_OK):
        print(f"browser_test: no native ceilcalc-cli at {cli}", file=sys.stderr)
        return 2
    if not os.path.exists(AXE):
        print(f"browser_test: no {AXE}: run npm ci in tests/web", file=sys.stderr)
        return 2
    tool = NativeTool(cli)
    results = []
    for width in WIDTHS:
        server = None if url else PageServer(PAGE_DIR)
        driver = start_browser(width)
        ctx = Context(driver, url or server.url, server, tool)
        try:
            for case in CASES:
                name = case.__name__[len("case_"):]
                try:
                    case(ctx)
                    results.append((width, name, None))
                    print(f"ok    {width:>4}px {name}", flush=True)
                except Failure as e:
                    results.append((width, name, str(e)))
                    print(f"FAIL  {width:>4}px {name}: {e}", flush=True)
                except Exception as e:  # a broken page shows as a failed case, not a stopped run
                    detail = "".join(traceback.format_exception_only(type(e), e)).strip()
                    results.append((width, name, detail))
                    print(f"FAIL  {width:>4}px {name}: {detail}", flush=True)
        finally:
            driver.quit()
            shutil.rmtree(driver.profile_dir, ignore_errors=True)
            if server:
                server.stop()
    shutil.rmtree(tool.config, ignore_errors=True)
    failed = [r for r in results if r[2]]
    print(f"browser test: {len(results)} cases, {len(results) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
