# The yardstick of the JASCO ".jws" read: the public olefile and numpy under Debian's python. It
# stays running: each line "N" on stdin makes it read the file named on its command line N times
# (the compound document opened from the disk, "DataInfo" and "Y-Data" read, the ordinates and the
# abscissae made float32 arrays, transmittance in percent turned into absorbance with 10 where it
# is 0 or below) and print the seconds those N reads took, measured inside the process.
import struct
import sys

import numpy as np
import olefile

from peer_loop import serve


def read_once(path):
    with olefile.OleFileIO(path) as doc:
        info = doc.openstream('DataInfo').read()
        y = np.frombuffer(doc.openstream('Y-Data').read(), dtype='<f4')
    n = struct.unpack_from('<i', info, 20)[0]
    first_x, = struct.unpack_from('<d', info, 24)
    step_x, = struct.unpack_from('<d', info, 40)
    ordinate_kind = struct.unpack_from('<i', info, 60)[0] & 0xFFFF
    y = y[:n]
    x = (np.arange(n, dtype=np.float64) * step_x + first_x).astype(np.float32)
    if ordinate_kind == 0:
        t = y.astype(np.float64)
        with np.errstate(divide='ignore', invalid='ignore'):
            a = 2.0 - np.log10(t)
        y = np.where(t > 0, a, 10.0).astype(np.float32)
    return x, y


def main():
    path = sys.argv[1]
    serve(lambda: read_once(path), lambda xy: len(xy[0]) and len(xy[1]))


main()
