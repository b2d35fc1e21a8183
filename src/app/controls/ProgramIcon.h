// The window and task-bar icon: the 16 and 32 pixel images of ":/icons/quorvel.ico" and its
// larger images beside it (":/icons/quorvel@1.5x.png", 48, and ":/icons/quorvel@2x.png", 64),
// so that a screen of device pixel ratio 1.5 or 2 gets a picture drawn at its size.
//   ProgramIcon().availableSizes() == {16 x 16, 32 x 32, 48 x 48, 64 x 64}
#pragma once

#include <QIcon>

namespace vcl {

QIcon ProgramIcon();

} // namespace vcl
