// Integer entry, result text, decimal separator and error-box text.
//
// Hand-written tables hold the texts a user sees. Large samples of doubles are checked
// against ReferenceResultText (exact_decimal.h), which expands each double exactly with
// big-integer arithmetic on mantissa · 2^exponent and rounds that digit string to 18 and
// then 15 digits; it shares no code with FloatToStr and uses no printf or to_chars.
#include "exact_decimal.h"
#include "numbers/numbers.h"
#include "numbers/worksheet.h"

#include <QTest>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QByteArray bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray repeated(char c, int count, const char* tail) {
    return QByteArray(count, c) + tail;
}

QByteArray withSeparator(QByteArray commaText, const char* separator) {
    return commaText.replace(',', separator);
}

QByteArray printable(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

} // namespace

class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    void strToIntAccepts_data();
    void strToIntAccepts();
    void strToIntRejects_data();
    void strToIntRejects();
    void strToIntReadsBackDecimalAndHexTexts_data();
    void strToIntReadsBackDecimalAndHexTexts();
    void strToIntReadsBackRandomIntegers();

    void floatToStr_data();
    void floatToStr();
    void exactDecimalReference_data();
    void exactDecimalReference();
    void floatToStrMatchesExactReference_data();
    void floatToStrMatchesExactReference();

    void decimalSeparatorFor_data();
    void decimalSeparatorFor();
    void errorBoxText_data();
    void errorBoxText();
    void errorBoxForRejectedFieldText_data();
    void errorBoxForRejectedFieldText();

    void discriminantWorksheet_data();
    void discriminantWorksheet();
};

void TestNumbers::strToIntAccepts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("plain") << QByteArray("12") << 12;
    QTest::newRow("minus") << QByteArray("-7") << -7;
    QTest::newRow("plus") << QByteArray("+3") << 3;
    QTest::newRow("blank before") << QByteArray(" 5") << 5;
    QTest::newRow("blanks before a sign") << QByteArray("   -7") << -7;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("single zero") << QByteArray("0") << 0;
    QTest::newRow("minus zero") << QByteArray("-0") << 0;
    QTest::newRow("plus zero") << QByteArray("+0") << 0;
    QTest::newRow("int32 max") << QByteArray("2147483647") << int32Max;
    QTest::newRow("int32 max with plus") << QByteArray("+2147483647") << int32Max;
    QTest::newRow("int32 min") << QByteArray("-2147483648") << int32Min;
    QTest::newRow("int32 min with leading zeros") << QByteArray("-0002147483648") << int32Min;
    QTest::newRow("dollar upper") << QByteArray("$1F") << 31;
    QTest::newRow("dollar lower") << QByteArray("$1f") << 31;
    QTest::newRow("x prefix") << QByteArray("x1F") << 31;
    QTest::newRow("X prefix") << QByteArray("X1F") << 31;
    QTest::newRow("0x prefix") << QByteArray("0x1F") << 31;
    QTest::newRow("0X prefix, mixed case digits") << QByteArray("0X1f") << 31;
    QTest::newRow("blank before hex") << QByteArray(" $1F") << 31;
    QTest::newRow("hex leading zeros beyond eight digits") << QByteArray("$000000001F") << 31;
    QTest::newRow("hex all letters") << QByteArray("$abcdef") << 0xABCDEF;
    QTest::newRow("hex zero") << QByteArray("$0") << 0;
    QTest::newRow("hex eight zeros") << QByteArray("0x00000000") << 0;
    QTest::newRow("hex int32 max") << QByteArray("$7FFFFFFF") << int32Max;
    QTest::newRow("hex sign bit is int32 min") << QByteArray("$80000000") << int32Min;
    QTest::newRow("hex all ones is -1") << QByteArray("$FFFFFFFF") << -1;
    QTest::newRow("10000 leading zeros") << repeated('0', 10000, "12") << 12;
    QTest::newRow("10000 leading blanks") << repeated(' ', 10000, "-12") << -12;
    QTest::newRow("10000 zeros after minus, int32 min")
        << QByteArray("-") + repeated('0', 10000, "2147483648") << int32Min;
    QTest::newRow("10000 zeros after dollar")
        << QByteArray("$") + repeated('0', 10000, "FFFFFFFF") << -1;
}

void TestNumbers::strToIntAccepts() {
    QFETCH(QByteArray, text);
    QFETCH(int, expected);
    try {
        QCOMPARE(quorvel::StrToInt(view(text)), expected);
    } catch (const quorvel::Exception& error) {
        QFAIL(error.what());
    }
}

void TestNumbers::strToIntRejects_data() {
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("blank after") << QByteArray("5 ");
    QTest::newRow("blank after hex") << QByteArray("$1F ");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("one blank") << QByteArray(" ");
    QTest::newRow("blanks only") << QByteArray("   ");
    QTest::newRow("10000 blanks only") << QByteArray(10000, ' ');
    QTest::newRow("tab before") << QByteArray("\t5");
    QTest::newRow("line feed before") << QByteArray("\n5");
    QTest::newRow("line feed after") << QByteArray("5\n");
    QTest::newRow("CR LF after") << QByteArray("5\r\n");
    QTest::newRow("vertical tab and form feed before") << QByteArray("\v\f5");
    QTest::newRow("NBSP (UTF-8) before") << QByteArray("\xC2\xA0"
                                                       "5");
    QTest::newRow("NBSP (single byte 0xA0) before") << QByteArray("\xA0"
                                                                  "5");
    QTest::newRow("full-width digits 12") << QByteArray("\xEF\xBC\x91\xEF\xBC\x92");
    QTest::newRow("full-width zero after a digit") << QByteArray("1\xEF\xBC\x90");
    QTest::newRow("Arabic-Indic digits 12") << QByteArray("\xD9\xA1\xD9\xA2");
    QTest::newRow("embedded NUL") << QByteArray("1\0"
                                                "2",
                                                3);
    QTest::newRow("trailing NUL") << QByteArray("12\0", 3);
    QTest::newRow("decimal point") << QByteArray("1.5");
    QTest::newRow("decimal comma") << QByteArray("1,5");
    QTest::newRow("exponent") << QByteArray("1e3");
    QTest::newRow("letter after digits") << QByteArray("12a");
    QTest::newRow("blank inside") << QByteArray("1 000");
    QTest::newRow("underscore inside") << QByteArray("1_000");
    QTest::newRow("sign after digits") << QByteArray("1-");
    QTest::newRow("int32 max + 1") << QByteArray("2147483648");
    QTest::newRow("int32 min - 1") << QByteArray("-2147483649");
    QTest::newRow("ten nines") << QByteArray("9999999999");
    QTest::newRow("beyond 64 bits") << QByteArray("99999999999999999999999");
    QTest::newRow("10000 leading zeros do not excuse overflow")
        << repeated('0', 10000, "2147483648");
    QTest::newRow("nine hex digits") << QByteArray("$100000000");
    QTest::newRow("nine hex digits after zeros") << QByteArray("$0000000123456789");
    QTest::newRow("hex digit out of range") << QByteArray("0x1G");
    QTest::newRow("hex letters without prefix") << QByteArray("1F");
    QTest::newRow("blank between minus and digit") << QByteArray("- 5");
    QTest::newRow("blank between dollar and digit") << QByteArray("$ 1F");
    QTest::newRow("two minus signs") << QByteArray("--5");
    QTest::newRow("two plus signs") << QByteArray("++5");
    QTest::newRow("plus then minus") << QByteArray("+-5");
    QTest::newRow("plus alone") << QByteArray("+");
    QTest::newRow("minus alone") << QByteArray("-");
    QTest::newRow("blank then minus alone") << QByteArray(" -");
    QTest::newRow("minus before dollar") << QByteArray("-$1F");
    QTest::newRow("plus before dollar") << QByteArray("+$1F");
    QTest::newRow("minus before 0x") << QByteArray("-0x10");
    QTest::newRow("minus after dollar") << QByteArray("$-1");
    QTest::newRow("two prefixes") << QByteArray("$0x1F");
    QTest::newRow("zero before 0x") << QByteArray("00x1F");
    QTest::newRow("dollar alone") << QByteArray("$");
    QTest::newRow("x alone") << QByteArray("x");
    QTest::newRow("X alone") << QByteArray("X");
    QTest::newRow("0x alone") << QByteArray("0x");
    QTest::newRow("letters") << QByteArray("abc");
}

void TestNumbers::strToIntRejects() {
    QFETCH(QByteArray, text);
    const QByteArray expected = "'" + text + "' is not a valid integer value";
    try {
        const std::int32_t value = quorvel::StrToInt(view(text));
        QFAIL(qPrintable(QStringLiteral("accepted as %1").arg(value)));
    } catch (const quorvel::Exception& error) {
        QVERIFY2(dynamic_cast<const quorvel::EConvertError*>(&error) != nullptr,
                 "not an EConvertError");
        QCOMPARE(bytes(error.message()), expected);
        QCOMPARE(error.what(), error.message().c_str());
    }
}

void TestNumbers::strToIntReadsBackDecimalAndHexTexts_data() {
    QTest::addColumn<int>("value");

    QTest::newRow("int32 min") << int32Min;
    QTest::newRow("int32 min + 1") << int32Min + 1;
    QTest::newRow("-2^16") << -65536;
    QTest::newRow("-1") << -1;
    QTest::newRow("0") << 0;
    QTest::newRow("1") << 1;
    QTest::newRow("9, last single digit") << 9;
    QTest::newRow("10, first two digits") << 10;
    QTest::newRow("2^16") << 65536;
    QTest::newRow("10^9") << 1000000000;
    QTest::newRow("int32 max - 1") << int32Max - 1;
    QTest::newRow("int32 max") << int32Max;
}

void TestNumbers::strToIntReadsBackDecimalAndHexTexts() {
    QFETCH(int, value);
    char text[24];
    std::snprintf(text, sizeof text, "%d", value);
    QCOMPARE(quorvel::StrToInt(text), value);
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(value));
    QCOMPARE(quorvel::StrToInt(text), value);
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
    QCOMPARE(quorvel::StrToInt(text), value);
}

void TestNumbers::strToIntReadsBackRandomIntegers() {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::int32_t> anyInt32(int32Min, int32Max);
    for (int i = 0; i < 200000; ++i) {
        // Every other value has a random bit length, so short texts are as common as long ones.
        std::int32_t value = anyInt32(random);
        if (i % 2 == 1)
            value >>= random() % 32;
        char decimal[24];
        char hex[24];
        std::snprintf(decimal, sizeof decimal, "%d", value);
        std::snprintf(hex, sizeof hex, "$%08X", static_cast<unsigned>(value));
        if (quorvel::StrToInt(decimal) != value || quorvel::StrToInt(hex) != value)
            QFAIL(qPrintable(QStringLiteral("%1 / %2 did not read back")
                                 .arg(QString::fromLatin1(decimal), QString::fromLatin1(hex))));
    }
}

void TestNumbers::floatToStr_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("commaText");

    QTest::newRow("zero") << 0.0 << QByteArray("0");
    QTest::newRow("negative zero gets no sign") << -0.0 << QByteArray("0");
    QTest::newRow("integer") << 12.0 << QByteArray("12");
    QTest::newRow("negative integer") << -7.0 << QByteArray("-7");
    QTest::newRow("one") << 1.0 << QByteArray("1");
    QTest::newRow("half") << 3.5 << QByteArray("3,5");
    QTest::newRow("below one") << 0.5 << QByteArray("0,5");
    QTest::newRow("negative below one") << -0.5 << QByteArray("-0,5");
    QTest::newRow("trailing zeros of an integer kept") << 1000.0 << QByteArray("1000");
    QTest::newRow("integer part and fraction") << 1234.5 << QByteArray("1234,5");
    QTest::newRow("int32 min") << -2147483648.0 << QByteArray("-2147483648");
    QTest::newRow("15 digits with fraction") << 99999999999999.5 << QByteArray("99999999999999,5");
    QTest::newRow("16th digit 5 rounds up") << 123456789012345.5 << QByteArray("123456789012346");
    QTest::newRow("negative, 16th digit 5 rounds up")
        << -123456789012345.5 << QByteArray("-123456789012346");
    QTest::newRow("largest fixed integer") << 999999999999999.0 << QByteArray("999999999999999");
    QTest::newRow("below 1E15 by 0.625") << 999999999999999.375 << QByteArray("999999999999999");
    QTest::newRow("1E15") << 1e15 << QByteArray("1E15");
    QTest::newRow("rounds up to 1E15") << 999999999999999.5 << QByteArray("1E15");
    QTest::newRow("double just below 1E15") << std::nextafter(1e15, 0.0) << QByteArray("1E15");
    QTest::newRow("16th digit 1 dropped above 1E15") << 1000000000000001.0 << QByteArray("1E15");
    QTest::newRow("16th digit 5 above 1E15")
        << 1000000000000005.0 << QByteArray("1,00000000000001E15");
    QTest::newRow("16 digits") << 1234567890123456.0 << QByteArray("1,23456789012346E15");
    QTest::newRow("1.5E16") << 1.5e16 << QByteArray("1,5E16");
    QTest::newRow("2^62") << 0x1p62 << QByteArray("4,61168601842739E18");
    QTest::newRow("two-step rounding, 20 digits")
        << 12345678901236649984.0 << QByteArray("1,23456789012367E19");
    QTest::newRow("6.2E28") << 6.2e28 << QByteArray("6,2E28");
    QTest::newRow("-(2^93)") << -0x1p93 << QByteArray("-9,90352031428304E27");
    QTest::newRow("1E-4") << 0.0001 << QByteArray("0,0001");
    QTest::newRow("double just below 1E-4 rounds to it")
        << std::nextafter(0.0001, 0.0) << QByteArray("0,0001");
    QTest::newRow("fixed form below 1E-3") << 0.00012 << QByteArray("0,00012");
    QTest::newRow("15 digits just below 1E-4")
        << 9.99999999999999e-5 << QByteArray("9,99999999999999E-5");
    QTest::newRow("1E-5") << 0.00001 << QByteArray("1E-5");
    QTest::newRow("1.5E-5") << 0.000015 << QByteArray("1,5E-5");
    QTest::newRow("double just below 1 rounds to 1") << std::nextafter(1.0, 0.0) << QByteArray("1");
    QTest::newRow("15 nines below 1") << 0.99999999999999944 << QByteArray("0,999999999999999");
    QTest::newRow("0.1 shows no binary tail") << 0.1 << QByteArray("0,1");

    // Exact digits 16 to 19 are 499x with x >= 5: rounding to 18 digits makes the 16th a 5.
    // Rounding straight to 15 digits would keep the 15th digit.
    QTest::newRow("two-step, between 1 and 10")
        << 7.497875084924015 << QByteArray("7,49787508492402"); // 749787508492401499893...
    QTest::newRow("two-step, integer part of 6 digits")
        << 716915.6955626735 << QByteArray("716915,695562674"); // 716915695562673499807...
    QTest::newRow("two-step, fixed form below 1E-3")
        << 0.0004298551874572325 << QByteArray("0,000429855187457233"); // 429855187457232499823...
    QTest::newRow("two-step, negative exponent")
        << 9.494069337516815e-10 << QByteArray("9,49406933751682E-10"); // 949406933751681499862...
    QTest::newRow("two-step, negative value")
        << -5.506292461619915e20 << QByteArray("-5,50629246161992E20"); // 550629246161991499776
    QTest::newRow("digits 499 then 4 stay below")
        << 7.872883498447945 << QByteArray("7,87288349844794"); // 787288349844794499432...
    // 1 + 2^-18 = 1.000003814697265625 exactly: a tie at the 18th digit (…562|5) keeps the even 2.
    QTest::newRow("exact tie at the 18th digit")
        << 1.000003814697265625 << QByteArray("1,00000381469727");

    QTest::newRow("smallest subnormal")
        << std::numeric_limits<double>::denorm_min() << QByteArray("4,94065645841247E-324");
    QTest::newRow("negative smallest subnormal")
        << -std::numeric_limits<double>::denorm_min() << QByteArray("-4,94065645841247E-324");
    QTest::newRow("largest subnormal")
        << std::nextafter(DBL_MIN, 0.0) << QByteArray("2,2250738585072E-308");
    QTest::newRow("DBL_MIN") << DBL_MIN << QByteArray("2,2250738585072E-308");
    QTest::newRow("DBL_MAX") << DBL_MAX << QByteArray("1,79769313486232E308");
    QTest::newRow("-DBL_MAX") << -DBL_MAX << QByteArray("-1,79769313486232E308");
}

void TestNumbers::floatToStr() {
    QFETCH(double, value);
    QFETCH(QByteArray, commaText);
    QCOMPARE(bytes(quorvel::FloatToStr(value, ",")), commaText);
    QCOMPARE(bytes(quorvel::FloatToStr(value, ".")), withSeparator(commaText, "."));
    QCOMPARE(bytes(quorvel::FloatToStr(value, "\xD9\xAB")), withSeparator(commaText, "\xD9\xAB"));
}

// The reference itself, on expansions worked out by hand or known exactly.
void TestNumbers::exactDecimalReference_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("leadingDigits");
    QTest::addColumn<QByteArray>("trailingDigits");
    QTest::addColumn<int>("digitCount");
    QTest::addColumn<int>("exponent");

    QTest::newRow("1") << 1.0 << QByteArray("1") << QByteArray("1") << 1 << 1;
    QTest::newRow("1234.5") << 1234.5 << QByteArray("12345") << QByteArray("5") << 5 << 4;
    QTest::newRow("2^64") << 0x1p64 << QByteArray("18446744073709551616") << QByteArray("551616")
                          << 20 << 20;
    QTest::newRow("0.1") << 0.1 << QByteArray("1000000000000000055511151231257827021181583404541")
                         << QByteArray("015625") << 55 << 0;
    QTest::newRow("smallest subnormal")
        << std::numeric_limits<double>::denorm_min()
        << QByteArray("4940656458412465441765687928682213723650598026143247644255856825006")
        << QByteArray("19718265533447265625") << 751 << -323;
    QTest::newRow("DBL_MAX") << DBL_MAX
                             << QByteArray(
                                    "1797693134862315708145274237317043567980705675258449965989")
                             << QByteArray("50404026184124858368") << 309 << 309;
}

void TestNumbers::exactDecimalReference() {
    QFETCH(double, value);
    QFETCH(QByteArray, leadingDigits);
    QFETCH(QByteArray, trailingDigits);
    QFETCH(int, digitCount);
    QFETCH(int, exponent);
    const quorvel::testing::Decimal decimal = quorvel::testing::ExactDecimal(value);
    const QByteArray digits = bytes(decimal.digits);
    QCOMPARE(digits.size(), digitCount);
    QVERIFY(digits.startsWith(leadingDigits));
    QVERIFY(digits.endsWith(trailingDigits));
    QCOMPARE(decimal.exponent, exponent);
}

namespace {

enum class Family {
    BitPatterns,
    Subnormals,
    Integers,
    NearPowersOfTen,
    HalfwayBetween15DigitNumbers,
    TiesAtThe18thDigit,
};

double randomValue(Family family, std::mt19937_64& random) {
    switch (family) {
    case Family::BitPatterns:
        for (;;) {
            const double value = std::bit_cast<double>(random());
            if (std::isfinite(value))
                return value;
        }
    case Family::Subnormals:
        return std::bit_cast<double>(random() & 0x800FFFFFFFFFFFFFu);
    case Family::Integers:
        // Whole numbers of 1 to 96 bits, as the calculators produce them.
        return std::ldexp(static_cast<double>(random() >> (random() % 64)),
                          static_cast<int>(random() % 33)) *
               (random() % 2 ? -1 : 1);
    case Family::NearPowersOfTen: {
        // A few doubles on either side of 10^k, across the whole range.
        const int k = static_cast<int>(random() % 630) - 322;
        double value = std::pow(10.0, k);
        const int steps = static_cast<int>(random() % 9) - 4;
        for (int i = 0; i < std::abs(steps); ++i)
            value = std::nextafter(value, steps < 0 ? 0.0 : DBL_MAX);
        return value;
    }
    case Family::HalfwayBetween15DigitNumbers: {
        // Nearest double (or a neighbour) to d.ddddddddddddddd5 × 10^k: the 16th digit decides.
        const std::uint64_t digits = 100000000000000u + random() % 900000000000000u;
        const int k = static_cast<int>(random() % 60) - 30;
        char text[48];
        std::snprintf(text, sizeof text, "%llu5e%d", static_cast<unsigned long long>(digits), k);
        double value = std::strtod(text, nullptr);
        if (random() % 3 == 1)
            value = std::nextafter(value, 0.0);
        else if (random() % 3 == 2)
            value = std::nextafter(value, DBL_MAX);
        return value;
    }
    case Family::TiesAtThe18thDigit: {
        // m / 2^(18 - k) with m odd lies in [10^k, 10^(k+1)) and has exactly 19 significant
        // digits, the last one a 5: an exact tie when rounding to 18 digits.
        const int k = static_cast<int>(random() % 17) - 6;
        const double low = std::ldexp(std::pow(10.0, k), 18 - k);
        const auto first = static_cast<std::uint64_t>(std::ceil(low)) | 1;
        const auto span = static_cast<std::uint64_t>(9 * low) / 2;
        const std::uint64_t m = first + 2 * (random() % span);
        return std::ldexp(static_cast<double>(m), k - 18);
    }
    }
    return 0;
}

} // namespace

void TestNumbers::floatToStrMatchesExactReference_data() {
    QTest::addColumn<int>("family");

    QTest::newRow("random bit patterns, all magnitudes") << int(Family::BitPatterns);
    QTest::newRow("random subnormals") << int(Family::Subnormals);
    QTest::newRow("random whole numbers up to 2^96") << int(Family::Integers);
    QTest::newRow("neighbours of powers of ten") << int(Family::NearPowersOfTen);
    QTest::newRow("halfway between 15-digit numbers") << int(Family::HalfwayBetween15DigitNumbers);
    QTest::newRow("exact ties at the 18th digit") << int(Family::TiesAtThe18thDigit);
}

void TestNumbers::floatToStrMatchesExactReference() {
    QFETCH(int, family);
    std::mt19937_64 random(0x5EED0000u + static_cast<unsigned>(family));
    for (int i = 0; i < 30000; ++i) {
        const double value = randomValue(static_cast<Family>(family), random);
        if (static_cast<Family>(family) == Family::TiesAtThe18thDigit) {
            const std::string digits = quorvel::testing::ExactDecimal(value).digits;
            QVERIFY2(digits.size() == 19 && digits.back() == '5', digits.c_str());
        }
        const std::string actual = quorvel::FloatToStr(value, ",");
        const std::string expected = quorvel::testing::ReferenceResultText(value, ",");
        if (actual != expected)
            QFAIL(qPrintable(QStringLiteral("%1: got %2, expected %3")
                                 .arg(QString::fromLatin1(printable(value)),
                                      QString::fromStdString(actual),
                                      QString::fromStdString(expected))));
    }
}

void TestNumbers::decimalSeparatorFor_data() {
    QTest::addColumn<QByteArray>("symbol");
    QTest::addColumn<QByteArray>("separator");

    QTest::newRow("comma") << QByteArray(",") << QByteArray(",");
    QTest::newRow("full stop") << QByteArray(".") << QByteArray(".");
    QTest::newRow("blank is one character") << QByteArray(" ") << QByteArray(" ");
    QTest::newRow("Arabic decimal separator, 2 bytes")
        << QByteArray("\xD9\xAB") << QByteArray("\xD9\xAB");
    QTest::newRow("right single quote, 3 bytes")
        << QByteArray("\xE2\x80\x99") << QByteArray("\xE2\x80\x99");
    QTest::newRow("4-byte character")
        << QByteArray("\xF0\x9D\x9F\x8E") << QByteArray("\xF0\x9D\x9F\x8E");
    QTest::newRow("unavailable") << QByteArray("") << QByteArray(".");
    QTest::newRow("two characters") << QByteArray(",,") << QByteArray(".");
    QTest::newRow("comma and blank") << QByteArray(", ") << QByteArray(".");
    QTest::newRow("two multi-byte characters") << QByteArray("\xD9\xAB\xD9\xAB") << QByteArray(".");
    QTest::newRow("lone continuation byte") << QByteArray("\x80") << QByteArray(".");
}

void TestNumbers::decimalSeparatorFor() {
    QFETCH(QByteArray, symbol);
    QFETCH(QByteArray, separator);
    QCOMPARE(bytes(quorvel::DecimalSeparatorFor(view(symbol))), separator);
}

void TestNumbers::errorBoxText_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("boxText");

    QTest::newRow("ends in a letter") << QByteArray("'x' is not a valid integer value")
                                      << QByteArray("'x' is not a valid integer value.");
    QTest::newRow("ends in a digit") << QByteArray("Erro 7") << QByteArray("Erro 7.");
    QTest::newRow("ends in a full stop") << QByteArray("Pronto.") << QByteArray("Pronto.");
    QTest::newRow("ends in !") << QByteArray("Pronto!") << QByteArray("Pronto!");
    QTest::newRow("ends in a comma") << QByteArray("a,") << QByteArray("a,");
    QTest::newRow("ends in )") << QByteArray("(a)") << QByteArray("(a)");
    QTest::newRow("ends in a blank") << QByteArray("a ") << QByteArray("a ");
    QTest::newRow("ends in -, code 45") << QByteArray("a-") << QByteArray("a-");
    QTest::newRow("ends in /, code 47") << QByteArray("a/") << QByteArray("a/.");
    QTest::newRow("ends in ?") << QByteArray("a?") << QByteArray("a?.");
    QTest::newRow("ends in a non-ASCII letter")
        << QByteArray("n\xC3\xA3o") << QByteArray("n\xC3\xA3o.");
    QTest::newRow("ends in non-ASCII c cedilla")
        << QByteArray("a\xC3\xA7") << QByteArray("a\xC3\xA7.");
    QTest::newRow("single letter") << QByteArray("a") << QByteArray("a.");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
}

void TestNumbers::errorBoxText() {
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, boxText);
    QCOMPARE(bytes(quorvel::ErrorBoxText(view(message))), boxText);
}

void TestNumbers::errorBoxForRejectedFieldText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("boxText");

    QTest::newRow("letters") << QByteArray("abc")
                             << QByteArray("'abc' is not a valid integer value.");
    QTest::newRow("decimal comma")
        << QByteArray("1,5") << QByteArray("'1,5' is not a valid integer value.");
    QTest::newRow("blank after") << QByteArray("5 ")
                                 << QByteArray("'5 ' is not a valid integer value.");
    QTest::newRow("two blanks") << QByteArray("  ")
                                << QByteArray("'  ' is not a valid integer value.");
}

void TestNumbers::errorBoxForRejectedFieldText() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, boxText);
    try {
        static_cast<void>(quorvel::StrToInt(view(text)));
        QFAIL("accepted");
    } catch (const quorvel::Exception& error) {
        QCOMPARE(bytes(quorvel::ErrorBoxText(error.message())), boxText);
    }
}

void TestNumbers::discriminantWorksheet_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArrayList>("expected"); // the first three lines
    constexpr int kMin = std::numeric_limits<std::int32_t>::min();
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    QTest::newRow("two roots") << 1 << -3 << 2 << QByteArray(",")
                               << QByteArrayList{"Delta = -3 x -3 - 4 x 1 x 2", "Delta = 9 - 8",
                                                 "Delta = 1"};
    QTest::newRow("negative product is written as it stands")
        << 2 << 1 << -3 << QByteArray(".")
        << QByteArrayList{"Delta = 1 x 1 - 4 x 2 x -3", "Delta = 1 - -24", "Delta = 25"};
    QTest::newRow("negative delta")
        << 1 << 0 << 1 << QByteArray(",")
        << QByteArrayList{"Delta = 0 x 0 - 4 x 1 x 1", "Delta = 0 - 4", "Delta = -4"};
    QTest::newRow("extremes: exponent form with the user's separator")
        << kMin << kMin << kMin << QByteArray(",")
        << QByteArrayList{"Delta = -2147483648 x -2147483648 - 4 x -2147483648 x -2147483648",
                          "Delta = 4,61168601842739E18 - 1,84467440737096E19",
                          "Delta = -1,38350580552822E19"};
    QTest::newRow("extremes, two-byte separator")
        << kMin << kMax << kMax << QByteArray("\u066B")
        << QByteArrayList{"Delta = 2147483647 x 2147483647 - 4 x -2147483648 x 2147483647",
                          "Delta = 4\u066B61168601413242E18 - -1\u066B84467440651196E19",
                          "Delta = 2\u066B3058430079252E19"};
}

void TestNumbers::discriminantWorksheet() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArrayList, expected);
    expected << ""
             << "OBS: O valor de delta não pode ser negativo!"
             << ""
             << "Calcule agora o valor de x1 e x2 !"
             << "";
    const auto lines = quorvel::DiscriminantWorksheet(a, b, c, separator.toStdString());
    QByteArrayList actual;
    for (const std::string& line : lines)
        actual << QByteArray::fromStdString(line);
    QCOMPARE(actual, expected);
}

QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
