// What assistive technology learns from the window through QAccessible: a name for every
// control of the calculator pages, names that tell the fields of a page apart and place the
// matrix elements, the labels as the buddies of their fields, pictures that say what they
// show, the exit link and icon as controls that can be pressed, button names that tell the
// buttons of a page apart, and the notebook's hidden scroll buttons named in Portuguese.
#include "DataTable.h"
#include "Fields.h"
#include "WindowTestCase.h"
#include "controls/TImage.h"

#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

namespace {

// Ends the run through qFatal when Qt has no interface for the control, so callers use the result
// without a null check. Qt's accessibility cache owns the interface: nobody here deletes it. The
// control itself must not be null, because the failure message reads its objectName.
QAccessibleInterface* accessible(QObject* control) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(control->objectName()));
    return iface;
}

// Asks the interface rather than the widget's accessibleName property, so the tests compare what a
// screen reader would receive, including a name that Qt derives from a caption or a buddy label.
QString nameOf(QObject* control) {
    return accessible(control)->text(QAccessible::Name);
}

// Counts single-line and multi-line edits alike. The second cast matters beyond the field count: a
// QPlainTextEdit is also a QFrame, and the naming test relies on this function to keep it from
// being skipped as a mere frame.
bool isField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

} // namespace

// Qt Test pairs each slot with the slot of the same name plus _data and runs it once per row, so
// both names must change together. The controls are reached through the inherited app.
class TestAccessibility : public WindowTestCase {
    Q_OBJECT
private slots:

    void everyControlOfACalculatorPageIsNamed_data();
    void everyControlOfACalculatorPageIsNamed();
    void fieldsOfOnePageHaveDistinctNames_data();
    void fieldsOfOnePageHaveDistinctNames();
    void matrixFieldsNameTheRowAndColumnWhereTheyStand_data();
    void matrixFieldsNameTheRowAndColumnWhereTheyStand();
    void fieldsSayWhatTheyHold_data();
    void fieldsSayWhatTheyHold();
    void resultFieldsAreReadOnlyWhereTheyCannotBeTyped_data();
    void resultFieldsAreReadOnlyWhereTheyCannotBeTyped();
    void labelsAreTheBuddiesOfTheFieldsTheyStandBefore_data();
    void labelsAreTheBuddiesOfTheFieldsTheyStandBefore();
    void buttonsAreNamedByTheirCaptionAndDescribeWhatTheyDo_data();
    void buttonsAreNamedByTheirCaptionAndDescribeWhatTheyDo();
    void notebookScrollButtonsAreNamedInPortuguese();
    void picturesSayWhatTheyShow_data();
    void picturesSayWhatTheyShow();
    void exitLinkAndIconCanBePressed_data();
    void exitLinkAndIconCanBePressed();

private:
    // The index counts tabs from zero, and the rows use 1 to 3. QTabWidget gives null for an index
    // out of range and the callers dereference the result at once, so a row must name a page that
    // exists.
    QWidget* page(int index) const {
        return app->control<QTabWidget>("TabbedNotebook1")->widget(index);
    }
};

void TestAccessibility::everyControlOfACalculatorPageIsNamed_data() {
    const DataTable<int> row("index");
    row("Matrizes", 1);
    row("Equações", 2);
    row("Geometria Analítica", 3);
}

void TestAccessibility::everyControlOfACalculatorPageIsNamed() {
    QFETCH(int, index);
    // The search is recursive, so controls nested in panels or frames are checked too.
    const QList<QWidget*> controls = page(index)->findChildren<QWidget*>();
    QVERIFY(!controls.isEmpty());
    for (QWidget* control : controls) {
        if (control->objectName().isEmpty() || control->objectName().startsWith("qt_"))
            continue; // the toolkit's own parts of a field
        // QLabel and QPlainTextEdit both derive from QFrame. Without the two exceptions every
        // label and the memo would be skipped here and could lose their names unnoticed.
        if (qobject_cast<QFrame*>(control) && !qobject_cast<QLabel*>(control) && !isField(control))
            continue; // the frame around a picture, which says nothing itself
        // Trimmed first, so a name made only of blanks fails like an empty one.
        QVERIFY2(!nameOf(control).trimmed().isEmpty(), qPrintable(control->objectName()));
    }
}

void TestAccessibility::fieldsOfOnePageHaveDistinctNames_data() {
    const DataTable<int, int> row("index", "fields");
    // The 13 elements are the 9 of the 3 × 3 matrix and the 4 of the 2 × 2 one; with the two
    // determinants that makes 15 fields.
    row("Matrizes: 13 elements, 2 results", 1, 15);
    row("Equações: a, b, c, the 0 and the memo", 2, 5);
    row("Geometria Analítica: 4 coordinates, 3 results", 3, 7);
}

void TestAccessibility::fieldsOfOnePageHaveDistinctNames() {
    QFETCH(int, index);
    QFETCH(int, fields);
    QStringList names;
    for (QWidget* control : page(index)->findChildren<QWidget*>())
        if (isField(control))
            names << nameOf(control);
    // Checked before the duplicates, because an empty or short list could pass the next check
    // without proving anything.
    QCOMPARE(names.size(), fields);
    // Sorting puts equal names side by side, where adjacent_find sees them. The unsorted list is
    // kept so that a failure prints the names in the order they were found.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    QVERIFY2(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end(),
             qPrintable(names.join(" | ")));
}

void TestAccessibility::matrixFieldsNameTheRowAndColumnWhereTheyStand_data() {
    const DataTable<QStringList, int, QString> row("fields", "columns", "matrix");
    row("3 × 3", fields::kMatrix3x3, 3, QString::fromUtf8("Matriz 3 × 3"));
    row("2 × 2", fields::kMatrix2x2, 2, QString::fromUtf8("Matriz 2 × 2"));
}

// The row and column come from where a field stands on the page, not from its name.
void TestAccessibility::matrixFieldsNameTheRowAndColumnWhereTheyStand() {
    QFETCH(QStringList, fields);
    QFETCH(int, columns);
    QFETCH(QString, matrix);
    // The distinct y and x positions of the fields, which become the rows and columns of the
    // matrix. They are relative to the parent widget, so the fields of one matrix must share a
    // parent for the comparison to mean anything.
    QList<int> tops, lefts;
    for (const QString& name : fields) {
        const QWidget* field = app->control(name);
        if (!tops.contains(field->y()))
            tops << field->y();
        if (!lefts.contains(field->x()))
            lefts << field->x();
    }
    // Once sorted, the place of a position in its list is its row from the top or its column from
    // the left, whatever order the fields were listed in.
    std::sort(tops.begin(), tops.end());
    std::sort(lefts.begin(), lefts.end());
    // For 3 × 3 this is 9 / 3 = 3 rows. Fields of one row must share exactly the same y: one of
    // them a pixel off would add a fourth entry and fail here.
    QCOMPARE(tops.size(), fields.size() / columns);
    QCOMPARE(lefts.size(), columns);
    for (const QString& name : fields) {
        QWidget* field = app->control(name);
        // indexOf counts from zero and the spoken rows from one. A field at the second top and the
        // third left of the 3 × 3 matrix must be called "Matriz 3 × 3, linha 2, coluna 3".
        const int row = static_cast<int>(tops.indexOf(field->y())) + 1;
        const int column = static_cast<int>(lefts.indexOf(field->x())) + 1;
        QCOMPARE(nameOf(field),
                 QString("%1, linha %2, coluna %3").arg(matrix).arg(row).arg(column));
    }
}

void TestAccessibility::fieldsSayWhatTheyHold_data() {
    const DataTable<QString, QString> row("field", "name");
    row("3 × 3 result", "Edit14", "Determinante da matriz 3 × 3");
    row("2 × 2 result", "Edit15", "Determinante da matriz 2 × 2");
    row("a", "Edit16", "Coeficiente a");
    row("b", "Edit17", "Coeficiente b");
    row("c", "Edit18", "Coeficiente c");
    row("the 0 after c =", "Edit19", "Termo independente igualado a zero");
    row("the memo, as its heading", "Memo1", "Resolução");
    row("XA", "Edit20", "Ponto A, coordenada X");
    row("XB: the field after the distance", "Edit22", "Ponto B, coordenada X");
    row("YA", "Edit23", "Ponto A, coordenada Y");
    row("YB", "Edit24", "Ponto B, coordenada Y");
    row("squared distance, second in tab order", "Edit21", "Distância ao quadrado");
    row("midpoint X", "Edit25", "Ponto médio, coordenada X");
    row("midpoint Y", "Edit26", "Ponto médio, coordenada Y");
}

void TestAccessibility::fieldsSayWhatTheyHold() {
    QFETCH(QString, field);
    QFETCH(QString, name);
    QCOMPARE(nameOf(app->control(field)), name);
}

void TestAccessibility::resultFieldsAreReadOnlyWhereTheyCannotBeTyped_data() {
    const DataTable<QString, bool> row("field", "readOnly");
    row("3 × 3 result", "Edit14", true);
    row("2 × 2 result", "Edit15", true);
    row("the 0 after c =", "Edit19", true);
    row("memo", "Memo1", true);
    row("a matrix element", "Edit5", false);
    row("geometry results can be typed into", "Edit21", false);
}

void TestAccessibility::resultFieldsAreReadOnlyWhereTheyCannotBeTyped() {
    QFETCH(QString, field);
    QFETCH(bool, readOnly);
    QWidget* control = app->showPageOf(field);
    const QAccessible::State state = accessible(control)->state();
    // The state flags are bit-fields, so the flag is converted to bool to give QCOMPARE two values
    // of one type.
    QCOMPARE(bool(state.readOnly), readOnly);
    // Holds for the read-only rows too: a result that cannot be typed must still be reachable by
    // focus, or a keyboard user could not get to it.
    QVERIFY(state.focusable);
}

void TestAccessibility::labelsAreTheBuddiesOfTheFieldsTheyStandBefore_data() {
    const DataTable<QString, QString> row("label", "field");
    row("Det: of the 3 × 3 block", "Label7", "Edit14");
    row("Det: of the 2 × 2 block", "Label6", "Edit15");
    row("a", "Label12", "Edit16");
    row("b", "Label13", "Edit17");
    row("c", "Label14", "Edit18");
    row("=", "Label16", "Edit19");
    row("Resolução heads the memo", "Label9", "Memo1");
    row("XA", "Label22", "Edit20");
    row("XB", "Label23", "Edit22");
    row("YA", "Label24", "Edit23");
    row("YB", "Label25", "Edit24");
    row("Raiz de", "Label19", "Edit21");
    row("Ponto médio de X", "Label20", "Edit25");
    row("Ponto médio de Y", "Label21", "Edit26");
}

void TestAccessibility::labelsAreTheBuddiesOfTheFieldsTheyStandBefore() {
    QFETCH(QString, label);
    QFETCH(QString, field);
    auto* labelControl = app->control<QLabel>(label);
    QWidget* fieldControl = app->control(field);
    // The widget property is compared first; the rest checks that the same link reaches assistive
    // technology, from the label to the field and back.
    QCOMPARE(labelControl->buddy(), fieldControl);

    QAccessibleInterface* labelIface = accessible(labelControl);
    QAccessibleInterface* fieldIface = accessible(fieldControl);
    const auto labelled = labelIface->relations(QAccessible::Labelled);
    // Must precede first(), which may not be called on an empty list.
    QCOMPARE(labelled.size(), 1);
    // Comparing pointers works because Qt caches one interface per object.
    QCOMPARE(labelled.first().first, fieldIface);
    const auto labels = fieldIface->relations(QAccessible::Label);
    // Exactly one: a second label with the same buddy would give the field two labels and fail.
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first, labelIface);
    // A buddy adds no access key: the caption is drawn as it was.
    QVERIFY(!labelControl->text().contains('&'));
}

void TestAccessibility::buttonsAreNamedByTheirCaptionAndDescribeWhatTheyDo_data() {
    // Shares the page rows, so a page added there is covered here as well.
    everyControlOfACalculatorPageIsNamed_data();
}

void TestAccessibility::buttonsAreNamedByTheirCaptionAndDescribeWhatTheyDo() {
    QFETCH(int, index);
    QStringList names;
    QStringList descriptions;
    for (QPushButton* button : page(index)->findChildren<QPushButton*>()) {
        QAccessibleInterface* iface = accessible(button);
        QCOMPARE(iface->role(), QAccessible::Button);
        // The caption, and what tells apart buttons of one caption.
        const QString name = iface->text(QAccessible::Name);
        // Only the start has to match, which leaves room for words after the caption that tell two
        // equally captioned buttons apart.
        QVERIFY2(name.startsWith(button->text()), qPrintable(name));
        QVERIFY2(!names.contains(name), qPrintable(name));
        names << name;
        const QString description = iface->text(QAccessible::Description);
        QVERIFY2(!description.isEmpty(), qPrintable(button->objectName()));
        // Descriptions must differ within a page as names do, since a text shared by two buttons
        // would not say which does what.
        QVERIFY2(!descriptions.contains(description), qPrintable(description));
        descriptions << description;
    }
    // Keeps the test from passing on a page where the loop found no buttons.
    QVERIFY(descriptions.size() >= 2);
}

void TestAccessibility::notebookScrollButtonsAreNamedInPortuguese() {
    QStringList names;
    // The scroll buttons are direct children that QTabBar makes for itself, so they are found by
    // type; children of other types are passed over.
    for (QObject* child : app->control<QTabWidget>("TabbedNotebook1")->tabBar()->children()) {
        if (auto* scroll = qobject_cast<QAbstractButton*>(child))
            names << nameOf(scroll);
    }
    // Makes the comparison independent of the order of the children: "direita" sorts before
    // "esquerda".
    names.sort();
    // The inner parentheses keep the macro from splitting the braced list at its comma.
    QCOMPARE(names, (QStringList{"Rolar as abas para a direita", "Rolar as abas para a esquerda"}));
}

void TestAccessibility::picturesSayWhatTheyShow_data() {
    const DataTable<QString, QString> row("picture", "name");
    row("cover", "Image1", "Capa do Quorvel");
    row("discriminant card", "Image3", "Cartão de fórmulas: Δ = b² − 4·a·c, x1 e x2");
    row("geometry card", "Image4", "Cartão de fórmulas: distância entre dois pontos e ponto médio");
    row("area card", "Image5", "Cartão de fórmulas de área");
    row("graphs card", "Image6", "Cartão de gráficos e quadrantes");
}

void TestAccessibility::picturesSayWhatTheyShow() {
    QFETCH(QString, picture);
    QFETCH(QString, name);
    QAccessibleInterface* iface = accessible(app->control<vcl::TImage>(picture));
    QCOMPARE(iface->role(), QAccessible::Graphic);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QAccessibleImageInterface* image = iface->imageInterface();
    QVERIFY(image);
    QVERIFY(!image->imageDescription().isEmpty());
    // A plain picture must not offer the press action, or a screen reader would present it as
    // something to activate. indexOf gives -1 when the action is absent.
    QVERIFY(iface->actionInterface()->actionNames().indexOf(
                QAccessibleActionInterface::pressAction()) < 0);
}

void TestAccessibility::exitLinkAndIconCanBePressed_data() {
    // The two names differ in the capital of "Programa", and the comparison is case-sensitive.
    const DataTable<QString, QAccessible::Role, QString> row("control", "role", "name");
    row("exit link", "Label2", QAccessible::Link, "Sair do Programa");
    row("exit icon", "Image2", QAccessible::Button, "Sair do programa");
}

void TestAccessibility::exitLinkAndIconCanBePressed() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QAccessibleInterface* iface = accessible(app->control(control));
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QVERIFY(!iface->text(QAccessible::Description).isEmpty());
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Shows that the window was open before the press, so that finding it hidden afterwards can be
    // put down to the action.
    QVERIFY(app->window()->isVisible());
    // The next line looks at the window without running the event loop, so the press has to hide
    // it before doAction returns. The window object must also survive being closed, as it is asked
    // once more.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!app->window()->isVisible());
}

// Supplies main with the application object that widgets need. The moc file is included after it
// because a Q_OBJECT class defined in a .cpp file has its generated code compiled in that same
// file.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
