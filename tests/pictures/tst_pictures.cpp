/*
 * Checks the picture resources and the code that decodes and shrinks them. JPEG and icon files are
 * first taken apart by small parsers written here, so their form is tested without the decoders.
 * The decoders then run on the same bytes and are compared with known colours, with another pixel
 * layout or with Qt's own reader, and they must refuse damaged copies. The reduction is held to
 * Qt's smooth scaling pixel for pixel. Most slots take their input from the _data slot of the same
 * name, and all pictures but the installed theme icons come from Qt resources.
 */
#include "DataTable.h"
#include "PictureDifference.h"
#include "pictures/icon_decoder.h"
#include "pictures/jpeg_decoder.h"
#include "pictures/smooth_reduce.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace {

// A file that cannot be opened gives an empty array, just like an empty file, so tests check for
// emptiness or for a failed decode afterwards.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QByteArray Picture(const QString& name) {
    return ReadAll(":/pictures/" + name);
}

// A view without a copy: the QByteArray must stay alive and unchanged for as long as the span is
// in use.
std::span<const std::uint8_t> Bytes(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            static_cast<std::size_t>(data.size())};
}

// Each byte goes through unsigned char first, because a signed char of 0xFF would widen to -1 and
// fill the upper bits. The caller makes sure that at + 1 lies inside the data.
unsigned U16be(const QByteArray& d, qsizetype at) {
    return (unsigned{static_cast<unsigned char>(d[at])} << 8) |
           static_cast<unsigned char>(d[at + 1]);
}

unsigned U16le(const QByteArray& d, qsizetype at) {
    return static_cast<unsigned char>(d[at]) |
           (unsigned{static_cast<unsigned char>(d[at + 1])} << 8);
}

// Built from two 16-bit halves, low half first: bytes 28 00 00 00 give 40. The second half is
// widened before the shift so that no bit is lost.
std::uint32_t U32le(const QByteArray& d, qsizetype at) {
    return U16le(d, at) | (static_cast<std::uint32_t>(U16le(d, at + 2)) << 16);
}

struct Segment {
    int marker = 0;
    QByteArray payload; // without the length field
};

// The marker segments of a JPEG file in order; entropy-coded data is skipped, so after each SOS
// the next entry is the marker that ends its scan. Empty when the structure is broken.
std::vector<Segment> WalkMarkers(const QByteArray& d) {
    std::vector<Segment> segments;
    // The size check comes first because U16be does not test its range. A JPEG starts with FF D8,
    // which has no length field and is therefore stored with an empty payload.
    if (d.size() < 4 || U16be(d, 0) != 0xFFD8) {
        return {};
    }
    segments.push_back({0xD8, {}});
    qsizetype at = 2;
    while (at + 1 < d.size()) {
        // At the top of each round the position must be on a marker; any other byte means that a
        // segment length was wrong.
        if (static_cast<unsigned char>(d[at]) != 0xFF) {
            return {};
        }
        const int marker = static_cast<unsigned char>(d[at + 1]);
        at += 2;
        if (marker == 0xD9) {
            segments.push_back({marker, {}});
            // The end marker must be the last two bytes of the file, so data trailing behind it
            // makes the whole structure count as broken.
            return at == d.size() ? segments : std::vector<Segment>{};
        }
        if (at + 2 > d.size()) {
            return {};
        }
        const qsizetype length = U16be(d, at);
        // The length field counts its own two bytes, so less than 2 is impossible, and the payload
        // is length - 2 bytes starting behind it.
        if (length < 2 || at + length > d.size()) {
            return {};
        }
        segments.push_back({marker, d.mid(at + 2, length - 2)});
        at += length;
        // Compressed data follows a scan header without any length, so its end has to be searched
        // for. FF 00 is a data byte of FF and FF D0 to FF D7 are restart markers inside the scan;
        // FF with another byte ends it and is left for the next round.
        if (marker == 0xDA) {
            while (at + 1 < d.size()) {
                const auto next = static_cast<unsigned char>(d[at + 1]);
                if (static_cast<unsigned char>(d[at]) == 0xFF && next != 0x00 &&
                    !(next >= 0xD0 && next <= 0xD7)) {
                    break;
                }
                ++at;
            }
        }
    }
    // Running out of bytes before the end marker is an error as well, so a file that is cut short
    // gives no segments.
    return {};
}

// Returns copies in file order; an empty result means that the file has no such marker.
std::vector<Segment> Only(const std::vector<Segment>& segments, int marker) {
    std::vector<Segment> found;
    for (const Segment& s : segments) {
        if (s.marker == marker) {
            found.push_back(s);
        }
    }
    return found;
}

// The count tells a refusal before the memory request (0) from a failure after it (1). The image
// can therefore be set although ok is false.
struct Decoded {
    bool ok = false;
    int allocations = 0;
    QImage image;
};

Decoded Decode(const QByteArray& data) {
    Decoded result;
    // The decoder reports the size through the callback and writes into the memory it returns. The
    // image is stored in result, so that memory outlives the callback.
    result.ok = quorvel::DecodeJpeg(Bytes(data), [&](int w, int h, std::size_t& bytesPerLine) {
        ++result.allocations;
        result.image = QImage(w, h, QImage::Format_RGB888);
        // QImage pads rows to four bytes: 343 pixels take 1029 bytes but occupy 1032. The decoder
        // has to be told the padded length or the rows would drift apart.
        bytesPerLine = static_cast<std::size_t>(result.image.bytesPerLine());
        return result.image.bits();
    });
    return result;
}

QByteArray Cover() {
    return Picture("cover.jpg");
}

// A copy of `jpeg` whose SOF0 claims another size.
QByteArray WithClaimedSize(QByteArray jpeg, unsigned width, unsigned height) {
    // From the marker, two bytes of marker, two of length and one of precision come first, so
    // height is at 5 and width at 7, high byte first: 60000 is EA 60. The array was passed by
    // value, so the caller's data stays intact.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    jpeg[sof + 5] = static_cast<char>(height >> 8);
    jpeg[sof + 6] = static_cast<char>(height & 0xff);
    jpeg[sof + 7] = static_cast<char>(width >> 8);
    jpeg[sof + 8] = static_cast<char>(width & 0xff);
    return jpeg;
}

// A linear congruential generator that wraps at 32 bits, so a seed gives the same bytes on each
// run. The top byte is used because the low bits of such a generator repeat after few steps.
QByteArray Garbage(int size, std::uint32_t seed) {
    QByteArray bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// One flat colour keeps even the longest test picture small. If Qt cannot write JPEG the array
// stays empty, which the caller checks.
QByteArray EncodedByQt(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

struct IconEntry {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    // Counts the set bits of the AND mask, not alpha values.
    int transparentPixels = 0;
};

// ICONDIR, its entries and each image's BITMAPINFOHEADER and AND mask; nullopt when the file
// does not hold what its directory says.
std::optional<std::vector<IconEntry>> ParseIco(const QByteArray& d) {
    // An icon file starts with a zero word, the type 1 and then the number of images.
    if (d.size() < 6 || U16le(d, 0) != 0 || U16le(d, 2) != 1) {
        return std::nullopt;
    }
    const int count = static_cast<int>(U16le(d, 4));
    std::vector<IconEntry> entries;
    for (int i = 0; i < count; ++i) {
        // Directory entries take 16 bytes each behind the 6-byte header, so the second one starts
        // at byte 22.
        const qsizetype e = 6 + 16 * i;
        if (e + 16 > d.size()) {
            return std::nullopt;
        }
        IconEntry entry;
        // A side of 256 does not fit into one byte and is stored as 0.
        entry.width = static_cast<unsigned char>(d[e]) ? static_cast<unsigned char>(d[e]) : 256;
        entry.height =
            static_cast<unsigned char>(d[e + 1]) ? static_cast<unsigned char>(d[e + 1]) : 256;
        const int colourCount = static_cast<unsigned char>(d[e + 2]);
        entry.bitCount = static_cast<int>(U16le(d, e + 6));
        const std::uint32_t size = U32le(d, e + 8);
        const std::uint32_t offset = U32le(d, e + 12);
        // The colour count is given only below 8 bits a pixel: 16 for 4 bits, but 0 for 8 bits, as
        // 256 does not fit the byte.
        if (U16le(d, e + 4) != 1 || colourCount != (entry.bitCount < 8 ? 1 << entry.bitCount : 0) ||
            offset + size > static_cast<std::uint32_t>(d.size())) {
            return std::nullopt;
        }
        const qsizetype h = offset;
        // Rows are padded to 32 bits: 16 pixels at 4 bits take 8 bytes, and the mask row of the
        // same image, 2 bytes of bits, takes 4.
        const int xorRow = ((entry.width * entry.bitCount + 31) / 32) * 4;
        const int andRow = ((entry.width + 31) / 32) * 4;
        // A palette entry is four bytes, so 4 bits a pixel need 64 bytes and 8 bits need 1024.
        const qsizetype palette = 4 * (1 << entry.bitCount);
        // The bitmap header repeats what the directory says, except that its height is doubled to
        // cover both colours and mask. The size must match exactly: for 32 x 32 at 8 bits, 40 +
        // 1024 + (32 + 4) x 32 = 2216.
        if (U32le(d, h) != 40 || static_cast<int>(U32le(d, h + 4)) != entry.width ||
            static_cast<int>(U32le(d, h + 8)) != 2 * entry.height || U16le(d, h + 12) != 1 ||
            static_cast<int>(U16le(d, h + 14)) != entry.bitCount || U32le(d, h + 16) != 0 ||
            size != 40 + palette + static_cast<qsizetype>(xorRow + andRow) * entry.height) {
            return std::nullopt;
        }
        // The mask is the last part, behind header, palette and all colour rows.
        const qsizetype mask = h + 40 + palette + static_cast<qsizetype>(xorRow) * entry.height;
        for (int y = 0; y < entry.height; ++y) {
            for (int x = 0; x < entry.width; ++x) {
                const auto byte = static_cast<unsigned char>(d[mask + y * andRow + x / 8]);
                // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1. Bitmap rows
                // may be stored bottom up, but that does not matter for a count.
                entry.transparentPixels += (byte >> (7 - x % 8)) & 1;
            }
        }
        entries.push_back(entry);
    }
    return entries;
}

} // namespace

// As in the other test classes, a _data slot fills the table for the slot named after it. The
// slots share no members, so each can be run alone.
class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void jpegForm_data();
    void jpegForm();
    void decodedPixels_data();
    void decodedPixels();
    void screenLayout_data();
    void screenLayout();
    void damagedData_data();
    void damagedData();
    void allocator_data();
    void allocator();
    void sideLimit_data();
    void sideLimit();
    void iconFiles_data();
    void iconFiles();
    void iconsAsQtReadsThem_data();
    void iconsAsQtReadsThem();
    void iconsDecodedAsQtReadsThem_data();
    void iconsDecodedAsQtReadsThem();
    void damagedIcons_data();
    void damagedIcons();
    void hicolorIcons_data();
    void hicolorIcons();
    void doubleSizeDrawings_data();
    void doubleSizeDrawings();
    void largerIcons_data();
    void largerIcons();
    void reducedAsQtReduces_data();
    void reducedAsQtReduces();
    void notAReduction_data();
    void notAReduction();
};

// The sizes are those of the drawings at ratio 1; the test demands them of both the frame header
// and the decoded image.
void TestPictures::jpegForm_data() {
    const DataTable<QString, int, int> row("name", "width", "height");
    row("cover", "cover.jpg", 343, 246);
    row("area formulas", "area_formulas.jpg", 205, 301);
    row("graphs and quadrants", "graphs_quadrants.jpg", 425, 281);
    row("discriminant formulas", "discriminant_formulas.jpg", 175, 171);
    row("geometry formulas", "geometry_formulas.jpg", 330, 158);
}

// Baseline, 4:2:0, quantisation all 1, the standard Huffman tables, JFIF 1.1 at 1:1.
void TestPictures::jpegForm() {
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);
    const QByteArray data = Picture(name);
    QVERIFY(!data.isEmpty());
    const std::vector<Segment> segments = WalkMarkers(data);
    QVERIFY2(!segments.empty(), "marker structure");
    QCOMPARE(segments.front().marker, 0xD8);
    QCOMPARE(segments.back().marker, 0xD9);

    // The JFIF segment must come directly after the start marker. Index 1 exists because a list
    // that is not empty holds at least the start and end markers.
    QCOMPARE(segments[1].marker, 0xE0);
    const QByteArray jfif = segments[1].payload;
    QVERIFY(jfif.size() >= 14);
    QCOMPARE(jfif.left(5), QByteArray("JFIF\0", 5));
    QCOMPARE(int(jfif[5]), 1);
    QCOMPARE(int(jfif[6]), 1);
    // Version 1.1, then unit 0, which means that the two densities that follow give only the
    // aspect ratio of a pixel.
    QCOMPARE(int(jfif[7]), 0);
    QCOMPARE(U16be(jfif, 8), 1u);
    QCOMPARE(U16be(jfif, 10), 1u);

    std::vector<int> quantIds;
    for (const Segment& dqt : Only(segments, 0xDB)) {
        // One segment may hold several tables, each an id byte and 64 entries, so the position
        // advances by 65.
        for (qsizetype at = 0; at < dqt.payload.size(); at += 65) {
            QCOMPARE(int(dqt.payload[at]) >> 4, 0); // 8-bit entries
            quantIds.push_back(dqt.payload[at] & 0x0f);
            const QByteArray entries = dqt.payload.mid(at + 1, 64);
            // Dividing by 1 discards nothing beyond the rounding of the coefficients.
            QCOMPARE(entries, QByteArray(64, '\1'));
        }
    }
    // Gathered over all segments, so it does not matter whether the two tables share one, but
    // table 0 must come before table 1.
    QCOMPARE(quantIds, (std::vector<int>{0, 1}));

    // C4, C8 and CC are left out because they do not mark frames, though they lie in the same
    // range; C4 is the Huffman table marker, which the file needs.
    for (int sof : {0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF}) {
        QVERIFY2(Only(segments, sof).empty(), "only a baseline frame");
    }
    const std::vector<Segment> frames = Only(segments, 0xC0);
    QCOMPARE(frames.size(), std::size_t{1});
    const QByteArray frame = frames[0].payload;
    // Six bytes of precision, height, width and component count, then three bytes for each of
    // three components.
    QCOMPARE(frame.size(), 6 + 3 * 3);
    QCOMPARE(int(frame[0]), 8);
    QCOMPARE(int(U16be(frame, 1)), height);
    QCOMPARE(int(U16be(frame, 3)), width);
    QCOMPARE(int(frame[5]), 3);
    // Component id, sampling factors and quantisation table. 0x22 against 0x11 gives brightness
    // twice the samples of the colour parts in each direction, which is 4:2:0.
    const int expected[3][3] = {{1, 0x22, 0}, {2, 0x11, 1}, {3, 0x11, 1}};
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(int(frame[6 + 3 * c]), expected[c][0]);
        QCOMPARE(int(static_cast<unsigned char>(frame[7 + 3 * c])), expected[c][1]);
        QCOMPARE(int(frame[8 + 3 * c]), expected[c][2]);
    }

    // Class/id, then the code counts of the tables in ITU T.81 Annex K.
    const QByteArray standard[4] = {
        QByteArray::fromHex("00"
                            "00010501010101010100000000000000"),
        QByteArray::fromHex("10"
                            "0002010303020403050504040000017d"),
        QByteArray::fromHex("01"
                            "00030101010101010101010000000000"),
        QByteArray::fromHex("11"
                            "00020102040403040705040400010277"),
    };
    std::vector<QByteArray> tables;
    for (const Segment& dht : Only(segments, 0xC4)) {
        qsizetype at = 0;
        while (at + 17 <= dht.payload.size()) {
            int symbols = 0;
            // The 16 counts add up to the number of symbols that follow. The first standard table
            // has 1 + 5 + 1 + 1 + 1 + 1 + 1 + 1 = 12, so its successor begins 29 bytes further on.
            for (int i = 1; i <= 16; ++i) {
                symbols += static_cast<unsigned char>(dht.payload[at + i]);
            }
            // Only id and counts are kept for the comparison; the symbols behind them are stepped
            // over.
            tables.push_back(dht.payload.mid(at, 17));
            at += 17 + symbols;
        }
        // The last table must end exactly with the segment; a remainder would mean wrong counts or
        // stray bytes.
        QCOMPARE(at, dht.payload.size());
    }
    QCOMPARE(tables.size(), std::size_t{4});
    // The tables may come in any order. With exactly four found and four different ones looked up,
    // none can be missing or doubled.
    for (const QByteArray& table : standard) {
        QVERIFY2(std::find(tables.begin(), tables.end(), table.left(17)) != tables.end(),
                 table.toHex().constData());
    }

    const std::vector<Segment> scans = Only(segments, 0xDA);
    QCOMPARE(scans.size(), std::size_t{1});
    // The one scan holds all three components, so the data is interleaved.
    QCOMPARE(int(scans[0].payload[0]), 3);
    QCOMPARE(Only(segments, 0xDD).size(), std::size_t{0}); // no restart interval

    // After the form, the decoder must accept the file, asking for memory once and with the size
    // in the header.
    const Decoded decoded = Decode(data);
    QVERIFY(decoded.ok);
    QCOMPARE(decoded.allocations, 1);
    QCOMPARE(decoded.image.size(), QSize(width, height));
}

// The four cards share one frame: light red on the left and top, dark red on the right and bottom.
// A picture that is mirrored, shifted or has red and blue exchanged would miss these points.
void TestPictures::decodedPixels_data() {
    const DataTable<QString, QPoint, QColor> row("name", "at", "colour");
    const QColor lightRed(234, 98, 98);
    const QColor darkRed(119, 0, 0);
    const QColor white(Qt::white);
    row("cover: blue ground at a corner", "cover.jpg", QPoint(2, 243), QColor(0, 0, 255));
    row("cover: lime square", "cover.jpg", QPoint(222, 81), QColor(153, 255, 51));
    row("cover: yellow bar", "cover.jpg", QPoint(102, 140), QColor(255, 255, 0));
    row("cover: spring-green circle", "cover.jpg", QPoint(171, 121), QColor(0, 255, 153));
    row("area card: frame left", "area_formulas.jpg", QPoint(7, 150), lightRed);
    row("area card: frame top", "area_formulas.jpg", QPoint(100, 7), lightRed);
    row("area card: frame right", "area_formulas.jpg", QPoint(196, 150), darkRed);
    row("area card: frame bottom", "area_formulas.jpg", QPoint(100, 292), darkRed);
    row("area card: white inside", "area_formulas.jpg", QPoint(16, 16), white);
    row("area card: solid square", "area_formulas.jpg", QPoint(34, 84), QColor(Qt::black));
    row("graphs card: frame left", "graphs_quadrants.jpg", QPoint(4, 140), lightRed);
    row("graphs card: frame top", "graphs_quadrants.jpg", QPoint(200, 4), lightRed);
    row("graphs card: frame right", "graphs_quadrants.jpg", QPoint(420, 140), darkRed);
    row("graphs card: frame bottom", "graphs_quadrants.jpg", QPoint(200, 272), darkRed);
    row("graphs card: white inside", "graphs_quadrants.jpg", QPoint(16, 16), white);
    row("graphs card: blue disc", "graphs_quadrants.jpg", QPoint(329, 132), QColor(0, 0, 255));
    row("graphs card: white cross", "graphs_quadrants.jpg", QPoint(349, 122), white);
    row("discriminant card: frame left", "discriminant_formulas.jpg", QPoint(7, 85), lightRed);
    row("discriminant card: frame right", "discriminant_formulas.jpg", QPoint(166, 85), darkRed);
    row("discriminant card: frame bottom", "discriminant_formulas.jpg", QPoint(87, 162), darkRed);
    row("discriminant card: white inside", "discriminant_formulas.jpg", QPoint(16, 16), white);
    row("geometry card: frame left", "geometry_formulas.jpg", QPoint(7, 80), lightRed);
    row("geometry card: frame right", "geometry_formulas.jpg", QPoint(321, 80), darkRed);
    row("geometry card: frame bottom", "geometry_formulas.jpg", QPoint(165, 149), darkRed);
    row("geometry card: white inside", "geometry_formulas.jpg", QPoint(16, 16), white);
}

// The decoded picture shows what was drawn, within what 4:2:0 sampling leaves of a colour.
void TestPictures::decodedPixels() {
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    const Decoded decoded = Decode(Picture(name));
    QVERIFY(decoded.ok);
    const QColor seen = decoded.image.pixelColor(at);
    // Applied to each channel by itself: dark red (119, 0, 0) admits red from 95 to 143 and green
    // and blue up to 24.
    const int tolerance = 24;
    QVERIFY2(std::abs(seen.red() - colour.red()) <= tolerance &&
                 std::abs(seen.green() - colour.green()) <= tolerance &&
                 std::abs(seen.blue() - colour.blue()) <= tolerance,
             qPrintable(QString("saw %1, expected %2").arg(seen.name(), colour.name())));
}

void TestPictures::screenLayout_data() {
    // Uses Qt's own calls instead of DataTable because the file name serves as both row name and
    // value.
    QTest::addColumn<QString>("name");
    for (const char* name : {"cover.jpg", "area_formulas.jpg", "graphs_quadrants.jpg",
                             "discriminant_formulas.jpg", "geometry_formulas.jpg", "cover@2x.jpg"})
        QTest::newRow(name) << name;
}

// The 32-bit layout holds the colours of the 24-bit one, each pixel opaque (top byte 0xFF), as
// QImage::Format_RGB32 requires.
void TestPictures::screenLayout() {
    QFETCH(QString, name);
    const QByteArray data = Picture(name);
    const Decoded rgb24 = Decode(data);
    QVERIFY(rgb24.ok);
    QImage xrgb32;
    // Decodes the same bytes a second time, now into four bytes a pixel, with the stride of the
    // new image.
    const bool ok = quorvel::DecodeJpeg(
        Bytes(data),
        [&](int w, int h, std::size_t& bytesPerLine) {
            xrgb32 = QImage(w, h, QImage::Format_RGB32);
            bytesPerLine = static_cast<std::size_t>(xrgb32.bytesPerLine());
            return xrgb32.bits();
        },
        quorvel::PixelLayout::Xrgb32);
    QVERIFY(ok);
    QCOMPARE(xrgb32.size(), rgb24.image.size());
    for (int y = 0; y < xrgb32.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(xrgb32.constScanLine(y));
        const uchar* expected = rgb24.image.constScanLine(y);
        for (int x = 0; x < xrgb32.width(); ++x) {
            const QRgb pixel = row[x];
            // qRgb sets the top byte to 0xFF, so this one comparison covers the three colours and
            // the opacity.
            if (pixel != qRgb(expected[3 * x], expected[3 * x + 1], expected[3 * x + 2]))
                QFAIL(qPrintable(QString("pixel (%1, %2) is %3").arg(x).arg(y).arg(pixel, 8, 16)));
        }
    }
}

void TestPictures::damagedData_data() {
    // The flag is a permission, not a demand: where it is true the decoder may notice the damage
    // before or after asking for memory.
    const DataTable<QByteArray, bool> row("data", "allocatorMayBeAsked");
    const QByteArray cover = Cover();
    // Position of the scan header, which the cuts below are measured from.
    const qsizetype scan = cover.indexOf(QByteArray("\xFF\xDA", 2));
    row("empty", QByteArray(), false);
    row("one zero byte", QByteArray(1, '\0'), false);
    row("all zero bytes", QByteArray(4096, '\0'), false);
    row("garbage", Garbage(4096, 7), false);
    row("garbage after a start marker", QByteArray("\xFF\xD8", 2) + Garbage(4096, 11), false);
    row("start marker only", cover.left(2), false);
    // Start marker, segment marker and length take 6 bytes and the JFIF payload at least 14, so
    // byte 12 is in the middle of it.
    row("cut inside the JFIF header", cover.left(12), false);
    row("cut inside the tables", cover.left(300), false);
    // For three components the header is 14 bytes long with its marker, so the cut leaves a
    // complete header and not one byte of pixel data.
    row("cut right after the scan header", cover.left(scan + 14), true);
    row("cut in the first rows", cover.left(scan + 600), true);
    row("cut in the middle", cover.left(cover.size() / 2), true);
    row("cut before the end marker", cover.left(cover.size() - 2), true);
    // Well formed to the last byte, but the scan ends after a third of the file, so the decoder
    // has to notice that rows are missing.
    QByteArray early = cover.left(cover.size() / 3) + QByteArray("\xFF\xD9", 2);
    row("end marker in the middle of the scan", early, true);
    QByteArray marker = cover;
    marker.insert(cover.size() / 2, QByteArray("\xFF\xC4", 2));
    row("table marker inside the scan", marker, true);
    row("claims 60000 x 60000", WithClaimedSize(cover, 60000, 60000), false);
    row("claims width 0", WithClaimedSize(cover, 0, 246), false);
    // With 4:2:0 a row of blocks is 16 lines high. 246 lines need 16 such rows and 262 need 17, so
    // the data runs out exactly one row early.
    row("claims one row more than it holds", WithClaimedSize(cover, 343, 262), true);
}

// Damaged data draws nothing: false, without a crash, and oversized headers are refused
// before any memory is asked for.
void TestPictures::damagedData() {
    QFETCH(QByteArray, data);
    QFETCH(bool, allocatorMayBeAsked);
    const Decoded decoded = Decode(data);
    QVERIFY(!decoded.ok);
    // For the other rows any count passes, since a decoder may need the buffer before it meets the
    // damage.
    if (!allocatorMayBeAsked) {
        QCOMPARE(decoded.allocations, 0);
    }
}

void TestPictures::allocator_data() {
    const DataTable<int, bool, bool> row("extraBytesPerLine", "refuse", "expected");
    row("refuses", 0, true, false);
    // One byte less than width * 3 could not hold the last pixel of a row, so the decoder must
    // refuse instead of writing into the next row.
    row("rows one byte too short", -1, false, false);
    row("rows exactly 3 bytes a pixel", 0, false, true);
    row("padded rows", 13, false, true);
}

// The decoder writes each row at its bytesPerLine and never more than width * 3 bytes of it.
void TestPictures::allocator() {
    QFETCH(int, extraBytesPerLine);
    QFETCH(bool, refuse);
    QFETCH(bool, expected);
    // At 175 pixels a row takes 525 bytes, so the padded case has a stride of 538.
    const QByteArray data = Picture("discriminant_formulas.jpg");
    const Decoded reference = Decode(data);
    QVERIFY(reference.ok);
    // Fills the buffer beforehand, so a byte written into the padding shows up as changed.
    const std::uint8_t guard = 0xA5;
    std::vector<std::uint8_t> buffer;
    std::size_t stride = 0;
    int w = 0;
    int h = 0;
    const bool ok =
        quorvel::DecodeJpeg(Bytes(data), [&](int width, int height, std::size_t& bytesPerLine) {
            w = width;
            h = height;
            // The callback alone learns the size, so it saves width, height and stride for the
            // checks after the call.
            stride = static_cast<std::size_t>(width * 3 + extraBytesPerLine);
            buffer.assign(stride * static_cast<std::size_t>(height), guard);
            bytesPerLine = stride;
            return refuse ? nullptr : buffer.data();
        });
    QCOMPARE(ok, expected);
    // A refused picture has no defined pixels, so there is nothing more to compare.
    if (!expected) {
        return;
    }
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = buffer.data() + stride * static_cast<std::size_t>(y);
        QVERIFY(std::equal(row, row + w * 3, reference.image.constScanLine(y)));
        // Has no round when the rows are exactly three bytes a pixel; in the padded case it covers
        // 13 bytes a row.
        for (int i = w * 3; i < static_cast<int>(stride); ++i) {
            QCOMPARE(row[i], guard);
        }
    }
}

void TestPictures::sideLimit_data() {
    const DataTable<int, int, bool> row("width", "height", "expected");
    // Taken from the decoder's own constant, so the rows stay at the boundary if the limit is
    // changed.
    const int max = quorvel::kMaxPictureSide;
    row("widest accepted", max, 8, true);
    row("one column too wide", max + 1, 8, false);
    row("tallest accepted", 8, max, true);
    row("one row too tall", 8, max + 1, false);
}

void TestPictures::sideLimit() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, expected);
    const QByteArray data = EncodedByQt(width, height);
    QVERIFY(!data.isEmpty());
    const Decoded decoded = Decode(data);
    QCOMPARE(decoded.ok, expected);
    // Checks when a picture is refused, not only that it is: too long a side must be noticed from
    // the header, before the callback runs.
    QCOMPARE(decoded.allocations, expected ? 1 : 0);
}

void TestPictures::iconFiles_data() {
    // The lists run in parallel, one element for each image in directory order.
    const DataTable<QString, QList<QSize>, QList<int>, QList<bool>> row(
        "path", "sizes", "bitCounts", "someTransparent");
    row("program icon: sheet with transparent surroundings", ":/icons/quorvel.ico",
        {{16, 16}, {32, 32}, {32, 32}}, {8, 4, 8}, {true, true, true});
    row("exit icon: opaque 32, 16s open beside the profile", ":/icons/exit.ico",
        {{32, 32}, {16, 16}, {16, 16}}, {8, 4, 8}, {false, true, true});
}

// The directory and the DIBs as written: sizes, colour depths, palettes and AND masks.
void TestPictures::iconFiles() {
    QFETCH(QString, path);
    QFETCH(QList<QSize>, sizes);
    QFETCH(QList<int>, bitCounts);
    QFETCH(QList<bool>, someTransparent);
    const auto entries = ParseIco(ReadAll(path));
    QVERIFY(entries.has_value());
    // Must come before the loop, which indexes the entries by the length of the expected list.
    QCOMPARE(entries->size(), std::size_t(sizes.size()));
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const IconEntry& e = (*entries)[static_cast<std::size_t>(i)];
        QCOMPARE(QSize(e.width, e.height), sizes[i]);
        QCOMPARE(e.bitCount, bitCounts[i]);
        QCOMPARE(e.transparentPixels > 0, someTransparent[i]);
        // Less than half of any image may be transparent, which would also catch a mask with its
        // bits inverted.
        QVERIFY(e.transparentPixels < e.width * e.height / 2);
    }
}

void TestPictures::iconsAsQtReadsThem_data() {
    const DataTable<QString, int, QSize, QList<QPoint>, QList<QPoint>> row("path", "index", "size",
                                                                           "transparent", "opaque");
    const QString program = ":/icons/quorvel.ico", exitIcon = ":/icons/exit.ico";
    const QList<QPoint> corners32{{0, 0}, {31, 0}, {0, 31}, {31, 31}};
    // The top left corner is left out, so the test says nothing about its alpha; the other three
    // must be clear.
    const QList<QPoint> cornersButTopLeft32{{31, 0}, {0, 31}, {31, 31}};
    const QList<QPoint> diagonal32{{1, 1}, {16, 16}, {29, 29}};
    row("program 16", program, 0, {16, 16}, {{15, 0}, {0, 15}}, {{8, 8}, {14, 14}});
    row("program 32, 16 colours", program, 1, {32, 32}, cornersButTopLeft32, diagonal32);
    row("program 32, 256 colours", program, 2, {32, 32}, cornersButTopLeft32, diagonal32);
    // An empty list of transparent points makes that loop do nothing; the four opaque corners
    // carry the check.
    row("exit 32: no transparent pixel", exitIcon, 0, {32, 32}, {}, corners32);
    row("exit 16, 16 colours", exitIcon, 1, {16, 16}, {{4, 0}, {12, 15}}, {{4, 4}, {12, 12}});
    row("exit 16, 256 colours", exitIcon, 2, {16, 16}, {{4, 0}, {12, 15}}, {{4, 4}, {12, 12}});
}

void TestPictures::iconsAsQtReadsThem() {
    QFETCH(QString, path);
    QFETCH(int, index);
    QFETCH(QSize, size);
    QFETCH(QList<QPoint>, transparent);
    QFETCH(QList<QPoint>, opaque);
    QImageReader reader(path);
    // Both files hold three images, and Qt must find them all before one is chosen by its index.
    QCOMPARE(reader.imageCount(), 3);
    QVERIFY(reader.jumpToImage(index));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    for (const QPoint& p : transparent) {
        // Alpha has to be exactly 0 or 255, since a mask of one bit a pixel has nothing between.
        QCOMPARE(qAlpha(image.pixel(p)), 0);
    }
    for (const QPoint& p : opaque) {
        QCOMPARE(qAlpha(image.pixel(p)), 255);
    }
}

void TestPictures::iconsDecodedAsQtReadsThem_data() {
    // The length of the list is also the number of images expected: three for an .ico, one of 32
    // bits for a PNG.
    const DataTable<QString, QList<int>> row("path", "bitCounts");
    row("program icon", ":/icons/quorvel.ico", {8, 4, 8});
    row("exit icon", ":/icons/exit.ico", {8, 4, 8});
    row("exit icon for ratio 1.5", ":/icons/exit@1.5x.png", {32});
    row("exit icon for ratio 2", ":/icons/exit@2x.png", {32});
    row("program icon for ratio 1.5", ":/icons/quorvel@1.5x.png", {32});
    row("program icon for ratio 2", ":/icons/quorvel@2x.png", {32});
}

// Every image, through quorvel::DecodeIco or DecodePng, holds the pixels of Qt's reader.
void TestPictures::iconsDecodedAsQtReadsThem() {
    QFETCH(QString, path);
    QFETCH(QList<int>, bitCounts);
    // A build whose decoder leaves PNG out skips these rows and still checks the .ico files.
    if (!path.endsWith(".ico") && !quorvel::kDecodesPng)
        QSKIP("this build leaves PNG to Qt's own reader");
    const QByteArray data = ReadAll(path);
    std::vector<quorvel::IconImage> images;
    if (path.endsWith(".ico")) {
        images = quorvel::DecodeIco(Bytes(data));
    } else if (auto png = quorvel::DecodePng(Bytes(data))) {
        images.push_back(std::move(*png));
    }
    // Also catches a PNG that did not decode, as the list is then empty, and keeps the index in
    // the loop within its range.
    QCOMPARE(images.size(), std::size_t(bitCounts.size()));
    QImageReader reader(path);
    for (qsizetype i = 0; i < bitCounts.size(); ++i) {
        // A reader for a format with a single image may not support jumping, so a refusal is
        // accepted for the first image, where it already stands.
        QVERIFY(reader.jumpToImage(static_cast<int>(i)) || i == 0);
        // Brings Qt's image to 32-bit pixels with alpha that is not multiplied in, the form in
        // which pixel() and the decoder's values can be compared directly.
        const QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32);
        const quorvel::IconImage& image = images[static_cast<std::size_t>(i)];
        QCOMPARE(image.bitCount, bitCounts[i]);
        QCOMPARE(QSize(image.width, image.height), expected.size());
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::uint32_t pixel =
                    image.pixels[static_cast<std::size_t>(y * image.width + x)];
                if (pixel != expected.pixel(x, y)) {
                    QFAIL(qPrintable(QString("image %1, pixel (%2, %3): %4, Qt %5")
                                         .arg(i)
                                         .arg(x)
                                         .arg(y)
                                         .arg(pixel, 8, 16)
                                         .arg(expected.pixel(x, y), 8, 16)));
                }
            }
        }
    }
}

void TestPictures::damagedIcons_data() {
    const DataTable<QByteArray> row("data");
    const QByteArray ico = ReadAll(":/icons/quorvel.ico");
    const QByteArray png = ReadAll(":/icons/exit@2x.png");
    // Offset of the first bitmap, read from the last four bytes of the first directory entry. The
    // damaged copies below change single fields relative to it.
    const qsizetype firstImage = U32le(ico, 6 + 12);
    row("empty", QByteArray());
    // Thirty bytes hold the header, one entry and half of the second, while the count still says
    // three.
    row("directory cut short", ico.left(6 + 16 + 8));
    row("last image's AND mask cut short", ico.left(ico.size() - 1));
    QByteArray beyond = ico;
    // The highest byte of the little-endian offset, which moves the image to about two thousand
    // million bytes, far behind the end of the file.
    beyond[6 + 12 + 3] = '\x7f';
    row("image offset beyond the end", beyond);
    QByteArray compressed = ico;
    // Byte 16 of the bitmap header is the compression; 1 stands for run-length coding at 8 bits a
    // pixel.
    compressed[firstImage + 16] = 1;
    row("run-length compressed bitmap", compressed);
    QByteArray fewColours = ico;
    // Byte 32 starts the number of palette colours in use. The pixels still refer to other
    // entries, so each index has to be checked against this number.
    fewColours[firstImage + 32] = 1;
    row("colour index beyond a palette of one", fewColours);
    QByteArray depth = ico;
    // Byte 14 is the number of bits a pixel; the directory entry is left as it was.
    depth[firstImage + 14] = 16;
    row("16 bits a pixel", depth);
    row("a PNG image cut short", png.left(png.size() / 2));
    QByteArray corrupt = png;
    // Exclusive or with a value other than zero is certain to change the byte, whatever it was.
    corrupt[png.size() / 2] = static_cast<char>(corrupt[png.size() / 2] ^ 0x55);
    row("a PNG image with corrupt data", corrupt);
    // An intact PNG, unlike the others: it must be refused for its width of 300 alone, as an
    // icon's side ends at 256.
    QImage wide(300, 4, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    QByteArray wideBytes;
    QBuffer buffer(&wideBytes);
    buffer.open(QIODevice::WriteOnly);
    wide.save(&buffer, "PNG");
    row("a PNG image wider than an icon", wideBytes);
    row("garbage", Garbage(4096, 7));
}

// Nothing decodes, nothing crashes: an .ico gives no images at all, a PNG nothing.
void TestPictures::damagedIcons() {
    QFETCH(QByteArray, data);
    // Data with a PNG signature goes to the PNG decoder; anything else must be refused by both
    // decoders.
    if (data.startsWith("\x89PNG")) {
        QVERIFY(!quorvel::DecodePng(Bytes(data)).has_value());
    } else {
        QVERIFY(quorvel::DecodeIco(Bytes(data)).empty());
        QVERIFY(!quorvel::DecodePng(Bytes(data)).has_value());
    }
}

void TestPictures::hicolorIcons_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QTest::newRow(qPrintable(QString("%1 px").arg(size))) << size;
    }
}

// Installed theme icons: the right size, transparent beyond the sheet's shadow, a black border.
void TestPictures::hicolorIcons() {
    QFETCH(int, size);
    // Read from the source tree through a path set by the build, not from the resources, because
    // these files are installed beside the program.
    const QString path =
        QString(QUORVEL_ASSETS_DIR "/icons/hicolor/%1x%1/apps/quorvel.png").arg(size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), QSize(size, size));
    // The top right and bottom left corners must be fully transparent.
    QCOMPARE(qAlpha(image.pixel(size - 1, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(0, size - 1)), 0);
    // Follows the drawing's scale, two 32nds in from the left plus a little at larger sizes, at
    // half the height: x is 1 at 16 pixels, 2 at 32, 5 at 64 and 20 at 256.
    const QRgb border = image.pixel(size * 2 / 32 + size / 64, size / 2);
    QCOMPARE(qAlpha(border), 255);
    QVERIFY(qGray(border) < 40);
}

// The mean difference of the colour channels of two images of one size, read as ARGB32.
double MeanDifference(const QImage& a, const QImage& b) {
    // Both images are brought to one format first, so differing pixel layouts do not count as
    // differences.
    return Compare(a.convertToFormat(QImage::Format_ARGB32),
                   b.convertToFormat(QImage::Format_ARGB32))
        .mean;
}

void TestPictures::doubleSizeDrawings_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"cover", "area_formulas", "graphs_quadrants", "discriminant_formulas",
                             "geometry_formulas"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

// NAME@2x.jpg: the same form as NAME.jpg at twice the size in each direction, and the same
// drawing: halved, it comes close to the 1x picture, much closer than a drawing one pixel off.
void TestPictures::doubleSizeDrawings() {
    QFETCH(QString, name);
    const Decoded single = Decode(Picture(name + ".jpg"));
    const QByteArray data = Picture(name + "@2x.jpg");
    QVERIFY(single.ok);
    QVERIFY(!data.isEmpty());

    const std::vector<Segment> segments = WalkMarkers(data);
    QVERIFY2(!segments.empty(), "marker structure");
    QCOMPARE(segments[1].marker, 0xE0);
    // Seven bytes are the name with its NUL and version 1.1; the density is not compared here.
    QCOMPARE(segments[1].payload.left(7), QByteArray("JFIF\0\1\1", 7));
    for (const Segment& dqt : Only(segments, 0xDB)) {
        for (qsizetype at = 0; at < dqt.payload.size(); at += 65) {
            QCOMPARE(dqt.payload.mid(at + 1, 64), QByteArray(64, '\1'));
        }
    }
    QCOMPARE(Only(segments, 0xC2).size(), std::size_t{0});
    const std::vector<Segment> frames = Only(segments, 0xC0);
    QCOMPARE(frames.size(), std::size_t{1});
    // The same components as at ratio 1, written as hex: 01 22 00, 02 11 01 and 03 11 01, each id,
    // sampling and quantisation table.
    QCOMPARE(frames[0].payload.mid(6).toHex(), QByteArray("012200021101031101"));
    QCOMPARE(Only(segments, 0xDA).size(), std::size_t{1});

    const Decoded twice = Decode(data);
    QVERIFY(twice.ok);
    QCOMPARE(twice.image.size(), single.image.size() * 2);
    const QImage halved =
        twice.image.scaled(single.image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double same = MeanDifference(halved, single.image);
    // Leaves out the left column. Column x of the halved picture is then compared with column x -
    // 1 of the single one, which is the same drawing shifted by one pixel; at 343 pixels wide, 342
    // columns take part.
    const QRect inner = single.image.rect().adjusted(1, 0, 0, 0);
    const double offByOne =
        MeanDifference(halved.copy(inner), single.image.copy(inner.translated(-1, 0)));
    // The second condition sets the scale: in a mostly white drawing even a shifted copy differs
    // little on average, so a fixed limit alone would prove nothing.
    QVERIFY2(same < 3.0 && same < 0.5 * offByOne,
             qPrintable(QString("mean difference %1, one pixel off %2").arg(same).arg(offByOne)));
}

void TestPictures::largerIcons_data() {
    // The flag also selects the image of the .ico used for comparison, not only the alpha check.
    const DataTable<QString, int, bool> row("path", "size", "opaque");
    row("exit icon for ratio 1.5", ":/icons/exit@1.5x.png", 48, true);
    row("exit icon for ratio 2", ":/icons/exit@2x.png", 64, true);
    row("program icon for ratio 1.5", ":/icons/quorvel@1.5x.png", 48, false);
    row("program icon for ratio 2", ":/icons/quorvel@2x.png", 64, false);
}

// Drawn at their size, like the 32 x 32 image of the .ico beside them (exit icon: opaque
// everywhere; program icon: transparent beyond the sheet and its shadow), and showing the
// same picture when reduced to 32 pixels.
void TestPictures::largerIcons() {
    QFETCH(QString, path);
    QFETCH(int, size);
    QFETCH(bool, opaque);
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), QSize(size, size));
    // The top right corner tells the two icons apart: transparent in the program icon, opaque in
    // the exit icon. Both sides are truth values, so one line covers both cases.
    QCOMPARE(image.hasAlphaChannel() && qAlpha(image.pixel(size - 1, 0)) == 0, !opaque);
    if (opaque) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                QCOMPARE(qAlpha(image.pixel(x, y)), 255);
            }
        }
    }
    QString ico = path;
    ico.replace(QRegularExpression("@.*"), ".ico");
    QImageReader reader(ico);
    // Selects the 32 x 32 image with 256 colours, which comes first in the exit icon and last in
    // the program icon.
    QVERIFY(reader.jumpToImage(opaque ? 0 : 2));
    const QImage small = reader.read().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(small.size(), QSize(32, 32));
    const QImage reduced =
        image.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double difference = MeanDifference(reduced, small);
    // A wider limit than for the JPEG pictures, because each size is drawn for itself and edges
    // fall on different pixels.
    QVERIFY2(difference < 16.0, qPrintable(QString("mean difference %1").arg(difference)));
}

namespace {

// Opaque pixels of every colour, the same on every run.
QImage Noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // The seed comes from the size, 200 x 120 giving 1583920, so each size has its own picture.
    // The sequence of mt19937 is fixed by the C++ standard and does not change between platforms.
    std::mt19937 random(static_cast<std::mt19937::result_type>(width * 7919 + height));
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = 0xff000000u | (random() & 0xffffffu);
    }
    return image;
}

// Covers the whole buffer, including what lies between the end of one row and the start of the
// next, and borrows the image's memory.
std::span<const std::uint32_t> Pixels(const QImage& image) {
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()),
            static_cast<std::size_t>(image.sizeInBytes()) / 4};
}

// Counted in pixels, not in bytes: the 2000 bytes a row of a picture 500 wide give 500.
std::size_t Stride(const QImage& image) {
    return static_cast<std::size_t>(image.bytesPerLine()) / 4;
}

} // namespace

void TestPictures::reducedAsQtReduces_data() {
    const DataTable<QImage, QSize> row("source", "size");
    const QImage cover =
        Decode(Picture("cover@2x.jpg")).image.convertToFormat(QImage::Format_RGB32);
    // 343 x 246 times 1.5 is 514.5 x 369, with the half rounded up; the source is the 686 x 492
    // picture.
    row("the 2x cover to 1.5x, as the program draws it", cover, QSize(515, 369));
    row("the 2x cover to 1.25x", cover, QSize(429, 308));
    row("halved exactly", Noise(200, 120), QSize(100, 60));
    // With a ratio just above 1, most target pixels take nearly all their weight from one source
    // pixel and a little from the next.
    row("one pixel less each way (weights near the edge)", Noise(97, 61), QSize(96, 60));
    // A ratio just above 3 makes each target pixel span source pixels that lie wholly inside it,
    // besides the partly covered ones at its ends.
    row("thirds: a middle tap in every span", Noise(301, 211), QSize(100, 70));
    row("one axis nearly kept, the other a tenth", Noise(300, 400), QSize(299, 40));
    row("to a single pixel", Noise(37, 23), QSize(1, 1));
    row("a wide picture to a line", Noise(2048, 9), QSize(1023, 1));
    row(
        "white: every sum at its largest",
        [] {
            QImage white(120, 90, QImage::Format_RGB32);
            white.fill(Qt::white);
            return white;
        }(),
        QSize(77, 51));
    // Rows further apart than the picture is wide: a view into a wider picture.
    static const QImage wide = Noise(500, 300);
    // This image only borrows the pixels of wide, and the test reads them after this function has
    // returned, which is why wide is static. Its rows use 333 pixels but lie 500 apart.
    row("rows longer than the width",
        QImage(wide.constBits(), 333, 300, wide.bytesPerLine(), QImage::Format_RGB32),
        QSize(250, 200));
}

// Qt's own one-piece reduction, pixel for pixel, whatever the sizes.
void TestPictures::reducedAsQtReduces() {
    QFETCH(QImage, source);
    QFETCH(QSize, size);
    const QImage expected = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Makes sure Qt kept the format, as the pixels are compared as whole 32-bit values, top byte
    // included.
    QCOMPARE(expected.format(), QImage::Format_RGB32);
    QImage reduced(size, QImage::Format_RGB32);
    // Gives the target a known content, so that a pixel left unwritten shows as black and not as
    // chance memory.
    reduced.fill(Qt::black);
    // Sizes and strides are all in pixels; the spans cover both buffers completely.
    QVERIFY(quorvel::ReduceXrgb32(Pixels(source), source.width(), source.height(), Stride(source),
                                  {reinterpret_cast<std::uint32_t*>(reduced.bits()),
                                   static_cast<std::size_t>(reduced.sizeInBytes()) / 4},
                                  size.width(), size.height(), Stride(reduced)));
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // No tolerance: a difference of one in a single channel fails, so weights and rounding
            // must be the same as Qt's.
            if (reduced.pixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(QString("pixel (%1, %2) is %3, Qt's %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(reduced.pixel(x, y), 8, 16)
                                     .arg(expected.pixel(x, y), 8, 16)));
        }
    }
}

void TestPictures::notAReduction_data() {
    const DataTable<QSize, QSize, int> row("from", "to", "stride");
    // Keeping one side is refused even though the other shrinks; both must get smaller.
    row("width kept", QSize(40, 30), QSize(40, 20), 40);
    row("height enlarged", QSize(40, 30), QSize(20, 31), 40);
    row("nothing to make", QSize(40, 30), QSize(0, 10), 40);
    row("rows shorter than the width", QSize(40, 30), QSize(20, 10), 39);
    // 31 rows of 40 need 1240 pixels, but the source made in the test has 1200, so the length of
    // the span must be checked and not only the sizes.
    row("fewer pixels than the rows hold", QSize(40, 31), QSize(20, 10), 40);
}

// Anything but a reduction in both directions of a whole picture is refused, the
// destination untouched.
void TestPictures::notAReduction() {
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QFETCH(int, stride);
    const std::vector<std::uint32_t> source(40 * 30, 0xff808080u);
    // 64 x 64 is room enough for each requested size, so the destination cannot be the reason for
    // a refusal. The fill value reveals any write.
    std::vector<std::uint32_t> dest(64 * 64, 0x12345678u);
    QVERIFY(!quorvel::ReduceXrgb32(source, from.width(), from.height(),
                                   static_cast<std::size_t>(stride), dest, to.width(), to.height(),
                                   64));
    // Looks at the whole buffer, so the arguments have to be checked before the first pixel is
    // written.
    QVERIFY(
        std::all_of(dest.begin(), dest.end(), [](std::uint32_t p) { return p == 0x12345678u; }));
}

// Creates an application object before the tests run, in contrast to the number tests, which do
// without one.
QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
