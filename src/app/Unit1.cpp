#include "Unit1.h"

#include "Unit1Ui.h"
#include "controls/Buttons.h"
#include "controls/StoredForm.h"
#include "runtime/OuterFrame.h"

Tform1* form1 = nullptr;

namespace {

// The stored place and outer size of the window, frame included.
constexpr QRect kOuterFrame(85, 72, 658, 459);

void setFontStyle(QWidget* control, bool bold, bool underline) {
    QFont font = control->font();
    font.setBold(bold);
    font.setUnderline(underline);
    control->setFont(font);
}

} // namespace

Tform1::Tform1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Tform1>()) {
    {
        // Each control gets its loaded font as uic sets it; each label is measured once.
        const TLabel::FittingDeferral deferral;
        const vcl::StoredFontLoading fonts;
        ui->setupUi(this);
        vcl::LoadStoredForm(this);
    }
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setGeometry(kOuterFrame);
    vcl::KeepOuterFrame(this, kOuterFrame);

    vcl::ConnectNotify(ui->Label2, &TLabel::Click, this, &Tform1::Label2Click);
    vcl::ConnectMouseMove(ui->Label2, &TLabel::MouseMove, this, &Tform1::Label2MouseMove);
    vcl::ConnectMouseMove(ui->Panel2, &TPanel::MouseMove, this, &Tform1::Panel2MouseMove);
    vcl::ConnectNotify(ui->Image2, &TImage::Click, this, &Tform1::Image2Click);
    vcl::ConnectNotify(ui->BitBtn2, &QPushButton::clicked, this, &Tform1::BitBtn2Click);
    vcl::ConnectNotify(ui->BitBtn4, &QPushButton::clicked, this, &Tform1::BitBtn4Click);
    vcl::ConnectNotify(ui->BitBtn1, &QPushButton::clicked, this, &Tform1::BitBtn1Click);
    vcl::ConnectNotify(ui->Button1, &QPushButton::clicked, this, &Tform1::Button1Click);
    vcl::ConnectNotify(ui->Button5, &QPushButton::clicked, this, &Tform1::Button5Click);
    vcl::ConnectNotify(ui->Button2, &QPushButton::clicked, this, &Tform1::Button2Click);
    vcl::ConnectNotify(ui->Button3, &QPushButton::clicked, this, &Tform1::Button3Click);
    vcl::PressFocusedButtonsOnEnter(this);

    ui->TabbedNotebook1->setFocus();
}

Tform1::~Tform1() = default;

void Tform1::Label2Click(vcl::TObject*) {
    close();
}

void Tform1::Image2Click(vcl::TObject*) {
    close();
}

void Tform1::Label2MouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    setFontStyle(ui->Label2, false, true);
}

void Tform1::Panel2MouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    setFontStyle(ui->Label2, false, false);
    setFontStyle(ui->Label2, true, false);
}
