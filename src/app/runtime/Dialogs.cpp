#include "Dialogs.h"

#include "ToolWindowFrame.h"
#include "platform/Platform.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace vcl {

namespace {

// What a box draws for its text: the same characters, except that
// - a line break of CR LF, or a CR alone, is drawn as LF (a label selects nothing after a CR);
// - the quoted part (from the first to the last "'") is isolated, U+2068 ... U+2069, when it
//   holds a right-to-left character or a bidi control, so that it cannot reorder the rest;
// - a character cluster longer than kClusterDrawn units is drawn with its first kClusterDrawn:
//   shaping a cluster of thousands of combining marks takes seconds, and they all land on one
//   spot, so the rest would darken a few edge pixels at most.
// `source` gives, for each position of `text` and for its end, the position in the message.
struct DrawnText {
    QString text;
    QList<qsizetype> source;
};

constexpr qsizetype kClusterDrawn = 32;
constexpr const char* kMessageBoxName = "messageBox";
constexpr const char* kErrorBoxName = "errorBox";

bool reorders(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(code)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            break;
        }
    }
    return false;
}

int openIsolates(const QString& text) {
    int open = 0;
    for (const QChar c : text) {
        if (c == u'\u2066' || c == u'\u2067' || c == u'\u2068')
            ++open;
        else if (c == u'\u2069' && open > 0)
            --open;
    }
    return open;
}

DrawnText drawnText(const QString& message) {
    DrawnText shown;
    // Appends message[from, to), each cluster cut to kClusterDrawn units.
    const auto append = [&](qsizetype from, qsizetype to) {
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, message.constData() + from,
                                     to - from);
        qsizetype start = from;
        for (qsizetype end = clusters.toNextBoundary(); end > 0; end = clusters.toNextBoundary()) {
            end += from;
            qsizetype drawn = std::min(end, start + kClusterDrawn);
            if (drawn < end && message[drawn - 1].isHighSurrogate())
                --drawn;
            if (message[start] == u'\r') {
                // CR LF, or a CR alone: one line break, drawn as a line feed.
                shown.text += QLatin1Char('\n');
                shown.source << start;
                drawn = start;
            }
            for (qsizetype i = start; i < drawn; ++i) {
                shown.text += message[i];
                shown.source << i;
            }
            start = end;
        }
    };
    const auto mark = [&](char16_t code, qsizetype at) {
        shown.text += QChar(code);
        shown.source << at;
    };
    const qsizetype open = message.indexOf(QLatin1Char('\''));
    const qsizetype close = message.lastIndexOf(QLatin1Char('\''));
    if (open >= 0 && close > open && reorders(message.mid(open + 1, close - open - 1))) {
        // The message reads left to right whatever it quotes (U+200E, a strong left-to-right
        // mark, begins each of its paragraphs); each paragraph of the quoted text is isolated
        // on its own, since a line break ends every isolate and override.
        mark(u'\u200E', 0);
        append(0, open + 1);
        for (qsizetype from = open + 1;;) {
            qsizetype end = from;
            while (end < close && QChar::direction(message[end].unicode()) != QChar::DirB)
                ++end;
            mark(u'\u2068', from);
            append(from, end);
            // Isolates the field text opened and left open end here, and so does its own.
            for (int left = openIsolates(message.mid(from, end - from)); left > 0; --left)
                mark(u'\u2069', end);
            mark(u'\u2069', end);
            if (end == close)
                break;
            from = end + 1;
            if (message[end] == u'\r' && from < close && message[from] == u'\n')
                ++from;
            append(end, from);
            mark(u'\u200E', from);
        }
        append(close, message.size());
    } else {
        append(0, message.size());
    }
    shown.source << message.size();
    return shown;
}

// The message as a screen reader is given it: control characters dropped (over AT-SPI a NUL
// would end the text), every line break a line feed; everything else as typed.
QString spoken(const QString& message) {
    QString text;
    text.reserve(message.size());
    for (qsizetype i = 0; i < message.size(); ++i) {
        const char16_t code = message[i].unicode();
        if (code == u'\r') {
            text += QLatin1Char('\n');
            if (i + 1 < message.size() && message[i + 1] == u'\n')
                ++i;
        } else if (code == u'\n' || code == u'\t' || (code >= 0x20 && code < 0x7f) ||
                   code >= 0xa0) {
            text += message[i];
        }
    }
    return text;
}

// The part of the message that a selection of the drawn text stands for.
QString selectedPart(const QString& message, const DrawnText& shown, qsizetype from, qsizetype to) {
    const qsizetype begin = shown.source.value(from, message.size());
    const qsizetype end = shown.source.value(to, message.size());
    return message.mid(begin, end - begin);
}

// A box's text in a label, drawn as `shown`; it reads, and copies, as the message itself.
class MessageLabel : public QLabel {
public:
    MessageLabel(const QString& message, DrawnText shown, QWidget* parent)
        : QLabel(shown.text, parent), message_(message), shown_(std::move(shown)) {
        setProperty("message", message_);
        setAccessibleName(spoken(message_));
    }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        // The entries of a selectable label's own menu, copying the message's text: the
        // label's own would copy a CR as a line feed, and select nothing after one.
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* copy = menu->addAction(
            QCoreApplication::translate("QWidgetTextControl", "&Copy") + QLatin1Char('\t') +
            QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
        copy->setObjectName(QStringLiteral("edit-copy")); // as the label's own menu names it
        copy->setEnabled(hasSelectedText());
        connect(copy, &QAction::triggered, this,
                [this] { QGuiApplication::clipboard()->setText(selection()); });
        menu->addSeparator();
        QAction* all = menu->addAction(
            QCoreApplication::translate("QWidgetTextControl", "Select All") + QLatin1Char('\t') +
            QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText));
        all->setObjectName(QStringLiteral("select-all"));
        connect(all, &QAction::triggered, this,
                [this] { setSelection(0, static_cast<int>(text().size())); });
        menu->popup(event->globalPos());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (hasSelectedText() && clipboard->supportsSelection())
            clipboard->setText(selection(), QClipboard::Selection);
    }

private:
    QString selection() const {
        const qsizetype from = selectionStart();
        return selectedPart(message_, shown_, from, from + selectedText().size());
    }

    QString message_;
    DrawnText shown_;
};

// A box's text in a scrolling view, drawn as `shown`; it copies as the message itself.
class MessageView : public QPlainTextEdit {
public:
    MessageView(const QString& message, DrawnText shown, QWidget* parent)
        : QPlainTextEdit(parent), message_(message), shown_(std::move(shown)) {
        setProperty("message", message_);
        setAccessibleName(spoken(message_));
    }

    // Laid out once, at the view's final width, as the text arrives.
    void showText() { setPlainText(shown_.text); }

protected:
    QMimeData* createMimeDataFromSelection() const override {
        const QTextCursor cursor = textCursor();
        auto* mime = new QMimeData;
        mime->setText(
            selectedPart(message_, shown_, cursor.selectionStart(), cursor.selectionEnd()));
        return mime;
    }

private:
    QString message_;
    DrawnText shown_;
};

QWidget* textWidget(const QString& message, const QRect& screen, QWidget* parent) {
    DrawnText shown = drawnText(message);
    const QString& text = shown.text;
    const int maxWidth = screen.width() / 2;
    const QFontMetrics metrics(parent->font());
    const int advance = metrics.horizontalAdvance(text);
    const bool oneLine = advance <= maxWidth && !text.contains('\n');
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, maxWidth, 0), Qt::TextWordWrap, text);
    const bool wrapsAtWords =
        wrapped.width() <= maxWidth && wrapped.height() <= screen.height() / 2;

    if (oneLine || wrapsAtWords) {
        auto* label = new MessageLabel(message, std::move(shown), parent);
        label->setObjectName("messageText");
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::NoFocus);
        if (!oneLine) {
            // As wide as its widest line, wrapped or broken, and never wider than the box.
            label->setWordWrap(true);
            label->setFixedWidth(std::min(maxWidth, wrapped.width() + 1));
        }
        return label;
    }

    // A word wider than the box, or more lines than the screen holds: wrap anywhere, scroll.
    auto* view = new MessageView(message, std::move(shown), parent);
    view->setObjectName("messageText");
    view->setReadOnly(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->setFocusPolicy(Qt::ClickFocus);
    view->viewport()->setAutoFillBackground(false);
    view->setFixedSize(maxWidth, screen.height() / 2);
    // Fewer lines than the text's width over the view's cannot hold it: when even those
    // overflow the view, its scroll bar is there from the start, and the text is laid out once.
    if (qint64(advance / maxWidth) * metrics.height() > view->height())
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->showText();
    return view;
}

// The window a box belongs to: the active one, else the program's visible main window (a
// Wayland compositor may have activated none), so that the window system places the box
// over it.
QWidget* boxOwner() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}

// The area a box is fitted to and centred in: the screen's work area, unless a broken window
// manager reports one that no screen has (under 320 x 200, or beyond X11's 32767 pixels), then
// the whole screen, then a 640 x 480 one.
QRect boxArea(const QScreen* screen) {
    const auto real = [](const QRect& area) {
        return area.width() >= 320 && area.height() >= 200 && area.width() <= 32767 &&
               area.height() <= 32767;
    };
    if (screen && real(screen->availableGeometry()))
        return screen->availableGeometry();
    if (screen && real(screen->geometry()))
        return screen->geometry();
    return QRect(0, 0, 640, 480);
}

int openBoxes = 0;

// Swallows the repeats of a key held down over an open box: Return held on the button that
// opened the box would close it at the first repeat.
class KeyRepeatsIgnored : public QObject {
public:
    explicit KeyRepeatsIgnored(QDialog* box) : box_(box) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~KeyRepeatsIgnored() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) ||
            !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        return widget && (widget == box_ || box_->isAncestorOf(widget));
    }

private:
    QDialog* box_;
};

// The two boxes, as the toolkit's own message box presents itself: an alert named by its
// caption, whose description is the message.
class AccessibleBox : public QAccessibleWidget {
public:
    explicit AccessibleBox(QWidget* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Description && type != QAccessible::Value)
            return QAccessibleWidget::text(type);
        const QWidget* message = widget()->findChild<QWidget*>(QStringLiteral("messageText"));
        if (message && !message->accessibleName().isEmpty())
            return message->accessibleName(); // the message as typed, where it is drawn otherwise
        if (const auto* label = qobject_cast<const QLabel*>(message))
            return label->text();
        if (const auto* view = qobject_cast<const QPlainTextEdit*>(message))
            return view->toPlainText();
        return QString();
    }
};

QAccessibleInterface* createBoxInterface(const QString&, QObject* object) {
    const bool box = qobject_cast<const QDialog*>(object) &&
                     (object->objectName() == QLatin1String(kMessageBoxName) ||
                      object->objectName() == QLatin1String(kErrorBoxName));
    return box ? new AccessibleBox(static_cast<QWidget*>(object)) : nullptr;
}

void runBox(const QString& caption, const QString& text, bool stopIcon) {
    QWidget* owner = boxOwner();
    auto owned = std::make_unique<QDialog>(
        owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QDialog& box = *owned;
    box.setObjectName(stopIcon ? kErrorBoxName : kMessageBoxName);
    box.setWindowTitle(caption);
    box.setModal(true);

    const QScreen* screen =
        owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = boxArea(screen);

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
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(16);
    layout->addLayout(body);
    layout->addLayout(buttons);

    if (FrameLeftToProgram())
        DrawToolWindowFrame(&box, FrameSizing::FixedSize); // no Qt frame's maximise button
    box.adjustSize();
    box.move(area.center() - box.rect().center());
    ok->setFocus();
    const KeyRepeatsIgnored repeats(&box);
    ++openBoxes;
    platform::RunBox(std::move(owned));
    --openBoxes;
}

} // namespace

void InstallAccessibleBoxes() {
    QAccessible::installFactory(createBoxInterface);
}

bool AnyBoxIsOpen() {
    return openBoxes > 0;
}

void MessageDialog(const QString& caption, const QString& text) {
    runBox(caption, text, false);
}

void ErrorDialog(const QString& caption, const QString& text) {
    runBox(caption, text, true);
}

} // namespace vcl
