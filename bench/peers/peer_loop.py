# The loop each python peer runs: every line "N" on stdin makes it call its read N times and print
# the seconds those N reads took, measured inside the process, and "ok" or "none" as the last read
# gave data or none; a line "0" (or the end of stdin) ends it.
import sys
import time


def serve(read, gave_data):
    for line in sys.stdin:
        n = int(line)
        if n <= 0:
            break
        start = time.perf_counter()
        for _ in range(n):
            result = read()
        seconds = time.perf_counter() - start
        print(f'{seconds} {"ok" if gave_data(result) else "none"}', flush=True)
