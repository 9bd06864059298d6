#!/usr/bin/env python3
"""Where a program's memory lies, beside another program's, from /proc/PID/smaps (tests/e2e/latency.sh).

  memory_parts.py PID OTHER_PID
      Prints, for each program, resident memory in kB by kind: the anonymous part (heaps, surfaces, bitmaps:
      private memory), shared memory (the system's window surfaces under Wine), the program's own image, and
      each mapped library; then the libraries only the first program maps, with what they hold, largest first.
  memory_parts.py segments PID
      The shared memory segments the process maps (under Wine the X shared memory of its windows' surfaces, one
      segment a shown window), counted by size: how many, each one's size and what of them is resident.
"""
import collections
import os
import sys


def parts(pid):
    kinds = collections.Counter()
    files = collections.Counter()
    name = None
    anon = shmem = 0
    with open("/proc/%s/smaps" % pid) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if not words[0].endswith(":") or len(words) > 3 and "-" in words[0]:
                # a mapping's header: address perms offset dev inode [path]
                name = words[5] if len(words) > 5 else ""
                continue
            key, value = words[0][:-1], words[1] if len(words) > 1 else "0"
            if key == "Rss":
                files[name] += int(value)
            elif key == "Anonymous":
                anon += int(value)
    with open("/proc/%s/status" % pid) as f:
        for line in f:
            if line.startswith("RssShmem:"):
                shmem = int(line.split()[1])
            if line.startswith("VmRSS:"):
                kinds["resident"] = int(line.split()[1])
    kinds["anonymous"] = anon
    kinds["shared"] = shmem
    return kinds, files


def segments(pid):
    sizes = collections.Counter()
    resident = collections.Counter()
    size = None
    with open("/proc/%s/smaps" % pid) as f:
        for line in f:
            words = line.split()
            if words and "-" in words[0] and not words[0].endswith(":"):
                size = None
                if len(words) > 5 and words[5].startswith("/SYSV"):
                    low, high = (int(x, 16) for x in words[0].split("-"))
                    size = (high - low) // 1024
                    sizes[size] += 1
            elif size is not None and words and words[0] == "Rss:":
                resident[size] += int(words[1])
    for size in sorted(sizes, reverse=True):
        print("memory-segments %3d of %6d kB  resident %7d kB" % (sizes[size], size, resident[size]))
    print("memory-segments all %d, %d kB, resident %d kB" % (sum(sizes.values()), sum(k * n for k, n in sizes.items()),
                                                             sum(resident.values())))
    return 0


def label(path):
    return os.path.basename(path) if path else "(anonymous)"


def main():
    if sys.argv[1] == "segments":
        return segments(sys.argv[2])
    a, b = sys.argv[1], sys.argv[2]
    (ka, fa), (kb, fb) = parts(a), parts(b)
    for kind in ("resident", "anonymous", "shared"):
        print("memory-part %-28s %8d kB  %8d kB  difference %+8d kB" % (kind, ka[kind], kb[kind], ka[kind] - kb[kind]))
    only = collections.Counter()
    both = collections.Counter()
    for path, rss in fa.items():
        if not path or path.startswith("["):
            continue
        base = label(path)
        if any(label(p) == base for p in fb):
            both[base] += rss - sum(r for p, r in fb.items() if label(p) == base)
        else:
            only[base] += rss
    for base, rss in only.most_common(12):
        print("memory-part %-28s %8d kB  only in the first" % (base, rss))
    print("memory-part %-28s %8d kB  more in files both map" % ("(files both map)", sum(both.values())))


if __name__ == "__main__":
    main()
