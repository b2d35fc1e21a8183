// Writing the text of an edit field, as the program does for results and clears. The field
// shows the new text from its first character, caret at 0, and its undo history ends there:
//   SetText(Edit14, "-9,90352031428304E27")  -> the sign shows in a field narrower than the text
//   SetText(Edit16, "")                      -> empty; Ctrl+Z does not bring the old text back
// A text equal to the field's own emits no textChanged.
#pragma once

#include <QString>

#include <span>

class QLineEdit;
class QWidget;

namespace vcl {

void SetText(QLineEdit* field, const QString& text);

// Bounds the undo history of every field in `page`: Qt's grows with every edit for as long as
// the program runs (10,000 typed computations kept over a megabyte). When a field loses the
// focus, its history is folded into one step, back to its text when it took the focus, as a
// native edit control keeps one; within one focus, after kUndoEdits edits, into one step back
// to the text before the last edit:
//   type "12" in Edit1, Tab, Shift+Tab, Ctrl+Z -> Edit1 empty again
inline constexpr int kUndoEdits = 1000;
void BoundUndoHistories(QWidget* page);

// Whether any of the fields is empty (a blank is not empty):
//   AnyEmpty({"1", "", "3"}) -> true     AnyEmpty({"1", " ", "3"}) -> false
bool AnyEmpty(std::span<QLineEdit* const> fields);

} // namespace vcl
