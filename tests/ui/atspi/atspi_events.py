#!/usr/bin/python3
"""atspi_events.py --pid PID [--seconds S]: prints, one JSON object a line, the name, text and
checked-state changes that the program PID announces on the accessibility bus, as a screen
reader hears them; a first line {"ready": true} once listening. Ends after S seconds (default
20) or when killed (each line is flushed). Run with /usr/bin/python3 inside an accessibility session."""
import argparse
import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

EVENTS = ("object:property-change:accessible-name", "object:text-changed", "object:state-changed:checked")


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--pid", type=int, required=True)
    p.add_argument("--seconds", type=float, default=20.0)
    args = p.parse_args()
    sys.stdout.reconfigure(encoding="utf-8")
    Atspi.init()

    def heard(event):
        try:
            source = event.source
            if source.get_process_id() != args.pid:
                return
            data = event.any_data
            item = {"type": event.type, "role": source.get_role_name(), "name": source.get_name(),
                    "detail1": event.detail1,
                    "data": data if isinstance(data, (str, int, bool)) else None}
        except GLib.Error:
            return
        print(json.dumps(item, ensure_ascii=False), flush=True)

    listener = Atspi.EventListener.new(heard)
    for kind in EVENTS:
        listener.register(kind)
    GLib.timeout_add(int(args.seconds * 1000), lambda: Atspi.event_quit() or False)
    GLib.timeout_add(200, lambda: print(json.dumps({"ready": True}), flush=True) and False)
    Atspi.event_main()


if __name__ == "__main__":
    main()
