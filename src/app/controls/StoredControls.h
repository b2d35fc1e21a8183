// The controls the stored form (Unit1.ui and its pages, Unit1Matrices.ui ...) is made of, under
// the class names it stores. The form names them unqualified (<widget class="TLabel">), and
// uic's code for it (ui_Unit1.h and the pages' headers, which include this one) uses those
// names at global scope, so they are brought in here, for the form's code only.
#pragma once

#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TMemo.h"
#include "controls/TPanel.h"
#include "controls/TTabbedNotebook.h"

using vcl::TImage;
using vcl::TLabel;
using vcl::TMemo;
using vcl::TPanel;
using vcl::TTabbedNotebook;
