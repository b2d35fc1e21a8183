// The window's entry fields by page, in the order the handlers read them (row by row for
// the matrices; a, b, c; xa, xb, ya, yb) and the result fields beside them.
#pragma once

#include "AppFixture.h"

#include <QStringList>

namespace fields {

inline const QStringList kMatrix3x3{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5",
                                    "Edit6", "Edit7", "Edit8", "Edit9"};
inline const QStringList kMatrix2x2{"Edit10", "Edit11", "Edit12", "Edit13"};
inline const QStringList kEquation{"Edit16", "Edit17", "Edit18"};
inline const QStringList kPoints{"Edit20", "Edit22", "Edit23", "Edit24"};
inline const QStringList kResults{"Edit14", "Edit15", "Edit21", "Edit25", "Edit26"};

// Types "field=text" pairs, in order, as a student would:
//   fields::typeAll(*app, {"Edit1=3", "Edit2=-4"});
inline void typeAll(const AppFixture& app, const QStringList& typed) {
    for (const QString& pair : typed)
        app.type(pair.section('=', 0, 0), pair.section('=', 1));
}

} // namespace fields
