// The program's window under stress, on Qt's offscreen platform: a text of
// 100 000 characters pasted into either field, lists of 100 and 101 values
// typed in, and 1 000 clicks in a row. Nothing may crash, the whole text
// must reach the request, and the labels must show its answers.

#include "window_harness.h"
#include "platform/forms/application.h"
#include "platform/forms/qt/qt_form.h"
#include "window/utauschmatik.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

constexpr qsizetype long_text = 100'000;
constexpr qsizetype qt_line_edit_default_limit = 32'767;

const QString initial_coins = QStringLiteral("1 5 10 25 50");
const QString initial_amount = QStringLiteral("100");
const QString every = QStringLiteral("Jeder Betrag kann gewechselt werden.");

QString not_an_integer(const QString& text)
{
    return "'" + text + QStringLiteral("' ist kein gültiger Integerwert.");
}

// "1 2 3 ... count"
QString first_naturals(int count, int first = 1)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << QString::number(first + i);
    return values.join(' ');
}

// Closes every message box as soon as it shows, with its OK button, and keeps
// what it said.
class MessageBoxCloser : public QObject {
public:
    QStringList shown;

    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(object);
        if (box && event->type() == QEvent::Show) {
            shown << box->text();
            QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
        }
        return false;
    }
};

} // namespace

class WindowStressTest : public QObject {
    Q_OBJECT

    QWidget* window_ = nullptr;
    MessageBoxCloser boxes_;

    template <class Widget>
    Widget* control(const char* name) const
    {
        return find_control<Widget>(window_, name);
    }
    QLineEdit* edit(const char* name) const { return control<QLineEdit>(name); }
    QLabel* label(const char* name) const { return control<QLabel>(name); }
    QPushButton* button() const { return control<QPushButton>("BWechsel"); }

    // A click on the button; a message box it shows is closed and its text
    // returned, empty when there was none.
    QString click()
    {
        boxes_.shown.clear();
        QTest::mouseClick(button(), Qt::LeftButton);
        return boxes_.shown.value(0);
    }

    // After a request that answers, its answers; after one that fails, the
    // message in the box, and both labels as they were.
    void check_outcome(const QString& box, const QString& ways, const QString& search_or_message,
                       const QString& ways_before, const QString& search_before)
    {
        if (ways.isEmpty()) {
            QCOMPARE(box, search_or_message);
            QCOMPARE(label("Label1")->text(), ways_before);
            QCOMPARE(label("Label2")->text(), search_before);
        } else {
            QCOMPARE(box, QString());
            QCOMPARE(label("Label1")->text(), ways);
            QCOMPARE(label("Label2")->text(), search_or_message);
        }
    }

private slots:
    void initTestCase()
    {
        window_ = window_of(*Form1);
        QVERIFY(QTest::qWaitForWindowActive(window_));
        qApp->installEventFilter(&boxes_);
    }

    void init()
    {
        edit("Emuenzen")->setText(initial_coins);
        edit("EZielwert")->setText(initial_amount);
    }

    void pasteLongText_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ways"); // empty: the request fails
        QTest::addColumn<QString>("search_or_message");

        const QString digits(long_text, u'1');
        const QString spaces(long_text, u' ');
        const QString umlauts(long_text, u'ü');
        QString values;
        while (values.size() < long_text - 2)
            values += QStringLiteral("1 ");
        values += QStringLiteral("10");
        const QString zeros_then_coins = QString(long_text - initial_coins.size(), u'0') + initial_coins;
        const QString zeros_then_amount = QString(long_text - 3, u'0') + "100";
        const QString spaces_then_amount = QString(long_text - 3, u' ') + "100";
        const QString too_many = QStringLiteral("Es sind höchstens 100 Münzwerte erlaubt.");

        const QString short_digits(qt_line_edit_default_limit, u'1');
        QTest::newRow("32 767 digits as coins")
            << QByteArray("Emuenzen") << short_digits << "" << not_an_integer(short_digits);
        QTest::newRow("32 767 characters of amount")
            << QByteArray("EZielwert") << QString(qt_line_edit_default_limit - 3, u'0') + "100"
            << "292 Möglichkeiten" << every;
        QTest::newRow("digits as coins") << QByteArray("Emuenzen") << digits << "" << not_an_integer(digits);
        QTest::newRow("spaces as coins") << QByteArray("Emuenzen") << spaces << "" << not_an_integer("");
        QTest::newRow("umlauts as coins") << QByteArray("Emuenzen") << umlauts << "" << not_an_integer(umlauts);
        QTest::newRow("50 000 values") << QByteArray("Emuenzen") << values << "" << too_many;
        QTest::newRow("zeros before the coins")
            << QByteArray("Emuenzen") << zeros_then_coins << "292 Möglichkeiten" << every;
        QTest::newRow("digits as amount") << QByteArray("EZielwert") << digits << "" << not_an_integer(digits);
        QTest::newRow("spaces as amount") << QByteArray("EZielwert") << spaces << "" << not_an_integer(spaces);
        QTest::newRow("umlauts as amount") << QByteArray("EZielwert") << umlauts << "" << not_an_integer(umlauts);
        QTest::newRow("zeros before the amount")
            << QByteArray("EZielwert") << zeros_then_amount << "292 Möglichkeiten" << every;
        QTest::newRow("spaces before the amount")
            << QByteArray("EZielwert") << spaces_then_amount << "292 Möglichkeiten" << every;
    }

    void pasteLongText()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        QFETCH(QString, ways);
        QFETCH(QString, search_or_message);
        QLineEdit* target = edit(field.constData());
        target->clear();
        target->setFocus();
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(target, QKeySequence::Paste);
        // A paste cut short would silently change the answer (zeros before
        // 100 would read as 0).
        QCOMPARE(target->text().size(), text.size());
        QCOMPARE(target->text(), text);

        const QString ways_before = label("Label1")->text();
        const QString search_before = label("Label2")->text();
        check_outcome(click(), ways, search_or_message, ways_before, search_before);
    }

    void hundredValues_data()
    {
        QTest::addColumn<QString>("coins");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ways");
        QTest::addColumn<QString>("search_or_message");
        QTest::newRow("1 to 100") << first_naturals(100) << "100"
                                  << "190569292 Möglichkeiten" << every;
        QTest::newRow("1000 to 1099") << first_naturals(100, 1000) << "10000"
                                      << "1 Möglichkeit"
                                      << "Frobeniuszahl: 10999";
        QTest::newRow("101 values") << first_naturals(101) << "100"
                                    << ""
                                    << "Es sind höchstens 100 Münzwerte erlaubt.";
    }

    // Typed key by key, as a user would.
    void hundredValues()
    {
        QFETCH(QString, coins);
        QFETCH(QString, amount);
        QFETCH(QString, ways);
        QFETCH(QString, search_or_message);
        edit("Emuenzen")->clear();
        edit("EZielwert")->clear();
        QTest::keyClicks(edit("Emuenzen"), coins);
        QTest::keyClicks(edit("EZielwert"), amount);
        QCOMPARE(edit("Emuenzen")->text(), coins);

        const QString ways_before = label("Label1")->text();
        const QString search_before = label("Label2")->text();
        check_outcome(click(), ways, search_or_message, ways_before, search_before);
    }

    // Answers and failures in turn, so that every click has to change what
    // the window shows, or keep it while a box shows the failure.
    void thousandClicks()
    {
        struct Request {
            QString coins, amount, ways, search_or_message;
        };
        const Request cycle[] = {
            {initial_coins, "100", "292 Möglichkeiten", every},
            {"3 5", "7", "unmöglich", "Frobeniuszahl: 7"},
            {"6 9 20", "abc", "", not_an_integer("abc")},
            {"6 9 20", "44", "2 Möglichkeiten", "Frobeniuszahl: 43"},
        };
        for (int i = 0; i < 1000; ++i) {
            const Request& r = cycle[i % std::size(cycle)];
            edit("Emuenzen")->setText(r.coins);
            edit("EZielwert")->setText(r.amount);
            const QString ways_before = label("Label1")->text();
            const QString search_before = label("Label2")->text();
            check_outcome(click(), r.ways, r.search_or_message, ways_before, search_before);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QString("at click %1").arg(i + 1)));
        }
        QVERIFY(window_->isVisible());
    }
};

// A failure that QtTest doesn't catch ends the run.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv)
{
    WindowStressTest test;
    return run_inside_program(argc, argv, {&test});
}

#include "window_stress_test.moc"
