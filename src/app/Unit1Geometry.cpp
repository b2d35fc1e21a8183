/*
 * Builds the analytic-geometry page and runs its two buttons: one computes from the coordinates of
 * two points, the other empties the page. The form's pointer is set in the builder before the
 * handlers that use it are connected.
 */
#include "Unit1.h"

#include "Unit1Ui.h"
#include "arithmetic/arithmetic.h"
#include "controls/FieldText.h"
#include "runtime/Application.h"
#include "ui_Unit1Geometry.h"

#include <array>
#include <string>

void Tform1::buildGeometryPage(QWidget* tabPage) {
    geometryUi = buildPage<Ui::GeometryPage>(tabPage);
    vcl::ConnectNotify(geometryUi->Button2, &QPushButton::clicked, this, &Tform1::Button2Click);
    vcl::ConnectNotify(geometryUi->Button3, &QPushButton::clicked, this, &Tform1::Button3Click);
}

void Tform1::Button2Click(vcl::TObject*) {
    // Both x values come first, then both y values: 1, 4, 2, 6 in this order are the points (1, 2)
    // and (4, 6). The names below must keep the same order. Edit21 is left out because it holds a
    // result.
    const std::array fields{geometryUi->Edit20, geometryUi->Edit22, geometryUi->Edit23,
                            geometryUi->Edit24};
    if (vcl::AnyEmpty(fields)) {
        vcl::ShowMessage(QStringLiteral("Esta faltando colocar algum valor! "));
        return;
    }
    const auto [xa, xb, ya, yb] = vcl::ReadIntegers(fields);
    const quorvel::DistanceAndMidpointValues values = quorvel::DistanceAndMidpoint(xa, xb, ya, yb);
    const std::string& separator = vcl::Application->decimalSeparator();
    vcl::SetText(geometryUi->Edit21, vcl::FloatToStr(values.squaredDistance, separator));
    vcl::SetText(geometryUi->Edit25, vcl::FloatToStr(values.midpointX, separator));
    vcl::SetText(geometryUi->Edit26, vcl::FloatToStr(values.midpointY, separator));
}

// Empties coordinates and results alike, so the next Button2Click stops at its message until all
// four coordinates are filled in.
void Tform1::Button3Click(vcl::TObject*) {
    for (QLineEdit* field :
         {geometryUi->Edit20, geometryUi->Edit22, geometryUi->Edit23, geometryUi->Edit21,
          geometryUi->Edit24, geometryUi->Edit25, geometryUi->Edit26})
        vcl::SetText(field, QString());
}
