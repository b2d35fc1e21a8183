// The main window: the stored form, its fixed furniture and the eleven event handlers.
#pragma once

#include "runtime/Application.h"

#include <QWidget>

#include <memory>

namespace Ui {
class Tform1;
}

class Tform1 : public QWidget {
    Q_OBJECT
public:
    explicit Tform1(QWidget* parent = nullptr);
    ~Tform1() override;

private slots:
    // Window furniture: the exit link and the exit icon.
    void Label2Click(vcl::TObject* Sender);
    void Label2MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void Panel2MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void Image2Click(vcl::TObject* Sender);
    // Matrices page.
    void BitBtn2Click(vcl::TObject* Sender);
    void BitBtn4Click(vcl::TObject* Sender);
    void BitBtn1Click(vcl::TObject* Sender);
    // Equations page.
    void Button1Click(vcl::TObject* Sender);
    void Button5Click(vcl::TObject* Sender);
    // Analytic-geometry page.
    void Button2Click(vcl::TObject* Sender);
    void Button3Click(vcl::TObject* Sender);

private:
    std::unique_ptr<Ui::Tform1> ui;
};

// The program's one main window.
extern Tform1* form1;
