#include "Unit1.h"

#include "Unit1Ui.h"
#include "arithmetic/arithmetic.h"
#include "controls/TEdit.h"
#include "runtime/Application.h"
#include "runtime/SysUtils.h"

#include <array>

void Tform1::Button2Click(vcl::TObject*) {
    const std::array fields{geometryUi->Edit20, geometryUi->Edit22, geometryUi->Edit23,
                            geometryUi->Edit24};
    if (vcl::AnyEmpty(fields)) {
        vcl::ShowMessage(QStringLiteral("Esta faltando colocar algum valor! "));
        return;
    }
    const auto [xa, xb, ya, yb] = vcl::ReadIntegers(fields);
    const quorvel::DistanceAndMidpointValues values = quorvel::DistanceAndMidpoint(xa, xb, ya, yb);
    vcl::SetText(geometryUi->Edit21, vcl::FloatToStr(values.squaredDistance));
    vcl::SetText(geometryUi->Edit25, vcl::FloatToStr(values.midpointX));
    vcl::SetText(geometryUi->Edit26, vcl::FloatToStr(values.midpointY));
}

void Tform1::Button3Click(vcl::TObject*) {
    for (QLineEdit* field :
         {geometryUi->Edit20, geometryUi->Edit22, geometryUi->Edit23, geometryUi->Edit21,
          geometryUi->Edit24, geometryUi->Edit25, geometryUi->Edit26})
        vcl::SetText(field, QString());
}
