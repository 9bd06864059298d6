#!/usr/bin/env python3
"""Press-to-key delays of tests/e2e/latency.sh, from the key receiver's log.

  latency.py LOG ROUNDS
      ROUNDS: a file of lines "NAME FROM TO": the receiver log lines FROM..TO (0-based, TO excluded) hold the
      presses of one round on program NAME. For every physical press in a round: the time to the next
      key-down, and from its release to the next key-up. Prints per program min / median / p90 / max of
      both, the share under FastMs, and how many releases met an injected mouse move before their key-up;
      then the ratios of the first program's figures to the second's.
  latency.py rate LOG FROM TO VK
      The key-downs of virtual key VK in log lines FROM..TO: how many a second they came, from the first to
      the last (a held key's repeat rate).
  latency.py after LOG KIND VK T [FROM]
      The milliseconds from T (microseconds on the receiver's clock, as a "saved t=" or "ready t=" line gives
      it) to the first KIND (keydown or keyup) of virtual key VK logged after it (from line FROM on); "none"
      when none came.
  latency.py per-control FIGURES MEASURE WITH WITHOUT COUNT
      The difference of the medians of MEASURE (in MB) between the programs WITH and WITHOUT, in KB a control.
  latency.py summary FIGURES
      FIGURES: lines "MEASURE PROGRAM VALUE", one per round. Prints the median of each measure and program
      over its rounds, and its ratio to the same measure's other programs.
"""
import statistics
import sys


# Under Wine the delays of every program fall into two groups (here mostly 0.3 to 0.7 ms and 1.3 to 2.8 ms), and
# a median of a few dozen lands in either: the share of the fast group is the steadier figure.
FastMs = 0.6


def events(path):
    out = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            words = line.split()
            if not words:
                out.append(("", {}))
                continue
            out.append((words[0], dict(w.split("=", 1) for w in words[1:] if "=" in w)))
    return out


def p90(values):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(0.9 * (len(ordered) - 1))))]


def delays(evs, start, end):
    """The press and release delays, and how many releases met an injected mouse move (a program ending its
    capture) at the receiver's hook before their key-up: the receiver took the hook call first."""
    press, release = [], []
    moved = 0
    waiting = None  # (kind of event awaited, time of the press or release)
    met = False
    for kind, fields in evs[start:end]:
        if kind in ("press", "release") and fields.get("injected") == "0":
            waiting = ("keydown" if kind == "press" else "keyup", int(fields["t"]))
            met = False
        elif kind == "injectedmove":
            met = waiting is not None and waiting[0] == "keyup"
        elif waiting and kind == waiting[0]:
            (press if kind == "keydown" else release).append((int(fields["t"]) - waiting[1]) / 1000.0)
            moved += 1 if met else 0
            waiting = None
    return press, release, moved


def summary(values):
    if not values:
        return None
    return {"n": len(values), "min": min(values), "median": statistics.median(values), "p90": p90(values),
            "max": max(values), "fast": 100.0 * sum(v < FastMs for v in values) / len(values)}


def main():
    evs = events(sys.argv[1])
    per = {}
    order = []
    with open(sys.argv[2]) as f:
        for line in f:
            name, start, end = line.split()
            if name not in per:
                per[name] = ([], [], [0])
                order.append(name)
            press, release, moved = delays(evs, int(start), int(end))
            per[name][0].extend(press)
            per[name][1].extend(release)
            per[name][2][0] += moved
    figures = {}
    ok = True
    for name in order:
        for what, values in (("press-to-keydown", per[name][0]), ("release-to-keyup", per[name][1])):
            s = summary(values)
            figures[(name, what)] = s
            if s is None:
                print("%-10s %-17s none" % (name, what))
                ok = False
                continue
            met = "  after a move %d" % per[name][2][0] if what == "release-to-keyup" else ""
            print("%-10s %-17s n %2d  min %6.2f  median %6.2f  p90 %6.2f  max %6.2f ms  under %.1f ms %3.0f %%%s" %
                  (name, what, s["n"], s["min"], s["median"], s["p90"], s["max"], FastMs, s["fast"], met))
    if len(order) == 2 and ok:
        a, b = order
        for what in ("press-to-keydown", "release-to-keyup"):
            x, y = figures[(a, what)], figures[(b, what)]
            print("ratio %s/%s %-17s median %.2f x  p90 %.2f x  (p90 difference %+.2f ms)" %
                  (a, b, what, x["median"] / max(y["median"], 0.001), x["p90"] / max(y["p90"], 0.001),
                   x["p90"] - y["p90"]))
    return 0 if ok else 1


def rate(path, start, end, vk):
    times = [int(f["t"]) for kind, f in events(path)[start:end] if kind == "keydown" and f.get("vk") == vk]
    if len(times) < 2 or times[-1] == times[0]:
        print("0.0")
        return 1
    print("%.1f" % ((len(times) - 1) / ((times[-1] - times[0]) / 1e6)))
    return 0


def after(path, wanted, vk, t, start=0):
    for kind, f in events(path)[start:]:
        if kind == wanted and f.get("vk") == vk and int(f["t"]) > t:
            print("%.2f" % ((int(f["t"]) - t) / 1000.0))
            return 0
    print("none")
    return 1


def per_control(path, measure, with_, without, count):
    values = {}
    with open(path) as f:
        for line in f:
            words = line.split()
            if len(words) == 3 and words[0] == measure:
                values.setdefault(words[1], []).append(float(words[2]))
    if with_ not in values or without not in values:
        print("none")
        return 1
    print("%.1f" % ((statistics.median(values[with_]) - statistics.median(values[without])) * 1024.0 / count))
    return 0


def paired(mine, theirs):
    """The median of the rounds' own ratios, where both have the same rounds (each pair measured together or
    one after the other): the machine's load changes less within a round than between rounds."""
    if len(mine) != len(theirs) or len(mine) < 2 or min(theirs) <= 0:
        return ""
    return " (round by round %.2f x)" % statistics.median(a / b for a, b in zip(mine, theirs))


def rounds_summary(path):
    values, order = {}, []
    with open(path) as f:
        for line in f:
            words = line.split()
            if len(words) != 3:
                continue
            key = (words[0], words[1])
            if key not in values:
                values[key] = []
                order.append(key)
            values[key].append(float(words[2]))
    medians = {key: statistics.median(v) for key, v in values.items()}
    for measure, program in order:
        m = medians[(measure, program)]
        others = ["%s %.2f x%s" % (p, m / medians[(q, p)], paired(values[(measure, program)], values[(q, p)]))
                  for (q, p) in order if q == measure and p != program and medians[(q, p)] > 0]
        rounds = " ".join("%g" % v for v in values[(measure, program)])
        print("%-22s %-10s median %9.3f  rounds [%s]%s" % (measure, program, m, rounds,
                                                            ("  ratio to " + ", ".join(others)) if others else ""))
    return 0


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "rate":
        sys.exit(rate(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]))
    if len(sys.argv) > 1 and sys.argv[1] == "after":
        sys.exit(after(sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]), int(sys.argv[6]) if len(sys.argv) > 6 else 0))
    if len(sys.argv) > 1 and sys.argv[1] == "per-control":
        sys.exit(per_control(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], int(sys.argv[6])))
    if len(sys.argv) > 1 and sys.argv[1] == "summary":
        sys.exit(rounds_summary(sys.argv[2]))
    sys.exit(main())
