// The two-limb Int128 against the compiler's __int128: construction, +, −, ×, negation and
// comparison bit for bit (the wrapping results through unsigned __int128, where wrapping is
// defined), and ToNearestDouble against the compiler's own conversion to double.
#include "arithmetic/arithmetic.h"
#include "arithmetic/int128.h"
#include "exact_int128.h"

#include <QTest>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using quorvel::Int128;

namespace {

struct Wide {
    Exact value;
};

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

// Usable in constant expressions: -(2^93) is the high limb -(2^29) over a zero low limb.
static_assert(Int128(int32Min) * int32Min * int32Min == Int128::fromLimbs(-(1 << 29), 0));
static_assert(-Int128(1) < Int128(0) && Int128(int64Max) + 1 > Int128(int64Max));

Exact pow2(int n) {
    return static_cast<Exact>(ExactUnsigned{1} << n);
}

Exact wrapped(ExactUnsigned bits) {
    return static_cast<Exact>(bits);
}

QString hex(Exact value) {
    const auto bits = static_cast<ExactUnsigned>(value);
    return QStringLiteral("0x%1'%2")
        .arg(static_cast<quint64>(bits >> 64), 16, 16, QLatin1Char('0'))
        .arg(static_cast<quint64>(bits), 16, 16, QLatin1Char('0'));
}

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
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
    return wrapped(random() % 2 == 0 ? magnitude : -magnitude);
}

} // namespace

Q_DECLARE_METATYPE(Wide)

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

    QTest::newRow("zeros") << Wide{0} << Wide{0};
    QTest::newRow("small mixed signs") << Wide{7} << Wide{-3};
    QTest::newRow("low limb carries into the high limb") << Wide{pow2(64) - 1} << Wide{1};
    QTest::newRow("low limb borrows from the high limb") << Wide{pow2(64)} << Wide{1};
    QTest::newRow("carry through both limbs to zero") << Wide{-1} << Wide{1};
    QTest::newRow("int64 max plus one leaves int64") << Wide{int64Max} << Wide{1};
    QTest::newRow("int64 min minus one leaves int64") << Wide{int64Min} << Wide{1};
    QTest::newRow("int64 min squared is 2^126") << Wide{int64Min} << Wide{int64Min};
    QTest::newRow("int64 max times int64 min") << Wide{int64Max} << Wide{int64Min};
    QTest::newRow("int32 min squared is 2^62") << Wide{int32Min} << Wide{int32Min};
    QTest::newRow("int32 min squared times int32 min is -(2^93)")
        << Wide{Exact{int32Min} * int32Min} << Wide{int32Min};
    QTest::newRow("-(2^93) and its negation") << Wide{-pow2(93)} << Wide{pow2(93)};
    QTest::newRow("32-bit halves all ones: middle sum carries")
        << Wide{Exact{0xFFFFFFFFFFFFFFFF}} << Wide{Exact{0xFFFFFFFFFFFFFFFF}};
    QTest::newRow("high limbs cross the low limbs") << Wide{pow2(64) + 3} << Wide{-(pow2(64) + 5)};
    QTest::newRow("same high limb, low limbs differ in the top bit")
        << Wide{pow2(64) + pow2(63)} << Wide{pow2(64) + 1};
    QTest::newRow("negative, same high limb") << Wide{-pow2(64) + 1} << Wide{-pow2(64) + 2};
    QTest::newRow("minus one against zero") << Wide{-1} << Wide{0};
    QTest::newRow("int128 min: negation and product wrap")
        << Wide{wrapped(ExactUnsigned{1} << 127)} << Wide{-1};
    QTest::newRow("int128 max plus one wraps to int128 min")
        << Wide{wrapped((ExactUnsigned{1} << 127) - 1)} << Wide{1};
}

void TestInt128::operations() {
    QFETCH(Wide, a);
    QFETCH(Wide, b);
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
        Exact expected = 0;
        for (int term = 0; term < 6; ++term) {
            const std::int32_t p = pick(), q = pick(), r = pick();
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
    QTest::addColumn<Wide>("value");
    QTest::addColumn<double>("nearest");

    QTest::newRow("zero is +0") << Wide{0} << 0.0;
    QTest::newRow("-0 is never produced") << Wide{toExact(-Int128(0))} << 0.0;
    QTest::newRow("minus one") << Wide{-1} << -1.0;
    QTest::newRow("2^53 - 1 exact") << Wide{pow2(53) - 1} << 0x1p53 - 1;
    QTest::newRow("2^53 + 1, tie to even below") << Wide{pow2(53) + 1} << 0x1p53;
    QTest::newRow("2^53 + 3, tie to even above") << Wide{pow2(53) + 3} << 0x1p53 + 4;
    QTest::newRow("-(2^53 + 1), negative tie to even") << Wide{-(pow2(53) + 1)} << -0x1p53;
    QTest::newRow("-(2^53 + 3), negative tie to even above")
        << Wide{-(pow2(53) + 3)} << -(0x1p53 + 4);
    QTest::newRow("2^63 + 2^10, tie in the low limb") << Wide{pow2(63) + pow2(10)} << 0x1p63;
    QTest::newRow("2^64 - 1, low limb only, carries into 2^64") << Wide{pow2(64) - 1} << 0x1p64;
    QTest::newRow("2^64 + 2^11, tie to even below") << Wide{pow2(64) + pow2(11)} << 0x1p64;
    QTest::newRow("2^64 + 2^11 + 1, above the tie")
        << Wide{pow2(64) + pow2(11) + 1} << 0x1p64 + 0x1p12;
    QTest::newRow("2^64 + 3·2^11, tie to even above")
        << Wide{pow2(64) + 3 * pow2(11)} << 0x1p64 + 0x1p13;
    QTest::newRow("2^75 + 2^22, tie, nothing below the high limb's reach")
        << Wide{pow2(75) + pow2(22)} << 0x1p75;
    QTest::newRow("2^75 + 2^22 + 1, only the sticky bit breaks the tie")
        << Wide{pow2(75) + pow2(22) + 1} << 0x1p75 + 0x1p23;
    QTest::newRow("2^93 - 1 carries into 2^93") << Wide{pow2(93) - 1} << 0x1p93;
    QTest::newRow("2^93 + 2^40, tie to even below") << Wide{pow2(93) + pow2(40)} << 0x1p93;
    QTest::newRow("2^93 + 3·2^40, tie to even above")
        << Wide{pow2(93) + 3 * pow2(40)} << 0x1p93 + 0x1p42;
    QTest::newRow("2^93 + 2^40 - 1, just below the tie") << Wide{pow2(93) + pow2(40) - 1} << 0x1p93;
    QTest::newRow("-(2^93) exact") << Wide{-pow2(93)} << -0x1p93;
    QTest::newRow("-(2^93 + 2^40), negative tie to even")
        << Wide{-(pow2(93) + pow2(40))} << -0x1p93;
    QTest::newRow("-(2^93 + 2^40 + 1), negative, above the tie")
        << Wide{-(pow2(93) + pow2(40) + 1)} << -(0x1p93 + 0x1p41);
    QTest::newRow("2^127 - 1, the high limb full")
        << Wide{wrapped((ExactUnsigned{1} << 127) - 1)} << 0x1p127;
    QTest::newRow("int128 min") << Wide{wrapped(ExactUnsigned{1} << 127)} << -0x1p127;
}

void TestInt128::toNearestDouble() {
    QFETCH(Wide, value);
    QFETCH(double, nearest);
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
        const ExactUnsigned ulp = ExactUnsigned{1} << (bits - 53);
        const ExactUnsigned significand = (random() >> 11) | (std::uint64_t{1} << 52);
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

QTEST_APPLESS_MAIN(TestInt128)
#include "tst_int128.moc"
