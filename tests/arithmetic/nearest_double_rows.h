// The rows of ToNearestDouble's tests, one table for the suites that check the rounding
// (tst_arithmetic against its own reference, tst_int128 against the compiler's conversion):
// each row a value and the double nearest to it, ties to even, zero as +0.
//   void TestInt128::toNearestDouble_data() { addNearestDoubleRows(); }
//   void TestInt128::toNearestDouble() { QFETCH(Wide, value); QFETCH(double, nearest); ... }
#pragma once

#include "arithmetic/int128.h"
#include "exact_int128.h"

#include <QTest>

// Fills the two data columns of a test with values picked where rounding to 53 bits can go wrong:
// ties, carries into the next power of two, the border between the two limbs, signs and the ends
// of the range. The calling _data() function needs no columns of its own. Expected doubles are
// written as sums of powers of two that are exact in a double, so the table itself rounds nothing.
inline void addNearestDoubleRows() {
    QTest::addColumn<Wide>("value");
    QTest::addColumn<double>("nearest");
    const auto row = [](const char* name, Exact value, double nearest) {
        QTest::newRow(name) << Wide{value} << nearest;
    };

    row("zero is +0", 0, 0.0);
    row("-0 is never produced", toExact(-quorvel::Int128(0)), 0.0);
    row("minus one", -1, -1.0);
    row("2^53 - 1 exact", pow2(53) - 1, 0x1p53 - 1);
    row("2^53 + 1, tie to even below", pow2(53) + 1, 0x1p53);
    // Doubles are 2 apart here. The neighbours are 2^53 + 2 and 2^53 + 4, with significands 2^52 +
    // 1 and 2^52 + 2, so the even one lies above.
    row("2^53 + 3, tie to even above", pow2(53) + 3, 0x1p53 + 4);
    row("-(2^53 + 1), negative tie to even", -(pow2(53) + 1), -0x1p53);
    row("-(2^53 + 3), negative tie to even above", -(pow2(53) + 3), -(0x1p53 + 4));
    row("2^63 + 2^10, tie in the low limb", pow2(63) + pow2(10), 0x1p63);
    row("2^64 - 2^33 + 1, 4294967295 squared", pow2(64) - pow2(33) + 1, 0x1p64 - 0x1p33);
    row("2^64 - 1, low limb only, carries into 2^64", pow2(64) - 1, 0x1p64);
    row("2^64 + 2^11, tie to even below", pow2(64) + pow2(11), 0x1p64);
    row("2^64 + 2^11 + 1, above the tie", pow2(64) + pow2(11) + 1, 0x1p64 + 0x1p12);
    row("2^64 + 3·2^11, tie to even above", pow2(64) + 3 * pow2(11), 0x1p64 + 0x1p13);
    row("2^75 + 2^22, tie, nothing below the high limb's reach", pow2(75) + pow2(22), 0x1p75);
    row("2^75 + 2^22 + 1, the sticky bit breaks the tie", pow2(75) + pow2(22) + 1, 0x1p75 + 0x1p23);
    row("2^93 - 1 carries into 2^93", pow2(93) - 1, 0x1p93);
    row("2^93 + 2^40, tie to even below", pow2(93) + pow2(40), 0x1p93);
    row("2^93 + 3·2^40, tie to even above", pow2(93) + 3 * pow2(40), 0x1p93 + 0x1p42);
    row("2^93 + 2^40 - 1, just below the tie", pow2(93) + pow2(40) - 1, 0x1p93);
    row("-(2^93) exact", -pow2(93), -0x1p93);
    row("-(2^93 + 2^40), negative tie to even", -(pow2(93) + pow2(40)), -0x1p93);
    row("-(2^93 + 2^40 + 1), negative, above the tie", -pow2(93) - pow2(40) - 1, -0x1p93 - 0x1p41);
    row("2^96 - 2^42 - 1, just below a tie", pow2(96) - pow2(42) - 1, 0x1p96 - 0x1p43);
    // Doubles just below 2^96 are 2^43 apart; the lower neighbour has the odd significand 2^53 -
    // 1, so the tie goes up.
    row("2^96 - 2^42, tie carries into 2^96", pow2(96) - pow2(42), 0x1p96);
    // Built from unsigned bits, because pow2(127) - 1 would overflow the signed type.
    row("2^127 - 1, the high limb full", wrapped((ExactUnsigned{1} << 127) - 1), 0x1p127);
    row("int128 min", pow2(127), -0x1p127);
}
