/*
 * Sets up the trigonometry page's form; without handlers here, the returned form is not kept.
 */
#include "Unit1.h"

#include "Unit1Ui.h"
#include "ui_Unit1Trigonometry.h"

void Tform1::buildTrigonometryPage(QWidget* tabPage) {
    buildPage<Ui::TrigonometryPage>(tabPage);
}
