# The yardstick of the ASCII table read: pandas.read_csv (Debian's python3-pandas) under Debian's
# python. It stays running: each line "N" on stdin makes it read the table named on its command
# line N times (the file read and its cells parsed by read_csv's C engine, with the separator and
# the decimal sign given after the path, then the columns made float32 arrays, as the program holds
# its points) and print the seconds those N reads took, measured inside the process.
import sys

import numpy as np
import pandas as pd

from peer_loop import serve


def read_once(path, sep, decimal):
    table = pd.read_csv(path, sep=sep, decimal=decimal, header=None, skipinitialspace=True)
    columns = [table[c].to_numpy(dtype=np.float32) for c in table.columns]
    return columns


def main():
    path, sep, decimal = sys.argv[1], sys.argv[2], sys.argv[3]
    serve(lambda: read_once(path, sep, decimal), lambda columns: len(columns) >= 2 and len(columns[0]))


main()
