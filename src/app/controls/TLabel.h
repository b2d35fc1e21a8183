// An opaque one-line label: it fills its rectangle with its parent's Window colour and draws
// its text from the top-left corner in its WindowText colour. It is always as large as its
// text (trailing blanks included) and keeps its left edge when it resizes:
//   label->move(520, 48); label->setText("Sair do Programa");   // -> width 93 in Arimo 11 bold
// Setting the same text or an equal font does nothing: no resize, no repaint.
// It takes every mouse event over it; none reaches its parent.
#pragma once

#include "ClickTracker.h"

#include <QLabel>

namespace vcl {

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    // Hides QLabel::setText so that the label follows its text; use it through TLabel.
    void setText(const QString& text);

    // While one lives, labels do not measure themselves; when the last one ends, each label
    // that changed meanwhile is fitted once, with the font it has then. The stored form is
    // built and loaded under one, so that no label loads the fonts it has only on the way.
    //   { TLabel::FittingDeferral deferral; ui->setupUi(form); vcl::LoadStoredForm(form); }
    class FittingDeferral {
    public:
        FittingDeferral();
        ~FittingDeferral();
        FittingDeferral(const FittingDeferral&) = delete;
        FittingDeferral& operator=(const FittingDeferral&) = delete;
    };

signals:
    // Left button pressed and released over the label.
    void Click();
    // x, y in the label's coordinates.
    void MouseMove(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void fitToText();

    QFont measuredFont_;
    bool fitPending_ = false;
    vcl::ClickTracker clicks_;
};

} // namespace vcl
