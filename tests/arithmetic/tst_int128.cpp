// The two-limb Int128 against the compiler's __int128: construction, +, −, ×, negation and
// comparison bit for bit (the wrapping results through unsigned __int128, where wrapping is
// defined), and ToNearestDouble against the compiler's own conversion to double.
#include "arithmetic/arithmetic.h"
#include "arithmetic/int128.h"
#include "exact_int128.h"
#include "nearest_double_rows.h"

#include <QTest>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using quorvel::Int128;

namespace {

constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

// Usable in constant expressions: -(2^93) is the high limb -(2^29) over a zero low limb.
static_assert(Int128(int32Min) * int32Min * int32Min == Int128::fromLimbs(-(1 << 29), 0));
// -1 has an all-ones low limb, so it sorts below 0 only if the signed high limb decides first.
// Adding 1 to 2^63 - 1 sets the top bit of the low limb, which must then compare as unsigned.
static_assert(-Int128(1) < Int128(0) && Int128(int64Max) + 1 > Int128(int64Max));

// Prints the two's complement bits, high limb before the apostrophe and low limb after it, each
// padded to 16 digits so that a wrong limb shows by position. 2^64 + 3 prints as
// 0x0000000000000001'0000000000000003.
QString hex(Exact value) {
    const auto bits = static_cast<ExactUnsigned>(value);
    return QStringLiteral("0x%1'%2")
        .arg(static_cast<quint64>(bits >> 64), 16, 16, QLatin1Char('0'))
        .arg(static_cast<quint64>(bits), 16, 16, QLatin1Char('0'));
}

// Every operation of the type on a and b, against __int128; empty when all agree.
QString mismatch(Exact a, Exact b) {
    const Int128 x = fromExact(a), y = fromExact(b);
    const auto ua = static_cast<ExactUnsigned>(a), ub = static_cast<ExactUnsigned>(b);
    const auto check = [&](const char* what, Int128 got, Exact expected) {
        return toExact(got) == expected ? QString()
                                        : QStringLiteral("%1 of %2 and %3: got %4, expected %5")
                                              .arg(QLatin1String(what), hex(a), hex(b),
                                                   hex(toExact(got)), hex(expected));
    };
    // The first non-empty text is returned. Only a is negated here, so a caller that wants -b
    // tested must also pass the pair swapped.
    for (const QString& failure :
         {check("a + b", x + y, wrapped(ua + ub)), check("a - b", x - y, wrapped(ua - ub)),
          check("a * b", x * y, wrapped(ua * ub)), check("-a", -x, wrapped(-ua))}) {
        if (!failure.isEmpty())
            return failure;
    }
    if ((x == y) != (a == b) || (x != y) != (a != b) || (x < y) != (a < b) ||
        (x <= y) != (a <= b) || (x > y) != (a > b) || (x >= y) != (a >= b))
        return QStringLiteral("comparison of %1 and %2").arg(hex(a), hex(b));
    return {};
}

// ToNearestDouble of the value against __int128's conversion, bit for bit; empty when they agree.
QString roundingMismatch(Exact value) {
    const double expected = static_cast<double>(value);
    const double actual = quorvel::ToNearestDouble(fromExact(value));
    if (sameBits(actual, expected))
        return {};
    return QStringLiteral("%1: got %2, expected %3")
        .arg(hex(value))
        .arg(actual, 0, 'g', 17)
        .arg(expected, 0, 'g', 17);
}

// A random value of a random bit length, either sign, now and then a limb edge.
Exact randomValue(std::mt19937_64& random) {
    // bits stays within 0 to 127, so no shift below reaches the 128-bit width, which would be
    // undefined. With bits = 0 the mask is 0 and the default case yields zero; with bits = 3 the
    // mask is 7.
    const int bits = static_cast<int>(random() % 128);
    ExactUnsigned magnitude = (static_cast<ExactUnsigned>(random()) << 64) | random();
    magnitude &= (ExactUnsigned{1} << bits) - 1;
    switch (random() % 8) {
    case 0:
        magnitude |= ExactUnsigned{1} << bits; // the top bit set: exactly `bits` + 1 long
        break;
    case 1:
        magnitude = (ExactUnsigned{1} << bits) - 1; // all ones: carries run through
        break;
    case 2:
        magnitude = static_cast<ExactUnsigned>(std::numeric_limits<std::uint64_t>::max() -
                                               random() % 3); // at the low limb's top
        break;
    default:
        break;
    }
    // The negation is done on the unsigned value, because a magnitude of 2^127, which case 0
    // produces when bits is 127, does not fit the signed type.
    return wrapped(random() % 2 == 0 ? magnitude : -magnitude);
}

} // namespace

// Qt Test runs the private slots as tests. A slot with a _data partner runs once for each row
// added there, and both must agree on column names and types. The random tests use fixed seeds, so
// that a failure can be repeated.
class TestInt128 : public QObject {
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void operations_data();
    void operations();
    void operationsOnRandomValues();
    void operationsOnInt32Products();

    void toNearestDouble_data();
    void toNearestDouble();
    void toNearestDoubleOfRandomValues();
    void toNearestDoubleAtRandomTies();
};

void TestInt128::construction_data() {
    QTest::addColumn<qint64>("value");
    QTest::newRow("zero") << qint64{0};
    QTest::newRow("one") << qint64{1};
    QTest::newRow("minus one fills both limbs") << qint64{-1};
    QTest::newRow("int32 min") << qint64{int32Min};
    QTest::newRow("int32 max") << qint64{int32Max};
    QTest::newRow("int64 min") << qint64{int64Min};
    QTest::newRow("int64 max") << qint64{int64Max};
}

void TestInt128::construction() {
    QFETCH(qint64, value);
    const Int128 wide(value);
    QVERIFY(toExact(wide) == Exact{value});
    // Sign extension: -1 gives high -1 and low 2^64 - 1, while int64 min gives high -1 and low
    // 2^63.
    QVERIFY(wide.high() == (value < 0 ? -1 : 0));
    QVERIFY(wide.low() == static_cast<std::uint64_t>(value));
    if (value >= int32Min && value <= int32Max)
        QVERIFY(toExact(Int128(static_cast<std::int32_t>(value))) == Exact{value});
    QVERIFY(fromExact(Exact{value}) == wide);
    QVERIFY(Int128() == Int128(0));
}

void TestInt128::operations_data() {
    QTest::addColumn<Wide>("a");
    QTest::addColumn<Wide>("b");
    const auto row = [](const char* name, Exact a, Exact b) {
        QTest::newRow(name) << Wide{a} << Wide{b};
    };
    const Exact int128Min = pow2(127), int128Max = wrapped((ExactUnsigned{1} << 127) - 1);
    const Exact ones64 = 0xFFFFFFFFFFFFFFFF;

    row("zeros", 0, 0);
    row("small mixed signs", 7, -3);
    row("low limb carries into the high limb", pow2(64) - 1, 1);
    row("low limb borrows from the high limb", pow2(64), 1);
    row("carry through both limbs to zero", -1, 1);
    row("int64 max plus one leaves int64", int64Max, 1);
    row("int64 min minus one leaves int64", int64Min, 1);
    row("int64 min squared is 2^126", int64Min, int64Min);
    row("int64 max times int64 min", int64Max, int64Min);
    row("int32 min squared is 2^62", int32Min, int32Min);
    row("int32 min squared times int32 min is -(2^93)", Exact{int32Min} * int32Min, int32Min);
    row("-(2^93) and its negation", -pow2(93), pow2(93));
    // Split into 32-bit halves, each partial product is 2^64 - 2^33 + 1, so adding the two middle
    // ones overflows 64 bits. The full product 2^128 - 2^65 + 1 wraps to high limb -2 and low limb
    // 1.
    row("32-bit halves all ones: middle sum carries", ones64, ones64);
    row("high limbs cross the low limbs", pow2(64) + 3, -(pow2(64) + 5));
    // The low limbs are 2^63 and 1; compared as signed numbers they would come out in the wrong
    // order.
    row("same high limb, low limbs differ in the top bit", pow2(64) + pow2(63), pow2(64) + 1);
    row("negative, same high limb", -pow2(64) + 1, -pow2(64) + 2);
    row("minus one against zero", -1, 0);
    // The negation of -(2^127) is 2^127, which wraps back to int128 min.
    row("int128 min: negation and product wrap", int128Min, -1);
    row("int128 max plus one wraps to int128 min", int128Max, 1);
}

void TestInt128::operations() {
    QFETCH(Wide, a);
    QFETCH(Wide, b);
    // The swapped call checks b - a, -b and the comparisons the other way round. The last call
    // covers equal operands, where a - a must be 0 and only ==, <= and >= hold.
    QCOMPARE(mismatch(a.value, b.value), QString());
    QCOMPARE(mismatch(b.value, a.value), QString());
    QCOMPARE(mismatch(a.value, a.value), QString());
}

void TestInt128::operationsOnRandomValues() {
    std::mt19937_64 random(128);
    for (int i = 0; i < 1000000; ++i) {
        const QString failure = mismatch(randomValue(random), randomValue(random));
        if (!failure.isEmpty())
            QFAIL(qPrintable(failure));
    }
}

void TestInt128::operationsOnInt32Products() {
    // The pages' own shapes: products of three int32 and sums of six of them.
    std::mt19937 random(93);
    std::uniform_int_distribution<std::int32_t> anyInt32(int32Min, int32Max);
    const std::int32_t extremes[] = {int32Min, int32Min + 1, -1, 0, 1, int32Max};
    const auto pick = [&] {
        return random() % 2 == 0 ? anyInt32(random) : extremes[random() % std::size(extremes)];
    };
    for (int i = 0; i < 200000; ++i) {
        Int128 sum = 0;
        // Each term is at most 2^93 in size, so six of them stay below 2^96 and plain signed Exact
        // arithmetic cannot overflow here.
        Exact expected = 0;
        for (int term = 0; term < 6; ++term) {
            const std::int32_t p = pick(), q = pick(), r = pick();
            // Widening p first makes both multiplications 128-bit; int32 min cubed is -(2^93),
            // past even int64.
            const Int128 product = Int128(p) * q * r;
            const Exact exact = Exact{p} * q * r;
            if (toExact(product) != exact)
                QFAIL(qPrintable(QStringLiteral("%1 * %2 * %3").arg(p).arg(q).arg(r)));
            if (term % 2 == 0) {
                sum = sum + product;
                expected += exact;
            } else {
                sum = sum - product;
                expected -= exact;
            }
        }
        if (toExact(sum) != expected)
            QFAIL(qPrintable(
                QStringLiteral("sum %1, expected %2").arg(hex(toExact(sum)), hex(expected))));
    }
}

void TestInt128::toNearestDouble_data() {
    addNearestDoubleRows();
}

void TestInt128::toNearestDouble() {
    QFETCH(Wide, value);
    QFETCH(double, nearest);
    // Checks the row's own expected value against the compiler first, so that a wrong row is not
    // taken for a wrong ToNearestDouble.
    QVERIFY(sameBits(static_cast<double>(value.value), nearest));
    const double actual = quorvel::ToNearestDouble(fromExact(value.value));
    if (!sameBits(actual, nearest))
        QFAIL(qPrintable(QStringLiteral("got %1, expected %2")
                             .arg(actual, 0, 'g', 17)
                             .arg(nearest, 0, 'g', 17)));
}

void TestInt128::toNearestDoubleOfRandomValues() {
    std::mt19937_64 random(53);
    for (int i = 0; i < 1000000; ++i) {
        const Exact value = randomValue(random);
        const QString failure = roundingMismatch(value);
        if (!failure.isEmpty())
            QFAIL(qPrintable(failure));
    }
}

void TestInt128::toNearestDoubleAtRandomTies() {
    // Values of 54 to 127 bits at an exact tie between two doubles, or one away from it.
    std::mt19937_64 random(2093);
    for (int i = 0; i < 500000; ++i) {
        const int bits = 54 + static_cast<int>(random() % 74);
        // The gap between neighbouring doubles of this length: 2 for 54 bits, 2^74 for 127.
        const ExactUnsigned ulp = ExactUnsigned{1} << (bits - 53);
        // The shift leaves 53 random bits and the OR sets the highest of them, so significand ·
        // ulp is itself a double, exactly `bits` bits long.
        const ExactUnsigned significand = (random() >> 11) | (std::uint64_t{1} << 52);
        // Half a gap, or 1 less or more. With 54 bits, a significand of 2^52 + 1 and offset 1 give
        // 2^53 + 3, halfway between 2^53 + 2 and 2^53 + 4; the tie goes to 2^53 + 4, whose
        // significand is even.
        const ExactUnsigned offset = ulp / 2 + (random() % 3) - 1;
        const auto magnitude = static_cast<Exact>(significand * ulp + offset);
        if (magnitude < 0)
            continue; // 2^127 and beyond do not fit
        const Exact value = random() % 2 == 0 ? magnitude : -magnitude;
        const QString failure = roundingMismatch(value);
        if (!failure.isEmpty())
            QFAIL(qPrintable(failure));
    }
}

// The tests need no event loop, so main creates no application object. The .moc include below is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_APPLESS_MAIN(TestInt128)
#include "tst_int128.moc"
