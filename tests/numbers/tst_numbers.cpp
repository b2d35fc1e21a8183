// Integer entry, result text, decimal separator and error-box text.
//
// Hand-written tables hold the texts a user sees. Large samples of doubles are checked
// against ReferenceResultText (exact_decimal.h), which expands each double exactly with
// big-integer arithmetic on mantissa · 2^exponent and rounds that digit string to 18 and
// then 15 digits; it shares no code with FloatToStr and uses no printf or to_chars.
#include "DataTable.h"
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

// The view is built from the stored size, not by searching for a terminator, so a NUL inside the
// text reaches the function under test. It borrows the array's memory, so the QByteArray must
// outlive the call.
std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Copies by length, so texts with embedded NUL bytes are compared in full and a mismatch is
// printed by QCOMPARE as a QByteArray.
QByteArray bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The tail follows the run: repeated('0', 10000, "12") is ten thousand zeros and then 12.
QByteArray repeated(char c, int count, const char* tail) {
    return QByteArray(count, c) + tail;
}

// Works on its own copy and replaces each comma, so a table needs one expected text per value:
// "1234,5" with "." becomes "1234.5", and a text without a comma comes back as it was.
QByteArray withSeparator(QByteArray commaText, const char* separator) {
    return commaText.replace(',', separator);
}

// For failure messages. Seventeen significant digits identify a double uniquely, and the longest
// such text, like -2.2250738585072014e-308 with its 24 characters, fits the 40 bytes.
QByteArray printable(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

} // namespace

// Qt Test calls each NAME_data slot first and then runs NAME once per row it added, so the two
// names must stay paired. A new slot has to be declared under private slots to be run at all.
class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    void strToIntAccepts_data();
    void strToIntAccepts();
    void strToIntRejects_data();
    void strToIntRejects();
    void strToIntReadsBackDecimalAndHexTexts_data();
    void strToIntReadsBackDecimalAndHexTexts();
    // Has no _data partner, so it runs once and makes its own values.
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
    const DataTable<QByteArray, int> row("text", "expected");

    row("plain", "12", 12);
    row("minus", "-7", -7);
    row("plus", "+3", 3);
    row("blank before", " 5", 5);
    row("blanks before a sign", "   -7", -7);
    row("leading zeros", "007", 7);
    row("single zero", "0", 0);
    row("minus zero", "-0", 0);
    row("plus zero", "+0", 0);
    row("int32 max", "2147483647", int32Max);
    row("int32 max with plus", "+2147483647", int32Max);
    row("int32 min", "-2147483648", int32Min);
    // Leading zeros must not count towards a digit limit: thirteen digits are written here, but
    // the number still fits.
    row("int32 min with leading zeros", "-0002147483648", int32Min);
    row("dollar upper", "$1F", 31);
    row("dollar lower", "$1f", 31);
    row("x prefix", "x1F", 31);
    row("X prefix", "X1F", 31);
    row("0x prefix", "0x1F", 31);
    row("0X prefix, mixed case digits", "0X1f", 31);
    row("blank before hex", " $1F", 31);
    // Ten hex digits are written, two of them significant; a limit of eight digits may apply only
    // after the zeros are skipped.
    row("hex leading zeros beyond eight digits", "$000000001F", 31);
    row("hex all letters", "$abcdef", 0xABCDEF);
    row("hex zero", "$0", 0);
    row("hex eight zeros", "0x00000000", 0);
    row("hex int32 max", "$7FFFFFFF", int32Max);
    // Hex text gives the 32-bit pattern, not a magnitude: 80000000 is the sign bit alone, which as
    // a signed number is -2147483648, and in the same way eight F digits give -1.
    row("hex sign bit is int32 min", "$80000000", int32Min);
    row("hex all ones is -1", "$FFFFFFFF", -1);
    // The long runs show that neither the length of the text nor the number of its digits is
    // limited, as long as the value fits.
    row("10000 leading zeros", repeated('0', 10000, "12"), 12);
    row("10000 leading blanks", repeated(' ', 10000, "-12"), -12);
    // 2147483648 is one more than the largest positive int32, so the sign has to take part in the
    // range check, even after ten thousand zeros.
    row("10000 zeros after minus, int32 min", QByteArray("-") + repeated('0', 10000, "2147483648"),
        int32Min);
    row("10000 zeros after dollar", QByteArray("$") + repeated('0', 10000, "FFFFFFFF"), -1);
}

// An exception is turned into a failure that carries its own message, so the report shows what
// StrToInt objected to.
void TestNumbers::strToIntAccepts() {
    QFETCH(QByteArray, text);
    QFETCH(int, expected);
    try {
        QCOMPARE(quorvel::StrToInt(view(text)), expected);
    } catch (const quorvel::Exception& error) {
        QFAIL(error.what());
    }
}

// Blanks are allowed in front but not behind, and other white space is refused on either side. The
// rows after that cover foreign digits, overflow and misplaced signs or prefixes.
void TestNumbers::strToIntRejects_data() {
    const DataTable<QByteArray> row("text");

    row("blank after", "5 ");
    row("blank after hex", "$1F ");
    row("empty", "");
    row("one blank", " ");
    row("blanks only", "   ");
    row("10000 blanks only", QByteArray(10000, ' '));
    row("tab before", "\t5");
    row("line feed before", "\n5");
    row("line feed after", "5\n");
    row("CR LF after", "5\r\n");
    row("vertical tab and form feed before", "\v\f5");
    // The 5 is appended separately because a hex escape takes in all hex digits that follow it:
    // "\xA05" would be read as one escape, not as a byte and a 5.
    row("NBSP (UTF-8) before", QByteArray("\xC2\xA0") + '5');
    row("NBSP (single byte 0xA0) before", QByteArray("\xA0") + '5');
    row("full-width digits 12", "\xEF\xBC\x91\xEF\xBC\x92");
    row("full-width zero after a digit", "1\xEF\xBC\x90");
    row("Arabic-Indic digits 12", "\xD9\xA1\xD9\xA2");
    // Joined from pieces because a QByteArray made from a plain literal ends at the first NUL; the
    // next row passes the length 3 for the same reason.
    row("embedded NUL", QByteArray("1") + '\0' + '2');
    row("trailing NUL", QByteArray("12\0", 3));
    row("decimal point", "1.5");
    row("decimal comma", "1,5");
    row("exponent", "1e3");
    row("letter after digits", "12a");
    row("blank inside", "1 000");
    row("underscore inside", "1_000");
    row("sign after digits", "1-");
    row("int32 max + 1", "2147483648");
    row("int32 min - 1", "-2147483649");
    row("ten nines", "9999999999");
    // Twenty-three digits exceed even a 64-bit accumulator, so a range check made only at the end
    // could see a wrapped value.
    row("beyond 64 bits", "99999999999999999999999");
    row("10000 leading zeros do not excuse overflow", repeated('0', 10000, "2147483648"));
    // This is 2^32, whose low 32 bits are all zero; without a check it would pass as 0.
    row("nine hex digits", "$100000000");
    // Seven zeros and then nine significant digits, so skipping zeros must not hide that the rest
    // is one digit too long.
    row("nine hex digits after zeros", "$0000000123456789");
    row("hex digit out of range", "0x1G");
    row("hex letters without prefix", "1F");
    row("blank between minus and digit", "- 5");
    row("blank between dollar and digit", "$ 1F");
    row("two minus signs", "--5");
    row("two plus signs", "++5");
    row("plus then minus", "+-5");
    row("plus alone", "+");
    row("minus alone", "-");
    row("blank then minus alone", " -");
    row("minus before dollar", "-$1F");
    row("plus before dollar", "+$1F");
    // Signs and hex prefixes exclude each other in either order, although -16 itself would fit.
    row("minus before 0x", "-0x10");
    row("minus after dollar", "$-1");
    row("two prefixes", "$0x1F");
    row("zero before 0x", "00x1F");
    row("dollar alone", "$");
    row("x alone", "x");
    row("X alone", "X");
    row("0x alone", "0x");
    row("letters", "abc");
}

void TestNumbers::strToIntRejects() {
    QFETCH(QByteArray, text);
    // Built by joining QByteArrays, so an embedded NUL is part of the expected message as well.
    const QByteArray expected = "'" + text + "' is not a valid integer value";
    try {
        const std::int32_t value = quorvel::StrToInt(view(text));
        QFAIL(qPrintable(QStringLiteral("accepted as %1").arg(value)));
    } catch (const quorvel::Exception& error) {
        // The handler catches the base class, so that another quorvel::Exception is reported as
        // the wrong type here instead of escaping from the test.
        QVERIFY2(dynamic_cast<const quorvel::EConvertError*>(&error) != nullptr,
                 "not an EConvertError");
        QCOMPARE(bytes(error.message()), expected);
        // Both sides are C strings and are compared up to their first NUL; the full text, NUL
        // included, was checked one line earlier.
        QCOMPARE(error.what(), error.message().c_str());
    }
}

// Besides both ends of the range, the rows hold values where the text changes length, such as 9
// and 10, and where only one hex digit is not zero, such as 65536.
void TestNumbers::strToIntReadsBackDecimalAndHexTexts_data() {
    const DataTable<int> row("value");

    row("int32 min", int32Min);
    row("int32 min + 1", int32Min + 1);
    row("-2^16", -65536);
    row("-1", -1);
    row("0", 0);
    row("1", 1);
    row("9, last single digit", 9);
    row("10, first two digits", 10);
    row("2^16", 65536);
    row("10^9", 1000000000);
    row("int32 max - 1", int32Max - 1);
    row("int32 max", int32Max);
}

void TestNumbers::strToIntReadsBackDecimalAndHexTexts() {
    QFETCH(int, value);
    char text[24];
    std::snprintf(text, sizeof text, "%d", value);
    QCOMPARE(quorvel::StrToInt(text), value);
    // The cast to unsigned yields the two's complement pattern: -1 is written as $FFFFFFFF and
    // 65536 as $00010000. The second hex form varies both the prefix and the letter case.
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(value));
    QCOMPARE(quorvel::StrToInt(text), value);
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
    QCOMPARE(quorvel::StrToInt(text), value);
}

void TestNumbers::strToIntReadsBackRandomIntegers() {
    // A fixed seed makes a failure come back on the next run.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::int32_t> anyInt32(int32Min, int32Max);
    for (int i = 0; i < 200000; ++i) {
        // Every other value has a random bit length, so short texts are as common as long ones.
        std::int32_t value = anyInt32(random);
        // The right shift keeps the sign: by 31 places a negative number becomes -1 and any other
        // 0, so short negative texts occur as well.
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

// The table is written with a decimal comma, and floatToStr derives the texts for other separators
// from it. A value keeps at most 15 significant digits; fixed form is used from 1E-4 up to just
// below 1E15, judged after rounding.
void TestNumbers::floatToStr_data() {
    const DataTable<double, QByteArray> row("value", "commaText");

    row("zero", 0.0, "0");
    row("negative zero gets no sign", -0.0, "0");
    row("integer", 12.0, "12");
    row("negative integer", -7.0, "-7");
    row("one", 1.0, "1");
    row("half", 3.5, "3,5");
    row("below one", 0.5, "0,5");
    row("negative below one", -0.5, "-0,5");
    row("trailing zeros of an integer kept", 1000.0, "1000");
    row("integer part and fraction", 1234.5, "1234,5");
    row("int32 min", -2147483648.0, "-2147483648");
    row("15 digits with fraction", 99999999999999.5, "99999999999999,5");
    row("16th digit 5 rounds up", 123456789012345.5, "123456789012346");
    row("negative, 16th digit 5 rounds up", -123456789012345.5, "-123456789012346");
    row("largest fixed integer", 999999999999999.0, "999999999999999");
    row("below 1E15 by 0.625", 999999999999999.375, "999999999999999");
    row("1E15", 1e15, "1E15");
    // Rounding to 15 digits carries into a sixteenth, so the form must be chosen from the rounded
    // number; chosen from the value itself, which is below 1E15, it would be the fixed one.
    row("rounds up to 1E15", 999999999999999.5, "1E15");
    row("double just below 1E15", std::nextafter(1e15, 0.0), "1E15");
    row("16th digit 1 dropped above 1E15", 1000000000000001.0, "1E15");
    // The 15th digit is an even 0 and the 16th an exact 5, yet the result goes up: the second
    // rounding takes halves away from zero, not to the even digit.
    row("16th digit 5 above 1E15", 1000000000000005.0, "1,00000000000001E15");
    row("16 digits", 1234567890123456.0, "1,23456789012346E15");
    row("1.5E16", 1.5e16, "1,5E16");
    row("2^62", 0x1p62, "4,61168601842739E18");
    // To 18 digits, 12345678901236649984 becomes 123456789012366500 followed by two zeros, and the
    // 500 then lifts the 15th digit from 6 to 7. Rounded once, the 49984 at the end would leave it
    // at 6.
    row("two-step rounding, 20 digits", 12345678901236649984.0, "1,23456789012367E19");
    row("6.2E28", 6.2e28, "6,2E28");
    row("-(2^93)", -0x1p93, "-9,90352031428304E27");
    row("1E-4", 0.0001, "0,0001");
    row("double just below 1E-4 rounds to it", std::nextafter(0.0001, 0.0), "0,0001");
    row("fixed form below 1E-3", 0.00012, "0,00012");
    // Fifteen nines survive the rounding, so the value stays below 1E-4 and takes the exponent
    // form, unlike the neighbour of 1E-4 above, which rounds up to it.
    row("15 digits just below 1E-4", 9.99999999999999e-5, "9,99999999999999E-5");
    row("1E-5", 0.00001, "1E-5");
    row("1.5E-5", 0.000015, "1,5E-5");
    row("double just below 1 rounds to 1", std::nextafter(1.0, 0.0), "1");
    row("15 nines below 1", 0.99999999999999944, "0,999999999999999");
    row("0.1 shows no binary tail", 0.1, "0,1");

    // Exact digits 16 to 19 are 499x with x >= 5: rounding to 18 digits makes the 16th a 5.
    // Rounding straight to 15 digits would keep the 15th digit.
    // exact digits 749787508492401499893...
    row("two-step, between 1 and 10", 7.497875084924015, "7,49787508492402");
    // exact digits 716915695562673499807...
    row("two-step, integer part of 6 digits", 716915.6955626735, "716915,695562674");
    // exact digits 429855187457232499823...
    row("two-step, fixed form below 1E-3", 0.0004298551874572325, "0,000429855187457233");
    // exact digits 949406933751681499862...
    row("two-step, negative exponent", 9.494069337516815e-10, "9,49406933751682E-10");
    // exact digits 550629246161991499776
    row("two-step, negative value", -5.506292461619915e20, "-5,50629246161992E20");
    // exact digits 787288349844794499432...
    row("digits 499 then 4 stay below", 7.872883498447945, "7,87288349844794");
    // 1 + 2^-18 = 1.000003814697265625 exactly: a tie at the 18th digit (…562|5) keeps the even 2.
    row("exact tie at the 18th digit", 1.000003814697265625, "1,00000381469727");

    const double denormMin = std::numeric_limits<double>::denorm_min();
    // The 18 digits are 494065645841246544; the last three are above half, so the 15th digit goes
    // from 6 to 7.
    row("smallest subnormal", denormMin, "4,94065645841247E-324");
    row("negative smallest subnormal", -denormMin, "-4,94065645841247E-324");
    // Fifteen digits would be 222507385850720, and the trailing zero is dropped. DBL_MIN differs
    // from this value only beyond the 15th digit, so both give the same text.
    row("largest subnormal", std::nextafter(DBL_MIN, 0.0), "2,2250738585072E-308");
    row("DBL_MIN", DBL_MIN, "2,2250738585072E-308");
    row("DBL_MAX", DBL_MAX, "1,79769313486232E308");
    row("-DBL_MAX", -DBL_MAX, "-1,79769313486232E308");
}

void TestNumbers::floatToStr() {
    QFETCH(double, value);
    QFETCH(QByteArray, commaText);
    QCOMPARE(bytes(quorvel::FloatToStr(value, ",")), commaText);
    QCOMPARE(bytes(quorvel::FloatToStr(value, ".")), withSeparator(commaText, "."));
    // The third separator takes two bytes in UTF-8, so it must be inserted as a string and not as
    // a single char.
    QCOMPARE(bytes(quorvel::FloatToStr(value, "\xD9\xAB")), withSeparator(commaText, "\xD9\xAB"));
}

// The reference itself, on expansions worked out by hand or known exactly.
void TestNumbers::exactDecimalReference_data() {
    // Expansions run to hundreds of digits, so a row gives both ends and the length instead of the
    // whole string.
    const DataTable<double, QByteArray, QByteArray, int, int> row(
        "value", "leadingDigits", "trailingDigits", "digitCount", "exponent");

    // The point stands before the first digit: 1 is 0.1 × 10^1, hence exponent 1 and not 0.
    row("1", 1.0, "1", "1", 1, 1);
    row("1234.5", 1234.5, "12345", "5", 5, 4);
    row("2^64", 0x1p64, "18446744073709551616", "551616", 20, 20);
    row("0.1", 0.1, "1000000000000000055511151231257827021181583404541", "015625", 55, 0);
    // The value is 2^-1074, about 0.494 × 10^-323, which gives the exponent; its exact expansion
    // has 751 digits.
    row("smallest subnormal", std::numeric_limits<double>::denorm_min(),
        "4940656458412465441765687928682213723650598026143247644255856825006",
        "19718265533447265625", 751, -323);
    row("DBL_MAX", DBL_MAX, "1797693134862315708145274237317043567980705675258449965989",
        "50404026184124858368", 309, 309);
}

void TestNumbers::exactDecimalReference() {
    QFETCH(double, value);
    QFETCH(QByteArray, leadingDigits);
    QFETCH(QByteArray, trailingDigits);
    QFETCH(int, digitCount);
    QFETCH(int, exponent);
    const quorvel::testing::Decimal decimal = quorvel::testing::ExactDecimal(value);
    const QByteArray digits = bytes(decimal.digits);
    // The count also catches zeros left at either end, which the header rules out.
    QCOMPARE(digits.size(), digitCount);
    QVERIFY(digits.startsWith(leadingDigits));
    QVERIFY(digits.endsWith(trailingDigits));
    QCOMPARE(decimal.exponent, exponent);
}

namespace {

// The table carries the enumerators as int, and the number also selects the random seed, so
// inserting one in the middle changes the samples of those after it.
enum class Family {
    BitPatterns,
    Subnormals,
    Integers,
    NearPowersOfTen,
    HalfwayBetween15DigitNumbers,
    TiesAtThe18thDigit,
};

// Draws one double of the given kind. The generator is passed by reference and advances with each
// call, by a number of draws that depends on the family.
double randomValue(Family family, std::mt19937_64& random) {
    switch (family) {
    case Family::BitPatterns:
        // Patterns with all exponent bits set are infinities or NaN, which the reference does not
        // take; that is one in 2048, so the loop rarely repeats.
        for (;;) {
            const double value = std::bit_cast<double>(random());
            if (std::isfinite(value))
                return value;
        }
    case Family::Subnormals:
        // The mask keeps the sign and the 52 mantissa bits and clears the exponent, which is what
        // makes a double subnormal.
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
        // From 10^-322, about twenty of the smallest steps above zero, four steps down still do
        // not reach 0. At the top, 10^307 leaves ample room below DBL_MAX.
        for (int i = 0; i < std::abs(steps); ++i)
            value = std::nextafter(value, steps < 0 ? 0.0 : DBL_MAX);
        return value;
    }
    case Family::HalfwayBetween15DigitNumbers: {
        // Nearest double (or a neighbour) to d.ddddddddddddddd5 × 10^k: the 16th digit decides.
        const std::uint64_t digits = 100000000000000u + random() % 900000000000000u;
        const int k = static_cast<int>(random() % 60) - 30;
        char text[48];
        // A 5 is written behind the 15 digits: 123456789012345 with k = 3 gives
        // "1234567890123455e3". With no decimal point in the text, strtod reads it alike in any
        // locale.
        std::snprintf(text, sizeof text, "%llu5e%d", static_cast<unsigned long long>(digits), k);
        double value = std::strtod(text, nullptr);
        // The second condition draws anew, so a third of the values move down, two ninths move up
        // and four ninths stay.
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
        // For k = 0 this is 2^18 = 262144; the first odd m is 262145, and 262145 / 262144 =
        // 1.000003814697265625, which has 19 digits and ends in 5.
        const double low = std::ldexp(std::pow(10.0, k), 18 - k);
        const auto first = static_cast<std::uint64_t>(std::ceil(low)) | 1;
        // Half the width of the interval, as only odd m count. At k = 10 m stays below 2.56 ×
        // 10^13, far under 2^53, so its conversion to double is exact.
        const auto span = static_cast<std::uint64_t>(9 * low) / 2;
        const std::uint64_t m = first + 2 * (random() % span);
        return std::ldexp(static_cast<double>(m), k - 18);
    }
    }
    // Not reached for a listed enumerator, since each case returns; it gives the function a value
    // on every path.
    return 0;
}

} // namespace

void TestNumbers::floatToStrMatchesExactReference_data() {
    const DataTable<int> row("family");

    row("random bit patterns, all magnitudes", int(Family::BitPatterns));
    row("random subnormals", int(Family::Subnormals));
    row("random whole numbers up to 2^96", int(Family::Integers));
    row("neighbours of powers of ten", int(Family::NearPowersOfTen));
    row("halfway between 15-digit numbers", int(Family::HalfwayBetween15DigitNumbers));
    row("exact ties at the 18th digit", int(Family::TiesAtThe18thDigit));
}

void TestNumbers::floatToStrMatchesExactReference() {
    QFETCH(int, family);
    // Each family gets its own fixed sequence, so a failing row can be rerun alone with the same
    // values.
    std::mt19937_64 random(0x5EED0000u + static_cast<unsigned>(family));
    for (int i = 0; i < 30000; ++i) {
        const double value = randomValue(static_cast<Family>(family), random);
        // Checks the generator itself: if its values were not ties, this row could pass without
        // testing the rounding to even.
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

// A symbol is kept only if it is exactly one UTF-8 character; anything else falls back to a full
// stop.
void TestNumbers::decimalSeparatorFor_data() {
    const DataTable<QByteArray, QByteArray> row("symbol", "separator");

    row("comma", ",", ",");
    row("full stop", ".", ".");
    row("blank is one character", " ", " ");
    row("Arabic decimal separator, 2 bytes", "\xD9\xAB", "\xD9\xAB");
    row("right single quote, 3 bytes", "\xE2\x80\x99", "\xE2\x80\x99");
    row("4-byte character", "\xF0\x9D\x9F\x8E", "\xF0\x9D\x9F\x8E");
    row("unavailable", "", ".");
    row("two characters", ",,", ".");
    row("comma and blank", ", ", ".");
    // Four bytes long, like the single character two groups above, so the byte count alone cannot
    // tell one character from two.
    row("two multi-byte characters", "\xD9\xAB\xD9\xAB", ".");
    row("lone continuation byte", "\x80", ".");
}

void TestNumbers::decimalSeparatorFor() {
    QFETCH(QByteArray, symbol);
    QFETCH(QByteArray, separator);
    QCOMPARE(bytes(quorvel::DecimalSeparatorFor(view(symbol))), separator);
}

// A full stop is added depending on the last byte: the rows show none after blank, !, ), comma, -
// and the full stop itself, codes 32 to 46, and one from code 47 upwards.
void TestNumbers::errorBoxText_data() {
    const DataTable<QByteArray, QByteArray> row("message", "boxText");

    row("ends in a letter", "'x' is not a valid integer value",
        "'x' is not a valid integer value.");
    row("ends in a digit", "Erro 7", "Erro 7.");
    row("ends in a full stop", "Pronto.", "Pronto.");
    row("ends in !", "Pronto!", "Pronto!");
    row("ends in a comma", "a,", "a,");
    row("ends in )", "(a)", "(a)");
    row("ends in a blank", "a ", "a ");
    row("ends in -, code 45", "a-", "a-");
    row("ends in /, code 47", "a/", "a/.");
    row("ends in ?", "a?", "a?.");
    row("ends in a non-ASCII letter", "n\xC3\xA3o", "n\xC3\xA3o.");
    // The last byte is 0xA7, negative where char is signed, so it has to be compared as unsigned
    // to count as above 46.
    row("ends in non-ASCII c cedilla", "a\xC3\xA7", "a\xC3\xA7.");
    row("single letter", "a", "a.");
    row("empty", "", "");
}

void TestNumbers::errorBoxText() {
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, boxText);
    QCOMPARE(bytes(quorvel::ErrorBoxText(view(message))), boxText);
}

void TestNumbers::errorBoxForRejectedFieldText_data() {
    const DataTable<QByteArray, QByteArray> row("text", "boxText");

    row("letters", "abc", "'abc' is not a valid integer value.");
    row("decimal comma", "1,5", "'1,5' is not a valid integer value.");
    row("blank after", "5 ", "'5 ' is not a valid integer value.");
    row("two blanks", "  ", "'  ' is not a valid integer value.");
}

// Passes the message of a real rejection on to ErrorBoxText, so the two functions are checked
// together for what the user finally sees.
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
    // expected: the first three lines
    const DataTable<int, int, int, QByteArray, QByteArrayList> row("a", "b", "c", "separator",
                                                                   "expected");
    constexpr int kMin = std::numeric_limits<std::int32_t>::min();
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    row("two roots", 1, -3, 2, ",", {"Delta = -3 x -3 - 4 x 1 x 2", "Delta = 9 - 8", "Delta = 1"});
    row("negative product is written as it stands", 2, 1, -3, ".",
        {"Delta = 1 x 1 - 4 x 2 x -3", "Delta = 1 - -24", "Delta = 25"});
    row("negative delta", 1, 0, 1, ",",
        {"Delta = 0 x 0 - 4 x 1 x 1", "Delta = 0 - 4", "Delta = -4"});
    // b × b is 2^62 and 4ac is 2^64, one more than an unsigned 64-bit integer can hold, so the
    // arithmetic cannot be done in integers of that size. The difference is -3 × 2^62.
    row("extremes: exponent form with the user's separator", kMin, kMin, kMin, ",",
        {"Delta = -2147483648 x -2147483648 - 4 x -2147483648 x -2147483648",
         "Delta = 4,61168601842739E18 - 1,84467440737096E19", "Delta = -1,38350580552822E19"});
    row("extremes, two-byte separator", kMin, kMax, kMax, "\u066B",
        {"Delta = 2147483647 x 2147483647 - 4 x -2147483648 x 2147483647",
         "Delta = 4\u066B61168601413242E18 - -1\u066B84467440651196E19",
         "Delta = 2\u066B3058430079252E19"});
}

void TestNumbers::discriminantWorksheet() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArrayList, expected);
    // The lines after the first three are the same for each input, even when delta is negative, so
    // they are appended here instead of being repeated in the rows.
    expected << ""
             << "OBS: O valor de delta não pode ser negativo!"
             << ""
             << "Calcule agora o valor de x1 e x2 !"
             << "";
    const auto lines = quorvel::DiscriminantWorksheet(a, b, c, separator.toStdString());
    QByteArrayList actual;
    for (const std::string& line : lines)
        actual << QByteArray::fromStdString(line);
    // Compares whole lists, so a missing, extra or reordered line fails too.
    QCOMPARE(actual, expected);
}

// Runs the tests without creating an application object, which nothing here needs.
QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
