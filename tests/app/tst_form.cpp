// The stored form as loaded: every control's class, parent, place, text, font, colour and
// flags; the label widths against the stored ones; the notebook's page area and tab order;
// the face stand-ins; the look of labels and pictures.
#include "DataTable.h"
#include "EventCounter.h"
#include "StoredTabOrder.h"
#include "WindowTestCase.h"
#include "controls/Fonts.h"
#include "controls/StoredForm.h"
#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TPanel.h"
#include "controls/TTabbedNotebook.h"

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The colours of the stored controls; kBlue is also the fill that the pages and the labels must
// show.
const QColor kBlue(0, 0, 255), kWhite(255, 255, 255), kYellow(255, 255, 0), kRed(255, 0, 0);

// One control of the stored form. For a label, `stored` is the stored size; the label
// itself takes the size of its text.
struct Control {
    const char* name;
    const char* kind;
    const char* parent;
    QRect stored;
    QString text; // caption, field text, or picture resource
    // Null, as for pictures, skips the font checks.
    const char* face = nullptr;
    int pixels = 0;
    bool bold = false;
    bool underline = false;
    // Left invalid, as for buttons and the notebook, the colour is not checked.
    QColor colour = {}; // labels: text; edits: text; panels: fill
    bool readOnly = false;
    bool fillsParent = false; // aligned to the parent's whole client area
};

// Captions hold accented letters, so they are read as UTF-8. The values go into the struct by
// position: a field added in the middle of Control would shift them here and in the other helpers.
Control label(const char* name, const char* parent, QRect stored, const char* text,
              const char* face, int px, bool bold, bool underline, QColor colour) {
    return {name, "TLabel", parent, stored,    QString::fromUtf8(text),
            face, px,       bold,   underline, colour};
}
// Fields load empty unless a text is given; Edit19 with its 0 is the one that has it.
Control edit(const char* name, const char* parent, QRect stored, int px, bool bold, QColor colour,
             bool readOnly = false, const char* text = "") {
    return {name, "QLineEdit", parent, stored,  QString::fromUtf8(text), "MS Sans Serif", px,
            bold, false,       colour, readOnly};
}
Control button(const char* name, const char* parent, QRect stored, const char* text) {
    return {name, "QPushButton", parent, stored, QString::fromUtf8(text), "MS Sans Serif", 11};
}
Control image(const char* name, const char* parent, QRect stored, const char* picture) {
    return {name, "TImage", parent, stored, QString::fromLatin1(picture)};
}

// Spelled out here and not read from the loaded form, so a control loaded wrongly cannot agree
// with itself. everyStoredControl gets one row for each entry, and the stored-width test picks its
// rows from the same list.
QList<Control> storedControls() {
    const char* ms = "MS Sans Serif";
    const char* arial = "Arial";
    const char* bank = "BankGothic Lt BT";
    QList<Control> c;
    // Window furniture.
    c << Control{"Panel1", "TPanel", "form1", {0, 0, 650, 432}, {},    ms,
                 11,       false,    false,   kWhite,           false, true};
    c << Control{"Panel2", "TPanel", "Panel1", {8, 8, 633, 409}, {}, ms, 11, false, false, kBlue};
    c << label("Label2", "Panel2", {520, 48, 95, 14}, "Sair do Programa", arial, 11, true, false,
               kYellow);
    // Stored with width 0, so the stored-width test leaves this label out. The three blanks are
    // part of the caption and count in its size.
    c << label("Label3", "Panel2", {64, 8, 0, 56}, "Quorvel   ", arial, 48, true, true, kWhite);
    c << image("Image2", "Panel2", {552, 8, 33, 33}, ":/icons/exit.ico");
    c << Control{"TabbedNotebook1", "TTabbedNotebook", "Panel2", {8, 80, 617, 321}, {}, ms, 11};
    // Page 1.
    c << image("Image1", "TabPage1", {112, 16, 393, 249}, ":/pictures/cover.jpg");
    // Page 2, Matrizes.
    c << label("Label1", "TabPage2", {128, 8, 291, 34}, "Resolvendo Matrizes", arial, 29, true,
               true, kWhite);
    c << label("Label4", "TabPage2", {128, 64, 65, 31}, "3 X 3", bank, 24, true, false, kWhite);
    c << label("Label5", "TabPage2", {456, 88, 65, 31}, "2 X 2", bank, 24, true, false, kWhite);
    c << label("Label6", "TabPage2", {376, 216, 51, 31}, "Det:", bank, 24, true, false, kWhite);
    c << label("Label7", "TabPage2", {24, 216, 51, 31}, "Det:", bank, 24, true, false, kWhite);
    const int lefts3[] = {96, 144, 192}, tops3[] = {96, 136, 176};
    static const char* names3[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5",
                                   "Edit6", "Edit7", "Edit8", "Edit9"};
    // Row by row: Edit6 is i = 5, column 5 % 3 = 2 and row 5 / 3 = 1, so it stands at 192, 136.
    for (int i = 0; i < 9; ++i)
        c << edit(names3[i], "TabPage2", {lefts3[i % 3], tops3[i / 3], 33, 24}, 13, false, kBlue);
    const int lefts2[] = {448, 512}, tops2[] = {128, 176};
    static const char* names2[] = {"Edit10", "Edit11", "Edit12", "Edit13"};
    // The same with two columns: Edit12, i = 2, stands at 448, 176.
    for (int i = 0; i < 4; ++i)
        c << edit(names2[i], "TabPage2", {lefts2[i % 2], tops2[i / 2], 33, 24}, 13, false, kBlue);
    c << button("BitBtn1", "TabPage2", {24, 248, 201, 25}, "Calcular o Determinante");
    c << button("BitBtn2", "TabPage2", {280, 264, 89, 25}, "Limpar Tudo");
    c << button("BitBtn4", "TabPage2", {432, 248, 161, 25}, "Calcular o Determinante");
    // The determinants are read-only, unlike the results on page 4, Edit21, Edit25 and Edit26,
    // which a user can type over.
    c << edit("Edit14", "TabPage2", {96, 216, 129, 24}, 13, false, kBlue, true);
    c << edit("Edit15", "TabPage2", {448, 216, 105, 24}, 13, false, kBlue, true);
    // Page 3, Equações.
    c << label("Label8", "TabPage3", {64, 8, 466, 34}, "Resolvendo Equações do 2º Grau", arial, 29,
               true, true, kWhite);
    c << label("Label9", "TabPage3", {256, 64, 61, 13}, "Resolução", ms, 11, true, false, kYellow);
    c << label("Label12", "TabPage3", {32, 96, 6, 13}, "a", ms, 11, false, false, kWhite);
    c << edit("Edit16", "TabPage3", {48, 96, 33, 21}, 11, true, kBlue);
    c << label("Label10", "TabPage3", {88, 96, 13, 20}, "X", ms, 16, true, false, kWhite);
    c << label("Label11", "TabPage3", {104, 88, 6, 13}, "2", ms, 11, false, false, kWhite);
    c << label("Label13", "TabPage3", {32, 136, 6, 13}, "b", ms, 11, false, false, kWhite);
    c << edit("Edit17", "TabPage3", {48, 136, 33, 21}, 11, true, kBlue);
    c << label("Label15", "TabPage3", {88, 136, 13, 20}, "X", ms, 16, true, false, kWhite);
    c << label("Label14", "TabPage3", {32, 176, 6, 13}, "c", ms, 11, false, false, kWhite);
    c << edit("Edit18", "TabPage3", {48, 176, 33, 21}, 11, true, kBlue);
    c << label("Label16", "TabPage3", {88, 176, 11, 20}, "=", ms, 16, true, false, kWhite);
    c << edit("Edit19", "TabPage3", {112, 176, 33, 21}, 11, true, kBlue, true, "0");
    c << Control{"Memo1", "TMemo", "TabPage3", {184, 88, 233, 161}, {}, ms, 11, true,
                 false,   kBlue,   true};
    c << image("Image3", "TabPage3", {424, 80, 185, 177}, ":/pictures/discriminant_formulas.jpg");
    c << button("Button1", "TabPage3", {16, 208, 153, 25}, "Resolver");
    c << button("Button5", "TabPage3", {200, 256, 193, 25}, "Limpar tudo");
    // Page 4, Geometria Analítica.
    c << label("Label18", "TabPage4", {168, 8, 202, 24}, "Geometria Analítica ", arial, 21, true,
               false, kWhite);
    c << Control{"Panel3", "TPanel", "TabPage4", {128, 32, 353, 177}, {}, ms, 11,
                 false,    false,    kWhite};
    // Inside Panel3, so the 8, 8 counts from the panel and not from the page.
    c << image("Image4", "Panel3", {8, 8, 337, 161}, ":/pictures/geometry_formulas.jpg");
    c << label("Label22", "TabPage4", {32, 104, 17, 13}, "XA", ms, 11, true, false, kWhite);
    c << edit("Edit20", "TabPage4", {56, 96, 33, 21}, 11, true, kRed);
    c << label("Label23", "TabPage4", {32, 136, 17, 13}, "XB", ms, 11, true, false, kWhite);
    c << edit("Edit22", "TabPage4", {56, 128, 33, 21}, 11, true, kRed);
    c << label("Label24", "TabPage4", {32, 168, 17, 13}, "YA", ms, 11, true, false, kWhite);
    c << edit("Edit23", "TabPage4", {56, 160, 33, 21}, 11, true, kRed);
    c << label("Label25", "TabPage4", {32, 200, 17, 13}, "YB", ms, 11, true, false, kWhite);
    c << edit("Edit24", "TabPage4", {56, 192, 33, 21}, 11, true, kRed);
    c << button("Button2", "TabPage4", {136, 216, 161, 25}, "Calcular");
    c << button("Button3", "TabPage4", {312, 216, 161, 25}, "Limpar tudo");
    c << label("Label17", "TabPage4", {32, 264, 65, 13}, "Distância =", ms, 11, true, false,
               kWhite);
    c << label("Label19", "TabPage4", {104, 264, 44, 13}, "Raiz de", ms, 11, true, false, kWhite);
    c << edit("Edit21", "TabPage4", {160, 256, 49, 21}, 11, true, kRed);
    c << label("Label20", "TabPage4", {256, 264, 101, 13}, "Ponto médio de X", ms, 11, true, false,
               kWhite);
    c << edit("Edit25", "TabPage4", {376, 256, 33, 21}, 11, true, kRed);
    c << label("Label21", "TabPage4", {424, 264, 101, 13}, "Ponto médio de Y", ms, 11, true, false,
               kWhite);
    c << edit("Edit26", "TabPage4", {544, 256, 33, 21}, 11, true, kRed);
    // Page 5, Trigonométria, in stored order.
    c << image("Image5", "TabPage5", {408, 0, 209, 297}, ":/pictures/area_formulas.jpg");
    // The left edge is negative, so the page cuts off 8 pixels. The right edge is -8 + 417 = 409,
    // one pixel into Image5, which starts at 408: the order of the two decides which is drawn on
    // top.
    c << image("Image6", "TabPage5", {-8, 8, 417, 289}, ":/pictures/graphs_quadrants.jpg");
    // Page 6, Author: the project's own credits.
    c << label("Label26", "TabPage6", {48, 40, 579, 41}, "Equipe Quorvel  ", arial, 35, true, false,
               kYellow);
    c << label("Label27", "TabPage6", {256, 104, 74, 41}, "Site:", arial, 35, true, false, kYellow);
    c << label("Label28", "TabPage6", {104, 152, 407, 34}, "www.quorvel.example.org", arial, 29,
               true, false, kWhite);
    c << label("Label29", "TabPage6", {24, 208, 102, 41}, "Email:", arial, 35, true, false, kWhite);
    c << label("Label30", "TabPage6", {144, 208, 403, 41}, "quorvel@example.org", arial, 35, true,
               false, kYellow);
    return c;
}

// The size a label of this font and caption must take.
QSize textSize(const QFont& font, const QString& text) {
    // Without the trailing-spaces flag, a caption that ends in blanks, such as the header's, would
    // measure narrower than its label.
    return QFontMetrics(font)
        .boundingRect(QRect(), Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces, text)
        .size();
}

// The font a widget has at each font change it gets.
class FontChangeLog : public QObject {
public:
    // Font changes are logged from here on, so the log must be built before the font under test is
    // set. It does not own the widget, and Qt drops the filter when the log is destroyed.
    explicit FontChangeLog(QWidget* watched) { watched->installEventFilter(this); }
    QList<QFont> fonts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The event comes after the change, so font() already returns the new font.
        if (event->type() == QEvent::FontChange)
            fonts << static_cast<QWidget*>(watched)->font();
        // Returning false lets the widget handle the event as usual.
        return false;
    }
};

} // namespace

// Needed for addColumn and QFETCH to carry a Control. It has to stand at global scope, outside the
// namespace above, and before the first use.
Q_DECLARE_METATYPE(Control)

class TestForm : public WindowTestCase {
    Q_OBJECT
private slots:

    void everyStoredControl_data();
    void everyStoredControl();
    void furnitureAndMatricesLabelsKeepTheirStoredWidths_data();
    void furnitureAndMatricesLabelsKeepTheirStoredWidths();
    void storedFacesAreDrawnByTheirStandIns_data();
    void storedFacesAreDrawnByTheirStandIns();
    void fontsAreLoadedAsTheyAreSet();
    void pointSizesBecomeWindowsPixelHeights_data();
    void pointSizesBecomeWindowsPixelHeights();
    void panel2ClientAreaAndPageArea();
    void tabsInOneRowInPageOrder();
    void tabOrderOfEachPage_data();
    void tabOrderOfEachPage();
    void nothingButFieldsButtonsAndTabsTakesFocus();
    void labelsAreOpaqueInTheirParentsColour_data();
    void labelsAreOpaqueInTheirParentsColour();
    void labelFollowsItsTextWithItsLeftEdgeFixed();
    void labelIgnoresAnUnchangedTextOrFont();
    void picturesAreDecodedOnTheirFirstPaintOnly();
    void pictureDrawsAtNaturalSizeAndShowsWhatIsBehind();
    void damagedPictureDrawsNothing_data();
    void damagedPictureDrawsNothing();

private:
    template <typename T = QWidget> T* control(const QString& name) const {
        return app->control<T>(name);
    }
    vcl::TTabbedNotebook* notebook() const {
        return control<vcl::TTabbedNotebook>("TabbedNotebook1");
    }
};

void TestForm::everyStoredControl_data() {
    QTest::addColumn<Control>("stored");
    for (const Control& c : storedControls())
        QTest::newRow(c.name) << c;
}

void TestForm::everyStoredControl() {
    QFETCH(Control, stored);
    // Turns to the control's page first, so that the checks see the control laid out as a user
    // would.
    QWidget* w = app->showPageOf(stored.name);
    QCoreApplication::processEvents();

    // The form stores class names unqualified; the controls' classes are in vcl::.
    QCOMPARE(QByteArray(w->metaObject()->className()).replace("vcl::", ""), stored.kind);
    QVERIFY(w->parentWidget());
    QCOMPARE(w->parentWidget()->objectName(), QString::fromLatin1(stored.parent));

    const QRect at = vcl::StoredGeometry(w);
    if (qobject_cast<vcl::TLabel*>(w)) {
        QCOMPARE(at.topLeft(), stored.stored.topLeft());
        QCOMPARE(at.size(), textSize(w->font(), stored.text));
    } else if (stored.fillsParent) {
        // An aligned control follows its parent, so its stored rectangle is not used.
        QCOMPARE(at, w->parentWidget()->rect());
    } else {
        QCOMPARE(at, stored.stored);
    }

    // Panels, the notebook and the memo fall through: no text is checked for them.
    if (auto* l = qobject_cast<vcl::TLabel*>(w))
        QCOMPARE(l->text(), stored.text);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        QCOMPARE(e->text(), stored.text);
    else if (auto* b = qobject_cast<QPushButton*>(w))
        QCOMPARE(b->text(), stored.text);
    else if (auto* i = qobject_cast<vcl::TImage*>(w))
        QCOMPARE(i->picture(), stored.text);

    if (stored.face) {
        const QFont font = w->font();
        QCOMPARE(vcl::StoredFace(w), QString::fromLatin1(stored.face));
        QCOMPARE(font.family(), QFontInfo(font).family()); // named by the face that draws it
        QCOMPARE(font.pixelSize(), stored.pixels);
        QCOMPARE(font.bold(), stored.bold);
        QCOMPARE(font.underline(), stored.underline);
        // A hinting preference must have been chosen; the default would leave the hinting to the
        // platform.
        QVERIFY(font.hintingPreference() != QFont::PreferDefaultHinting);
    }

    if (stored.colour.isValid()) {
        // Edits and the memo draw their text with Text, labels with WindowText, and a panel's
        // colour is its fill, Window; asking for the wrong role would compare an unrelated colour.
        const QPalette::ColorRole role = qobject_cast<vcl::TLabel*>(w)   ? QPalette::WindowText
                                         : qobject_cast<vcl::TPanel*>(w) ? QPalette::Window
                                                                         : QPalette::Text;
        QCOMPARE(w->palette().color(role), stored.colour);
    }

    if (auto* e = qobject_cast<QLineEdit*>(w))
        QCOMPARE(e->isReadOnly(), stored.readOnly);
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        QCOMPARE(m->isReadOnly(), stored.readOnly);
}

void TestForm::furnitureAndMatricesLabelsKeepTheirStoredWidths_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("storedWidth");
    for (const Control& c : storedControls()) {
        // Wrapped in QByteArray so that == compares characters; between two const char* it would
        // compare addresses.
        const bool held = QByteArray(c.parent) == "Panel2" || QByteArray(c.parent) == "TabPage2";
        // Leaves Label2 from Panel2 and Label1, Label4, Label5, Label6 and Label7 from the
        // Matrizes page. Label3, with its stored width of 0, drops out.
        if (QByteArray(c.kind) == "TLabel" && held && c.stored.width() > 0)
            QTest::newRow(c.name) << QString::fromLatin1(c.name) << c.stored.width();
    }
}

void TestForm::furnitureAndMatricesLabelsKeepTheirStoredWidths() {
    QFETCH(QString, name);
    QFETCH(int, storedWidth);
    const QWidget* label = control(name);
    QVERIFY2(
        qAbs(label->width() - storedWidth) <= 3,
        qPrintable(QStringLiteral("%1 px against %2 stored").arg(label->width()).arg(storedWidth)));
}

void TestForm::storedFacesAreDrawnByTheirStandIns_data() {
    const DataTable<QString, int, bool, QString> row("storedFace", "pixels", "bold", "face");
    row("MS Sans Serif, window default", "MS Sans Serif", 11, false, "DejaVu Sans");
    row("MS Sans Serif bold, page labels", "MS Sans Serif", 11, true, "DejaVu Sans");
    row("MS Sans Serif, Matrices fields", "MS Sans Serif", 13, false, "DejaVu Sans");
    row("Arial bold, exit link", "Arial", 11, true, "Arimo");
    row("Arial regular, underlined link", "Arial", 11, false, "Arimo");
    row("Arial bold, header", "Arial", 48, true, "Arimo");
    row("BankGothic Lt BT bold, headings", "BankGothic Lt BT", 24, true, "Jura");
}

void TestForm::storedFacesAreDrawnByTheirStandIns() {
    QFETCH(QString, storedFace);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QString, face);
    QFont font(storedFace);
    font.setPixelSize(pixels);
    font.setBold(bold);
    // Asked before the family is compared, so a problem with the face's file is reported in its
    // own words.
    const QString problem = vcl::FaceFileProblem(font);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QFontInfo drawn(vcl::PrepareStoredFont(font));
    QCOMPARE(vcl::PrepareStoredFont(font).family(), face);
    QCOMPARE(drawn.family(), face);
    QCOMPARE(drawn.pixelSize(), pixels);
    QCOMPARE(drawn.bold(), bold);
}

void TestForm::fontsAreLoadedAsTheyAreSet() {
    QWidget form;
    auto* field = new QLineEdit(&form);
    const FontChangeLog log(field);
    QFont stored(QStringLiteral("Arial"));
    // 36 points come out as 36 x 4 / 3 = 48 pixels.
    stored.setPointSize(36);
    stored.setBold(true);
    {
        // Font loading is in force while this object lives. The braces end it before the last
        // setFont, which has to arrive unchanged.
        const vcl::StoredFontLoading fonts;
        field->setFont(stored);
    }
    QCOMPARE(log.fonts.size(), 1); // the font in points never reached the field
    QCOMPARE(log.fonts.first().family(), QStringLiteral("Arimo"));
    QCOMPARE(log.fonts.first().pixelSize(), 48);
    QVERIFY(log.fonts.first().bold());
    QCOMPARE(vcl::StoredFace(field), QStringLiteral("Arial"));

    auto* button = new QPushButton(field); // inherits the loaded font and its stored face
    QCOMPARE(vcl::StoredFace(button), QStringLiteral("Arial"));

    field->setFont(stored); // once the form is loaded, a font is taken as it is given
    QCOMPARE(field->font().pointSize(), 36);
    QCOMPARE(field->font().family(), QStringLiteral("Arial"));
}

// Pixels are points x 4 / 3, rounded to the nearest: 8 gives 10.67 and so 11, 10 gives 13.33 and
// so 13, 26 gives 34.67 and so 35.
void TestForm::pointSizesBecomeWindowsPixelHeights_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("pixels");
    QTest::newRow("8 pt, window default") << 8 << 11;
    QTest::newRow("10 pt, Matrices fields") << 10 << 13;
    QTest::newRow("12 pt, the equation's X") << 12 << 16;
    QTest::newRow("16 pt, geometry title") << 16 << 21;
    QTest::newRow("18 pt, BankGothic headings") << 18 << 24;
    QTest::newRow("22 pt, page titles") << 22 << 29;
    QTest::newRow("26 pt, credits") << 26 << 35;
    QTest::newRow("36 pt, header") << 36 << 48;
    QTest::newRow("7 pt: 9.33 rounds down") << 7 << 9;
}

void TestForm::pointSizesBecomeWindowsPixelHeights() {
    QFETCH(int, points);
    QFETCH(int, pixels);
    QCOMPARE(vcl::PixelHeight(points), pixels);
}

void TestForm::panel2ClientAreaAndPageArea() {
    auto* panel2 = control<vcl::TPanel>("Panel2");
    // The border takes 2 pixels on each side: 633 - 4 = 629 and 409 - 4 = 405. Panel3 below goes
    // from 353 x 177 to 349 x 173 in the same way.
    QCOMPARE(panel2->clientRect(), QRect(2, 2, 629, 405));
    QVERIFY(!control<vcl::TPanel>("Panel1")->singleBorder());
    QCOMPARE(control<vcl::TPanel>("Panel3")->clientRect(), QRect(2, 2, 349, 173));

    vcl::TTabbedNotebook* book = notebook();
    QCOMPARE(book->size(), QSize(617, 321));
    for (int i = 0; i < book->count(); ++i) {
        // A tab widget lays out the page it shows, so each page is made current before it is
        // measured. The page is 617 - 2 x 4 = 609 wide and 321 - 24 - 4 = 293 high.
        book->setCurrentIndex(i);
        QCoreApplication::processEvents();
        QCOMPARE(vcl::StoredGeometry(book->widget(i)), QRect(4, 24, 609, 293));
    }
    // The tab row stays above the pages.
    QVERIFY(book->tabBar()->geometry().bottom() < 24);
    // Pages are filled with Panel2's blue.
    const QImage page = book->currentWidget()->grab().toImage();
    // The loop has left the Author page showing; its labels start well inside, so the corner pixel
    // is plain page.
    QCOMPARE(page.pixelColor(0, 0), kBlue);
}

void TestForm::tabsInOneRowInPageOrder() {
    const QTabBar* tabs = notebook()->tabBar();
    const QStringList captions{"Quorvel",       "Matrizes", "Equações", "Geometria Analítica",
                               "Trigonométria", "Author"};
    QCOMPARE(tabs->count(), captions.size());
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabs->tabText(i), captions[i]);
        // The same top as the first tab means a single row.
        QCOMPARE(tabs->tabRect(i).top(), tabs->tabRect(0).top());
        QVERIFY(tabs->tabRect(i).right() < notebook()->width());
        QVERIFY2(QFontMetrics(tabs->font()).horizontalAdvance(captions[i]) <
                     tabs->tabRect(i).width(),
                 "caption cut");
    }
    // Either one could hide a caption that does not fit: the buttons by scrolling tabs away,
    // eliding by shortening the text.
    QVERIFY(!notebook()->usesScrollButtons());
    QCOMPARE(notebook()->elideMode(), Qt::ElideNone);
    QCOMPARE(notebook()->currentIndex(), 0);
}

void TestForm::tabOrderOfEachPage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    using stored::kTabStopsByPage;
    QTest::newRow("cover: the tab row only") << 0 << kTabStopsByPage[0];
    QTest::newRow("Matrizes") << 1 << kTabStopsByPage[1];
    QTest::newRow("Equações") << 2 << kTabStopsByPage[2];
    QTest::newRow("Geometria: distance after XA") << 3 << kTabStopsByPage[3];
    QTest::newRow("Trigonométria: the tab row only") << 4 << kTabStopsByPage[4];
    QTest::newRow("Author: the tab row only") << 5 << kTabStopsByPage[5];
}

void TestForm::tabOrderOfEachPage() {
    QFETCH(int, page);
    QFETCH(QStringList, order);
    QApplication::setActiveWindow(app->window());
    QVERIFY(QTest::qWaitForWindowActive(app->window()));
    notebook()->setCurrentIndex(page);
    // A tab widget passes its focus on to its tab bar, so the walk starts at the tab row.
    notebook()->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), notebook()->tabBar());

    QStringList visited;
    // One press more than there are stops, for the step back to the tab row: a page with three
    // stops gets up to four presses. The limit also ends the walk when the order is wrong.
    for (int step = 0; step <= order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (focus == notebook()->tabBar())
            break;
        // The focus can be on no widget; the marker makes that show in the comparison instead of
        // crashing here.
        visited << (focus ? focus->objectName() : QStringLiteral("<none>"));
    }
    QCOMPARE(visited, order);
    QCOMPARE(QApplication::focusWidget(), notebook()->tabBar());
}

// Tab focus is one bit of the policy, and StrongFocus and WheelFocus contain it, so the bit is
// tested and not the whole value. A control that took it could add a stop to the walks of
// tabOrderOfEachPage.
void TestForm::nothingButFieldsButtonsAndTabsTakesFocus() {
    for (const char* name : {"Panel1", "Panel2", "Panel3", "Label2", "Label3", "Image2", "Image1",
                             "Label1", "Label9", "Image4"})
        QVERIFY2(!(control(name)->focusPolicy() & Qt::TabFocus), name);
}

void TestForm::labelsAreOpaqueInTheirParentsColour_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("header on Panel2") << "Label3" << kBlue;
    QTest::newRow("exit link on Panel2") << "Label2" << kBlue;
    QTest::newRow("page title on a page") << "Label1" << kBlue;
    QTest::newRow("small caps heading") << "Label4" << kBlue;
    // Stored from 48 with a width of 579, it would end at 627, past the page's 609.
    QTest::newRow("credits, reaching past the page") << "Label26" << kBlue;
}

void TestForm::labelsAreOpaqueInTheirParentsColour() {
    QFETCH(QString, name);
    QFETCH(QColor, fill);
    QWidget* label = app->showPageOf(name);
    const QImage drawn = label->grab().toImage();
    // The label paints its whole rectangle: mostly the fill, the rest text.
    int filled = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            filled += drawn.pixelColor(x, y) == fill;
    // A third is a low mark that leaves room for thick letters and their smoothed edges: a label
    // of 90 x 12 = 1080 pixels needs more than 360 in the exact fill colour.
    QVERIFY2(filled > drawn.width() * drawn.height() / 3, "not filled with the parent's colour");
    // Every pixel in the fill colour would mean that the text is missing.
    QVERIFY2(filled < drawn.width() * drawn.height(), "no text drawn");
}

void TestForm::labelFollowsItsTextWithItsLeftEdgeFixed() {
    auto* link = control<vcl::TLabel>("Label2");
    const QPoint topLeft = link->pos();
    // Taken now, since the label resizes itself when its font changes.
    const int boldWidth = link->width();

    QFont underlined = link->font();
    underlined.setBold(false);
    underlined.setUnderline(true);
    link->setFont(underlined);
    QCOMPARE(link->pos(), topLeft);
    QCOMPARE(link->size(), textSize(underlined, link->text()));
    QVERIFY2(link->width() < boldWidth, "regular weight must be narrower than bold");

    link->setText(QStringLiteral("Sair"));
    QCOMPARE(link->pos(), topLeft);
    QCOMPARE(link->size(), textSize(underlined, QStringLiteral("Sair")));

    // Trailing blanks count: the header's underline runs on under them.
    auto* header = control<vcl::TLabel>("Label3");
    QVERIFY(header->width() > textSize(header->font(), QStringLiteral("Quorvel")).width());
}

void TestForm::labelIgnoresAnUnchangedTextOrFont() {
    auto* link = control<vcl::TLabel>("Label2");
    // Paints still pending from the start are let through first; otherwise they would be counted
    // below.
    QCoreApplication::processEvents();
    EventCounter paints(link, QEvent::Paint);
    const QSize size = link->size();

    QFont same = link->font();
    same.setBold(true); // it is bold already
    link->setFont(same);
    link->setText(link->text());
    QCoreApplication::processEvents();
    QCOMPARE(paints.count, 0);
    QCOMPARE(link->size(), size);

    // The counter-check: a real change must repaint, which shows that the counter does see paints
    // and that the zero above means something.
    same.setUnderline(true);
    link->setFont(same);
    QCoreApplication::processEvents();
    QVERIFY(paints.count > 0);
}

void TestForm::picturesAreDecodedOnTheirFirstPaintOnly() {
    QCoreApplication::processEvents();
    // Page 1 and the exit icon are on screen at start; the other pages' pictures are not.
    QCOMPARE(control<vcl::TImage>("Image1")->decodeCount(), 1);
    QCOMPARE(control<vcl::TImage>("Image2")->decodeCount(), 1);
    for (const char* hidden : {"Image3", "Image4", "Image5", "Image6"}) {
        QCOMPARE(control<vcl::TImage>(hidden)->decodeCount(), 0);
        QVERIFY(!control<vcl::TImage>(hidden)->isDecoded());
    }
    // The second round comes back to pages already seen: the picture must be kept from its first
    // paint and not decoded again.
    for (int round = 0; round < 2; ++round) {
        for (const char* name : {"Image1", "Image3", "Image4", "Image5", "Image6"}) {
            auto* picture = qobject_cast<vcl::TImage*>(app->showPageOf(name));
            // repaint() paints at once, where update() could be merged with other requests.
            picture->repaint();
            QCoreApplication::processEvents();
            QCOMPARE(picture->decodeCount(), 1);
            QVERIFY2(picture->isDecoded(), name);
        }
    }
    // The picture is 343 x 246 in a control stored as 393 x 249, so the decoded image keeps its
    // own size and is not stretched to the control.
    QCOMPARE(control<vcl::TImage>("Image1")->image().size(), QSize(343, 246));
    QCOMPARE(control<vcl::TImage>("Image1")->image().format(), QImage::Format_RGB32);
    QCOMPARE(control<vcl::TImage>("Image2")->image().size(), QSize(32, 32));
}

void TestForm::pictureDrawsAtNaturalSizeAndShowsWhatIsBehind() {
    // The exit icon covers 32 x 32 of its 33 x 33: the last column and row show Panel2.
    auto* icon = control<vcl::TImage>("Image2");
    QCoreApplication::processEvents();
    // The icon's corner in Panel2's coordinates, since the pixels are read from a grab of the
    // panel, its children included.
    const QPoint origin = icon->mapTo(control("Panel2"), QPoint(0, 0));
    const QImage panel = control("Panel2")->grab().toImage();
    QCOMPARE(panel.pixelColor(origin + QPoint(32, 10)), kBlue);
    QCOMPARE(panel.pixelColor(origin + QPoint(10, 32)), kBlue);
    // Pixel 31, 31 of the control is pixel 31, 31 of the icon: the picture is neither stretched
    // nor moved.
    QCOMPARE(panel.pixelColor(origin + QPoint(31, 31)), icon->image().pixelColor(31, 31));
    QCOMPARE(panel.pixelColor(origin), icon->image().pixelColor(0, 0));
}

void TestForm::damagedPictureDrawsNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("file");
    QFile cover(QStringLiteral(":/pictures/cover.jpg"));
    QVERIFY(cover.open(QIODevice::ReadOnly));
    const QByteArray jpeg = cover.readAll();
    QFile exit(QStringLiteral(":/icons/exit.ico"));
    QVERIFY(exit.open(QIODevice::ReadOnly));
    const QByteArray ico = exit.readAll();
    QTest::newRow("empty jpg") << QByteArray() << "x.jpg";
    QTest::newRow("garbage jpg") << QByteArray(5000, '\x5a') << "x.jpg";
    // The file starts as a good JPEG and breaks off after a third: part of a picture counts as
    // damaged, and none of it may be drawn.
    QTest::newRow("truncated jpg") << jpeg.left(jpeg.size() / 3) << "x.jpg";
    // An ICO file starts with a 6-byte header; the directory that should follow it is cut off
    // here.
    QTest::newRow("icon header only") << ico.left(6) << "x.ico";
    QTest::newRow("icon directory pointing past the end") << ico.left(60) << "x.ico";
    // An empty name marks the row for which no file is written.
    QTest::newRow("missing file") << QByteArray() << "";
}

void TestForm::damagedPictureDrawsNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, file);
    QTemporaryDir dir;
    const QString path =
        file.isEmpty() ? dir.filePath(QStringLiteral("absent.jpg")) : dir.filePath(file);
    if (!file.isEmpty()) {
        // The file object ends with this block, which closes the file and writes it out before the
        // picture is asked to read it.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QWidget behind;
    behind.setAutoFillBackground(true);
    QPalette palette;
    // Red is what must come through: a picture that painted anything else over the centre, even
    // plain black or white, fails the last check.
    palette.setColor(QPalette::Window, kRed);
    behind.setPalette(palette);
    behind.resize(40, 40);
    // Declared after its parent, so it is destroyed first; in the other order the parent would try
    // to delete a stack object.
    vcl::TImage picture(&behind);
    picture.setGeometry(0, 0, 40, 40);
    picture.setPicture(path);

    // The grab paints the child too, and that first paint is what triggers the decoding.
    const QImage drawn = behind.grab().toImage();
    // A failed attempt counts as well: the picture was tried once and then left undecoded.
    QCOMPARE(picture.decodeCount(), 1);
    QVERIFY(!picture.isDecoded());
    QCOMPARE(drawn.pixelColor(20, 20), kRed);
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
