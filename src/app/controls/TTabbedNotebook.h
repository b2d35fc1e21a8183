// A notebook of pages under one row of tabs. Every page stands at (4, 24) and is the
// notebook less 4 pixels at the left, right and bottom and 24 at the top:
//   a 617 x 321 notebook -> pages at (4, 24), 609 x 293
// The tab row never wraps, scrolls or elides and takes the keyboard focus; it and the frame
// are drawn as at 96 dpi whatever the screen's density (Xft.dpi 75: the same tabs, 66, 69,
// 75, 128, 97 and 61 pixels wide). The pages are
// filled with the notebook's inherited Window colour; the tabs and the frame keep the
// application's own colours, on the colour under the row unless their labels would stand out
// less than 4.5 : 1 from it: then on the application's Window colour. Only the current page is
// visible and enabled. No mouse event inside the notebook reaches its parent. The tab row's hidden
// scroll buttons are named in Portuguese: "Rolar as abas para a esquerda", "Rolar as abas para a
// direita".
#pragma once

#include <QTabWidget>

class QProxyStyle;

namespace vcl {

class TTabbedNotebook : public QTabWidget {
    Q_OBJECT
public:
    explicit TTabbedNotebook(QWidget* parent = nullptr);

    static constexpr int kPageLeft = 4;
    static constexpr int kPageTop = 24;
    static constexpr int kPageMargin = 4; // right and bottom

    // Where the pages stand, in the notebook's coordinates.
    QRect pageRect() const;

protected:
    bool event(QEvent* event) override;
    void tabInserted(int index) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void enableCurrentPageOnly();
    // The tab row and the pages stand where the style puts them.
    bool isLaidOut() const;

    QProxyStyle* style_;
    bool labelsChecked_ = false;
};

} // namespace vcl
