// Writing the text of an edit field, as the program does for results and clears. The field
// shows the new text from its first character, caret at 0, and its undo history ends there:
//   SetText(Edit14, "-9,90352031428304E27")  -> the sign shows in a field narrower than the text
//   SetText(Edit16, "")                      -> empty; Ctrl+Z does not bring the old text back
// A text equal to the field's own emits no textChanged.
#pragma once

#include <QString>

#include <span>

class QLineEdit;

namespace vcl {

void SetText(QLineEdit* field, const QString& text);

// Whether any of the fields is empty (a blank is not empty):
//   AnyEmpty({"1", "", "3"}) -> true     AnyEmpty({"1", " ", "3"}) -> false
bool AnyEmpty(std::span<QLineEdit* const> fields);

} // namespace vcl
