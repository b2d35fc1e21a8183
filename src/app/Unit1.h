// The main window: the stored form, its fixed furniture and the eleven event handlers.
// The first frame shows the cover page only, so the window starts with the controls of the
// cover and the frame; the controls of each other page are built the first time the page is
// about to be needed: the pointer over its tab, the page shown, or, in idle turns after the
// window has drawn, the pages a keystroke away from the current one (Ctrl+Tab and
// Ctrl+Shift+Tab go round, so the cover's are Matrizes and Author). Once built, a page's
// controls are found by their stored names and take their place in the stored tab order:
//   form.isPageBuilt(1) == false;  form.findChild<QWidget*>("Edit1") == nullptr
//   form.ensurePage(1);            // Edit1 ... Edit15, BitBtn1 ... exist, after the tab row
// Each page is one unit: its stored form (Unit1Matrices.ui), its file (Unit1Matrices.cpp) with
// its builder, its wiring and its handlers, and one row of the table of pages in Unit1.cpp,
// from which the window derives everything else it knows about the pages.
#pragma once

#include "runtime/Application.h"

#include <QSet>
#include <QWidget>

#include <memory>

class QTimer;

namespace Ui {
class Tform1;
class MatricesPage;
class EquationsPage;
class GeometryPage;
} // namespace Ui

class Tform1 : public QWidget {
    Q_OBJECT
public:
    explicit Tform1(QWidget* parent = nullptr);
    ~Tform1() override;

    // Builds the controls of notebook page `index` unless they exist (the cover, page 0, is
    // built with the window; an index the notebook does not have builds nothing); a page shown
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
    // A row of the table of pages (Unit1.cpp): the notebook's tab page that holds the page, and
    // its builder, which sets up the page's form there and wires its handlers; the cover has
    // none, it is built with the window.
    struct Page {
        QWidget* Ui::Tform1::*place;
        void (Tform1::*build)(QWidget* tabPage);
    };
    static const Page kPages[];
    const Page* pageAt(int index) const;

    // The builders, each in its page's file.
    void buildMatricesPage(QWidget* tabPage);
    void buildEquationsPage(QWidget* tabPage);
    void buildGeometryPage(QWidget* tabPage);
    void buildTrigonometryPage(QWidget* tabPage);
    void buildAuthorPage(QWidget* tabPage);
    // Builds a stored form on `form`: each control gets its loaded font as uic sets it, then
    // the stored colours and borders; each label is measured once, at the end.
    template <typename FormUi> static void setUpStoredForm(FormUi& formUi, QWidget* form);
    // What every builder does: the page's form made (the window owns it) and set up on
    // `tabPage` as the window's own, Enter on a focused button, the fields' undo histories
    // bounded, the controls shown on a page shown. Returns the form, for the handlers.
    template <typename PageUi> PageUi* buildPage(QWidget* tabPage);
    void finishPage(QWidget* tabPage);
    void chainTabStops();
    // The page shown now is built, and its neighbours will be in the idle turns after it.
    void pageChanged(int index);
    // Builds one unbuilt neighbour of the current page, and asks for another idle turn while
    // one is left.
    void buildNeighbourWhenIdle();

    std::unique_ptr<Ui::Tform1> ui;
    // The forms of the pages with handlers, once built.
    Ui::MatricesPage* matricesUi = nullptr;
    Ui::EquationsPage* equationsUi = nullptr;
    Ui::GeometryPage* geometryUi = nullptr;
    QSet<const QWidget*> builtPages; // the tab pages whose builder has run
    QTimer* idleTurn;
    bool drawn = false;
};
