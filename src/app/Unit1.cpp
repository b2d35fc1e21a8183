#include "Unit1.h"

#include "Unit1Ui.h"
#include "controls/Buttons.h"
#include "controls/FieldText.h"
#include "controls/StoredForm.h"
#include "platform/OuterFrame.h"
#include "runtime/ToolWindowFrame.h"

#include <QMouseEvent>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>

namespace {

// The stored place and outer size of the window, frame included.
constexpr QRect kOuterFrame(85, 72, 658, 459);

void setFontStyle(QWidget* control, bool bold, bool underline) {
    QFont font = control->font();
    font.setBold(bold);
    font.setUnderline(underline);
    control->setFont(font);
}

// A control the Tab key reaches, under a stored name.
bool IsTabStop(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() &&
           !widget->objectName().isEmpty() &&
           !widget->objectName().startsWith(QLatin1String("qt_"));
}

} // namespace

// The table of pages: each of the notebook's pages, the tab page of Unit1.ui that holds it and
// its builder, which is in the page's own file. What the window knows of its pages follows from
// this table and the notebook.
const Tform1::Page Tform1::kPages[] = {
    {&Ui::Tform1::TabPage1, nullptr}, // the cover
    {&Ui::Tform1::TabPage2, &Tform1::buildMatricesPage},
    {&Ui::Tform1::TabPage3, &Tform1::buildEquationsPage},
    {&Ui::Tform1::TabPage4, &Tform1::buildGeometryPage},
    {&Ui::Tform1::TabPage5, &Tform1::buildTrigonometryPage},
    {&Ui::Tform1::TabPage6, &Tform1::buildAuthorPage},
};

Tform1::Tform1(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Tform1>()), idleTurn(new QTimer(this)) {
    setUpStoredForm(*ui, this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (vcl::FrameLeftToProgram())
        vcl::DrawToolWindowFrame(this);
    setGeometry(kOuterFrame);
    vcl::KeepOuterFrame(this, kOuterFrame);
    // The system menu's Close key, where the window manager leaves it to the window (no window
    // manager, or one that binds no Alt+F4).
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this), &QShortcut::activated, this,
            &QWidget::close);

    vcl::ConnectNotify(ui->Label2, &TLabel::Click, this, &Tform1::Label2Click);
    vcl::ConnectMouseMove(ui->Label2, &TLabel::MouseMove, this, &Tform1::Label2MouseMove);
    vcl::ConnectMouseMove(ui->Panel2, &TPanel::MouseMove, this, &Tform1::Panel2MouseMove);
    vcl::ConnectNotify(ui->Image2, &TImage::Click, this, &Tform1::Image2Click);

    connect(ui->TabbedNotebook1, &QTabWidget::currentChanged, this, &Tform1::pageChanged);
    idleTurn->setSingleShot(true);
    idleTurn->setInterval(0);
    connect(idleTurn, &QTimer::timeout, this, &Tform1::buildNeighbourWhenIdle);
    ui->TabbedNotebook1->tabBar()->setMouseTracking(true);
    ui->TabbedNotebook1->tabBar()->installEventFilter(this);
    ensurePage(ui->TabbedNotebook1->currentIndex());

    ui->TabbedNotebook1->setFocus();
}

Tform1::~Tform1() {
    // The notebook must not ask for a page while it goes.
    disconnect(ui->TabbedNotebook1, nullptr, this, nullptr);
    ui->TabbedNotebook1->tabBar()->removeEventFilter(this);
}

const Tform1::Page* Tform1::pageAt(int index) const {
    const QWidget* tabPage = ui->TabbedNotebook1->widget(index);
    for (const Page& page : kPages) {
        if (tabPage && ui.get()->*page.place == tabPage)
            return &page;
    }
    return nullptr;
}

bool Tform1::isPageBuilt(int index) const {
    const Page* page = pageAt(index);
    return page && (!page->build || builtPages.contains(ui.get()->*page->place));
}

void Tform1::ensurePage(int index) {
    const Page* page = pageAt(index);
    if (!page || isPageBuilt(index))
        return;
    QWidget* tabPage = ui.get()->*page->place;
    builtPages.insert(tabPage);
    (this->*page->build)(tabPage);
    chainTabStops();
}

void Tform1::ensureAllPages() {
    for (int index = 0; index < ui->TabbedNotebook1->count(); ++index)
        ensurePage(index);
}

void Tform1::finishPage(QWidget* page) {
    vcl::PressFocusedButtonsOnEnter(page);
    vcl::BoundUndoHistories(page);
    // Children made inside a page on screen stay hidden until shown.
    if (page->isVisible()) {
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            control->show();
    }
}

// The stored tab order across the pages built so far: the tab row, then each page's stops in
// page order, each page's own order as its form stores it.
void Tform1::chainTabStops() {
    QList<QList<QWidget*>> stops(ui->TabbedNotebook1->count());
    for (QWidget* widget = nextInFocusChain(); widget != this;
         widget = widget->nextInFocusChain()) {
        if (!IsTabStop(widget))
            continue;
        for (int index = 1; index < ui->TabbedNotebook1->count(); ++index) {
            if (ui->TabbedNotebook1->widget(index)->isAncestorOf(widget))
                stops[index] << widget;
        }
    }
    QWidget* previous = ui->TabbedNotebook1;
    for (const QList<QWidget*>& page : stops) {
        for (QWidget* stop : page) {
            setTabOrder(previous, stop);
            previous = stop;
        }
    }
}

void Tform1::pageChanged(int index) {
    ensurePage(index);
    if (drawn)
        idleTurn->start();
}

void Tform1::buildNeighbourWhenIdle() {
    const int count = ui->TabbedNotebook1->count();
    const int current = ui->TabbedNotebook1->currentIndex();
    if (current < 0)
        return;
    for (const int neighbour : {(current + 1) % count, (current + count - 1) % count}) {
        if (!isPageBuilt(neighbour)) {
            ensurePage(neighbour);
            idleTurn->start();
            return;
        }
    }
}

bool Tform1::eventFilter(QObject* watched, QEvent* event) {
    // The tab row is on every frame: once it paints, the first frame is being drawn, and what
    // it does not show may be built in the turns after it.
    if (event->type() == QEvent::Paint && !drawn) {
        drawn = true;
        idleTurn->start();
    }
    if (event->type() == QEvent::MouseMove) {
        auto* tabs = static_cast<QTabBar*>(watched);
        ensurePage(tabs->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
    }
    return QWidget::eventFilter(watched, event);
}

void Tform1::Label2Click(vcl::TObject*) {
    close();
}

void Tform1::Image2Click(vcl::TObject*) {
    close();
}

void Tform1::Label2MouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    setFontStyle(ui->Label2, false, true);
}

// The exit link is bold, not underlined, again once the pointer leaves it for the bare panel.
void Tform1::Panel2MouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    setFontStyle(ui->Label2, true, false);
}
