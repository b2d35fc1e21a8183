/*
 * Builds the matrices page and runs its three buttons: a determinant for the 3x3 matrix, one for
 * the 2x2 matrix, and a clearing of both. The two calculations are independent, each testing and
 * reading only its own fields, so one matrix may stay empty while the other is used. The builder
 * must store the form's pointer before a handler can run.
 */
#include "Unit1.h"

#include "Unit1Ui.h"
#include "arithmetic/arithmetic.h"
#include "controls/FieldText.h"
#include "runtime/Application.h"
#include "ui_Unit1Matrices.h"

#include <array>

void Tform1::buildMatricesPage(QWidget* tabPage) {
    matricesUi = buildPage<Ui::MatricesPage>(tabPage);
    vcl::ConnectNotify(matricesUi->BitBtn2, &QPushButton::clicked, this, &Tform1::BitBtn2Click);
    vcl::ConnectNotify(matricesUi->BitBtn4, &QPushButton::clicked, this, &Tform1::BitBtn4Click);
    vcl::ConnectNotify(matricesUi->BitBtn1, &QPushButton::clicked, this, &Tform1::BitBtn1Click);
}

void Tform1::BitBtn1Click(vcl::TObject*) {
    // The place in this array, not the field's name, decides which matrix element a value becomes,
    // since the nine integers are handed on as one array.
    const std::array fields{matricesUi->Edit1, matricesUi->Edit2, matricesUi->Edit3,
                            matricesUi->Edit4, matricesUi->Edit5, matricesUi->Edit6,
                            matricesUi->Edit7, matricesUi->Edit8, matricesUi->Edit9};
    if (vcl::AnyEmpty(fields)) {
        vcl::ShowMessage(QStringLiteral("Esta faltando colocar algum valor! Na matriz 3x3."));
        return;
    }
    const double determinant = quorvel::RoundedDeterminant3x3(vcl::ReadIntegers(fields));
    vcl::SetText(matricesUi->Edit14,
                 vcl::FloatToStr(determinant, vcl::Application->decimalSeparator()));
}

void Tform1::BitBtn4Click(vcl::TObject*) {
    const std::array fields{matricesUi->Edit10, matricesUi->Edit11, matricesUi->Edit12,
                            matricesUi->Edit13};
    if (vcl::AnyEmpty(fields)) {
        vcl::ShowMessage(QStringLiteral("Esta faltando colocar algum valor! Na matriz 2x2."));
        return;
    }
    // Row by row: 1, 2, 3, 4 in Edit10 to Edit13 become b11 = 1, b12 = 2, b21 = 3, b22 = 4.
    const auto [b11, b12, b21, b22] = vcl::ReadIntegers(fields);
    vcl::SetText(matricesUi->Edit15,
                 vcl::FloatToStr(quorvel::RoundedDeterminant2x2(b11, b12, b21, b22),
                                 vcl::Application->decimalSeparator()));
}

// Edit14 and Edit15 are the results; they are emptied with the inputs so that no determinant stays
// beside an empty matrix.
void Tform1::BitBtn2Click(vcl::TObject*) {
    for (QLineEdit* field :
         {matricesUi->Edit1, matricesUi->Edit2, matricesUi->Edit3, matricesUi->Edit4,
          matricesUi->Edit5, matricesUi->Edit6, matricesUi->Edit7, matricesUi->Edit8,
          matricesUi->Edit9, matricesUi->Edit14, matricesUi->Edit10, matricesUi->Edit11,
          matricesUi->Edit12, matricesUi->Edit13, matricesUi->Edit15})
        vcl::SetText(field, QString());
}
