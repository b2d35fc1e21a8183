// The exact replacement of std::to_chars (significant_digits_exact.cpp, the browser build's)
// against the host's std::to_chars, the oracle, over a few million doubles of each kind.
#include "DataTable.h"
#include "numbers/significant_digits.h"

#include <QTest>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

namespace {

using Sample = std::function<double(std::mt19937_64&)>;

bool sameAsOracle(double value) {
    char oracle[40];
    const auto written =
        std::to_chars(oracle, oracle + sizeof oracle, value, std::chars_format::scientific, 17);
    int exponent = 0;
    std::from_chars(oracle + 20 + (oracle[20] == '+'), written.ptr, exponent);
    const quorvel::Digits18 exact = quorvel::SignificantDigits(value);
    if (exact.exponent == exponent && exact.digits[0] == oracle[0] &&
        std::memcmp(exact.digits + 1, oracle + 2, 17) == 0)
        return true;
    qWarning("%a: std::to_chars %.*s, replacement %.18se%d", value,
             static_cast<int>(written.ptr - oracle), oracle, exact.digits, exact.exponent);
    return false;
}

double fromBits(std::uint64_t bits) {
    return std::bit_cast<double>(bits);
}

} // namespace

Q_DECLARE_METATYPE(Sample)

class TestSignificantDigits : public QObject {
    Q_OBJECT

private slots:
    void matchesToChars_data();
    void matchesToChars();
    void knownValues();
};

void TestSignificantDigits::matchesToChars_data() {
    const DataTable<Sample, int> row("sample", "count");

    // Every exponent alike, subnormals included: the widest spread of big-integer sizes.
    row("any finite positive bit pattern", Sample([](std::mt19937_64& random) {
            return fromBits(random() % 0x7FF0000000000000u + 1);
        }),
        2000000);
    // Mantissa x 2^-k with a 53-bit mantissa has 16 + k or so digits: for small k the 19th
    // digit is the last, a 5 with nothing after it in about a tenth of them, where rounding
    // goes to the even 18th digit.
    row("exact ties at the 19th digit", Sample([](std::mt19937_64& random) {
            const auto mantissa = static_cast<double>((random() >> 11) | (std::uint64_t{1} << 52));
            return std::ldexp(mantissa, -static_cast<int>(random() % 8));
        }),
        500000);
    // What users type and the program computes: integers and short decimals.
    row("integers and short decimals", Sample([](std::mt19937_64& random) {
            const auto digits = static_cast<double>(random() % 100000000 + 1);
            return digits / std::pow(10.0, static_cast<double>(random() % 12));
        }),
        500000);
    row("subnormals", Sample([](std::mt19937_64& random) {
            return fromBits(random() % 0x0010000000000000u + 1);
        }),
        200000);
}

void TestSignificantDigits::matchesToChars() {
    QFETCH(Sample, sample);
    QFETCH(int, count);
    std::mt19937_64 random(20261230);
    int mismatches = 0;
    for (int i = 0; i < count && mismatches < 10; ++i)
        mismatches += sameAsOracle(sample(random)) ? 0 : 1;
    QCOMPARE(mismatches, 0);
}

// The ends of the range and the carries that add a digit, each where a slip shows.
void TestSignificantDigits::knownValues() {
    for (const double value :
         {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
          std::numeric_limits<double>::max(), 1.0, 0.1, 1e23, 9.9999999999999999e22,
          999999999999999999.0, 0.5, 1.0 / 3.0, 2.0 / 3.0})
        QVERIFY2(sameAsOracle(value), qPrintable(QString::number(value, 'g', 17)));
    const quorvel::Digits18 tenth = quorvel::SignificantDigits(0.1);
    QCOMPARE(QByteArray(tenth.digits, 18), QByteArray("100000000000000006"));
    QCOMPARE(tenth.exponent, -1);
}

QTEST_APPLESS_MAIN(TestSignificantDigits)
#include "tst_significant_digits.moc"
