#!/usr/bin/python3
"""The plan viewer (web/plan.js) in headless Chromium on plans the native tool draws.

Usage: /usr/bin/python3 tests/web/plan_viewer_test.py [NATIVE_CLI]

NATIVE_CLI (default build/src/cli/ceilcalc-cli, a build with the plan) draws each room's plan SVG
and prints its layout as JSON. What the viewer says of a part under the pointer must be the
layout's own numbers: each main's length, each hanger's place. Then the view: a wheel turn zooms
about the pointer, "Вписать" brings the whole plan back, the keys move it; a stale plan keeps its
drawing under the note, a refused one shows the sentence instead; a spacing out of range is refused
with its reason and changes nothing. Exits 1 when a check fails.
"""

import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ROOMS = [  # the tool's options: mains across the length, along it, and spring hangers on 4 m bars
    ["--length", "4.2", "--width", "3.6", "--material", "concrete", "--distance", "near"],
    ["--length", "7.3", "--width", "4.1", "--frame", "reinforced", "--distance", "near", "--mains", "along-length"],
    ["--length", "5", "--width", "6.5", "--material", "wood", "--distance", "far", "--drop", "600", "--bar", "4000"],
]
HARNESS = """<!doctype html><html lang="ru"><head><meta charset="utf-8"><link rel="stylesheet" href="plan.css">
<title>plan</title></head><body style="margin:0;width:900px"><section id="s"></section><script type="module">
import { createPlanSection } from './plan.js';
window.changes = [];
window.section = createPlanSection(document.getElementById('s'), { onChange: () => window.changes.push(window.section.settings()) });
document.body.dataset.ready = '1';
</script></body></html>"""

failures = []


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL " + message, flush=True)


def metres(mm):
    return f"{mm / 1000:.3f}".rstrip("0").rstrip(".")


def main(argv):
    cli = argv[0] if argv else os.path.join(ROOT, "build", "src", "cli", "ceilcalc-cli")
    work = tempfile.mkdtemp(prefix="plan-viewer-")
    try:
        for name in ("plan.js", "plan.css"):
            shutil.copy(os.path.join(ROOT, "web", name), work)
        with open(os.path.join(work, "index.html"), "w", encoding="utf-8") as f:
            f.write(HARNESS)
        layouts = []
        for i, args in enumerate(ROOMS):
            svg = os.path.join(work, f"room{i}.svg")
            subprocess.run([cli, *args, "--plan", svg], check=True, capture_output=True)
            out = subprocess.run([cli, *args, "--layout", "--format", "json"], check=True, capture_output=True).stdout
            layouts.append(json.loads(out)["layout"])
        handler = functools.partial(Quiet, directory=work)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        options = webdriver.ChromeOptions()
        for flag in ["--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--no-first-run", f"--user-data-dir={os.path.join(work, 'profile')}", "--window-size=1000,1100"]:
            options.add_argument(flag)
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            driver.get(f"http://127.0.0.1:{server.server_address[1]}/index.html")
            WebDriverWait(driver, 10).until(lambda d: d.execute_script("return document.body.dataset.ready === '1'"))
            for i, layout in enumerate(layouts):
                room_checks(driver, i, layout)
            view_checks(driver)
            settings_checks(driver)
        finally:
            driver.quit()
            server.shutdown()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"plan viewer: {len(failures)} failed checks" if failures else "plan viewer: all checks passed")
    return 1 if failures else 0


def show(driver, room, stale=False):
    driver.execute_async_script(f"""
        const done = arguments[arguments.length - 1];
        fetch('room{room}.svg').then(r => r.text()).then(t => {{ window.section.show(t, null, {str(stale).lower()}); done(); }});""")


def hover(driver, x, y):
    actions = ActionBuilder(driver)
    actions.pointer_action.move_to_location(int(round(x)), int(round(y)))
    actions.perform()
    return driver.execute_script(
        "return new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => "
        "r(document.getElementById('plan-status').textContent))))")


def room_checks(driver, room, layout):
    show(driver, room)
    along_x = layout["settings"]["mains"] == "along-length"
    mains = layout["setting_out"]["mains"]
    # Every main's length, read from its drawn line through the plan's scale bar.
    said = driver.execute_script("""
        return import('./plan.js').then(({ indexPlan, describePart }) => {
          const index = indexPlan(document.querySelector('#plan svg'));
          return (index.lines.main || []).map(l => describePart(index, { kind: 'line', ...l }));
        });""")
    want = sorted(f"Профиль ПП 60x27 основной: {m['to'] - m['from']} мм" for m in mains)
    check(sorted(said) == want, f"room {room}: mains said {sorted(said)}, the layout has {want}")
    # Each hanger away from a joint, under the real pointer: its place as the layout puts it.
    circles = driver.execute_script("""
        document.getElementById('plan').scrollIntoView();
        return [...document.querySelectorAll('#plan svg g.hanger')][0].children.length;""")
    hangers = [(m["at"], h, m["joints"]) for m in mains for h in m["hangers"]]
    check(circles == len(hangers), f"room {room}: {circles} hangers drawn, the layout has {len(hangers)}")
    for k, (at, along, joints) in enumerate(hangers):
        if any(abs(along - j) < 200 for j in joints):
            continue
        x, y = driver.execute_script(f"""
            const r = document.querySelector('#plan svg g.hanger').children[{k}].getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];""")
        px, py = (along, at) if along_x else (at, along)
        # The drawn circles are in the layout's order: main by main, along each.
        text = hover(driver, x, y)
        check(text == f"Подвес: x = {metres(px)} м, y = {metres(py)} м", f"room {room}: hanger {k} said {text!r}, "
              f"the layout has x = {metres(px)}, y = {metres(py)}")


def view_box(driver):
    return [float(v) for v in driver.execute_script(
        "return document.querySelector('#plan svg').getAttribute('viewBox')").split()]


def view_checks(driver):
    show(driver, 0)
    whole = view_box(driver)
    point = "document.querySelector('#plan svg g.hanger').children[3].getBoundingClientRect()"
    x, y = driver.execute_script(f"const r = {point}; return [r.left + r.width / 2, r.top + r.height / 2];")
    driver.execute_script(f"""document.getElementById('plan').dispatchEvent(new WheelEvent('wheel',
        {{deltaY: -300, clientX: {x}, clientY: {y}, bubbles: true, cancelable: true}}));""")
    zoomed = view_box(driver)
    x2, y2 = driver.execute_script(f"const r = {point}; return [r.left + r.width / 2, r.top + r.height / 2];")
    check(zoomed[2] < whole[2] / 1.9, f"a wheel turn of three notches zoomed to {zoomed}, from {whole}")
    check(abs(x2 - x) < 1 and abs(y2 - y) < 1, f"the hanger under the pointer moved from {(x, y)} to {(x2, y2)}")
    driver.find_element(By.CSS_SELECTOR, "button[aria-label='Вписать план целиком']").click()
    check(view_box(driver) == whole, f"«Вписать» left the view at {view_box(driver)}, the plan is {whole}")
    plan = driver.find_element(By.ID, "plan")
    driver.execute_script("arguments[0].focus()", plan)
    plan.send_keys("+")
    plan.send_keys(Keys.ARROW_RIGHT)
    moved = view_box(driver)
    check(moved[2] < whole[2] and moved[0] > whole[0] + (whole[2] - moved[2]) / 2,
          f"«+» and → left the view at {moved}")
    plan.send_keys("0")
    check(view_box(driver) == whole, "«0» did not fit the whole plan")
    # Out of date: the drawing stays, greyed, under the note.
    show(driver, 0, stale=True)
    check(driver.execute_script("return !document.getElementById('plan-stale').hidden && "
                                "!!document.querySelector('#plan svg') && !document.getElementById('plan').hidden"),
          "a stale plan: no note, or no drawing")
    # Refused: the sentence instead of the plan.
    driver.execute_script("window.section.show('', 'Длина потолка меньше 0.3 м.', false)")
    check(driver.execute_script("return document.getElementById('plan').hidden && !document.querySelector('#plan svg') "
                                "&& document.querySelector('.plan-message').textContent === 'Длина потолка меньше 0.3 м.' "
                                "&& document.getElementById('plan-stale').hidden"),
          "a refused plan: the plan still shown, or no sentence")


def settings_checks(driver):
    field = driver.find_element(By.ID, "plan-hanger")
    for text, reason in [("1500", "1500 мм — вне пределов 300–1200 мм"), ("9x", "«9x» — не число")]:
        field.clear()
        field.send_keys(text, Keys.TAB)
        said = driver.execute_script("return document.getElementById('plan-hanger-reason').textContent")
        check(said.startswith(reason), f"{text!r} in the hanger spacing: the reason {said!r}")
    check(driver.execute_script("return window.changes.length") == 0, "a refused spacing called onChange")
    field.clear()
    field.send_keys("750", Keys.TAB)
    got = driver.execute_script("return window.changes.at(-1)")
    check(got == {"mains": "auto", "bar": 3000, "hanger": 750, "drop": 0}, f"750 mm in the hanger spacing: {got}")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
