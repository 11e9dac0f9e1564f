#!/usr/bin/python3
"""Reads the program's window as a screen reader does (AT-SPI) and checks one page.

Argument: a JSON object from the host: page, app (the window's name), caption (the page's title),
roles (name -> roles it may have), named ([role, name] pairs that must be shown), progress
({value, name}: a progress bar's value and a part of its name).
Prints one line "page: named N, unnamed M, faults K" and every fault; exits 1 on a fault.
"""
import json
import sys

import pyatspi

# Roles a control the keyboard reaches may have (a label whose text can be selected takes the
# focus too); a focusable picture or pane is a fault.
CONTROL_ROLES = {
    "label", "push button", "toggle button", "radio button", "check box", "combo box", "text", "entry",
    "list", "table", "tree table", "tree", "link", "spin button", "slider", "page tab",
    "password text", "menu item", "list item", "table cell", "scroll bar",
}
# Their own children are the items of the control, not controls of the page.
CONTAINER_ROLES = {"combo box", "list", "table", "tree table", "tree"}


def showing(acc):
    state = acc.getState()
    return state.contains(pyatspi.STATE_SHOWING) and state.contains(pyatspi.STATE_VISIBLE)


def walk(acc, found):
    """Every shown node with its role and name, controls' items left out."""
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None or not showing(child):
            continue
        found.append(child)
        if child.getRoleName() not in CONTAINER_ROLES:
            walk(child, found)


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def progress_value(acc):
    try:
        return acc.queryValue().currentValue
    except NotImplementedError:
        return None


def check(expect):
    faults = []
    app = find_app(expect["app"])
    if app is None:
        return 0, 0, ["no application named %r on the bus" % expect["app"]]
    windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
    main = next((w for w in windows if w is not None and showing(w)), None)
    if main is None:
        return 0, 0, ["no window shown"]
    if main.getRoleName() != "frame" or main.name != expect["app"]:
        faults.append("the window is a %s named %r, not a frame named %r"
                      % (main.getRoleName(), main.name, expect["app"]))
    nodes = []
    walk(main, nodes)
    named = unnamed = 0
    for node in nodes:
        role, name = node.getRoleName(), node.name
        if node.getState().contains(pyatspi.STATE_FOCUSABLE):
            if name:
                named += 1
            else:
                unnamed += 1
                faults.append("a focusable %s has no name" % role)
            if role not in CONTROL_ROLES:
                faults.append("%r is focusable but a %s" % (name, role))
        allowed = expect["roles"].get(name)
        if allowed is not None and role not in allowed:
            faults.append("%r is a %s, not a %s" % (name, role, " or ".join(allowed)))
    for role, name in expect["named"]:
        if not any(n.getRoleName() == role and n.name == name for n in nodes):
            faults.append("no %s named %r" % (role, name))
    # The page itself carries its caption, so that moving into it reads it.
    if expect["caption"] and not any(n.name == expect["caption"] and n.getRoleName() != "label"
                                     for n in nodes):
        faults.append("no page named by its caption %r" % expect["caption"])
    wanted = expect.get("progress") or {}
    if wanted:
        bars = [n for n in nodes if n.getRoleName() == "progress bar"]
        if not any(progress_value(b) == wanted["value"] and wanted["name"] in b.name for b in bars):
            faults.append("no progress bar at %s naming %r (found %s)" % (
                wanted["value"], wanted["name"], [(progress_value(b), b.name) for b in bars]))
    return named, unnamed, faults


def main():
    expect = json.loads(sys.argv[1])
    named, unnamed, faults = check(expect)
    print("%s: named %d, unnamed %d, faults %d" % (expect["page"], named, unnamed, len(faults)))
    for fault in faults:
        print("  " + fault)
    sys.stdout.flush()
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
