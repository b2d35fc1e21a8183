// uic's code for the stored form (ui_Unit1.h), and how a page's builder sets up its own form
// (ui_Unit1Matrices.h, ..., which each page's file includes).
#pragma once

#include "Unit1.h"
#include "controls/StoredForm.h"
#include "ui_Unit1.h"

template <typename FormUi> void Tform1::setUpStoredForm(FormUi& formUi, QWidget* form) {
    const TLabel::FittingDeferral deferral;
    const vcl::StoredFontLoading fonts;
    formUi.setupUi(form);
    vcl::LoadStoredForm(form);
}

// A page's form, owned by the window.
template <typename PageUi> struct PageForm : QObject {
    using QObject::QObject;
    PageUi ui;
};

template <typename PageUi> PageUi* Tform1::buildPage(QWidget* tabPage) {
    PageUi* pageUi = &(new PageForm<PageUi>(this))->ui;
    setUpStoredForm(*pageUi, tabPage);
    finishPage(tabPage);
    return pageUi;
}
