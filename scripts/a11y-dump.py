#!/usr/bin/python3
"""Print what a screen reader sees of a running Qt program: role and name of every node of its
accessibility tree on the desktop accessibility bus (AT-SPI).

Needs (Debian): python3-gi gir1.2-atspi-2.0 at-spi2-core dbus-x11 xvfb xdotool. Use Debian's
/usr/bin/python3, which has the gi bindings.

Run the program headless in its own D-Bus session, dump the tree, press a control by its
accessible name (AT-SPI action, else a mouse click at its centre) and dump again:

    dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1000x24" \\
        /usr/bin/python3 scripts/a11y-dump.py build/bin/Velora --press "Tebliğler"

Lines read "<indent>role 'name' (label 'from a labelling node') [description] <states> {actions}";
interactive nodes without a name or label are marked "(NO NAME)": a reader cannot say what they are.
Hidden widgets are left out. Pop-up menus are not children of the application in Qt's tree: readers
meet their items through focus events when the menu opens.
"""
import argparse
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)  # Atspi's older names still work

# Roles a user acts on or reads: these need a name.
NEEDS_NAME = {"push button", "toggle button", "check box", "radio button", "combo box", "link",
              "menu item", "list item", "table cell", "page tab", "text", "label", "column header"}


# States worth reading beside the name.
SHOWN_STATES = ["expandable", "expanded", "selected", "checked", "focused"]


def labelled_by(node):
    """The name a reader takes from a label pointing at this node (combo boxes, edits)."""
    try:
        for relation in node.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                return " ".join(relation.get_target(i).get_name() for i in range(relation.get_n_targets()))
    except Exception:
        pass
    return ""


def find_app(name, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        time.sleep(0.5)
    sys.exit(f"no application named {name!r} on the accessibility bus")


def walk(node, depth, out, max_depth, max_children):
    try:
        role, name = node.get_role_name(), node.get_name() or ""
        states = node.get_state_set()
        if not states.contains(Atspi.StateType.SHOWING) and depth > 0:
            return  # hidden widgets are not read
        desc = node.get_description() or ""
        marks = [s for s in SHOWN_STATES if states.contains(getattr(Atspi.StateType, s.upper()))]
        label = labelled_by(node)
        acts = [a for a in actions(node) if a != "SetFocus"]
        flag = "  (NO NAME)" if not (name.strip() or label) and role in NEEDS_NAME else ""
        out.append(f"{'  ' * depth}{role} {name!r}" + (f" (label {label!r})" if label else "")
                   + (f" [{desc}]" if desc else "") + (f" <{','.join(marks)}>" if marks else "")
                   + (f" {{{','.join(acts)}}}" if acts else "") + flag)
        if depth >= max_depth:
            return
        count = node.get_child_count()
        for i in range(min(count, max_children)):
            child = node.get_child_at_index(i)
            if child is not None:
                walk(child, depth + 1, out, max_depth, max_children)
        if count > max_children:
            out.append(f"{'  ' * (depth + 1)}... {count - max_children} more children, hidden ones included")
    except Exception as error:  # a node can vanish while we read it
        out.append(f"{'  ' * depth}<gone: {error}>")


def actions(node):
    try:
        return [node.get_action_name(i) for i in range(node.get_n_actions())]
    except Exception:
        return []


def find_named(node, name, found, depth=0):
    """Every showing node named `name`, in tree order."""
    try:
        if depth > 0 and not node.get_state_set().contains(Atspi.StateType.SHOWING):
            return found
        if depth > 0 and (node.get_name() or "").strip() == name:
            found.append(node)
        for i in range(min(node.get_child_count(), 400)):
            child = node.get_child_at_index(i)
            if child is not None:
                find_named(child, name, found, depth + 1)
    except Exception:
        pass
    return found


def press(app, name):
    nodes = find_named(app, name, [])
    if not nodes:
        print(f"# nothing named {name!r}")
        return
    for node in nodes:  # a node that can be pressed wins over a label of the same name
        names = actions(node)
        for wanted in ("Press", "press", "click", "activate", "Toggle"):
            if wanted in names:
                print(f"# action {wanted!r} on {node.get_role_name()} {name!r}")
                node.do_action(names.index(wanted))
                return
    # No action: click the middle of the first node that is not a plain label.
    node = next((n for n in nodes if n.get_role_name() not in ("label", "frame")), nodes[0])
    box = node.get_extents(Atspi.CoordType.SCREEN)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    print(f"# no action on {name!r}: mouse click at {x},{y}")
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", help="program to start (its window title names the app)")
    parser.add_argument("--name", default=None, help="application name on the bus (default: program's file name)")
    parser.add_argument("--press", action="append", default=[], help="accessible name to press, then dump again")
    parser.add_argument("--wait", type=float, default=8, help="seconds to wait after start and after each press")
    parser.add_argument("--depth", type=int, default=40)
    parser.add_argument("--children", type=int, default=60, help="children shown per node")
    args = parser.parse_args()

    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS") or not os.environ.get("DISPLAY"):
        sys.exit("run inside dbus-run-session and xvfb-run (see the top of this file)")
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    time.sleep(1)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    env.setdefault("VELORA_SERVER_URL", "http://127.0.0.1:9/")  # no outside traffic
    program = subprocess.Popen([os.path.abspath(args.program)], env=env)
    try:
        time.sleep(args.wait)
        app = find_app(args.name or os.path.basename(args.program), 20)
        for step in [None] + args.press:
            if step is not None:
                press(app, step)
                time.sleep(args.wait / 2)
                if program.poll() is not None:
                    sys.exit(f"{args.program} ended with code {program.returncode}")
                app = find_app(args.name or os.path.basename(args.program), 20)
            out = []
            walk(app, 0, out, args.depth, args.children)
            print(f"==== tree{'' if step is None else ' after pressing ' + repr(step)}")
            print("\n".join(out), flush=True)
    finally:
        program.terminate()
        program.wait(10)
        bus.terminate()


if __name__ == "__main__":
    main()
