#!/usr/bin/env python3
"""Reads the key receiver's log for the end-to-end test.

  keylog.py check LOG FROM MODE VK... [-- VK...]
      The key events logged after line FROM must be exactly the given keys, each pressed and then released:
      MODE "repeat": key-downs may repeat while held (direction rows); "once": one key-down per key;
      "chord": one key-down per key, pressed in the given order and released in the same order;
      "slide": the keys before "--" are pressed and released, then the keys after it.
  keylog.py released-before-mouse LOG FROM VK...
      Every given key is released after line FROM before the mouse button is let go.
  keylog.py delays LOG
      For each physical left press, the time to the next key-down, in milliseconds: count, median, max.
"""
import statistics
import sys


def events(path, start):
    out = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f):
            if number < start:
                continue
            words = line.split()
            if not words:
                continue
            fields = dict(w.split("=", 1) for w in words[1:] if "=" in w)
            out.append((words[0], fields))
    return out


def keys(evs):
    return [(kind, int(f["vk"])) for kind, f in evs if kind in ("keydown", "keyup")]


def fail(message, evs):
    print("FAIL: " + message)
    print("  logged: " + " ".join(("+" if k == "keydown" else "-") + str(v) for k, v in keys(evs)))
    sys.exit(1)


def check_group(seq, wanted, mode, evs):
    """seq: list of (kind, vk) for this group; all keys of wanted pressed, then released."""
    downs = [v for k, v in seq if k == "keydown"]
    ups = [v for k, v in seq if k == "keyup"]
    if sorted(set(downs)) != sorted(set(wanted)) or sorted(set(ups)) != sorted(set(wanted)):
        fail("expected keys %s, pressed %s, released %s" % (wanted, sorted(set(downs)), sorted(set(ups))), evs)
    for vk in wanted:
        last_down = max(i for i, (k, v) in enumerate(seq) if v == vk and k == "keydown")
        first_down = min(i for i, (k, v) in enumerate(seq) if v == vk and k == "keydown")
        up = [i for i, (k, v) in enumerate(seq) if v == vk and k == "keyup"]
        if len(up) != 1 or up[0] < last_down:
            fail("key %d is not released exactly once after its last key-down" % vk, evs)
        if mode != "repeat" and first_down != last_down:
            fail("key %d was pressed more than once" % vk, evs)
    if mode == "chord":
        first_downs = sorted(wanted, key=lambda vk: min(i for i, (k, v) in enumerate(seq) if v == vk and k == "keydown"))
        order_ups = sorted(wanted, key=lambda vk: min(i for i, (k, v) in enumerate(seq) if v == vk and k == "keyup"))
        if first_downs != wanted:
            fail("chord pressed in order %s, expected %s" % (first_downs, wanted), evs)
        if order_ups != wanted:
            fail("chord released in order %s, expected %s" % (order_ups, wanted), evs)


def check(path, start, mode, args):
    evs = events(path, start)
    seq = keys(evs)
    if mode == "slide":
        split = args.index("--")
        first, second = [int(a) for a in args[:split]], [int(a) for a in args[split + 1:]]
        last_first = max(i for i, (k, v) in enumerate(seq) if v in first) if any(v in first for _, v in seq) else -1
        check_group(seq[: last_first + 1], first, "once", evs)
        check_group(seq[last_first + 1:], second, "once", evs)
        if any(k == "keydown" and v in second for k, v in seq[: last_first + 1]):
            fail("the second button was pressed before the first was released", evs)
    else:
        check_group(seq, [int(a) for a in args], mode, evs)


def released_before_mouse(path, start, args):
    evs = events(path, start)
    wanted = {int(a) for a in args}
    for kind, fields in evs:
        if kind == "release":
            break
        if kind == "keyup":
            wanted.discard(int(fields["vk"]))
    if wanted:
        fail("keys %s were still down when the mouse button was let go" % sorted(wanted), evs)


def delays(path):
    evs = events(path, 0)
    out = []
    pending = None
    for kind, fields in evs:
        if kind == "press" and fields.get("injected") == "0":
            pending = int(fields["t"])
        elif kind == "keydown" and pending is not None:
            out.append((int(fields["t"]) - pending) / 1000.0)
            pending = None
    if not out:
        print("delays: none")
        return
    print("delays: count %d median %.2f ms max %.2f ms" % (len(out), statistics.median(out), max(out)))


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "check":
        check(sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5:])
    elif command == "released-before-mouse":
        released_before_mouse(sys.argv[2], int(sys.argv[3]), sys.argv[4:])
    elif command == "delays":
        delays(sys.argv[2])
    else:
        sys.exit("unknown command " + command)
