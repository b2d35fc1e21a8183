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

// A control the Tab key reaches, under a stored name.
bool IsTabStop(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() &&
           !widget->objectName().isEmpty() &&
           !widget->objectName().startsWith(QLatin1String("qt_"));
}

// Builds a stored form on `form`: each control gets its loaded font as uic sets it, then the
// stored colours and borders; each label is measured once, at the end.
template <typename FormUi> void SetUpStoredForm(FormUi& formUi, QWidget* form) {
    const TLabel::FittingDeferral deferral;
    const vcl::StoredFontLoading fonts;
    formUi.setupUi(form);
    vcl::LoadStoredForm(form);
}

} // namespace

Tform1::Tform1(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Tform1>()), idleTurn(new QTimer(this)) {
    SetUpStoredForm(*ui, this);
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
    // The notebook outlives the page forms: it must not ask for a page while it goes.
    disconnect(ui->TabbedNotebook1, nullptr, this, nullptr);
    ui->TabbedNotebook1->tabBar()->removeEventFilter(this);
}

bool Tform1::isPageBuilt(int index) const {
    switch (index) {
    case 0:
        return true;
    case 1:
        return matricesUi != nullptr;
    case 2:
        return equationsUi != nullptr;
    case 3:
        return geometryUi != nullptr;
    case 4:
        return trigonometryUi != nullptr;
    case 5:
        return authorUi != nullptr;
    default:
        return false;
    }
}

void Tform1::ensurePage(int index) {
    if (isPageBuilt(index) || index < 0)
        return;
    switch (index) {
    case 1:
        buildPage(matricesUi, ui->TabPage2);
        vcl::ConnectNotify(matricesUi->BitBtn2, &QPushButton::clicked, this, &Tform1::BitBtn2Click);
        vcl::ConnectNotify(matricesUi->BitBtn4, &QPushButton::clicked, this, &Tform1::BitBtn4Click);
        vcl::ConnectNotify(matricesUi->BitBtn1, &QPushButton::clicked, this, &Tform1::BitBtn1Click);
        break;
    case 2:
        buildPage(equationsUi, ui->TabPage3);
        vcl::ConnectNotify(equationsUi->Button1, &QPushButton::clicked, this,
                           &Tform1::Button1Click);
        vcl::ConnectNotify(equationsUi->Button5, &QPushButton::clicked, this,
                           &Tform1::Button5Click);
        break;
    case 3:
        buildPage(geometryUi, ui->TabPage4);
        vcl::ConnectNotify(geometryUi->Button2, &QPushButton::clicked, this, &Tform1::Button2Click);
        vcl::ConnectNotify(geometryUi->Button3, &QPushButton::clicked, this, &Tform1::Button3Click);
        break;
    case 4:
        buildPage(trigonometryUi, ui->TabPage5);
        break;
    case 5:
        buildPage(authorUi, ui->TabPage6);
        break;
    default:
        return;
    }
    chainTabStops();
}

void Tform1::ensureAllPages() {
    for (int index = 0; index < ui->TabbedNotebook1->count(); ++index)
        ensurePage(index);
}

template <typename PageUi> void Tform1::buildPage(std::unique_ptr<PageUi>& pageUi, QWidget* page) {
    pageUi = std::make_unique<PageUi>();
    SetUpStoredForm(*pageUi, page);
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
    QList<QWidget*> stops[6];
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

void Tform1::Panel2MouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    setFontStyle(ui->Label2, false, false);
    setFontStyle(ui->Label2, true, false);
}
