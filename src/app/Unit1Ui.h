// uic's code for the stored form (ui_Unit1.h). uic names setupUi's parameter after the stored
// form, form1, which shadows the program's global form1 (Unit1.h): -Wshadow is silenced for
// that generated header alone.
#pragma once

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#include "ui_Unit1.h"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
