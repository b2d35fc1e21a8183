// Push buttons of the window take Enter as the target system's buttons do: the button that has
// the focus acts as the default one while it has it.
//   focus on "Calcular", Enter or keypad Enter -> clicked once, as with Space
//   Enter held down                            -> still one click; the repeats do nothing
// Enter elsewhere (in a field) presses no button, and the buttons' look does not change.
#pragma once

class QWidget;

namespace vcl {

// Gives every push button inside `form` the behaviour above.
void PressFocusedButtonsOnEnter(QWidget* form);

} // namespace vcl
