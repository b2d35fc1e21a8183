/*
 * Sets up the author page's form; without handlers here, the returned form is not kept.
 */
#include "Unit1.h"

#include "Unit1Ui.h"
#include "ui_Unit1Author.h"

void Tform1::buildAuthorPage(QWidget* tabPage) {
    buildPage<Ui::AuthorPage>(tabPage);
}
