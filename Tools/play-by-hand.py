#!/usr/bin/env python3
"""Plays a walkthrough in a window with the window's own mouse.

    DISPLAY=:75 Tools/play-by-hand.py build/Classes/OrdelPlayer DATA --walkthrough FILE [options...]

Starts the player with --window --by-hand and the options given, finds its
window and answers each 'Walkthrough hand: down|move|up X Y' line the
walkthrough logs by moving the mouse there and pressing or letting go its
left button with xdotool, as a player's hand would. The player's output
passes through; the exit status is the player's.
"""
import os
import re
import subprocess
import sys

HAND = re.compile(r"Walkthrough hand: (down|move|up) (-?\d+) (-?\d+)")


def xdotool(*words):
    return subprocess.run(["xdotool", *words], capture_output=True, text=True)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    player = subprocess.Popen([*sys.argv[1:], "--window", "--by-hand"], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, bufsize=1)
    window = None
    for line in player.stdout:
        sys.stdout.write(line)
        sys.stdout.flush()
        found = HAND.search(line)
        if not found:
            continue
        if window is None:
            search = xdotool("search", "--sync", "--onlyvisible", "--name", "^OrdelPlayer$")
            window = search.stdout.split()[0]
        kind, x, y = found.group(1), found.group(2), found.group(3)
        move = ["mousemove", "--window", window, x, y]
        button = {"down": ["mousedown", "1"], "up": ["mouseup", "1"]}.get(kind, [])
        done = xdotool(*move, *button)
        if done.returncode != 0:
            sys.stderr.write("play-by-hand: xdotool failed: %s\n" % done.stderr.strip())
    sys.exit(player.wait())


if __name__ == "__main__":
    main()
