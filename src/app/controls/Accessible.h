// What a screen reader is told about the form's own controls, beyond the names and
// descriptions that the stored form gives:
//   a TImage                                   -> role Graphic, its name as the image text
//   a TImage or TLabel whose dynamic property
//   "accessibleRole" is "Button" or "Link"     -> that role, and the press action emits
//                                                 the control's Click()
// Every other control keeps the toolkit's own interface.
#pragma once

namespace vcl {

// Installs the interfaces above; call it before the first control is asked for one.
// Calling it again does nothing.
void InstallAccessibleControls();

} // namespace vcl
