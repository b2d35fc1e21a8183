/*
 * Fills the worksheet's fixed sentences with the coefficients, then with the results of a single
 * Discriminant call, passing every number through one formatting lambda.
 */
#include "numbers/worksheet.h"

#include "arithmetic/arithmetic.h"
#include "numbers/numbers.h"

namespace quorvel {

std::array<std::string, 8> DiscriminantWorksheet(std::int32_t a, std::int32_t b, std::int32_t c,
                                                 std::string_view decimalSeparator) {
    // Coefficients arrive as 32-bit integers, which a double holds exactly, so widening them
    // changes no digit.
    const auto text = [decimalSeparator](double value) {
        return FloatToStr(value, decimalSeparator);
    };
    const DiscriminantValues values = Discriminant(a, b, c);
    return {
        "Delta = " + text(b) + " x " + text(b) + " - 4 x " + text(a) + " x " + text(c),
        "Delta = " + text(values.square) + " - " + text(values.product),
        "Delta = " + text(values.delta),
        "",
        "OBS: O valor de delta não pode ser negativo!",
        "",
        "Calcule agora o valor de x1 e x2 !",
        "",
    };
}

} // namespace quorvel
