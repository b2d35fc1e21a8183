#include "Unit1.h"

#include "arithmetic.h"
#include "controls/TEdit.h"
#include "runtime/Application.h"
#include "runtime/SysUtils.h"
#include "ui_Unit1.h"

void Tform1::Button2Click(vcl::TObject*) {
    for (const QLineEdit* field : {ui->Edit20, ui->Edit22, ui->Edit23, ui->Edit24}) {
        if (field->text().isEmpty()) {
            vcl::ShowMessage(QStringLiteral("Esta faltando colocar algum valor! "));
            return;
        }
    }
    const std::int32_t xa = vcl::StrToInt(ui->Edit20->text());
    const std::int32_t xb = vcl::StrToInt(ui->Edit22->text());
    const std::int32_t ya = vcl::StrToInt(ui->Edit23->text());
    const std::int32_t yb = vcl::StrToInt(ui->Edit24->text());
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
