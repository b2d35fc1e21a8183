#include "Unit1.h"

#include "Unit1Ui.h"
#include "arithmetic.h"
#include "controls/TEdit.h"
#include "runtime/Application.h"
#include "runtime/SysUtils.h"

#include <array>

void Tform1::BitBtn1Click(vcl::TObject*) {
    const std::array fields{ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5,
                            ui->Edit6, ui->Edit7, ui->Edit8, ui->Edit9};
    if (vcl::AnyEmpty(fields)) {
        vcl::ShowMessage(QStringLiteral("Esta faltando colocar algum valor! Na matriz 3x3."));
        return;
    }
    const double determinant = quorvel::RoundedDeterminant3x3(vcl::ReadIntegers(fields));
    vcl::SetText(ui->Edit14, vcl::FloatToStr(determinant));
}

void Tform1::BitBtn4Click(vcl::TObject*) {
    const std::array fields{ui->Edit10, ui->Edit11, ui->Edit12, ui->Edit13};
    if (vcl::AnyEmpty(fields)) {
        vcl::ShowMessage(QStringLiteral("Esta faltando colocar algum valor! Na matriz 2x2."));
        return;
    }
    const auto [b11, b12, b21, b22] = vcl::ReadIntegers(fields);
    vcl::SetText(ui->Edit15, vcl::FloatToStr(quorvel::RoundedDeterminant2x2(b11, b12, b21, b22)));
}

void Tform1::BitBtn2Click(vcl::TObject*) {
    for (QLineEdit* field :
         {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8,
          ui->Edit9, ui->Edit14, ui->Edit10, ui->Edit11, ui->Edit12, ui->Edit13, ui->Edit15})
        vcl::SetText(field, QString());
}
