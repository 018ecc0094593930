#!/usr/bin/python3
"""Measures the browser page of ceilcalc in headless Chromium and prints a table of medians:

- everything the page loads, gzipped: the files of files.json, each through gzip -9;
- navigation to the first result shown: the page opened, its fields filled through its own
  paste handler and "Расчёт!" clicked as soon as body[data-ready] is set, timed from
  performance.timeOrigin to the change of body[data-shown] (the form's results on screen), and
  to body[data-results] (the layout's column, the plan, the print view and the job's totals,
  which follow in the next task); on first visits (the origin's storage and the HTTP cache
  cleared) and on repeat visits (the service worker's copy);
- a press of "Расчёт!" in the page: performance.now() around the button's click();
- the size of a 10 x 10 m room's plan SVG.

Usage: /usr/bin/python3 bench/web/web_bench.py [PAGE_URL]
Without PAGE_URL it serves build-web/page/ itself. A measurement, not a test: exits 0.
"""

import gzip
import json
import os
import shutil
import statistics
import sys
import urllib.request

from selenium.webdriver.support.ui import WebDriverWait

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from browser_test import PAGE_DIR, PageServer, start_browser, wait_ready  # noqa: E402

LOAD_RUNS = 15
PRESS_RUNS = 50

# Put before the page's own scripts: once the form is ready, fill both fields through the page's
# paste handler, press the button and note when the results are shown.
# A text pasted into a field through the page's own paste handler (a clipboard event).
PASTE = """(key, text) => {
      const field = document.querySelector(`[data-key="${key}"]`);
      field.focus();
      field.select();
      const data = new DataTransfer();
      data.setData('text/plain', text);
      field.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
    }"""

FILL_AND_PRESS = """
(() => {
  const go = () => {
    window.__ready = performance.now();
    const paste = __PASTE__;
    paste('length', '5.5');
    paste('width', '4.2');
    const body = document.body, before = body.dataset.results, shownBefore = body.dataset.shown;
    new MutationObserver((_, o) => {
      if (body.dataset.shown !== shownBefore && window.__firstShown === undefined) window.__firstShown = performance.now();
      if (body.dataset.results !== before) { window.__firstResult = performance.now(); o.disconnect(); }
    }).observe(body, {attributes: true, attributeFilter: ['data-results', 'data-shown']});
    document.querySelector('[data-key="calculate"]').click();
  };
  new MutationObserver((_, o) => {
    if (document.body && document.body.dataset.ready === '1') { o.disconnect(); go(); }
  }).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-ready']});
})();
"""
FILL_AND_PRESS = FILL_AND_PRESS.replace("__PASTE__", PASTE)


def page_files(url):
    """Each file of files.json with its gzip -9 size, largest first."""
    with urllib.request.urlopen(url + "files.json") as r:
        listing = json.load(r)
    names = listing["files"] if isinstance(listing, dict) else listing
    sizes = []
    for name in names:
        with urllib.request.urlopen(url + (name[2:] if name.startswith("./") else name)) as r:
            sizes.append((len(gzip.compress(r.read(), compresslevel=9, mtime=0)), name))
    return sorted(sizes, reverse=True)


def first_result(driver, url):
    """(navigation -> the form ready, -> the form's results shown, -> the layout and plan shown) in ms."""
    driver.get(url)
    wait_ready(driver)
    for _ in range(100):
        t = driver.execute_script("return window.__firstResult")
        if t is not None:
            return driver.execute_script("return [window.__ready, window.__firstShown]") + [t]
        driver.execute_script("return new Promise(r => setTimeout(r, 50))")
    raise RuntimeError("no result shown after the press")


def with_fill_script(driver):
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FILL_AND_PRESS})
    return driver


def quit_browser(driver):
    driver.quit()
    shutil.rmtree(driver.profile_dir, ignore_errors=True)


def first_visits(driver, url):
    """Each run as a first visit: the origin's storage (service worker, its cache) and the
    HTTP cache cleared before it."""
    origin = url.split("/", 3)
    origin = origin[0] + "//" + origin[2]
    with_fill_script(driver)
    times = []
    for _ in range(LOAD_RUNS):
        driver.get("about:blank")
        driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})
        driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        times.append(first_result(driver, url))
    return times


def repeat_visits(driver, url):
    driver.get(url)
    wait_ready(driver)
    driver.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[arguments.length - 1]())")
    with_fill_script(driver)
    first_result(driver, url)  # the worker takes the page from its next load
    return [first_result(driver, url) for _ in range(LOAD_RUNS)]


def press_times(driver):
    return driver.execute_script("""
        const button = document.querySelector('[data-key="calculate"]');
        const times = [];
        for (let i = 0; i < arguments[0]; ++i) {
            const t0 = performance.now();
            button.click();
            times.push(performance.now() - t0);
        }
        return times;""", PRESS_RUNS)


def paste_room(driver, length, width):
    """Both fields filled through the page's paste handler."""
    driver.execute_script(f"const paste = {PASTE}; paste('length', arguments[0]); paste('width', arguments[1]);",
                          length, width)


def plan_size(driver):
    """The 10 x 10 m room's plan as the page shows it, in bytes of UTF-8."""
    paste_room(driver, "10", "10")
    before = driver.execute_script("return document.body.dataset.results")
    driver.execute_script("document.querySelector('[data-key=\"calculate\"]').click()")
    WebDriverWait(driver, 10).until(lambda d: d.execute_script("return document.body.dataset.results") != before)
    svg = driver.execute_script("const s = document.querySelector('#plan svg'); return s ? s.outerHTML : null")
    return None if svg is None else len(svg.encode("utf-8"))


def main(argv):
    server = None
    if argv:
        url = argv[0] if argv[0].endswith("/") else argv[0] + "/"
    else:
        server = PageServer(PAGE_DIR)
        url = server.url
    rows = []
    try:
        files = page_files(url)
        size = sum(s for s, _ in files)
        rows.append((f"page gzipped ({len(files)} files of files.json, gzip -9)", f"{size / 1024:.1f} KB",
                     "<= 250 KB", size <= 250 * 1024))

        driver = start_browser(1366)
        try:
            for visit, times in (("first", lambda: first_visits(driver, url)),
                                 ("repeat", lambda: repeat_visits(driver, url))):
                times = times()
                ready = statistics.median(t[0] for t in times)
                shown = statistics.median(t[1] for t in times)
                full = statistics.median(t[2] for t in times)
                rows.append((f"navigation -> form ready, {visit} visit (median of {LOAD_RUNS})", f"{ready:.0f} ms",
                             "", None))
                rows.append((f"navigation -> first result, {visit} visit (median of {LOAD_RUNS})",
                             f"{shown:.0f} ms", "<= 300 ms", shown <= 300))
                rows.append((f"navigation -> its layout and plan, {visit} visit (median of {LOAD_RUNS})",
                             f"{full:.0f} ms", "", None))
                quit_browser(driver)
                driver = start_browser(1366)
            driver.get(url)
            wait_ready(driver)
            paste_room(driver, "5.5", "4.2")
            press = press_times(driver)
            rows.append((f"a press of the calculate button (median of {PRESS_RUNS})",
                         f"{statistics.median(press):.2f} ms", "<= 2 ms", statistics.median(press) <= 2))
            svg = plan_size(driver)
            rows.append(("10 x 10 m plan SVG", "none" if svg is None else f"{svg / 1024:.1f} KB", "<= 100 KB",
                         svg is not None and svg <= 100 * 1024))
        finally:
            quit_browser(driver)
    finally:
        if server:
            server.stop()

    width = max(len(r[0]) for r in rows)
    print(f"{'measure':<{width}}  {'value':>10}  {'target':<10}  within")
    for name, value, target, within in rows:
        print(f"{name:<{width}}  {value:>10}  {target:<10}  {'' if within is None else 'yes' if within else 'NO'}")
    print("largest files, gzipped: " + ", ".join(f"{name} {s / 1024:.1f} KB" for s, name in files[:5]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
