#!/usr/bin/env bash
# Compares the first frames of two programs pixel by pixel: each runs alone on a private Xvfb
# without window manager for SETTLE seconds (default 2), then the screen is read from Xvfb's
# frame buffer file. Prints the differing pixels within the window's area (the program's stored
# place, 85,72 658x459) and their bounding box; DIFF=FILE.ppm writes a picture of the differences
# (red where they differ), SHOTS=DIR keeps both screens as PPM. With QT_SCALE_FACTOR set other
# than 1 (the programs inherit it) the whole screen is compared, XVFB_SCREEN (default
# 1280x1024x24) large enough for the window at that scale.
#   bash bench/startup/compare_frames.sh PROGRAM_A PROGRAM_B
# Exit status 0 when identical, 1 when they differ, 2 on usage errors.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: bash bench/startup/compare_frames.sh PROGRAM_A PROGRAM_B" >&2
    exit 2
fi
servers=$(dirname "${BASH_SOURCE[0]}")/../../scripts/private-servers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM HUP

# shot PROGRAM OUT: the screen after PROGRAM ran alone for SETTLE seconds, as an XWD file, on
# an Xvfb of its own that keeps its screen in a file.
shot() {
    local fb=$work/fb.$RANDOM
    mkdir "$fb"
    bash "$servers" --xvfb="${XVFB_SCREEN:-1280x1024x24}" --fbdir="$fb" -- bash -c '
        "$1" >>"$2" 2>&1 &
        program_pid=$!
        sleep "${SETTLE:-2}"
        cp "$3/Xvfb_screen0" "$4"
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true' shot "$1" "$work/programs.log" "$fb" "$2"
}

shot "$1" "$work/a.xwd"
shot "$2" "$work/b.xwd"
python3 - "$work/a.xwd" "$work/b.xwd" "${DIFF:-}" "${SHOTS:-}" <<'PY'
import os
import struct
import sys

def read_xwd(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    size, width, height = header[0], header[4], header[5]
    bits_per_pixel, bytes_per_line, ncolors = header[11], header[12], header[19]
    assert bits_per_pixel == 32, bits_per_pixel
    start = size + ncolors * 12
    return width, height, bytes_per_line, data[start:]

def pixel(shot, x, y):
    _, _, line, pixels = shot
    b, g, r, _ = pixels[y * line + x * 4 : y * line + x * 4 + 4]
    return r, g, b

a, b = read_xwd(sys.argv[1]), read_xwd(sys.argv[2])
left, top, width, height = 85, 72, 658, 459
if float(os.environ.get("QT_SCALE_FACTOR", "1")) != 1:
    left, top, width, height = 0, 0, a[0], a[1]
differ = []
for y in range(top, top + height):
    for x in range(left, left + width):
        if pixel(a, x, y) != pixel(b, x, y):
            differ.append((x - left, y - top))
if sys.argv[4]:
    os.makedirs(sys.argv[4], exist_ok=True)
    for name, shot in (("a", a), ("b", b)):
        with open(os.path.join(sys.argv[4], name + ".ppm"), "wb") as out:
            out.write(b"P6 %d %d 255\n" % (width, height))
            for y in range(top, top + height):
                out.write(b"".join(bytes(pixel(shot, x, y)) for x in range(left, left + width)))
if sys.argv[3]:
    marked = set(differ)
    with open(sys.argv[3], "wb") as out:
        out.write(b"P6 %d %d 255\n" % (width, height))
        for y in range(height):
            row = []
            for x in range(width):
                r, g, bl = pixel(a, x + left, y + top)
                row.append(bytes((255, 0, 0)) if (x, y) in marked else bytes((r // 3, g // 3, bl // 3)))
            out.write(b"".join(row))
if not differ:
    print(f"identical: {width} x {height} pixels of the window's area (or of the screen)")
    sys.exit(0)
xs, ys = [x for x, _ in differ], [y for _, y in differ]
print(f"{len(differ)} of {width * height} pixels differ, within x {min(xs)}-{max(xs)}, y {min(ys)}-{max(ys)} (window coordinates)")
sys.exit(1)
PY
