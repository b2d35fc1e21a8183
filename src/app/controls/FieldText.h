// A field's text in and out, as the handlers of the calculator pages use it: whether a value is
// missing, the whole numbers typed, a result written. The decimal separator is passed in, as
// the core takes it (the application's, TApplication::decimalSeparator()):
//   AnyEmpty({Edit10, Edit11})     with "1", ""    -> true
//                                  with "1", " "   -> false (a blank is not empty)
//   ReadIntegers({Edit10, Edit11}) with "1", "$1F" -> {1, 31}
//                                  with "1", "12a" -> throws quorvel::EConvertError
//                                                     "'12a' is not a valid integer value"
//   StrToInt(" 12")                -> 12, through quorvel::StrToInt (numbers/numbers.h)
//   FloatToStr(0.5, ",")           -> "0,5";   FloatToStr(0.5, ".") -> "0.5"
//   SetText(Edit14, "-9,90352031428304E27")  -> shown from its first character, caret at 0, so
//                                               the sign shows in a field narrower than the text
//   SetText(Edit16, "")            -> empty; Ctrl+Z does not bring the old text back
// SetText ends the field's undo history; a text equal to the field's own emits no textChanged.
#pragma once

#include <QLineEdit>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class QWidget;

namespace vcl {

bool AnyEmpty(std::span<QLineEdit* const> fields);

std::int32_t StrToInt(const QString& fieldText);

template <std::size_t N>
std::array<std::int32_t, N> ReadIntegers(const std::array<QLineEdit*, N>& fields) {
    std::array<std::int32_t, N> values{};
    for (std::size_t i = 0; i < N; ++i)
        values[i] = StrToInt(fields[i]->text());
    return values;
}

QString FloatToStr(double value, std::string_view decimalSeparator);

void SetText(QLineEdit* field, const QString& text);

// Bounds the undo history of every field in `page`: Qt's grows with every edit for as long as
// the program runs (10,000 typed computations kept over a megabyte). When a field loses the
// focus, its history is folded into one step, back to its text when it took the focus, as a
// native edit control keeps one; within one focus, after kUndoEdits edits, into one step back
// to the text before the last edit:
//   type "12" in Edit1, Tab, Shift+Tab, Ctrl+Z -> Edit1 empty again
inline constexpr int kUndoEdits = 1000;
void BoundUndoHistories(QWidget* page);

} // namespace vcl
