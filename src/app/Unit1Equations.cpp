#include "Unit1.h"

#include "arithmetic.h"
#include "controls/TEdit.h"
#include "runtime/Application.h"
#include "runtime/SysUtils.h"
#include "ui_Unit1.h"

void Tform1::Button1Click(vcl::TObject*) {
    for (const QLineEdit* field : {ui->Edit16, ui->Edit17, ui->Edit18}) {
        if (field->text().isEmpty()) {
            vcl::ShowMessage(QStringLiteral("Esta faltando colocar algum valor!"));
            return;
        }
    }
    ui->Memo1->clearLines();
    const std::int32_t a = vcl::StrToInt(ui->Edit16->text());
    const std::int32_t b = vcl::StrToInt(ui->Edit17->text());
    const std::int32_t c = vcl::StrToInt(ui->Edit18->text());
    const quorvel::DiscriminantValues values = quorvel::Discriminant(a, b, c);

    using vcl::FloatToStr;
    ui->Memo1->addLine("Delta = " + FloatToStr(b) + " x " + FloatToStr(b) + " - 4 x " +
                       FloatToStr(a) + " x " + FloatToStr(c));
    ui->Memo1->addLine("Delta = " + FloatToStr(values.square) + " - " + FloatToStr(values.product));
    ui->Memo1->addLine("Delta = " + FloatToStr(values.delta));
    ui->Memo1->addLine(QString());
    ui->Memo1->addLine(QStringLiteral("OBS: O valor de delta não pode ser negativo!"));
    ui->Memo1->addLine(QString());
    ui->Memo1->addLine(QStringLiteral("Calcule agora o valor de x1 e x2 !"));
    ui->Memo1->addLine(QString());
}

void Tform1::Button5Click(vcl::TObject*) {
    for (QLineEdit* field : {ui->Edit16, ui->Edit17, ui->Edit18})
        vcl::SetText(field, QString());
    ui->Memo1->clearLines();
}
