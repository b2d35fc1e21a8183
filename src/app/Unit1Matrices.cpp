#include "Unit1.h"

#include "arithmetic.h"
#include "controls/TEdit.h"
#include "runtime/Application.h"
#include "runtime/SysUtils.h"
#include "ui_Unit1.h"

#include <algorithm>
#include <array>

void Tform1::BitBtn1Click(vcl::TObject*) {
    const std::array<QLineEdit*, 9> elements{ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5,
                                             ui->Edit6, ui->Edit7, ui->Edit8, ui->Edit9};
    if (std::any_of(elements.begin(), elements.end(),
                    [](const QLineEdit* field) { return field->text().isEmpty(); })) {
        vcl::ShowMessage(QStringLiteral("Esta faltando colocar algum valor! Na matriz 3x3."));
        return;
    }
    std::array<std::int32_t, 9> a{};
    std::transform(elements.begin(), elements.end(), a.begin(),
                   [](const QLineEdit* field) { return vcl::StrToInt(field->text()); });
    vcl::SetText(ui->Edit14, vcl::FloatToStr(quorvel::ToNearestDouble(quorvel::Determinant3x3(a))));
}

void Tform1::BitBtn4Click(vcl::TObject*) {
    const std::array<QLineEdit*, 4> elements{ui->Edit10, ui->Edit11, ui->Edit12, ui->Edit13};
    if (std::any_of(elements.begin(), elements.end(),
                    [](const QLineEdit* field) { return field->text().isEmpty(); })) {
        vcl::ShowMessage(QStringLiteral("Esta faltando colocar algum valor! Na matriz 2x2."));
        return;
    }
    const std::int32_t b11 = vcl::StrToInt(ui->Edit10->text());
    const std::int32_t b12 = vcl::StrToInt(ui->Edit11->text());
    const std::int32_t b21 = vcl::StrToInt(ui->Edit12->text());
    const std::int32_t b22 = vcl::StrToInt(ui->Edit13->text());
    vcl::SetText(ui->Edit15, vcl::FloatToStr(quorvel::ToNearestDouble(
                                 quorvel::Determinant2x2(b11, b12, b21, b22))));
}

void Tform1::BitBtn2Click(vcl::TObject*) {
    for (QLineEdit* field :
         {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8,
          ui->Edit9, ui->Edit14, ui->Edit10, ui->Edit11, ui->Edit12, ui->Edit13, ui->Edit15})
        vcl::SetText(field, QString());
}
