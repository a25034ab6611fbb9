"""Whole-process timing of two commands side by side, for the bench/*.sh scripts.

The commands alternate (A B A B ...) so that a drifting machine affects both
alike; the median of the per-pair ratios A/B is printed.
"""
import statistics
import subprocess
import time


def once(argv, check=False):
    start = time.perf_counter_ns()
    subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=check)
    return time.perf_counter_ns() - start


def compare(label, a, b, pairs, check=False):
    once(a, check), once(b, check)  # warm-up
    ta, tb = [], []
    for _ in range(pairs):
        ta.append(once(a, check))
        tb.append(once(b, check))
    ratios = [x / y for x, y in zip(ta, tb)]
    print(f"{label}: ours {statistics.median(ta) / 1e6:.2f} ms, theirs {statistics.median(tb) / 1e6:.2f} ms, "
          f"ratio median {statistics.median(ratios):.3f} (min {min(ratios):.3f}, max {max(ratios):.3f}, {pairs} pairs)")


def alone(label, a, runs, check=False):
    once(a, check)  # warm-up
    times = [once(a, check) for _ in range(runs)]
    print(f"{label}: median {statistics.median(times) / 1e6:.2f} ms "
          f"(min {min(times) / 1e6:.2f}, max {max(times) / 1e6:.2f}, {runs} runs)")
