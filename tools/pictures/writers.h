// File formats of the generated pictures.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

#include <cstdint>
#include <vector>

// Baseline JFIF 1.1, YCbCr 4:2:0, all quantisation entries 1, and either the standard Huffman
// tables or tables made for the picture (the same pixels, fewer bytes).
enum class JpegTables { Standard, Optimised };
QByteArray EncodeJpeg(const QImage& image, JpegTables tables = JpegTables::Standard);

// One image of an .ico file: `bitCount` 4 or 8, `palette` up to 1 << bitCount colours,
// `indices` and `transparent` row by row from the top, width * height entries each.
struct IconImage {
    int width = 0;
    int height = 0;
    int bitCount = 8;
    QList<QRgb> palette;
    std::vector<std::uint8_t> indices;
    std::vector<bool> transparent;
};

// ICONDIR + one BITMAPINFOHEADER DIB (palette, XOR pixels, AND mask) per image.
QByteArray EncodeIco(const std::vector<IconImage>& images);
