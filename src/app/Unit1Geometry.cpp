#include "Unit1.h"

#include "Unit1Ui.h"
#include "arithmetic.h"
#include "controls/TEdit.h"
#include "runtime/Application.h"
#include "runtime/SysUtils.h"

#include <array>

void Tform1::Button2Click(vcl::TObject*) {
    const std::array fields{ui->Edit20, ui->Edit22, ui->Edit23, ui->Edit24};
    if (vcl::AnyEmpty(fields)) {
        vcl::ShowMessage(QStringLiteral("Esta faltando colocar algum valor! "));
        return;
    }
    const auto [xa, xb, ya, yb] = vcl::ReadIntegers(fields);
    const quorvel::DistanceAndMidpointValues values = quorvel::DistanceAndMidpoint(xa, xb, ya, yb);
    vcl::SetText(ui->Edit21, vcl::FloatToStr(values.squaredDistance));
    vcl::SetText(ui->Edit25, vcl::FloatToStr(values.midpointX));
    vcl::SetText(ui->Edit26, vcl::FloatToStr(values.midpointY));
}

void Tform1::Button3Click(vcl::TObject*) {
    for (QLineEdit* field :
         {ui->Edit20, ui->Edit22, ui->Edit23, ui->Edit21, ui->Edit24, ui->Edit25, ui->Edit26})
        vcl::SetText(field, QString());
}
