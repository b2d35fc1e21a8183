// Qt's own texts in the window follow the user's language of messages: the context menus of an
// editable field, a read-only result field and the memo, in Portuguese under pt_BR and in
// English under C.
#include "WindowTestCase.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// A menu's entries as they read, without access-key marks or shortcuts; "-" for a separator.
QStringList entriesOf(const QMenu* menu) {
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-")
                                          : action->text().section('\t', 0, 0).remove('&'));
    return entries;
}

bool portuguese() {
    return qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("pt_BR"));
}

} // namespace

class TestToolkitTexts : public WindowTestCase {
    Q_OBJECT
private slots:
    void contextMenusSpeakTheUsersLanguage_data();
    void contextMenusSpeakTheUsersLanguage();
};

void TestToolkitTexts::contextMenusSpeakTheUsersLanguage_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("portuguese");
    QTest::addColumn<QStringList>("english");
    const QStringList editablePt{"Desfazer", "Refazer", "-", "Recortar",       "Copiar",
                                 "Colar",    "Excluir", "-", "Selecionar tudo"};
    const QStringList editableEn{"Undo",  "Redo",   "-", "Cut",       "Copy",
                                 "Paste", "Delete", "-", "Select All"};
    const QStringList readOnlyPt{"Copiar", "-", "Selecionar tudo"};
    const QStringList readOnlyEn{"Copy", "-", "Select All"};
    QTest::newRow("matrix element") << "Edit5" << editablePt << editableEn;
    QTest::newRow("editable result") << "Edit21" << editablePt << editableEn;
    QTest::newRow("read-only result") << "Edit14" << readOnlyPt << readOnlyEn;
    QTest::newRow("memo") << "Memo1" << readOnlyPt << readOnlyEn;
}

// The menu a right click opens, read and closed.
void TestToolkitTexts::contextMenusSpeakTheUsersLanguage() {
    QFETCH(QString, control);
    QFETCH(QStringList, portuguese);
    QFETCH(QStringList, english);
    QWidget* target = app->showPageOf(control);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(target))
        target = memo->viewport();

    const QPoint inside(4, 4);
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, target->mapToGlobal(inside));
    QApplication::sendEvent(target, &click);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    const QStringList shown = entriesOf(menu);
    menu->close();
    QCOMPARE(shown, ::portuguese() ? portuguese : english);
}

QTEST_MAIN(TestToolkitTexts)
#include "tst_toolkit_texts.moc"
