/*
 * Builds the equations page and runs its two buttons: one reads the three coefficients and lists
 * the worked discriminant in the memo, the other empties the fields and the memo. The builder
 * stores the form's pointer before it connects the buttons, because both handlers reach their
 * controls through it.
 */
#include "Unit1.h"

#include "Unit1Ui.h"
#include "controls/FieldText.h"
#include "numbers/worksheet.h"
#include "runtime/Application.h"
#include "ui_Unit1Equations.h"

#include <array>
#include <string>

void Tform1::buildEquationsPage(QWidget* tabPage) {
    equationsUi = buildPage<Ui::EquationsPage>(tabPage);
    vcl::ConnectNotify(equationsUi->Button1, &QPushButton::clicked, this, &Tform1::Button1Click);
    vcl::ConnectNotify(equationsUi->Button5, &QPushButton::clicked, this, &Tform1::Button5Click);
}

void Tform1::Button1Click(vcl::TObject*) {
    const std::array fields{equationsUi->Edit16, equationsUi->Edit17, equationsUi->Edit18};
    if (vcl::AnyEmpty(fields)) {
        vcl::ShowMessage(QStringLiteral("Esta faltando colocar algum valor!"));
        return;
    }
    equationsUi->Memo1->clearLines(); // before reading: a text that is not a number leaves it empty
    // The values come in the order of the array: 1, 5 and 6 in Edit16, Edit17 and Edit18 give a =
    // 1, b = 5, c = 6.
    const auto [a, b, c] = vcl::ReadIntegers(fields);
    for (const std::string& line :
         quorvel::DiscriminantWorksheet(a, b, c, vcl::Application->decimalSeparator()))
        equationsUi->Memo1->addLine(QString::fromStdString(line));
}

void Tform1::Button5Click(vcl::TObject*) {
    for (QLineEdit* field : {equationsUi->Edit16, equationsUi->Edit17, equationsUi->Edit18})
        vcl::SetText(field, QString());
    equationsUi->Memo1->clearLines();
}
