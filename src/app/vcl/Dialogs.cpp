/*
 * Shows a text in a modal box with an OK button, and returns once the box is closed. Both entry
 * points go through runBox, which takes the free screen area from the active window, lets
 * textWidget choose a label or a scrolling view, then sizes, centres and runs the dialog. The box
 * lives on the stack and its widgets are its children, so they go with it.
 */
#include "Dialogs.h"

#include "Application.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace vcl {

namespace {

// Measures with the parent's font before creating a widget. On an area of 1920 x 1080 the limits
// are 960 pixels of width and 540 of height.
QWidget* textWidget(const QString& text, const QRect& screen, QWidget* parent) {
    const int maxWidth = screen.width() / 2;
    const QFontMetrics metrics(parent->font());
    const bool oneLine = metrics.horizontalAdvance(text) <= maxWidth && !text.contains('\n');
    // Word wrap does not break inside a word, so a longer word makes this rectangle wider than
    // maxWidth, which the test below detects.
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, maxWidth, 0), Qt::TextWordWrap, text);
    const bool wrapsAtWords =
        wrapped.width() <= maxWidth && wrapped.height() <= screen.height() / 2;

    if (oneLine || wrapsAtWords) {
        auto* label = new QLabel(text, parent);
        label->setObjectName("messageText");
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::NoFocus);
        // A single line keeps its natural width and the box shrinks to it; wrapped text needs a
        // set width, since its height follows from it.
        if (!oneLine) {
            label->setWordWrap(true);
            label->setFixedWidth(maxWidth);
        }
        return label;
    }

    // A word wider than the box, or more lines than the screen holds: wrap anywhere, scroll.
    auto* view = new QPlainTextEdit(parent);
    view->setObjectName("messageText");
    view->setPlainText(text);
    view->setReadOnly(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Focus by click only: Tab does not stop here.
    view->setFocusPolicy(Qt::ClickFocus);
    view->viewport()->setAutoFillBackground(false);
    view->setFixedSize(maxWidth, screen.height() / 2);
    return view;
}

void runBox(const QString& text, bool stopIcon) {
    QWidget* owner = QApplication::activeWindow();
    QDialog box(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    box.setObjectName(stopIcon ? "errorBox" : "messageBox");
    box.setWindowTitle(Application ? Application->title() : QString());
    box.setModal(true);

    // Without an active window the primary screen serves; without any screen, a nominal area keeps
    // the sizes above zero.
    const QScreen* screen =
        owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);

    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    if (stopIcon) {
        auto* icon = new QLabel(&box);
        icon->setObjectName("stopIcon");
        const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        icon->setPixmap(box.style()
                            ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box)
                            .pixmap(size, size));
        body->addWidget(icon, 0, Qt::AlignTop);
    }
    body->addWidget(textWidget(text, area, &box), 1);

    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setObjectName("okButton");
    ok->setDefault(true);
    ok->setAutoDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(&box);
    // The dialog takes the size its layout asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(16);
    layout->addLayout(body);
    layout->addLayout(buttons);

    // The size must be settled before the move, which uses it: a 400 x 200 box on a 1920 x 1080
    // area at the origin goes to (959, 539) - (199, 99) = (760, 440).
    box.adjustSize();
    box.move(area.center() - box.rect().center());
    ok->setFocus();
    box.exec();
}

} // namespace

void ShowMessage(const QString& text) {
    runBox(text, false);
}

void ShowErrorBox(const QString& text) {
    runBox(text, true);
}

} // namespace vcl
