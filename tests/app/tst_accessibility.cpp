// What assistive technology learns from the window through QAccessible: a name for every
// control of the calculator pages, names that tell the fields of a page apart and place the
// matrix elements, the labels as the buddies of their fields, pictures that say what they
// show, the exit link and icon as controls that can be pressed, button names that tell the
// buttons of a page apart, and the notebook's hidden scroll buttons named in Portuguese.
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

QAccessibleInterface* accessible(QObject* control) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(control->objectName()));
    return iface;
}

QString nameOf(QObject* control) {
    return accessible(control)->text(QAccessible::Name);
}

bool isField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

} // namespace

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
    QWidget* page(int index) const {
        return app->control<QTabWidget>("TabbedNotebook1")->widget(index);
    }
};

void TestAccessibility::everyControlOfACalculatorPageIsNamed_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("Matrizes") << 1;
    QTest::newRow("Equações") << 2;
    QTest::newRow("Geometria Analítica") << 3;
}

void TestAccessibility::everyControlOfACalculatorPageIsNamed() {
    QFETCH(int, index);
    const QList<QWidget*> controls = page(index)->findChildren<QWidget*>();
    QVERIFY(!controls.isEmpty());
    for (QWidget* control : controls) {
        if (control->objectName().isEmpty() || control->objectName().startsWith("qt_"))
            continue; // the toolkit's own parts of a field
        if (qobject_cast<QFrame*>(control) && !qobject_cast<QLabel*>(control) && !isField(control))
            continue; // the frame around a picture, which says nothing itself
        QVERIFY2(!nameOf(control).trimmed().isEmpty(), qPrintable(control->objectName()));
    }
}

void TestAccessibility::fieldsOfOnePageHaveDistinctNames_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("fields");
    QTest::newRow("Matrizes: 13 elements, 2 results") << 1 << 15;
    QTest::newRow("Equações: a, b, c, the 0 and the memo") << 2 << 5;
    QTest::newRow("Geometria Analítica: 4 coordinates, 3 results") << 3 << 7;
}

void TestAccessibility::fieldsOfOnePageHaveDistinctNames() {
    QFETCH(int, index);
    QFETCH(int, fields);
    QStringList names;
    for (QWidget* control : page(index)->findChildren<QWidget*>())
        if (isField(control))
            names << nameOf(control);
    QCOMPARE(names.size(), fields);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    QVERIFY2(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end(),
             qPrintable(names.join(" | ")));
}

void TestAccessibility::matrixFieldsNameTheRowAndColumnWhereTheyStand_data() {
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("matrix");
    QTest::newRow("3 × 3") << fields::kMatrix3x3 << 3 << QString::fromUtf8("Matriz 3 × 3");
    QTest::newRow("2 × 2") << fields::kMatrix2x2 << 2 << QString::fromUtf8("Matriz 2 × 2");
}

// The row and column come from where a field stands on the page, not from its name.
void TestAccessibility::matrixFieldsNameTheRowAndColumnWhereTheyStand() {
    QFETCH(QStringList, fields);
    QFETCH(int, columns);
    QFETCH(QString, matrix);
    QList<int> tops, lefts;
    for (const QString& name : fields) {
        const QWidget* field = app->control(name);
        if (!tops.contains(field->y()))
            tops << field->y();
        if (!lefts.contains(field->x()))
            lefts << field->x();
    }
    std::sort(tops.begin(), tops.end());
    std::sort(lefts.begin(), lefts.end());
    QCOMPARE(tops.size(), fields.size() / columns);
    QCOMPARE(lefts.size(), columns);
    for (const QString& name : fields) {
        QWidget* field = app->control(name);
        const int row = static_cast<int>(tops.indexOf(field->y())) + 1;
        const int column = static_cast<int>(lefts.indexOf(field->x())) + 1;
        QCOMPARE(nameOf(field),
                 QString("%1, linha %2, coluna %3").arg(matrix).arg(row).arg(column));
    }
}

void TestAccessibility::fieldsSayWhatTheyHold_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("3 × 3 result") << "Edit14"
                                  << "Determinante da matriz 3 × 3";
    QTest::newRow("2 × 2 result") << "Edit15"
                                  << "Determinante da matriz 2 × 2";
    QTest::newRow("a") << "Edit16"
                       << "Coeficiente a";
    QTest::newRow("b") << "Edit17"
                       << "Coeficiente b";
    QTest::newRow("c") << "Edit18"
                       << "Coeficiente c";
    QTest::newRow("the 0 after c =") << "Edit19"
                                     << "Termo independente igualado a zero";
    QTest::newRow("the memo, as its heading") << "Memo1"
                                              << "Resolução";
    QTest::newRow("XA") << "Edit20"
                        << "Ponto A, coordenada X";
    QTest::newRow("XB: the field after the distance") << "Edit22"
                                                      << "Ponto B, coordenada X";
    QTest::newRow("YA") << "Edit23"
                        << "Ponto A, coordenada Y";
    QTest::newRow("YB") << "Edit24"
                        << "Ponto B, coordenada Y";
    QTest::newRow("squared distance, second in tab order") << "Edit21"
                                                           << "Distância ao quadrado";
    QTest::newRow("midpoint X") << "Edit25"
                                << "Ponto médio, coordenada X";
    QTest::newRow("midpoint Y") << "Edit26"
                                << "Ponto médio, coordenada Y";
}

void TestAccessibility::fieldsSayWhatTheyHold() {
    QFETCH(QString, field);
    QFETCH(QString, name);
    QCOMPARE(nameOf(app->control(field)), name);
}

void TestAccessibility::resultFieldsAreReadOnlyWhereTheyCannotBeTyped_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("3 × 3 result") << "Edit14" << true;
    QTest::newRow("2 × 2 result") << "Edit15" << true;
    QTest::newRow("the 0 after c =") << "Edit19" << true;
    QTest::newRow("memo") << "Memo1" << true;
    QTest::newRow("a matrix element") << "Edit5" << false;
    QTest::newRow("geometry results can be typed into") << "Edit21" << false;
}

void TestAccessibility::resultFieldsAreReadOnlyWhereTheyCannotBeTyped() {
    QFETCH(QString, field);
    QFETCH(bool, readOnly);
    QWidget* control = app->showPageOf(field);
    const QAccessible::State state = accessible(control)->state();
    QCOMPARE(bool(state.readOnly), readOnly);
    QVERIFY(state.focusable);
}

void TestAccessibility::labelsAreTheBuddiesOfTheFieldsTheyStandBefore_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");
    QTest::newRow("Det: of the 3 × 3 block") << "Label7"
                                             << "Edit14";
    QTest::newRow("Det: of the 2 × 2 block") << "Label6"
                                             << "Edit15";
    QTest::newRow("a") << "Label12"
                       << "Edit16";
    QTest::newRow("b") << "Label13"
                       << "Edit17";
    QTest::newRow("c") << "Label14"
                       << "Edit18";
    QTest::newRow("=") << "Label16"
                       << "Edit19";
    QTest::newRow("Resolução heads the memo") << "Label9"
                                              << "Memo1";
    QTest::newRow("XA") << "Label22"
                        << "Edit20";
    QTest::newRow("XB") << "Label23"
                        << "Edit22";
    QTest::newRow("YA") << "Label24"
                        << "Edit23";
    QTest::newRow("YB") << "Label25"
                        << "Edit24";
    QTest::newRow("Raiz de") << "Label19"
                             << "Edit21";
    QTest::newRow("Ponto médio de X") << "Label20"
                                      << "Edit25";
    QTest::newRow("Ponto médio de Y") << "Label21"
                                      << "Edit26";
}

void TestAccessibility::labelsAreTheBuddiesOfTheFieldsTheyStandBefore() {
    QFETCH(QString, label);
    QFETCH(QString, field);
    auto* labelControl = app->control<QLabel>(label);
    QWidget* fieldControl = app->control(field);
    QCOMPARE(labelControl->buddy(), fieldControl);

    QAccessibleInterface* labelIface = accessible(labelControl);
    QAccessibleInterface* fieldIface = accessible(fieldControl);
    const auto labelled = labelIface->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first, fieldIface);
    const auto labels = fieldIface->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first, labelIface);
    // A buddy adds no access key: the caption is drawn as it was.
    QVERIFY(!labelControl->text().contains('&'));
}

void TestAccessibility::buttonsAreNamedByTheirCaptionAndDescribeWhatTheyDo_data() {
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
        QVERIFY2(name.startsWith(button->text()), qPrintable(name));
        QVERIFY2(!names.contains(name), qPrintable(name));
        names << name;
        const QString description = iface->text(QAccessible::Description);
        QVERIFY2(!description.isEmpty(), qPrintable(button->objectName()));
        QVERIFY2(!descriptions.contains(description), qPrintable(description));
        descriptions << description;
    }
    QVERIFY(descriptions.size() >= 2);
}

void TestAccessibility::notebookScrollButtonsAreNamedInPortuguese() {
    QStringList names;
    for (QObject* child : app->control<QTabWidget>("TabbedNotebook1")->tabBar()->children()) {
        if (auto* scroll = qobject_cast<QAbstractButton*>(child))
            names << nameOf(scroll);
    }
    names.sort();
    QCOMPARE(names, (QStringList{"Rolar as abas para a direita", "Rolar as abas para a esquerda"}));
}

void TestAccessibility::picturesSayWhatTheyShow_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("name");
    QTest::newRow("cover") << "Image1"
                           << "Capa do Quorvel";
    QTest::newRow("discriminant card") << "Image3"
                                       << "Cartão de fórmulas: Δ = b² − 4·a·c, x1 e x2";
    QTest::newRow("geometry card")
        << "Image4"
        << "Cartão de fórmulas: distância entre dois pontos e ponto médio";
    QTest::newRow("area card") << "Image5"
                               << "Cartão de fórmulas de área";
    QTest::newRow("graphs card") << "Image6"
                                 << "Cartão de gráficos e quadrantes";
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
    QVERIFY(iface->actionInterface()->actionNames().indexOf(
                QAccessibleActionInterface::pressAction()) < 0);
}

void TestAccessibility::exitLinkAndIconCanBePressed_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("exit link") << "Label2" << QAccessible::Link << "Sair do Programa";
    QTest::newRow("exit icon") << "Image2" << QAccessible::Button << "Sair do programa";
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
    QVERIFY(app->window()->isVisible());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!app->window()->isVisible());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
