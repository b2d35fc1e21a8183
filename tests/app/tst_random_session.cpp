// A long seeded session of random user actions against the real window. After every action
// the window must be in a state the calculator pages allow. A failure names the seed and the
// action, so that it replays with
//   QUORVEL_SESSION_SEED=<seed> QUORVEL_SESSION_ACTIONS=<action + 1> tst_random_session
// Defaults: 10000 actions and a seed from the clock (always printed).
#include "Fields.h"
#include "WindowTestCase.h"
#include "arithmetic/arithmetic.h"
#include "controls/TMemo.h"
#include "numbers/numbers.h"
#include "numbers/worksheet.h"
#include "runtime/Application.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <vector>

namespace {

// The longest text a field keeps in the model. grown() cuts at this length and longText() aims
// just below and above it.
constexpr int kFieldLimit = 32767;

using fields::kMatrix2x2;
using fields::kMatrix3x3;
using fields::kPoints;
const QStringList& kCoefficients = fields::kEquation;          // a, b, c
const QStringList kTypedResults{"Edit21", "Edit25", "Edit26"}; // editable results
// The session types and pastes into these as well, and expects nothing to change.
const QStringList kReadOnly{"Edit14", "Edit15", "Edit19"};
const QStringList kCalculateButtons{"BitBtn1", "BitBtn4", "Button1", "Button2"};
const QStringList kClearButtons{"BitBtn2", "Button5", "Button3"};

QStringList allFields() {
    return kMatrix3x3 + kMatrix2x2 + kCoefficients + kPoints + kTypedResults + kReadOnly;
}

// What a press must open. The kind is "messageBox" or "errorBox"; it is compared with the caught
// box and also serves as the key for counting outcomes.
struct ExpectedBox {
    QString kind;
    QString text;
};

// Uses the program's own conversion as the judge of what is a number. The session therefore checks
// what the window does with good and bad texts, not the conversion rules themselves.
std::optional<std::int32_t> converted(const QString& text) {
    try {
        return quorvel::StrToInt(text.toStdString());
    } catch (const quorvel::EConvertError&) {
        return std::nullopt;
    }
}

// Takes the separator the application uses at the moment, so the expected results fit whichever
// separator the run has.
QString shown(double value) {
    return QString::fromStdString(quorvel::FloatToStr(value, vcl::Application->decimalSeparator()));
}

// Keeps a log entry short and on one line. A field of 32767 nines becomes 40 nines, "...(32767
// characters)..." and 10 nines; tabs and line breaks are written as escapes.
QString brief(const QString& text) {
    QString quoted =
        text.size() <= 60
            ? text
            : text.left(40) + QString("...(%1 characters)...").arg(text.size()) + text.right(10);
    quoted.replace('\t', "\\t").replace('\n', "\\n").replace('\r', "\\r");
    return '"' + quoted + '"';
}

// A text too long for a label is shown in a scrolling view, and the catcher reads that back
// as plain text: a blank for a no-break space, one line break for CR LF, CR or U+2028.
QString readBack(QString text) {
    // CR LF has to go first. If the single CR were replaced before it, each CR LF would become two
    // line breaks.
    return text.replace(QChar::Nbsp, ' ')
        .replace("\r\n", "\n")
        .replace(QChar('\r'), '\n')
        .replace(QChar::LineSeparator, '\n');
}

// Adds a position only when a text exceeds 60 characters, since brief() shows shorter ones in
// full. If one text is the start of the other, the position is the length of the shorter one and
// its excerpt is empty.
QString whereTheyDiffer(const QString& actual, const QString& wanted) {
    qsizetype at = 0;
    while (at < actual.size() && at < wanted.size() && actual[at] == wanted[at])
        ++at;
    if (actual.size() <= 60 && wanted.size() <= 60)
        return QString();
    // Both excerpts go into one arg call. Generated texts may contain "%" followed by a digit,
    // which a second call would take for a placeholder.
    return QString(" (first difference at %1: %2 against %3)")
        .arg(at)
        .arg(brief(actual.mid(at, 12)), brief(wanted.mid(at, 12)));
}

// What the window must show: the texts of all fields, the memo's lines, the link's look and
// the current page. Each button press is applied to it as the handlers are meant to act.
class ExpectedWindow {
public:
    // Every field gets an entry here, so later lookups by name find one. Edit19 starts as "0", and
    // no press in the model changes it.
    ExpectedWindow() {
        for (const QString& name : allFields())
            texts[name] = QString();
        texts["Edit19"] = "0";
    }

    // Changes the model as the button should change the window and returns the box it should open,
    // or nothing. It reads only the model's own texts, never the window's, so a field that has
    // drifted is not silently taken over.
    std::optional<ExpectedBox> press(const QString& button) {
        if (button == "BitBtn2") {
            for (const QString& name : kMatrix3x3 + kMatrix2x2 + QStringList{"Edit14", "Edit15"})
                texts[name].clear();
        } else if (button == "Button5") {
            // Edit19 is left out and keeps its "0". The memo becomes an empty list, which differs
            // from its starting state of one empty line.
            for (const QString& name : kCoefficients)
                texts[name].clear();
            memo.clear();
        } else if (button == "Button3") {
            for (const QString& name : kPoints + kTypedResults)
                texts[name].clear();
        } else if (button == "BitBtn1") {
            return calculate(kMatrix3x3, "Esta faltando colocar algum valor! Na matriz 3x3.",
                             [this](const std::vector<std::int32_t>& v) {
                                 // Determinant3x3 takes a fixed array of nine. calculate() hands
                                 // over one value per input field, in field order, so the copy
                                 // fills it exactly.
                                 std::array<std::int32_t, 9> a{};
                                 std::copy(v.begin(), v.end(), a.begin());
                                 texts["Edit14"] =
                                     shown(quorvel::ToNearestDouble(quorvel::Determinant3x3(a)));
                             });
        } else if (button == "BitBtn4") {
            return calculate(kMatrix2x2, "Esta faltando colocar algum valor! Na matriz 2x2.",
                             [this](const std::vector<std::int32_t>& v) {
                                 texts["Edit15"] = shown(quorvel::ToNearestDouble(
                                     quorvel::Determinant2x2(v[0], v[1], v[2], v[3])));
                             });
        } else if (button == "Button1") {
            return calculate(kCoefficients, "Esta faltando colocar algum valor!",
                             [this](const std::vector<std::int32_t>& v) {
                                 // The lines themselves are proven by the worksheet tables
                                 // of tst_numbers and tst_equations; here they are the
                                 // oracle's, so that the session checks what is shown when.
                                 memo.clear();
                                 for (const std::string& line : quorvel::DiscriminantWorksheet(
                                          v[0], v[1], v[2], vcl::Application->decimalSeparator()))
                                     memo << QString::fromStdString(line);
                             });
        } else if (button == "Button2") {
            // The blank at the end of the message belongs to the expected text, because box texts
            // are compared character by character.
            return calculate(kPoints, "Esta faltando colocar algum valor! ",
                             [this](const std::vector<std::int32_t>& v) {
                                 const auto r =
                                     quorvel::DistanceAndMidpoint(v[0], v[1], v[2], v[3]);
                                 texts["Edit21"] = shown(r.squaredDistance);
                                 texts["Edit25"] = shown(r.midpointX);
                                 texts["Edit26"] = shown(r.midpointY);
                             });
        }
        return std::nullopt;
    }

    QMap<QString, QString> texts;
    // One empty line at the start. difference() expects this to show as a single line break, and a
    // cleared memo as no text at all.
    QStringList memo{QString()};
    // The look of the exit link: underlined once the pointer has moved onto it, bold again once
    // the pointer has reached the bare panel. Other pointer targets leave it as it was.
    bool underlined = false;
    int page = 0;

private:
    // All inputs are tested for emptiness before any is converted. With "a" in the first field and
    // nothing in the last, the message about the missing value is expected, not the error box. The
    // write step runs only when every input converts, so a failed press leaves the result fields
    // alone.
    template <typename Write>
    std::optional<ExpectedBox> calculate(const QStringList& inputs, const QString& emptyMessage,
                                         Write write) {
        for (const QString& name : inputs) {
            // The text is not trimmed: a field holding only blanks passes here and is left to the
            // conversion.
            if (texts[name].isEmpty())
                return ExpectedBox{"messageBox", emptyMessage};
        }
        // A coefficient that does not convert thus leaves an empty memo, while a missing one
        // returns above and leaves the old worksheet standing.
        if (inputs == kCoefficients)
            memo.clear(); // the worksheet is emptied before the conversions
        std::vector<std::int32_t> values;
        // Conversion goes in field order and stops at the first failure, so with two bad fields
        // the box must quote the earlier one.
        for (const QString& name : inputs) {
            const std::optional<std::int32_t> value = converted(texts[name]);
            if (!value)
                return ExpectedBox{"errorBox",
                                   "'" + texts[name] + "' is not a valid integer value."};
            values.push_back(*value);
        }
        write(values);
        return std::nullopt;
    }
};

// Field texts a student might type or paste: numbers in every accepted form and near misses.
class TextMaker {
public:
    explicit TextMaker(std::mt19937_64& rng) : rng_(rng) {}

    // Gives 0 to n - 1. n must be at least 1, since the distribution needs a range that is not
    // reversed; pick() therefore needs a list with entries.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> T pick(const QList<T>& list) {
        return list[below(static_cast<int>(list.size()))];
    }

    // Short enough to type key by key; no control character (a tab moves the focus).
    QString typed() {
        // Of ten draws on average one is empty, one is blanks, two are hexadecimal, one is a near
        // miss, one is garbage and four are plain decimal numbers. Passing false keeps tabs and
        // line breaks out of the last two makers.
        switch (below(10)) {
        case 0:
            return QString();
        case 1:
            return QString(1 + below(3), ' ');
        case 2:
        case 3:
            return hexNumber();
        case 4:
            return nearMiss(false);
        case 5:
            return garbage(false);
        default:
            return decimalNumber();
        }
    }

    // Anything the clipboard may hold, line breaks, tabs and very long texts included.
    QString pasted() {
        // Half of the draws fall through to the short texts of typed(); the others are long, may
        // hold line breaks, or are empty.
        switch (below(8)) {
        case 0:
            return longText();
        case 1:
            return garbage(true);
        case 2:
            return nearMiss(true);
        case 3:
            return QString();
        default:
            return typed();
        }
    }

    QString decimalNumber() {
        // Holds the borders of the int32 range and values near other limits. 46341 is the smallest
        // whole number whose square, 2147488281, no longer fits in an int32.
        static const QList<qint64> extremes{
            0,     1,      -1,    2147483647, -2147483648, 46341,      -46341,     1000000,
            99999, 100000, 65536, 1073741824, -1073741824, 2147483646, -2147483647};
        qint64 value = 0;
        switch (below(4)) {
        case 0:
            value = pick(extremes);
            break;
        case 1:
            value = below(41) - 20;
            break;
        case 2:
            value = below(2000001) - 1000000;
            break;
        default:
            value = std::uniform_int_distribution<std::int32_t>()(rng_);
        }
        // The sign is taken off so that zeros can go between it and the digits, as in "-007". The
        // value is 64 bits wide because 2147483648, the negated minimum, does not fit in 32.
        QString digits = QString::number(value < 0 ? -value : value);
        if (chance(10))
            digits.prepend(QString(1 + below(4), '0'));
        QString sign = value < 0 ? "-" : (chance(15) ? "+" : "");
        QString blanks = chance(15) ? QString(1 + below(3), ' ') : QString();
        return blanks + sign + digits;
    }

    QString hexNumber() {
        static const QStringList prefixes{"$", "x", "X", "0x", "0X"};
        const auto bits = std::uniform_int_distribution<std::uint32_t>()(rng_);
        // Shifting by 0 to 28 bits spreads the lengths from one to eight digits. For example,
        // abcdef12 shifted by 8 bits gives "abcdef".
        QString digits = QString::number(bits >> (4 * below(8)), 16);
        if (chance(50))
            digits = digits.toUpper();
        if (chance(15))
            digits.prepend(QString(1 + below(6), '0'));
        return (chance(10) ? " " : "") + pick(prefixes) + digits;
    }

    QString nearMiss(bool controls) {
        static const QStringList fixed{
            "1.5",  "1,5",  "1e3",   "12a",        "1 000",      "- 5",         "--5",
            "+-5",  "+",    "-",     "$",          "x",          "X",           "0x",
            "-$1F", "+$1F", "-0x10", "$100000000", "2147483648", "-2147483649", "9999999999",
            "٣",    "３",   "1٣",    "\u00a05",    "５0",        "Ⅻ",           "½"};
        // Half of the texts start from the fixed list and half from a decimal number. Since one of
        // the changes below is none at all, the outcome can still be a valid number; converted()
        // decides what is expected.
        QString text = chance(50) ? pick(fixed) : decimalNumber();
        // The last two cases put in tabs or line breaks, and only a caller that allows controls
        // can reach them.
        switch (below(controls ? 6 : 4)) {
        case 0:
            return text + ' ';
        case 1:
            return text.insert(below(static_cast<int>(text.size()) + 1),
                               pick(QStringList{"a", "٣", "３", "é", "."}));
        case 2:
            return text;
        case 3:
            return hexNumber() + QString::number(below(16), 16); // may be a ninth digit
        case 4:
            return pick(QStringList{"\t", "\n", "\r\n"}) + text;
        default:
            return text + pick(QStringList{"\t", "\n"}) + decimalNumber();
        }
    }

    QString garbage(bool any) {
        // The pool is indexed by UTF-16 unit, so it may hold only characters of one unit; a longer
        // one would be torn into halves. The emoji is therefore added separately, as a whole.
        static const QString pool = QString::fromUtf8("0123456789+-$xX aAfFgzé٣３\u00a0.,;'\"\\%");
        QString text;
        const int length = 1 + below(12);
        for (int i = 0; i < length; ++i) {
            if (any && chance(8))
                text += pick(QStringList{"\t", "\n", QString::fromUtf8("😀")});
            else
                text += pool[below(static_cast<int>(pool.size()))];
        }
        return text;
    }

    // Up to beyond the field's limit; only characters of one UTF-16 unit, so that the limit
    // cannot cut a character in two.
    QString longText() {
        // Three times in ten the length is 32765 to 32769, right around the limit; otherwise it is
        // 1000 to 41766. Each case below returns exactly this many units.
        const int length =
            chance(30) ? kFieldLimit - 2 + below(5) : 1000 + below(kFieldLimit + 8000);
        switch (below(6)) {
        case 0:
            // The only digit that counts stands last, so cutting the text at the limit changes the
            // number: 32767 zeros and a 7 would be left as zeros alone.
            return QString(length - 1, '0') + QString::number(1 + below(9));
        case 1:
            return QString(length - 2, ' ') + "-7";
        case 2:
            return "$" + QString(length - 3, '0') + "1F";
        case 3:
            return QString(length, '9');
        case 4:
            return QString("ab ").repeated(length / 3 + 1).left(length);
        default:
            return QString("1\n").repeated(length / 2 + 1).left(length);
        }
    }

private:
    // The session's own engine, not a copy. The session draws from it too, so an added or removed
    // draw anywhere changes all later actions of a given seed.
    std::mt19937_64& rng_;
};

// An unset variable, an empty one or one that is not a whole number gives the fallback.
quint64 environmentNumber(const char* name, quint64 fallback) {
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

// Each action helper changes the real window and the model together, and difference() then
// compares the two. A new action must do both, or the next comparison fails.
class TestRandomSession : public WindowTestCase {
    Q_OBJECT
private slots:

    void everyActionLeavesAnAllowedState();

private:
    // One action; returns what it did, for the log.
    QString act();
    // Like a student after a message: a number over the block's first field that does not
    // convert, so that whole blocks get through now and then.
    QString mendABlock();
    QString typeInto(const QString& field, const QString& text, bool replace);
    QString pasteInto(const QString& field, QString text, bool replace);
    QString press(const QString& button);
    QString switchPage(int page);
    QString moveMouse();
    // The first way in which the window differs from what is allowed, or empty.
    QString difference();

    // The memo is not a line edit, so it needs its own lookup; the cast gives both branches the
    // same pointer type.
    QWidget* field(const QString& name) const {
        return name == "Memo1" ? app->control("Memo1") : static_cast<QWidget*>(app->edit(name));
    }
    QTabWidget* notebook() const { return app->control<QTabWidget>("TabbedNotebook1"); }
    int pageOf(QWidget* control) const {
        for (int page = 0; page < notebook()->count(); ++page)
            if (notebook()->widget(page)->isAncestorOf(control))
                return page;
        return -1;
    }
    // Returns the start of a log entry, such as "show page 3, then ", or nothing if the page is
    // already up. The control must lie on a notebook page, because pageOf() gives -1 otherwise and
    // that is no tab to click.
    QString showPageOf(QWidget* control) {
        const int page = pageOf(control);
        return page == notebook()->currentIndex() ? QString() : switchPage(page) + ", then ";
    }
    void focus(QWidget* target, bool replace) {
        // A plain text edit receives its mouse events through its viewport, so the click has to go
        // there and not to the memo itself.
        QWidget* receiver = target == app->control("Memo1")
                                ? static_cast<QPlainTextEdit*>(target)->viewport()
                                : target;
        // The click lands at a random x from 1 to width - 2, at half height. The lower bound of 1
        // keeps the remainder from dividing by zero on a very narrow control.
        QTest::mouseClick(receiver, Qt::LeftButton, Qt::NoModifier,
                          QPoint(1 + static_cast<int>(rng() % static_cast<std::uint64_t>(std::max(
                                                                  1, receiver->width() - 2))),
                                 receiver->height() / 2));
        // Ctrl+A selects the old text, so that the next input replaces it. End moves the cursor
        // behind it wherever the click landed, which is what grown() relies on when it appends.
        if (replace)
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        else
            QTest::keyClick(target, Qt::Key_End);
    }
    bool editable(const QString& name) const {
        return name != "Memo1" && !kReadOnly.contains(name);
    }
    // The text a field should hold after an input. With 32766 characters present, adding "12"
    // keeps only the "1". A read-only field keeps its text whatever is added.
    QString grown(const QString& name, const QString& added, bool replace) const {
        if (!editable(name))
            return expected.texts.value(name);
        return ((replace ? QString() : expected.texts.value(name)) + added).left(kFieldLimit);
    }

    // Declared before maker, which refers to it: members are destroyed in reverse order, so the
    // engine outlives its user.
    std::mt19937_64 rng;
    std::unique_ptr<TextMaker> maker;
    ExpectedWindow expected;
    // Set by press() and valid for one action only.
    std::optional<ExpectedBox> expectedBox;
    QMap<QString, int> outcomes;
};

void TestRandomSession::everyActionLeavesAnAllowedState() {
    const quint64 seed = environmentNumber(
        "QUORVEL_SESSION_SEED",
        quint64(std::chrono::steady_clock::now().time_since_epoch().count()) % 1000000007u);
    const quint64 actions = environmentNumber("QUORVEL_SESSION_ACTIONS", 10000);
    // Printed before the first action, so that a run that ends abruptly still tells its seed.
    qInfo("seed %llu, %llu actions, separator \"%s\"", seed, actions,
          vcl::Application->decimalSeparator().c_str());
    rng.seed(seed);
    maker = std::make_unique<TextMaker>(rng);
    expected = ExpectedWindow();

    // Compares once before anything is done, so that a wrong starting state is not blamed on the
    // first action.
    QString problem = difference();
    QVERIFY2(problem.isEmpty(), qPrintable("before the first action: " + problem));

    std::deque<QString> recent;
    QElapsedTimer clock;
    clock.start();
    for (quint64 action = 0; action < actions; ++action) {
        // Without this, a box expected from an earlier press would be demanded again after an
        // action that opens none.
        expectedBox.reset();
        const QString done = act();
        recent.push_back(QString("  %1: %2").arg(action).arg(done));
        if (recent.size() > 8)
            recent.pop_front();
        problem = difference();
        // The session stops at the first difference. After it the model no longer describes the
        // window, and later differences would say little.
        if (!problem.isEmpty()) {
            QStringList log(recent.begin(), recent.end());
            QFAIL(qPrintable(QString("seed %1, action %2: %3\nlast actions:\n%4\nreplay with "
                                     "QUORVEL_SESSION_SEED=%1 QUORVEL_SESSION_ACTIONS=%5")
                                 .arg(seed)
                                 .arg(action)
                                 .arg(problem, log.join('\n'))
                                 .arg(action + 1)));
        }
    }
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    qInfo("%llu actions in %.1f s, %.0f actions per second; presses: %d results, %d clears, "
          "%d message boxes, %d error boxes",
          actions, seconds, seconds > 0 ? static_cast<double>(actions) / seconds : 0.0,
          outcomes.value("result"), outcomes.value("clear"), outcomes.value("messageBox"),
          outcomes.value("errorBox"));
}

QString TestRandomSession::act() {
    static const QList<BoxCatcher::CloseBy> ways{
        BoxCatcher::CloseBy::OkButton, BoxCatcher::CloseBy::Enter, BoxCatcher::CloseBy::Escape,
        BoxCatcher::CloseBy::CloseBox};
    // Drawn for every action, whether or not a box opens, so that over a session boxes are closed
    // in all four ways.
    app->boxes.setCloseBy(maker->pick(ways));

    static const QStringList inputs = kMatrix3x3 + kMatrix2x2 + kCoefficients + kPoints;
    static const QStringList others = kTypedResults + kReadOnly + QStringList{"Memo1"};
    const auto target = [&] {
        return maker->chance(85) ? maker->pick(inputs) : maker->pick(others);
    };
    // Out of 100: 25 mend a block, 20 type, 10 paste, 23 calculate, 3 clear, 6 switch the page and
    // 13 move the mouse. Clearing is kept rare, since it empties whole blocks that then need many
    // inputs to fill.
    const int roll = maker->below(100);
    if (roll < 25)
        return mendABlock();
    if (roll < 45)
        return typeInto(target(), maker->typed(), maker->chance(80));
    if (roll < 55)
        return pasteInto(target(), maker->pasted(), maker->chance(70));
    if (roll < 78)
        return press(maker->pick(kCalculateButtons));
    if (roll < 81)
        return press(maker->pick(kClearButtons));
    if (roll < 87)
        return switchPage(maker->below(notebook()->count()));
    return moveMouse();
}

QString TestRandomSession::mendABlock() {
    static const QList<QStringList> blocks{kMatrix3x3, kMatrix2x2, kCoefficients, kPoints};
    const QStringList& block = maker->pick(blocks);
    // Only the first field that does not convert is replaced, so a block with three such fields
    // needs at least three calls before it can give a result.
    for (const QString& name : block) {
        if (!converted(expected.texts[name]))
            return typeInto(name, maker->chance(75) ? maker->decimalNumber() : maker->hexNumber(),
                            true);
    }
    // The whole block converts already, so one of its fields gets an arbitrary text, which may
    // spoil it again.
    return typeInto(maker->pick(block), maker->typed(), true);
}

QString TestRandomSession::typeInto(const QString& name, const QString& text, bool replace) {
    QWidget* target = field(name);
    const QString log = showPageOf(target);
    focus(target, replace);
    // With no characters to type, nothing would remove the selected text; Backspace does it, and
    // the field ends up empty as grown() expects.
    if (text.isEmpty() && replace)
        QTest::keyClick(target, Qt::Key_Backspace);
    for (const QChar ch : text) {
        const char latin = ch.toLatin1();
        // Only ASCII characters have a key code here. The others go as an unknown key, and the
        // text passed with the event carries the character.
        const Qt::Key key =
            ch.unicode() < 128 ? Qt::Key(QTest::asciiToKey(latin)) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, target, key, QString(ch), Qt::NoModifier);
    }
    // The memo is left out on purpose: keys sent to it must not change its lines, and difference()
    // checks that.
    if (name != "Memo1")
        expected.texts[name] = grown(name, text, replace);
    return log + QString("type %1 %2 %3").arg(brief(text), replace ? "over" : "after", name);
}

QString TestRandomSession::pasteInto(const QString& name, QString text, bool replace) {
    // The limit can keep the first half of a two-unit character, and the error box then
    // quotes it wrongly (a known fault, marked in tst_long_texts): keep the session off it.
    const QString after = grown(name, text, replace);
    // Example: 32766 characters followed by an emoji would be cut after its first unit. Replacing
    // it with a one-unit letter changes the length, so grown() is called again below with the
    // final text.
    if (!after.isEmpty() && after.back().isHighSurrogate())
        text.replace(QString::fromUtf8("😀"), QString::fromUtf8("é"));
    QWidget* target = field(name);
    const QString log = showPageOf(target);
    QGuiApplication::clipboard()->setText(text);
    focus(target, replace);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    if (name != "Memo1")
        expected.texts[name] = grown(name, text, replace);
    return log + QString("paste %1 %2 %3").arg(brief(text), replace ? "over" : "after", name);
}

QString TestRandomSession::press(const QString& name) {
    auto* button = app->control<QPushButton>(name);
    const QString log = showPageOf(button);
    expectedBox = expected.press(name);
    static const QStringList clears{"BitBtn2", "Button5", "Button3"};
    // A press that should open a box is counted under the kind of that box, any other under
    // "clear" or "result".
    ++outcomes[expectedBox ? expectedBox->kind : clears.contains(name) ? "clear" : "result"];
    const bool byKey = maker->chance(20);
    if (byKey) {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    return log + QString("press %1 by %2").arg(name, byKey ? "space bar" : "mouse");
}

// Clicks the real tab, so page must be a valid index. The log counts from 1: index 2 is written as
// "show page 3".
QString TestRandomSession::switchPage(int page) {
    QTabBar* tabs = notebook()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(page).center());
    expected.page = page;
    return QString("show page %1").arg(page + 1);
}

QString TestRandomSession::moveMouse() {
    QWidget* window = app->window();
    QWidget* link = app->control("Label2");
    QWidget* panel = app->control("Panel2");
    // Picks a point in the control's own coordinates and returns it in the window's. The lower
    // bound of 1 keeps below() valid for an area without width or height.
    const auto inside = [&](QWidget* control, QRect area) {
        const QPoint at(area.left() + maker->below(std::max(1, area.width())),
                        area.top() + maker->below(std::max(1, area.height())));
        return control->mapTo(window, at);
    };
    QString over;
    QPoint at;
    // Stays null for the targets that must not change the look of the link; for these the widget
    // under the pointer is not checked.
    QWidget* expectedUnder = nullptr;
    switch (maker->below(8)) {
    case 0:
    case 1: {
        // The left half: both looks of the link cover it, whatever the label's width now.
        over = "the exit link";
        at = inside(link, QRect(0, 0, link->width() / 2, link->height()));
        expectedUnder = link;
        break;
    }
    case 2:
    case 3: {
        // Bare panel, well away from the link, whose width changes with its look.
        over = "the bare panel";
        // The link's geometry is relative to its parent and is compared below with points in panel
        // coordinates, so Label2 must sit directly in Panel2. The 40 pixels on the right leave
        // room for the wider look.
        const QRect keepOff = link->geometry().adjusted(-4, -4, 40, 4);
        do
            at = inside(panel, QRect(2, 2, panel->width() - 4, panel->height() - 4));
        // Draws again while a child widget or the link's surroundings are hit. The loop ends only
        // because the panel has some bare space.
        while (panel->childAt(panel->mapFrom(window, at)) ||
               keepOff.contains(panel->mapFrom(window, at)));
        expectedUnder = panel;
        break;
    }
    case 4:
        over = "the header";
        at = inside(app->control("Label3"), app->control("Label3")->rect());
        break;
    case 5:
        over = "the notebook";
        at = inside(notebook(), notebook()->rect());
        break;
    case 6:
        over = "the white margin";
        at = QPoint(maker->below(8), 8 + maker->below(400));
        break;
    default:
        over = "the exit icon";
        at = inside(app->control("Image2"), app->control("Image2")->rect());
    }
    // If another widget covers the point, neither the pointer nor the model moves, since the
    // link's look could not be predicted. The log names what was in the way.
    if (expectedUnder && window->childAt(at) != expectedUnder)
        return QString("move over %1 at (%2, %3) skipped: %4 lies there")
            .arg(over)
            .arg(at.x())
            .arg(at.y())
            .arg(window->childAt(at) ? window->childAt(at)->objectName() : "nothing");
    QTest::mouseMove(window, at);
    // Lets the link react to the pointer before its font is compared.
    QCoreApplication::processEvents();
    if (expectedUnder == link)
        expected.underlined = true;
    else if (expectedUnder == panel)
        expected.underlined = false;
    return QString("move over %1 at (%2, %3)").arg(over).arg(at.x()).arg(at.y());
}

// Called after each action. The boxes come before the fields, so a wrong or absent box is reported
// first and not hidden behind a text that differs because of it.
QString TestRandomSession::difference() {
    if (!app->window()->isVisible())
        return "the window closed";
    if (QApplication::activeModalWidget())
        return "a box is still open";

    // Fetched even when no box is expected, because an unexpected one must be reported with the
    // action that opened it.
    const QList<CaughtBox> boxes = app->boxes.takeBoxes();
    if (boxes.size() > 1)
        return QString("%1 boxes opened by one action").arg(boxes.size());
    if (!expectedBox && !boxes.isEmpty())
        return QString("a %1 the action cannot cause: %2").arg(boxes[0].kind, brief(boxes[0].text));
    if (expectedBox) {
        if (boxes.isEmpty())
            return QString("no box; expected the %1 %2")
                .arg(expectedBox->kind, brief(expectedBox->text));
        const CaughtBox& box = boxes[0];
        // An exact match is enough. Otherwise both texts are compared in the form a scrolling view
        // gives back, since long texts lose some of their characters there.
        if (box.kind != expectedBox->kind ||
            (box.text != expectedBox->text && readBack(box.text) != readBack(expectedBox->text)))
            return QString("%1 %2; expected the %3 %4%5")
                .arg(box.kind, brief(box.text), expectedBox->kind, brief(expectedBox->text),
                     whereTheyDiffer(box.text, expectedBox->text));
        // Only the error box carries the stop icon; a message box with one is as wrong as an error
        // box without it.
        if (box.title != "Quorvel" || box.buttons != QStringList{"OK"} ||
            box.stopIcon != (box.kind == "errorBox") || !box.fitsOnScreen)
            return QString("the %1 has title %2, buttons [%3], %4 icon, %5")
                .arg(box.kind, brief(box.title), box.buttons.join(", "),
                     box.stopIcon ? "a stop" : "no",
                     box.fitsOnScreen ? "fits on the screen" : "does not fit on the screen");
    }

    for (const QString& name : allFields()) {
        const QString actual = app->edit(name)->text();
        const QString& wanted = expected.texts[name];
        if (actual != wanted)
            return QString("%1 holds %2; allowed is %3%4")
                .arg(name, brief(actual), brief(wanted), whereTheyDiffer(actual, wanted));
    }

    const auto* memo = app->control<vcl::TMemo>("Memo1");
    if (memo->lines() != expected.memo)
        return QString("the memo holds [%1]; allowed is [%2]")
            .arg(memo->lines().join(" | "), expected.memo.join(" | "));
    // Every line ends in a break: "a" and "b" show as "a\nb\n", one empty line as "\n" and no
    // lines as nothing. Both the list and the visible text are checked, as they could part.
    const QString memoText = expected.memo.isEmpty() ? QString() : expected.memo.join('\n') + '\n';
    if (memo->toPlainText() != memoText)
        return QString("the memo shows %1, its lines are %2")
            .arg(brief(memo->toPlainText()), brief(memoText));

    const QFont look = app->control("Label2")->font();
    // Exactly one of the two styles may be on. If the flags are equal, the link is either both
    // bold and underlined or neither, and both cases are wrong.
    if (look.bold() == look.underline() || look.underline() != expected.underlined)
        return QString("the exit link is %1bold and %2underlined; expected %3")
            .arg(look.bold() ? "" : "not ", look.underline() ? "" : "not ",
                 expected.underlined ? "underlined" : "bold");

    if (notebook()->currentIndex() != expected.page)
        return QString("page %1 is shown; expected page %2")
            .arg(notebook()->currentIndex() + 1)
            .arg(expected.page + 1);
    // The shown page must be visible and enabled and every other page neither, so a page left
    // enabled behind the current one is found too.
    for (int page = 0; page < notebook()->count(); ++page) {
        const QWidget* sheet = notebook()->widget(page);
        if (sheet->isVisible() != (page == expected.page) ||
            sheet->isEnabled() != (page == expected.page))
            return QString("page %1 is %2visible and %3enabled")
                .arg(page + 1)
                .arg(sheet->isVisible() ? "" : "not ", sheet->isEnabled() ? "" : "not ");
    }
    return QString();
}

QTEST_MAIN(TestRandomSession)
#include "tst_random_session.moc"
