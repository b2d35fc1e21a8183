// uic's code for the stored form (ui_Unit1.h) and for the controls of pages 2-6, one form each
// (ui_Unit1Matrices.h, ...). uic names setupUi's parameter after the stored form, form1, which
// shadows the program's global form1 (Unit1.h): -Wshadow is silenced for these generated
// headers alone.
#pragma once

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#include "ui_Unit1.h"
#include "ui_Unit1Author.h"
#include "ui_Unit1Equations.h"
#include "ui_Unit1Geometry.h"
#include "ui_Unit1Matrices.h"
#include "ui_Unit1Trigonometry.h"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
