// The discriminant worksheet of a·x² + b·x + c as the Equações page shows it: eight lines,
// the numbers in result text (FloatToStr) with the given decimal separator. Pure C++, no Qt.
//   DiscriminantWorksheet(1, -3, 2, ",") -> {"Delta = -3 x -3 - 4 x 1 x 2",
//                                            "Delta = 9 - 8",
//                                            "Delta = 1",
//                                            "",
//                                            "OBS: O valor de delta não pode ser negativo!",
//                                            "",
//                                            "Calcule agora o valor de x1 e x2 !",
//                                            ""}
//   DiscriminantWorksheet(INT32_MIN, INT32_MIN, INT32_MIN, ",")[1]
//     -> "Delta = 4,61168601842739E18 - 1,84467440737096E19"
// The lines are UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

std::array<std::string, 8> DiscriminantWorksheet(std::int32_t a, std::int32_t b, std::int32_t c,
                                                 std::string_view decimalSeparator);

} // namespace quorvel
