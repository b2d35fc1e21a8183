// Determinants, discriminant, squared distance and midpoint: exact values, their result
// texts, and rounding to the nearest double.
//
// nearestDouble() below is the reference for that rounding: it keeps the top 53 bits of
// the magnitude and rounds on the integer remainder (ties to even), then scales with
// ldexp, which is exact; it does not use the compiler's 128-bit conversion.
// Exact values are the compiler's __int128 (exact_int128.h); the program computes in its own
// two-limb Int128, converted back for every comparison.
// laplace3x3() recomputes a determinant by cofactor expansion along the first row.
#include "arithmetic/arithmetic.h"
#include "exact_int128.h"
#include "numbers/numbers.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <string>

namespace {

struct Wide {
    Exact value;
};

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

Exact pow2(int n) {
    return Exact{1} << n;
}

QByteArray decimalText(Exact value) {
    ExactUnsigned magnitude =
        value < 0 ? -static_cast<ExactUnsigned>(value) : static_cast<ExactUnsigned>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    return QByteArray::fromStdString((value < 0 ? "-" : "") + digits);
}

double nearestDouble(Exact value) {
    ExactUnsigned magnitude =
        value < 0 ? -static_cast<ExactUnsigned>(value) : static_cast<ExactUnsigned>(value);
    int shift = 0;
    while ((magnitude >> shift) >= (ExactUnsigned{1} << 53))
        ++shift;
    if (shift > 0) {
        const ExactUnsigned remainder = magnitude & ((ExactUnsigned{1} << shift) - 1);
        const ExactUnsigned half = ExactUnsigned{1} << (shift - 1);
        magnitude >>= shift;
        if (remainder > half || (remainder == half && (magnitude & 1) != 0))
            ++magnitude;
    }
    const double result =
        std::ldexp(static_cast<double>(static_cast<std::uint64_t>(magnitude)), shift);
    return value < 0 ? -result : result;
}

Exact laplace3x3(const std::array<std::int32_t, 9>& m) {
    const auto a = [&m](int row, int column) {
        return static_cast<Exact>(m[static_cast<std::size_t>(3 * row + column)]);
    };
    const auto minor = [&a](int c1, int c2) { return a(1, c1) * a(2, c2) - a(1, c2) * a(2, c1); };
    return a(0, 0) * minor(1, 2) - a(0, 1) * minor(0, 2) + a(0, 2) * minor(0, 1);
}

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

QByteArray dotted(QByteArray commaText) {
    return commaText.replace(',', '.');
}

QByteArray text(double value) {
    return QByteArray::fromStdString(quorvel::FloatToStr(value, ","));
}

QString describe(Exact value) {
    return QString::fromLatin1(decimalText(value));
}

} // namespace

Q_DECLARE_METATYPE(Wide)

class TestArithmetic : public QObject {
    Q_OBJECT

private slots:
    void determinant3x3_data();
    void determinant3x3();
    void determinant3x3MatchesCofactorExpansion();
    void determinant2x2_data();
    void determinant2x2();
    void determinant2x2IsTheBlockDeterminant();

    void toNearestDouble_data();
    void toNearestDouble();
    void toNearestDoubleAround2To64Through2To96();

    void discriminant_data();
    void discriminant();
    void discriminantRoundsEachValueOnce();

    void distanceAndMidpoint_data();
    void distanceAndMidpoint();
    void distanceOfExtremeXIsTheNearestDoubleOfItsSquare();
    void distanceAndMidpointRandomPoints();
};

void TestArithmetic::determinant3x3_data() {
    QTest::addColumn<QList<int>>("matrix");
    QTest::addColumn<Wide>("exact");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("identity") << QList<int>{1, 0, 0, 0, 1, 0, 0, 0, 1} << Wide{1}
                              << QByteArray("1");
    QTest::newRow("singular 1..9")
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << Wide{0} << QByteArray("0");
    QTest::newRow("mixed signs") << QList<int>{2, -3, 1, 2, 0, -1, 1, 4, 5} << Wide{49}
                                 << QByteArray("49");
    QTest::newRow("row swap gives -1")
        << QList<int>{0, 1, 0, 1, 0, 0, 0, 0, 1} << Wide{-1} << QByteArray("-1");
    QTest::newRow("15 digits written in full")
        << QList<int>{99999, 0, 0, 0, 100000, 0, 0, 0, 100000} << Wide{999990000000000}
        << QByteArray("999990000000000");
    QTest::newRow("10^15 in exponent form") << QList<int>{100000, 0, 0, 0, 100000, 0, 0, 0, 100000}
                                            << Wide{1000000000000000} << QByteArray("1E15");
    const Exact max = int32Max;
    QTest::newRow("int32 max on the diagonal")
        << QList<int>{int32Max, 0, 0, 0, int32Max, 0, 0, 0, int32Max} << Wide{max * max * max}
        << QByteArray("9,90352030044798E27");
    QTest::newRow("int32 min on the diagonal")
        << QList<int>{int32Min, 0, 0, 0, int32Min, 0, 0, 0, int32Min} << Wide{-pow2(93)}
        << QByteArray("-9,90352031428304E27");
    QTest::newRow("three equal rows of int32 max")
        << QList<int>{int32Max, int32Max, int32Max, int32Max, int32Max,
                      int32Max, int32Max, int32Max, int32Max}
        << Wide{0} << QByteArray("0");
    QTest::newRow("two equal rows, products near 2^62")
        << QList<int>{1, 1, int32Max, 1, 1, int32Max, -int32Max, int32Max, -int32Max} << Wide{0}
        << QByteArray("0");
    QTest::newRow("products beyond 2^53 cancel exactly")
        << QList<int>{int32Max, int32Max, int32Max - 1, 1, 1, 1, 1, int32Max, -int32Max}
        << Wide{-2147483646} << QByteArray("-2147483646");
    QTest::newRow("products near 2^90, result exact in a double")
        << QList<int>{1652117613, 1847603153, 0, 1017546377, 1137946766, 0, 0, 0, 1185136128}
        << Wide{350874811692320256} << QByteArray("3,5087481169232E17");
}

void TestArithmetic::determinant3x3() {
    QFETCH(QList<int>, matrix);
    QFETCH(Wide, exact);
    QFETCH(QByteArray, shown);
    std::array<std::int32_t, 9> a{};
    std::copy(matrix.begin(), matrix.end(), a.begin());

    const quorvel::Int128 determinant = quorvel::Determinant3x3(a);
    QCOMPARE(decimalText(toExact(determinant)), decimalText(exact.value));
    const double stored = quorvel::ToNearestDouble(determinant);
    QCOMPARE(text(stored), shown);
    QCOMPARE(QByteArray::fromStdString(quorvel::FloatToStr(stored, ".")), dotted(shown));
}

void TestArithmetic::determinant3x3MatchesCofactorExpansion() {
    std::mt19937 random(31337);
    std::uniform_int_distribution<std::int32_t> anyInt32(int32Min, int32Max);
    const std::int32_t extremes[] = {int32Min, int32Min + 1, -1, 0, 1, int32Max - 1, int32Max};
    for (int i = 0; i < 100000; ++i) {
        std::array<std::int32_t, 9> a{};
        for (std::int32_t& element : a) {
            switch (random() % 3) {
            case 0:
                element = anyInt32(random);
                break;
            case 1:
                element = extremes[random() % std::size(extremes)];
                break;
            default:
                element = static_cast<std::int32_t>(random() % 201) - 100;
            }
        }
        const Exact expected = laplace3x3(a);
        const Exact actual = toExact(quorvel::Determinant3x3(a));
        if (actual != expected)
            QFAIL(qPrintable(
                QStringLiteral("got %1, expected %2").arg(describe(actual), describe(expected))));
    }
}

void TestArithmetic::determinant2x2_data() {
    QTest::addColumn<int>("b11");
    QTest::addColumn<int>("b12");
    QTest::addColumn<int>("b21");
    QTest::addColumn<int>("b22");
    QTest::addColumn<Wide>("exact");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("identity") << 1 << 0 << 0 << 1 << Wide{1} << QByteArray("1");
    QTest::newRow("1 2 3 4") << 1 << 2 << 3 << 4 << Wide{-2} << QByteArray("-2");
    QTest::newRow("negative entries") << -5 << 3 << 2 << -4 << Wide{14} << QByteArray("14");
    QTest::newRow("zero column gives zero without sign")
        << 0 << 3 << 0 << -5 << Wide{0} << QByteArray("0");
    QTest::newRow("extremes, products 2^62 and 2^62 - 2^32 + 1")
        << int32Min << int32Max << int32Max << int32Min << Wide{4294967295}
        << QByteArray("4294967295");
    QTest::newRow("products near 2^62 differ by one")
        << int32Max << int32Max - 1 << int32Max - 1 << int32Max - 2 << Wide{-1} << QByteArray("-1");
    QTest::newRow("result beyond 2^53")
        << int32Max << int32Min << int32Max << int32Max << Wide{Exact{9223372030412324865}}
        << QByteArray("9,22337203041232E18");
}

void TestArithmetic::determinant2x2() {
    QFETCH(int, b11);
    QFETCH(int, b12);
    QFETCH(int, b21);
    QFETCH(int, b22);
    QFETCH(Wide, exact);
    QFETCH(QByteArray, shown);

    const quorvel::Int128 determinant = quorvel::Determinant2x2(b11, b12, b21, b22);
    QCOMPARE(decimalText(toExact(determinant)), decimalText(exact.value));
    const double stored = quorvel::ToNearestDouble(determinant);
    QCOMPARE(text(stored), shown);
    QCOMPARE(QByteArray::fromStdString(quorvel::FloatToStr(stored, ".")), dotted(shown));
}

void TestArithmetic::determinant2x2IsTheBlockDeterminant() {
    std::mt19937 random(4242);
    std::uniform_int_distribution<std::int32_t> anyInt32(int32Min, int32Max);
    for (int i = 0; i < 100000; ++i) {
        const std::int32_t b11 = anyInt32(random), b12 = anyInt32(random);
        const std::int32_t b21 = anyInt32(random), b22 = anyInt32(random);
        const Exact expected = laplace3x3({b11, b12, 0, b21, b22, 0, 0, 0, 1});
        const Exact actual = toExact(quorvel::Determinant2x2(b11, b12, b21, b22));
        if (actual != expected)
            QFAIL(qPrintable(
                QStringLiteral("got %1, expected %2").arg(describe(actual), describe(expected))));
    }
}

void TestArithmetic::toNearestDouble_data() {
    QTest::addColumn<Wide>("value");
    QTest::addColumn<double>("nearest");

    QTest::newRow("zero") << Wide{0} << 0.0;
    QTest::newRow("2^53 + 1, tie to even below") << Wide{pow2(53) + 1} << 0x1p53;
    QTest::newRow("2^53 + 3, tie to even above") << Wide{pow2(53) + 3} << 0x1p53 + 4;
    QTest::newRow("2^64 - 2^33 + 1, 4294967295 squared")
        << Wide{pow2(64) - pow2(33) + 1} << 0x1p64 - 0x1p33;
    QTest::newRow("2^64 - 1 carries into 2^64") << Wide{pow2(64) - 1} << 0x1p64;
    QTest::newRow("2^64 + 2^11, tie to even below") << Wide{pow2(64) + pow2(11)} << 0x1p64;
    QTest::newRow("2^64 + 2^11 + 1, above the tie")
        << Wide{pow2(64) + pow2(11) + 1} << 0x1p64 + 0x1p12;
    QTest::newRow("2^64 + 3·2^11, tie to even above")
        << Wide{pow2(64) + 3 * pow2(11)} << 0x1p64 + 0x1p13;
    QTest::newRow("2^93 - 1 carries into 2^93") << Wide{pow2(93) - 1} << 0x1p93;
    QTest::newRow("-(2^93) exact") << Wide{-pow2(93)} << -0x1p93;
    QTest::newRow("-(2^93 + 2^40), negative tie to even")
        << Wide{-(pow2(93) + pow2(40))} << -0x1p93;
    QTest::newRow("2^96 - 2^42 - 1, just below a tie")
        << Wide{pow2(96) - pow2(42) - 1} << 0x1p96 - 0x1p43;
    QTest::newRow("2^96 - 2^42, tie carries into 2^96") << Wide{pow2(96) - pow2(42)} << 0x1p96;
}

void TestArithmetic::toNearestDouble() {
    QFETCH(Wide, value);
    QFETCH(double, nearest);
    QVERIFY(sameBits(nearestDouble(value.value), nearest));
    QVERIFY(sameBits(quorvel::ToNearestDouble(fromExact(value.value)), nearest));
}

void TestArithmetic::toNearestDoubleAround2To64Through2To96() {
    std::mt19937_64 random(96);
    for (int i = 0; i < 200000; ++i) {
        // A 53-bit significand q at scale 2^s, moved by an offset near ±1/2 or ±1 ulp:
        // exact ties, one either side of a tie, and carries into the next power of two.
        const int bits = 64 + static_cast<int>(random() % 33);
        const int scale = bits - 53;
        const Exact ulp = pow2(scale);
        Exact q = static_cast<Exact>((random() >> 11) | (std::uint64_t{1} << 52));
        if (random() % 8 == 0)
            q = pow2(53) - 1;
        Exact offset = 0;
        switch (random() % 6) {
        case 0:
            offset = ulp / 2;
            break;
        case 1:
            offset = ulp / 2 + 1;
            break;
        case 2:
            offset = ulp / 2 - 1;
            break;
        case 3:
            offset = static_cast<Exact>(random() % static_cast<std::uint64_t>(ulp));
            break;
        case 4:
            offset = ulp - 1;
            break;
        default:
            offset = -(ulp / 2);
        }
        Exact value = q * ulp + offset;
        if (random() % 2 == 1)
            value = -value;
        const double expected = nearestDouble(value);
        const double actual = quorvel::ToNearestDouble(fromExact(value));
        if (!sameBits(actual, expected))
            QFAIL(qPrintable(QStringLiteral("%1: got %2, expected %3")
                                 .arg(describe(value), QString::fromLatin1(text(actual)),
                                      QString::fromLatin1(text(expected)))));
    }
}

void TestArithmetic::discriminant_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<QByteArray>("square");
    QTest::addColumn<QByteArray>("product");
    QTest::addColumn<QByteArray>("delta");

    QTest::newRow("two roots") << 1 << -3 << 2 << QByteArray("9") << QByteArray("8")
                               << QByteArray("1");
    QTest::newRow("negative delta")
        << 1 << 2 << 5 << QByteArray("4") << QByteArray("20") << QByteArray("-16");
    QTest::newRow("negative product")
        << 2 << 1 << -3 << QByteArray("1") << QByteArray("-24") << QByteArray("25");
    QTest::newRow("a = 0 and negative c: product without sign")
        << 0 << 5 << -7 << QByteArray("25") << QByteArray("0") << QByteArray("25");
    QTest::newRow("square of 17 digits in exponent form")
        << 1 << 100000000 << 1 << QByteArray("1E16") << QByteArray("4") << QByteArray("1E16");
    QTest::newRow("all int32 min")
        << int32Min << int32Min << int32Min << QByteArray("4,61168601842739E18")
        << QByteArray("1,84467440737096E19") << QByteArray("-1,38350580552822E19");
    QTest::newRow("delta beyond 2^64")
        << int32Min << int32Max << int32Max << QByteArray("4,61168601413242E18")
        << QByteArray("-1,84467440651196E19") << QByteArray("2,3058430079252E19");
    QTest::newRow("int32 min squared minus product of maxima")
        << int32Max << int32Min << int32Max << QByteArray("4,61168601842739E18")
        << QByteArray("1,84467440565297E19") << QByteArray("-1,38350580381023E19");
    // b² = 4611686014132420609 and 4ac = b² - 1 both round to 4611686014132420608.
    QTest::newRow("delta of one between two equal stored values")
        << 1073741823 << int32Max << 1073741824 << QByteArray("4,61168601413242E18")
        << QByteArray("4,61168601413242E18") << QByteArray("1");
}

void TestArithmetic::discriminant() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(QByteArray, square);
    QFETCH(QByteArray, product);
    QFETCH(QByteArray, delta);

    const quorvel::DiscriminantValues values = quorvel::Discriminant(a, b, c);
    QCOMPARE(text(values.square), square);
    QCOMPARE(text(values.product), product);
    QCOMPARE(text(values.delta), delta);
}

void TestArithmetic::discriminantRoundsEachValueOnce() {
    std::mt19937 random(2718);
    std::uniform_int_distribution<std::int32_t> anyInt32(int32Min, int32Max);
    for (int i = 0; i < 100000; ++i) {
        const std::int32_t a = anyInt32(random) >> (random() % 32);
        const std::int32_t b = anyInt32(random) >> (random() % 32);
        const std::int32_t c = anyInt32(random) >> (random() % 32);
        const Exact square = Exact{b} * b;
        const Exact product = 4 * Exact{a} * c;
        const quorvel::DiscriminantValues values = quorvel::Discriminant(a, b, c);
        if (!sameBits(values.square, nearestDouble(square)) ||
            !sameBits(values.product, nearestDouble(product)) ||
            !sameBits(values.delta, nearestDouble(square - product)))
            QFAIL(qPrintable(QStringLiteral("a=%1 b=%2 c=%3").arg(a).arg(b).arg(c)));
    }
}

void TestArithmetic::distanceAndMidpoint_data() {
    QTest::addColumn<int>("xa");
    QTest::addColumn<int>("xb");
    QTest::addColumn<int>("ya");
    QTest::addColumn<int>("yb");
    QTest::addColumn<QByteArray>("squaredDistance");
    QTest::addColumn<QByteArray>("midpointX");
    QTest::addColumn<QByteArray>("midpointY");

    QTest::newRow("half and whole midpoint")
        << 1 << 4 << 2 << 6 << QByteArray("25") << QByteArray("2,5") << QByteArray("4");
    QTest::newRow("origin twice") << 0 << 0 << 0 << 0 << QByteArray("0") << QByteArray("0")
                                  << QByteArray("0");
    QTest::newRow("midpoint at the origin")
        << -2 << 2 << 5 << -5 << QByteArray("116") << QByteArray("0") << QByteArray("0");
    QTest::newRow("negative halves")
        << -1 << 0 << -3 << 0 << QByteArray("10") << QByteArray("-0,5") << QByteArray("-1,5");
    QTest::newRow("same extreme point twice")
        << int32Min << int32Min << int32Max << int32Max << QByteArray("0")
        << QByteArray("-2147483648") << QByteArray("2147483647");
    QTest::newRow("X from int32 min to int32 max")
        << int32Min << int32Max << 7 << 7 << QByteArray("1,84467440651196E19") << QByteArray("-0,5")
        << QByteArray("7");
    QTest::newRow("both coordinates from int32 min to int32 max")
        << int32Min << int32Max << int32Min << int32Max << QByteArray("3,68934881302392E19")
        << QByteArray("-0,5") << QByteArray("-0,5");
}

void TestArithmetic::distanceAndMidpoint() {
    QFETCH(int, xa);
    QFETCH(int, xb);
    QFETCH(int, ya);
    QFETCH(int, yb);
    QFETCH(QByteArray, squaredDistance);
    QFETCH(QByteArray, midpointX);
    QFETCH(QByteArray, midpointY);

    const quorvel::DistanceAndMidpointValues values = quorvel::DistanceAndMidpoint(xa, xb, ya, yb);
    QCOMPARE(text(values.squaredDistance), squaredDistance);
    QCOMPARE(text(values.midpointX), midpointX);
    QCOMPARE(text(values.midpointY), midpointY);

    const quorvel::DistanceAndMidpointValues swapped = quorvel::DistanceAndMidpoint(xb, xa, yb, ya);
    QVERIFY(sameBits(swapped.squaredDistance, values.squaredDistance));
    QVERIFY(sameBits(swapped.midpointX, values.midpointX));
    QVERIFY(sameBits(swapped.midpointY, values.midpointY));
}

void TestArithmetic::distanceOfExtremeXIsTheNearestDoubleOfItsSquare() {
    // 4294967295² = 2^64 - 2^33 + 1; the doubles next to it are 2^64 - 2^33 and 2^64 - 2^33 + 2^11.
    const quorvel::DistanceAndMidpointValues values =
        quorvel::DistanceAndMidpoint(int32Min, int32Max, 0, 0);
    QVERIFY(sameBits(values.squaredDistance, 0x1p64 - 0x1p33));
    QVERIFY(sameBits(values.midpointX, -0.5));
    QVERIFY(sameBits(values.midpointY, 0.0));
}

void TestArithmetic::distanceAndMidpointRandomPoints() {
    std::mt19937 random(1618);
    std::uniform_int_distribution<std::int32_t> anyInt32(int32Min, int32Max);
    for (int i = 0; i < 100000; ++i) {
        const std::int32_t xa = anyInt32(random), xb = anyInt32(random);
        const std::int32_t ya = anyInt32(random), yb = anyInt32(random);
        const Exact dx = Exact{xb} - xa;
        const Exact dy = Exact{yb} - ya;
        const quorvel::DistanceAndMidpointValues values =
            quorvel::DistanceAndMidpoint(xa, xb, ya, yb);
        // Twice a midpoint is a whole number below 2^33, so 2·m is exact in a double.
        if (!sameBits(values.squaredDistance, nearestDouble(dx * dx + dy * dy)) ||
            static_cast<Exact>(2 * values.midpointX) != Exact{xa} + xb ||
            static_cast<Exact>(2 * values.midpointY) != Exact{ya} + yb)
            QFAIL(qPrintable(
                QStringLiteral("A=(%1, %2) B=(%3, %4)").arg(xa).arg(ya).arg(xb).arg(yb)));

        const quorvel::DistanceAndMidpointValues same =
            quorvel::DistanceAndMidpoint(xa, xa, ya, ya);
        if (!sameBits(same.squaredDistance, 0.0) || same.midpointX != xa || same.midpointY != ya)
            QFAIL(qPrintable(QStringLiteral("A=B=(%1, %2)").arg(xa).arg(ya)));
    }
}

QTEST_APPLESS_MAIN(TestArithmetic)
#include "tst_arithmetic.moc"
