#include "Unit1.h"

#include "Unit1Ui.h"
#include "controls/TEdit.h"
#include "runtime/Application.h"
#include "runtime/SysUtils.h"
#include "worksheet.h"

#include <array>
#include <string>

void Tform1::Button1Click(vcl::TObject*) {
    const std::array fields{ui->Edit16, ui->Edit17, ui->Edit18};
    if (vcl::AnyEmpty(fields)) {
        vcl::ShowMessage(QStringLiteral("Esta faltando colocar algum valor!"));
        return;
    }
    ui->Memo1->clearLines(); // before reading: a text that is not a number leaves it empty
    const auto [a, b, c] = vcl::ReadIntegers(fields);
    for (const std::string& line :
         quorvel::DiscriminantWorksheet(a, b, c, vcl::Application->decimalSeparator()))
        ui->Memo1->addLine(QString::fromStdString(line));
}

void Tform1::Button5Click(vcl::TObject*) {
    for (QLineEdit* field : {ui->Edit16, ui->Edit17, ui->Edit18})
        vcl::SetText(field, QString());
    ui->Memo1->clearLines();
}
