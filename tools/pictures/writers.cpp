/*
 * Turns pictures into finished file bytes held in memory. The JPEG path hands scanlines to libjpeg
 * and copies out the result, while the icon path assembles its bytes by hand. Each icon image
 * first becomes a self-contained bitmap block, because the directory written ahead of the blocks
 * has to state their sizes and offsets. Nothing is shared between calls, and a libjpeg error ends
 * the process instead of reaching the caller.
 */
#include "writers.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// libjpeg requires that its error_exit handler never return, so this one exits after printing, and
// EncodeJpeg needs no failure path.
[[noreturn]] void FailOnError(j_common_ptr cinfo) {
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    std::fprintf(stderr, "quorvel_picture_generator: libjpeg: %s\n", message);
    std::exit(1);
}

// Low byte first, as the icon format demands, whatever the byte order of the host.
void PutU16(QByteArray& out, unsigned value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

void PutU32(QByteArray& out, std::uint32_t value) {
    PutU16(out, value & 0xffff);
    PutU16(out, value >> 16);
}

// Rows are padded to whole 32-bit words: 20 pixels at 4 bits make 80 bits, which round up to 3
// words, or 12 bytes.
int RowBytes(int width, int bitCount) {
    return ((width * bitCount + 31) / 32) * 4;
}

QByteArray Dib(const IconImage& icon) {
    const int xorRow = RowBytes(icon.width, icon.bitCount);
    const int andRow = RowBytes(icon.width, 1);
    const int colours = 1 << icon.bitCount;
    QByteArray dib;
    PutU32(dib, 40);
    PutU32(dib, static_cast<std::uint32_t>(icon.width));
    // The height counts both the colour rows and the mask rows stacked below them, hence the
    // doubling.
    PutU32(dib, static_cast<std::uint32_t>(icon.height * 2));
    PutU16(dib, 1);
    PutU16(dib, static_cast<unsigned>(icon.bitCount));
    PutU32(dib, 0);
    PutU32(dib, static_cast<std::uint32_t>((xorRow + andRow) * icon.height));
    PutU32(dib, 0);
    PutU32(dib, 0);
    PutU32(dib, 0);
    PutU32(dib, 0);
    // The zero colour count in the header means a full table, so a short palette is padded with
    // black to 16 or 256 entries.
    for (int i = 0; i < colours; ++i) {
        const QRgb colour = i < icon.palette.size() ? icon.palette[i] : qRgb(0, 0, 0);
        dib.append(static_cast<char>(qBlue(colour)));
        dib.append(static_cast<char>(qGreen(colour)));
        dib.append(static_cast<char>(qRed(colour)));
        dib.append('\0');
    }
    // Rows are stored bottom-up, whereas the input runs from the top.
    for (int y = icon.height - 1; y >= 0; --y) {
        QByteArray row(xorRow, '\0');
        for (int x = 0; x < icon.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * icon.width + x);
            // Transparent pixels take index 0, which leaves the background unchanged under XOR
            // when that palette entry is black.
            const int index = icon.transparent[at] ? 0 : icon.indices[at];
            if (icon.bitCount == 8) {
                row[x] = static_cast<char>(index);
            } else {
                // The left pixel of each pair takes the high nibble. Indices must stay below 16
                // here, or they would spill into the neighbour.
                const int shift = (x % 2 == 0) ? 4 : 0;
                row[x / 2] = static_cast<char>(row[x / 2] | (index << shift));
            }
        }
        dib.append(row);
    }
    for (int y = icon.height - 1; y >= 0; --y) {
        QByteArray row(andRow, '\0');
        for (int x = 0; x < icon.width; ++x) {
            if (icon.transparent[static_cast<std::size_t>(y * icon.width + x)]) {
                // The leftmost pixel is the top bit: x = 10 sets 0x20 in byte 1.
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        dib.append(row);
    }
    return dib;
}

} // namespace

QByteArray EncodeJpeg(const QImage& image, JpegTables tables) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    errors.error_exit = FailOnError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_create_compress(&cinfo);
    // With a null buffer libjpeg allocates the memory itself, and the caller must free it.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space already set, and resets the coding parameters, so every override has to
    // follow it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, JCS_YCbCr);
    jpeg_set_quality(&cinfo, 100, TRUE);
    cinfo.comp_info[0].h_samp_factor = 2;
    cinfo.comp_info[0].v_samp_factor = 2;
    for (int c = 1; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    // Optimised tables cost an extra pass over the picture to gather symbol statistics.
    cinfo.optimize_coding = tables == JpegTables::Optimised ? TRUE : FALSE;
    cinfo.arith_code = FALSE;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.smoothing_factor = 0;
    cinfo.restart_interval = 0;
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 1;
    cinfo.density_unit = 0;
    cinfo.X_density = 1;
    cinfo.Y_density = 1;
    cinfo.write_Adobe_marker = FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which drives the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffer and size are final only after jpeg_finish_compress; destroying the compressor does
    // not release the buffer.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

QByteArray EncodeIco(const std::vector<IconImage>& images) {
    std::vector<QByteArray> dibs;
    for (const IconImage& icon : images) {
        dibs.push_back(Dib(icon));
    }
    QByteArray out;
    PutU16(out, 0);
    PutU16(out, 1);
    PutU16(out, static_cast<unsigned>(images.size()));
    // Image data starts after the 6-byte header and 16 bytes per entry, so at 38 for two images.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconImage& icon = images[i];
        // Each dimension has one byte, where 0 stands for 256.
        out.append(static_cast<char>(icon.width >= 256 ? 0 : icon.width));
        out.append(static_cast<char>(icon.height >= 256 ? 0 : icon.height));
        out.append(static_cast<char>(icon.bitCount >= 8 ? 0 : 1 << icon.bitCount));
        out.append('\0');
        PutU16(out, 1);
        PutU16(out, static_cast<unsigned>(icon.bitCount));
        PutU32(out, static_cast<std::uint32_t>(dibs[i].size()));
        PutU32(out, offset);
        offset += static_cast<std::uint32_t>(dibs[i].size());
    }
    for (const QByteArray& dib : dibs) {
        out.append(dib);
    }
    return out;
}
