// The main window: the stored form, its fixed furniture and the eleven event handlers.
// The first frame shows the cover page only, so the window starts with the controls of the
// cover and the frame; the controls of each other page are built the first time the page is
// about to be needed: the pointer over its tab, the page shown, or, in idle turns after the
// window has drawn, the pages a keystroke away from the current one (Ctrl+Tab and
// Ctrl+Shift+Tab go round, so the cover's are Matrizes and Author). Once built, a page's
// controls are found by their stored names and take their place in the stored tab order:
//   form.isPageBuilt(1) == false;  form.findChild<QWidget*>("Edit1") == nullptr
//   form.ensurePage(1);            // Edit1 ... Edit15, BitBtn1 ... exist, after the tab row
#pragma once

#include "runtime/Application.h"

#include <QWidget>

#include <memory>

class QTimer;

namespace Ui {
class Tform1;
class MatricesPage;
class EquationsPage;
class GeometryPage;
class TrigonometryPage;
class AuthorPage;
} // namespace Ui

class Tform1 : public QWidget {
    Q_OBJECT
public:
    explicit Tform1(QWidget* parent = nullptr);
    ~Tform1() override;

    // Builds the controls of notebook page `index` (0-5) unless they exist; a page shown
    // already shows them at once.
    void ensurePage(int index);
    void ensureAllPages();
    bool isPageBuilt(int index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    template <typename PageUi> void buildPage(std::unique_ptr<PageUi>& pageUi, QWidget* page);
    void chainTabStops();
    // The page shown now is built, and its neighbours will be in the idle turns after it.
    void pageChanged(int index);
    // Builds one unbuilt neighbour of the current page, and asks for another idle turn while
    // one is left.
    void buildNeighbourWhenIdle();

    std::unique_ptr<Ui::Tform1> ui;
    std::unique_ptr<Ui::MatricesPage> matricesUi;
    std::unique_ptr<Ui::EquationsPage> equationsUi;
    std::unique_ptr<Ui::GeometryPage> geometryUi;
    std::unique_ptr<Ui::TrigonometryPage> trigonometryUi;
    std::unique_ptr<Ui::AuthorPage> authorUi;
    QTimer* idleTurn;
    bool drawn = false;
};

// The program's one main window.
extern Tform1* form1;
