// The program icon and the exit icon, drawn as vectors at any size and reduced to palettes.
#pragma once

#include "writers.h"

#include <QImage>

#include <vector>

// Transparent outside the sheet and its shadow. At 16 and 32 pixels drawn without smoothing,
// larger sizes smoothed; `sixteenColours` draws the pale green as a green-and-white checker.
QImage DrawProgramIcon(int size, bool sixteenColours = false);

enum class ExitIconStyle { Violet32, Blue16, Cyan16 };
QImage DrawExitIcon(ExitIconStyle style);
// The violet face at `size` pixels, smoothed above 32: 48 and 64 for device pixel ratios
// 1.5 and 2, opaque like the 32 x 32 image.
QImage DrawExitIcon(int size);

// Fully transparent pixels go to the AND mask; the rest are reduced to the palette:
// the 16 standard colours for bitCount 4, a median cut for bitCount 8.
IconImage ToIconImage(const QImage& image, int bitCount);
// Back to ARGB, as a reader of the .ico would show it.
QImage FromIconImage(const IconImage& icon);

std::vector<IconImage> ProgramIconImages(); // 16 x 16 x 8, 32 x 32 x 4, 32 x 32 x 8
std::vector<IconImage> ExitIconImages();    // 32 x 32 x 8, 16 x 16 x 4, 16 x 16 x 8
