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
#include "nearest_double_rows.h"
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

// Checks the integer arithmetic in two ways: tables of chosen inputs with their expected texts,
// and long random loops that compare the program with a second computation in Exact. A result goes
// from Int128 through toExact() to be compared as an integer, and through ToNearestDouble() and
// FloatToStr() to be compared as the text shown. The loops use fixed seeds, so a failing case
// comes back on the next run. The helpers at the top hold the reference computations and the
// conversions for messages; the tests share no state.
QByteArray decimalText(Exact value) {
    // The negation is done on the unsigned type, since the smallest value has no positive
    // counterpart: -2^127 becomes 2^127, where negating it as Exact would overflow.
    ExactUnsigned magnitude =
        value < 0 ? -static_cast<ExactUnsigned>(value) : static_cast<ExactUnsigned>(value);
    std::string digits;
    // The body runs at least once, so zero gives "0" and not an empty text. Digits come lowest
    // first and are put in front: 120 grows as "0", "20", "120".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    return QByteArray::fromStdString((value < 0 ? "-" : "") + digits);
}

// Worked on 2^53 + 3: one shift leaves 2^52 + 1 with remainder 1, which equals half; the kept part
// is odd, so it goes up to 2^52 + 2, and scaling back by 2 gives 2^53 + 4.
double nearestDouble(Exact value) {
    ExactUnsigned magnitude =
        value < 0 ? -static_cast<ExactUnsigned>(value) : static_cast<ExactUnsigned>(value);
    int shift = 0;
    // Finds the smallest shift that leaves at most 53 bits; for the largest magnitude, 2^127, it
    // stops at 75.
    while ((magnitude >> shift) >= (ExactUnsigned{1} << 53))
        ++shift;
    // With no shift the value is already exact, and half could not be formed, as its shift count
    // would be -1.
    if (shift > 0) {
        const ExactUnsigned remainder = magnitude & ((ExactUnsigned{1} << shift) - 1);
        const ExactUnsigned half = ExactUnsigned{1} << (shift - 1);
        magnitude >>= shift;
        if (remainder > half || (remainder == half && (magnitude & 1) != 0))
            ++magnitude;
    }
    // Rounding up may carry to 2^53, which a double still holds exactly: 2^64 - 1 is kept as 2^53
    // - 1 at shift 11, goes up to 2^53 and scales to 2^64.
    const double result =
        std::ldexp(static_cast<double>(static_cast<std::uint64_t>(magnitude)), shift);
    return value < 0 ? -result : result;
}

// The elements are stored row by row. No step can overflow: a minor is at most 2^63 in size, a
// minor times an element at most 2^94, and three of those stay below 2^96.
Exact laplace3x3(const std::array<std::int32_t, 9>& m) {
    const auto a = [&m](int row, int column) {
        return static_cast<Exact>(m[static_cast<std::size_t>(3 * row + column)]);
    };
    const auto minor = [&a](int c1, int c2) { return a(1, c1) * a(2, c2) - a(1, c2) * a(2, c1); };
    return a(0, 0) * minor(1, 2) - a(0, 1) * minor(0, 2) + a(0, 2) * minor(0, 1);
}

// Takes its argument by value because replace() changes the array in place. It turns the expected
// comma text into the one for a decimal point, so the tables hold each text once.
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

// Each row gives the exact integer and the text of its nearest double, which has at most 15
// significant digits; both are needed, since different integers can share one text.
void TestArithmetic::determinant3x3_data() {
    QTest::addColumn<QList<int>>("matrix");
    QTest::addColumn<Wide>("exact");
    QTest::addColumn<QByteArray>("shown");
    const auto row = [](const char* name, const QList<int>& matrix, Exact exact,
                        const char* shown) {
        QTest::newRow(name) << matrix << Wide{exact} << QByteArray(shown);
    };
    const int max = int32Max, min = int32Min;
    // Widening the first factor makes both multiplications run in 128 bits; in int the first would
    // already overflow.
    const Exact max3 = Exact{max} * max * max;
    const int e5 = 100000;

    row("identity", {1, 0, 0, 0, 1, 0, 0, 0, 1}, 1, "1");
    row("singular 1..9", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, "0");
    row("mixed signs", {2, -3, 1, 2, 0, -1, 1, 4, 5}, 49, "49");
    row("row swap gives -1", {0, 1, 0, 1, 0, 0, 0, 0, 1}, -1, "-1");
    // 99999 · 10^10 has 15 digits and is still written in full; the next row, with 16 digits, is
    // the first size to take the exponent form.
    row("15 digits written in full", {99999, 0, 0, 0, e5, 0, 0, 0, e5}, 999990000000000,
        "999990000000000");
    row("10^15 in exponent form", {e5, 0, 0, 0, e5, 0, 0, 0, e5}, 1000000000000000, "1E15");
    row("int32 max diagonal", {max, 0, 0, 0, max, 0, 0, 0, max}, max3, "9,90352030044798E27");
    row("int32 min diagonal", {min, 0, 0, 0, min, 0, 0, 0, min}, -pow2(93), "-9,90352031428304E27");
    row("three equal rows of int32 max", {max, max, max, max, max, max, max, max, max}, 0, "0");
    row("two equal rows, products near 2^62", {1, 1, max, 1, 1, max, -max, max, -max}, 0, "0");
    // With M for int32 max the three terms are -2M², M² + M and M² - 2M + 1, whose sum is 1 - M =
    // -2147483646. M² is near 2^62, so sums in doubles could lose the small rest.
    row("products beyond 2^53 cancel exactly", {max, max, max - 1, 1, 1, 1, 1, max, -max},
        -2147483646, "-2147483646");
    // a·d and b·c are both about 1.88·10^18 and differ by only about 3·10^8; the result is that
    // difference times e.
    const int a = 1652117613, b = 1847603153, c = 1017546377, d = 1137946766, e = 1185136128;
    row("products near 2^90, result exact in a double", {a, b, 0, c, d, 0, 0, 0, e},
        350874811692320256, "3,5087481169232E17");
}

void TestArithmetic::determinant3x3() {
    QFETCH(QList<int>, matrix);
    QFETCH(Wide, exact);
    QFETCH(QByteArray, shown);
    std::array<std::int32_t, 9> a{};
    // The copy goes by the length of the list, so each row of the table must have nine elements.
    std::copy(matrix.begin(), matrix.end(), a.begin());

    const quorvel::Int128 determinant = quorvel::Determinant3x3(a);
    QCOMPARE(decimalText(toExact(determinant)), decimalText(exact.value));
    const double stored = quorvel::ToNearestDouble(determinant);
    QCOMPARE(text(stored), shown);
    QCOMPARE(QByteArray::fromStdString(quorvel::FloatToStr(stored, ".")), dotted(shown));
}

// Each element is drawn in one of three ways: from the whole range, from the values at its ends
// and around zero, or from -100 to 100. Mixing them within one matrix brings huge terms,
// cancellation and zeros together, which uniform draws alone would hardly ever do.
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
                // The remainder, 0 to 200, is made signed before 100 is taken away; subtracted
                // from the unsigned value, it would wrap for anything below 100.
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
    const auto row = [](const char* name, std::array<int, 4> b, Exact exact, const char* shown) {
        QTest::newRow(name) << b[0] << b[1] << b[2] << b[3] << Wide{exact} << QByteArray(shown);
    };
    const int max = int32Max, min = int32Min;

    row("identity", {1, 0, 0, 1}, 1, "1");
    row("1 2 3 4", {1, 2, 3, 4}, -2, "-2");
    row("negative entries", {-5, 3, 2, -4}, 14, "14");
    // In doubles 0 · -5 is -0, and taking 3 · 0 from it leaves -0; the integer result has no sign
    // to show.
    row("zero column gives zero without sign", {0, 3, 0, -5}, 0, "0");
    row("extremes: products 2^62, 2^62 - 2^32 + 1", {min, max, max, min}, 4294967295, "4294967295");
    // With M for int32 max this is M(M - 2) - (M - 1)² = -1. Doubles of that size are 512 apart,
    // so both products would round to the same one and the difference would be lost.
    row("products near 2^62 differ by one", {max, max - 1, max - 1, max - 2}, -1, "-1");
    // This is max · (max - min) = (2^31 - 1)(2^32 - 1), just under 2^63.
    row("result beyond 2^53", {max, min, max, max}, 9223372030412324865, "9,22337203041232E18");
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
        // Bordering the 2 x 2 matrix with a row and column of 0, 0, 1 leaves its determinant
        // unchanged, so the same cofactor expansion serves as reference here.
        const Exact expected = laplace3x3({b11, b12, 0, b21, b22, 0, 0, 0, 1});
        const Exact actual = toExact(quorvel::Determinant2x2(b11, b12, b21, b22));
        if (actual != expected)
            QFAIL(qPrintable(
                QStringLiteral("got %1, expected %2").arg(describe(actual), describe(expected))));
    }
}

void TestArithmetic::toNearestDouble_data() {
    addNearestDoubleRows();
}

void TestArithmetic::toNearestDouble() {
    QFETCH(Wide, value);
    QFETCH(double, nearest);
    // The reference is held to the table first, because the random tests rely on it. Both
    // comparisons are of bits, so -0 does not pass for +0.
    QVERIFY(sameBits(nearestDouble(value.value), nearest));
    QVERIFY(sameBits(quorvel::ToNearestDouble(fromExact(value.value)), nearest));
}

void TestArithmetic::toNearestDoubleAround2To64Through2To96() {
    std::mt19937_64 random(96);
    for (int i = 0; i < 200000; ++i) {
        // A 53-bit significand q at scale 2^s, moved by an offset near ±1/2 or ±1 ulp:
        // exact ties, one either side of a tie, and carries into the next power of two.
        const int bits = 64 + static_cast<int>(random() % 33);
        // The magnitude starts with 64 to 96 bits, so the scale runs from 11 to 43 and one ulp is
        // between 2^11 and 2^43.
        const int scale = bits - 53;
        const Exact ulp = pow2(scale);
        // The shift leaves 53 random bits, and the OR sets the highest of them, so that q has
        // exactly 53 bits and ulp really is the distance to the next double.
        Exact q = static_cast<Exact>((random() >> 11) | (std::uint64_t{1} << 52));
        // One time in eight q has all its bits set, so that an offset of half an ulp or more must
        // carry: the tie at 2^53 - 1 goes to the even 2^53. Random bits would almost never give
        // this.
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
    const auto row = [](const char* name, std::array<int, 3> abc, std::array<QByteArray, 3> shown) {
        QTest::newRow(name) << abc[0] << abc[1] << abc[2] << shown[0] << shown[1] << shown[2];
    };
    const int max = int32Max, min = int32Min;

    row("two roots", {1, -3, 2}, {"9", "8", "1"});
    row("negative delta", {1, 2, 5}, {"4", "20", "-16"});
    row("negative product", {2, 1, -3}, {"1", "-24", "25"});
    row("a = 0 and negative c: product without sign", {0, 5, -7}, {"25", "0", "25"});
    row("square of 17 digits in exponent form", {1, 100000000, 1}, {"1E16", "4", "1E16"});
    // b² = 2^62 and 4ac = 4 · 2^62 = 2^64, which no 64-bit integer holds; delta is -3 · 2^62.
    row("all int32 min", {min, min, min},
        {"4,61168601842739E18", "1,84467440737096E19", "-1,38350580552822E19"});
    row("delta beyond 2^64", {min, max, max},
        {"4,61168601413242E18", "-1,84467440651196E19", "2,3058430079252E19"});
    row("int32 min squared minus product of maxima", {max, min, max},
        {"4,61168601842739E18", "1,84467440565297E19", "-1,38350580381023E19"});
    // b² = 4611686014132420609 and 4ac = b² - 1 both round to 4611686014132420608.
    row("delta of one between two equal stored values", {1073741823, max, 1073741824},
        {"4,61168601413242E18", "4,61168601413242E18", "1"});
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

// Each of the three doubles must be the rounding of its own exact integer. In particular delta is
// not the difference of the two rounded values: the last table row has two equal stored values and
// a delta of 1.
void TestArithmetic::discriminantRoundsEachValueOnce() {
    std::mt19937 random(2718);
    std::uniform_int_distribution<std::int32_t> anyInt32(int32Min, int32Max);
    for (int i = 0; i < 100000; ++i) {
        // Shifting by 0 to 31 places spreads the sizes from full 32-bit numbers down to 0 or -1;
        // unshifted draws would nearly all be huge.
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

// The columns follow the order of the function's arguments, both x before both y: the first row,
// 1, 4, 2, 6, is A = (1, 2) and B = (4, 6), with 3² + 4² = 25.
void TestArithmetic::distanceAndMidpoint_data() {
    QTest::addColumn<int>("xa");
    QTest::addColumn<int>("xb");
    QTest::addColumn<int>("ya");
    QTest::addColumn<int>("yb");
    QTest::addColumn<QByteArray>("squaredDistance");
    QTest::addColumn<QByteArray>("midpointX");
    QTest::addColumn<QByteArray>("midpointY");

    const auto row = [](const char* name, std::array<int, 4> xaXbYaYb,
                        std::array<QByteArray, 3> shown) {
        const auto& [xa, xb, ya, yb] = xaXbYaYb;
        QTest::newRow(name) << xa << xb << ya << yb << shown[0] << shown[1] << shown[2];
    };
    const int max = int32Max, min = int32Min;

    row("half and whole midpoint", {1, 4, 2, 6}, {"25", "2,5", "4"});
    row("origin twice", {0, 0, 0, 0}, {"0", "0", "0"});
    row("midpoint at the origin", {-2, 2, 5, -5}, {"116", "0", "0"});
    row("negative halves", {-1, 0, -3, 0}, {"10", "-0,5", "-1,5"});
    // The sum of the two x is -2^32, outside int32, though the midpoint itself is int32 min.
    row("same extreme point twice", {min, min, max, max}, {"0", "-2147483648", "2147483647"});
    row("X from int32 min to int32 max", {min, max, 7, 7}, {"1,84467440651196E19", "-0,5", "7"});
    // The squared distance is 2 · (2^32 - 1)², close to 2^65 and so past 64 bits, signed or
    // unsigned.
    row("both coordinates from int32 min to int32 max", {min, max, min, max},
        {"3,68934881302392E19", "-0,5", "-0,5"});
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

    // Exchanging A and B turns the sign of both differences, which squaring removes, and leaves
    // the sums as they were, so the results must agree to the bit.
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
        // The midpoint is checked by doubling it, which needs no division in the reference: for x
        // = 1 and 4 a midpoint cut down to 2 would give 4 where the sum is 5.
        const quorvel::DistanceAndMidpointValues values =
            quorvel::DistanceAndMidpoint(xa, xb, ya, yb);
        // Twice a midpoint is a whole number below 2^33, so 2·m is exact in a double.
        if (!sameBits(values.squaredDistance, nearestDouble(dx * dx + dy * dy)) ||
            static_cast<Exact>(2 * values.midpointX) != Exact{xa} + xb ||
            static_cast<Exact>(2 * values.midpointY) != Exact{ya} + yb)
            QFAIL(qPrintable(
                QStringLiteral("A=(%1, %2) B=(%3, %4)").arg(xa).arg(ya).arg(xb).arg(yb)));

        // With both points the same the distance must be +0 and the midpoint the point itself,
        // even where xa + xa does not fit in int32.
        const quorvel::DistanceAndMidpointValues same =
            quorvel::DistanceAndMidpoint(xa, xa, ya, ya);
        if (!sameBits(same.squaredDistance, 0.0) || same.midpointX != xa || same.midpointY != ya)
            QFAIL(qPrintable(QStringLiteral("A=B=(%1, %2)").arg(xa).arg(ya)));
    }
}

// No application object is needed: nothing here uses a window, an event loop or the locale, and
// the decimal separator is passed in as an argument.
QTEST_APPLESS_MAIN(TestArithmetic)
#include "tst_arithmetic.moc"
