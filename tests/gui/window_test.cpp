// The main window on Qt's offscreen platform: how it starts, what a click
// shows, how a failure is shown, what the keyboard does, and the title rule.

#include "window/utauschmatik.h"

#include "calculation/change_request.h"
#include "window_harness.h"
#include "platform/forms/application.h"
#include "platform/forms/qt/qt_form.h"
#include "request_cases.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

Q_DECLARE_METATYPE(RequestCase)

namespace {

QString text_of(const QWidget* widget)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* button = qobject_cast<const QPushButton*>(widget))
        return button->text();
    return qobject_cast<const QLabel*>(widget)->text();
}

// What a message box showed, read while it was open.
struct ShownBox {
    QString title;
    QString text;
    Qt::TextFormat format;
    QMessageBox::Icon icon;
    QList<QMessageBox::StandardButton> buttons;
    QWidget* parent;
};

// Runs `open`, which shows a modal box or a menu in an event loop of its own;
// while that runs, hands the widget `find` returns to `handle` as soon as it
// is a Shown.
template <class Shown>
void handle_while_open(QWidget* (*find)(), const std::function<void(Shown*)>& handle, const std::function<void()>& open)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* shown = qobject_cast<Shown*>(find())) {
            poll.stop();
            handle(shown);
        }
    });
    poll.start(10);
    open();
}

// Clicks the button as the mouse does; a message box that the click opens is
// read and then closed with its OK button.
std::optional<ShownBox> click_and_close_box(QPushButton* button)
{
    std::optional<ShownBox> shown;
    handle_while_open<QMessageBox>(
        QApplication::activeModalWidget,
        [&](QMessageBox* box) {
            shown = ShownBox{box->windowTitle(), box->text(), box->textFormat(), box->icon(), {}, box->parentWidget()};
            for (QAbstractButton* b : box->buttons())
                shown->buttons.append(box->standardButton(b));
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                box->reject();
        },
        [&] { QTest::mouseClick(button, Qt::LeftButton); });
    return shown;
}

// A menu entry as the user reads it, without accelerator mark and shortcut.
QString entry_text(const QAction& action)
{
    return action.text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
}

QStringList entries_of(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            entries << entry_text(*action);
    return entries;
}

// Opens a widget's context menu as the right mouse button does, reads its
// entries while it is open and clicks the one named `choice`.
QStringList choose_from_context_menu(QWidget* widget, const QString& choice)
{
    QStringList entries;
    handle_while_open<QMenu>(
        QApplication::activePopupWidget,
        [&](QMenu* menu) {
            entries = entries_of(*menu);
            for (QAction* action : menu->actions())
                if (entry_text(*action) == choice)
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            menu->close();
        },
        [&] {
            const QPoint inside(2, 2);
            QContextMenuEvent event(QContextMenuEvent::Mouse, inside, widget->mapToGlobal(inside));
            QApplication::sendEvent(widget, &event);
        });
    return entries;
}

// The controls as the window is meant to show them, written out apart from the
// form description so that a wrong value there shows here. Labels size
// themselves to their caption in the face that is installed, so only their
// left and top edges are fixed.
struct ExpectedControl {
    const char* name;
    const char* kind;
    int left, top, width, height;
    const char* text;
    int font_pixels;
};

const ExpectedControl expected_controls[] = {
    {"Label4", "QLabel", 16, 20, 0, 0, "Münzwerte", 13},
    {"Emuenzen", "QLineEdit", 96, 16, 217, 24, "1 5 10 25 50", 13},
    {"Label5", "QLabel", 96, 42, 0, 0, "Werte mit Leerzeichen trennen", 11},
    {"Label3", "QLabel", 64, 68, 0, 0, "n =", 13},
    {"EZielwert", "QLineEdit", 96, 64, 73, 24, "100", 13},
    {"BWechsel", "QPushButton", 184, 64, 129, 25, "Geld wechseln", 13},
    {"Label1", "QLabel", 16, 96, 0, 0, "Möglichkeiten", 13},
    {"Label2", "QLabel", 16, 120, 0, 0, "Frobeniuszahl: ", 13},
};

const QString initial_ways = QStringLiteral("Möglichkeiten");
const QString initial_search = QStringLiteral("Frobeniuszahl: ");

} // namespace

// A form with what the main window's description leaves out: captions with
// "&" (which Qt would turn into accelerators), a description made at 120 dots
// per inch, a designed position, a sizeable frame with a maximise button and
// no minimise button, a font given by its cell height.
class TOtherForm : public TForm {
public:
    TButton* Knopf = nullptr;
    TLabel* Schild = nullptr;
};

template <>
const TFormDescription<TOtherForm>& form_description<TOtherForm>()
{
    static const TFormDescription<TOtherForm> description{
        .window{"Andere",
                250,
                100,
                40,
                30,
                TPosition::Designed,
                TBorderStyle::Sizeable,
                {true, false, true},
                clWhite,
                {"Verdana", 20, clBlack, TFontCharset::Ansi},
                120,
                20},
        .controls{
            {&TOtherForm::Knopf, {"Knopf", 10, 10, 150, 30, "Soll &Haben", 0, {}}},
            {&TOtherForm::Schild, {"Schild", 10, 50, 0, 0, "&Schild && Co", {}, {}}},
        },
    };
    return description;
}

class WindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form_;
    QWidget* window_ = nullptr;
    TForm* main_form_ = nullptr;

    template <class Widget>
    Widget* control(const char* name) const
    {
        return find_control<Widget>(window_, name);
    }
    QLabel* label(const char* name) const { return control<QLabel>(name); }
    QLineEdit* edit(const char* name) const { return control<QLineEdit>(name); }
    QPushButton* button() const { return control<QPushButton>("BWechsel"); }

    // Shows a count of hundreds of digits in the answer label and returns it.
    QString show_long_count()
    {
        std::string coins = repeated("1", 100);
        std::string ways;
        change_request(
            coins, "10000", [&](const std::string& text) { ways = text; }, [](const std::string&) {});
        edit("Emuenzen")->setText(QString::fromStdString(coins));
        edit("EZielwert")->setText("10000");
        if (click_and_close_box(button()))
            qFatal("the long count failed");
        return QString::fromStdString(ways);
    }

private slots:
    // Each test gets a new main window, shown as the program shows it, which
    // stands in for the program's main form while the test runs.
    void init()
    {
        form_ = std::make_unique<TForm1>();
        form_->Load(form_description<TForm1>());
        main_form_ = std::exchange(Application->MainForm, form_.get());
        form_->Show();
        window_ = window_of(*form_);
        QVERIFY(QTest::qWaitForWindowActive(window_));
    }

    void cleanup()
    {
        Application->MainForm = main_form_;
        form_.reset();
    }

    void windowAtStart()
    {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Tauschmatik"));
        QCOMPARE(window_->size(), QSize(334, 151));
        QCOMPARE(window_->minimumSize(), QSize(334, 151));
        QCOMPARE(window_->maximumSize(), QSize(334, 151));

        Qt::WindowFlags flags = window_->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

        QVERIFY(window_->autoFillBackground());
        QCOMPARE(window_->palette().color(QPalette::Window), QColor(Qt::white));

        QPoint offset = window_->geometry().center() - window_->screen()->availableGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 1, "the window is not centred on the screen");

        QCOMPARE(QApplication::focusWidget(), edit("Emuenzen"));
    }

    // What a screen reader speaks for each control that takes the focus:
    // an edit is named by the label before it, the button by its caption.
    void accessibleNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("coin field") << "Emuenzen"
                                    << "Münzwerte";
        QTest::newRow("amount field") << "EZielwert"
                                      << "n =";
        QTest::newRow("button") << "BWechsel"
                                << "Geld wechseln";
    }

    void accessibleNames()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        auto* widget = find_control<QWidget>(window_, control.toUtf8().constData());
        QCOMPARE(widget->accessibleName(), name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void controlsAtStart_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(std::size(expected_controls)); ++row)
            QTest::newRow(expected_controls[row].name) << row;
    }

    void controlsAtStart()
    {
        QFETCH(int, row);
        const ExpectedControl& expected = expected_controls[row];
        auto* widget = window_->findChild<QWidget*>(expected.name);
        QVERIFY(widget);
        QVERIFY(widget->inherits(expected.kind));
        QCOMPARE(widget->pos(), QPoint(expected.left, expected.top));
        if (expected.width)
            QCOMPARE(widget->size(), QSize(expected.width, expected.height));
        else
            QCOMPARE(widget->size(), widget->sizeHint());
        QCOMPARE(text_of(widget), QString::fromUtf8(expected.text));
        QCOMPARE(widget->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(QFontInfo(widget->font()).pixelSize(), expected.font_pixels);
        QVERIFY(widget->toolTip().isEmpty());
    }

    // Selectable labels draw their text to the pixel as plain ones do, a
    // cut answer too.
    void labelsLookPlain_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("long_count");
        for (const ExpectedControl& expected : expected_controls)
            if (QByteArray(expected.kind) == "QLabel")
                QTest::newRow(expected.name) << QByteArray(expected.name) << false;
        QTest::newRow("cut answer") << QByteArray("Label1") << true;
    }

    void labelsLookPlain()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, long_count);
        if (long_count)
            show_long_count();
        QLabel* shown = label(name.constData());
        QLabel plain(shown->text(), window_);
        plain.setTextFormat(Qt::PlainText);
        plain.setFont(shown->font());
        plain.setPalette(shown->palette());
        plain.setGeometry(shown->geometry());
        QCOMPARE(shown->grab().toImage(), plain.grab().toImage());
    }

    void clickWithInitialTexts()
    {
        QVERIFY(!click_and_close_box(button()));
        QCOMPARE(label("Label1")->text(), QStringLiteral("292 Möglichkeiten"));
        QCOMPARE(label("Label2")->text(), QStringLiteral("Jeder Betrag kann gewechselt werden."));
    }

    void requests_data()
    {
        QTest::addColumn<RequestCase>("request");
        int index = 0;
        for (const RequestCase& c : request_cases())
            QTest::addRow("%d: \"%s\" / \"%s\"", index++, c.coins.substr(0, 40).c_str(), c.amount.c_str()) << c;
    }

    // The texts as typed reach the request; its answers, or its failure
    // with a full stop added, reach the screen.
    void requests()
    {
        QFETCH(RequestCase, request);
        edit("Emuenzen")->setText(QString::fromStdString(request.coins));
        edit("EZielwert")->setText(QString::fromStdString(request.amount));
        QString ways_before = label("Label1")->text();
        QString search_before = label("Label2")->text();

        std::optional<ShownBox> box = click_and_close_box(button());

        bool fails = request.ways.empty();
        QCOMPARE(box.has_value(), fails);
        if (fails) {
            QCOMPARE(box->text, QString::fromStdString(request.search + "."));
            QCOMPARE(label("Label1")->text(), ways_before);
            QCOMPARE(label("Label2")->text(), search_before);
        } else {
            QCOMPARE(label("Label1")->text(), QString::fromStdString(request.ways));
            QCOMPARE(label("Label2")->text(), QString::fromStdString(request.search));
        }
    }

    void failureShowsErrorBox()
    {
        edit("EZielwert")->setText("abc");
        std::optional<ShownBox> box = click_and_close_box(button());
        QVERIFY(box);
        QCOMPARE(box->title, QString::fromStdString(Application->Title));
        QCOMPARE(box->text, QStringLiteral("'abc' ist kein gültiger Integerwert."));
        QCOMPARE(box->format, Qt::PlainText);
        QCOMPARE(box->icon, QMessageBox::Critical);
        QCOMPARE(box->buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QCOMPARE(box->parent, window_);
        QCOMPARE(label("Label1")->text(), initial_ways);
        QCOMPARE(label("Label2")->text(), initial_search);

        // and the window goes on
        QVERIFY(window_->isVisible());
        edit("EZielwert")->setText("8");
        edit("Emuenzen")->setText("3 5");
        QVERIFY(!click_and_close_box(button()));
        QCOMPARE(label("Label1")->text(), QStringLiteral("1 Möglichkeit"));
        QCOMPARE(label("Label2")->text(), QStringLiteral("Frobeniuszahl: 7"));
    }

    // Qt's standard edit menu speaks German like the rest of the window.
    void editMenuInGerman()
    {
        std::unique_ptr<QMenu> menu(edit("Emuenzen")->createStandardContextMenu());
        QCOMPARE(entries_of(*menu),
                 (QStringList{"Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren", "Einfügen", "Löschen",
                              "Alles auswählen"}));
    }

    void keysInAnEditStartNothing_data()
    {
        QTest::addColumn<QByteArray>("edit");
        QTest::addColumn<int>("key");
        for (const char* name : {"Emuenzen", "EZielwert"}) {
            QTest::addRow("Return in %s", name) << QByteArray(name) << int(Qt::Key_Return);
            QTest::addRow("Enter in %s", name) << QByteArray(name) << int(Qt::Key_Enter);
            QTest::addRow("Escape in %s", name) << QByteArray(name) << int(Qt::Key_Escape);
        }
    }

    void keysInAnEditStartNothing()
    {
        QFETCH(QByteArray, edit);
        QFETCH(int, key);
        QLineEdit* field = this->edit(edit.constData());
        field->setFocus();
        QTest::keyClick(field, Qt::Key(key));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(label("Label1")->text(), initial_ways);
        QCOMPARE(label("Label2")->text(), initial_search);
        QVERIFY(window_->isVisible());
    }

    void keysOnTheButtonClickIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }

    void keysOnTheButtonClickIt()
    {
        QFETCH(int, key);
        button()->setFocus();
        QTest::keyClick(button(), Qt::Key(key));
        QCOMPARE(label("Label1")->text(), QStringLiteral("292 Möglichkeiten"));
    }

    void tabOrder()
    {
        QWidget* order[] = {edit("Emuenzen"), edit("EZielwert"), button(), edit("Emuenzen")};
        for (int i = 1; i < int(std::size(order)); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), button());
    }

    // Counts are exact and can run to hundreds of digits: a label shows the
    // start of one and "…" at the window's edge, its caption, tooltip and
    // screen reader name hold it whole, the tooltip in lines that fit on
    // the screen.
    void longCountKeepsTheLayout()
    {
        const QString ways = show_long_count();
        QVERIFY(ways.size() > 200);

        QLabel* answer = label("Label1");
        QCOMPARE(QString::fromStdString(form_->Label1->Caption()), ways);
        QVERIFY(answer->text().endsWith(u'…'));
        QVERIFY(answer->text().size() > 10);
        QVERIFY(ways.startsWith(answer->text().chopped(1)));
        QCOMPARE(answer->pos(), QPoint(16, 96));
        QCOMPARE(answer->x() + answer->width(), window_->width());
        QVERIFY(answer->sizeHint().width() <= answer->width());
        QCOMPARE(answer->sizeHint().height(), answer->height());
        QCOMPARE(QAccessible::queryAccessibleInterface(answer)->text(QAccessible::Name), ways);
        QCOMPARE(window_->size(), QSize(334, 151));
        QCOMPARE(button()->geometry(), QRect(184, 64, 129, 25));

        QString tip = answer->toolTip();
        QCOMPARE(QString(tip).remove(u'\n'), ways);
        const int screen_width = window_->screen()->availableGeometry().width();
        for (const QString& line : tip.split(u'\n'))
            QVERIFY(QFontMetrics(QToolTip::font()).horizontalAdvance(line) < screen_width);

        // a short answer after it shows whole, without a tooltip
        edit("Emuenzen")->setText("3 5");
        edit("EZielwert")->setText("7");
        QVERIFY(!click_and_close_box(button()));
        QCOMPARE(answer->text(), QStringLiteral("unmöglich"));
        QCOMPARE(answer->size(), answer->sizeHint());
        QVERIFY(answer->toolTip().isEmpty());
        QCOMPARE(QAccessible::queryAccessibleInterface(answer)->text(QAccessible::Name), answer->text());
    }

    // Part of a cut answer selected with the mouse or the keyboard: copying
    // still takes the whole answer, by the label's menu (Qt's German entry)
    // or by Ctrl+C.
    void cutAnswerCopiesWhole_data()
    {
        QTest::addColumn<bool>("by_mouse");
        QTest::addColumn<bool>("by_menu");
        QTest::newRow("mouse, menu") << true << true;
        QTest::newRow("mouse, Ctrl+C") << true << false;
        QTest::newRow("keyboard, menu") << false << true;
        QTest::newRow("keyboard, Ctrl+C") << false << false;
    }

    void cutAnswerCopiesWhole()
    {
        QFETCH(bool, by_mouse);
        QFETCH(bool, by_menu);
        const QString ways = show_long_count();
        QLabel* answer = label("Label1");
        const QPoint start(2, answer->height() / 2);
        if (by_mouse) {
            QTest::mousePress(answer, Qt::LeftButton, {}, start);
            QTest::mouseMove(answer, start + QPoint(40, 0));
            QTest::mouseRelease(answer, Qt::LeftButton, {}, start + QPoint(40, 0));
        } else {
            QTest::mouseClick(answer, Qt::LeftButton, {}, start);
            QTest::keyClick(answer, Qt::Key_Home);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(answer, Qt::Key_Right, Qt::ShiftModifier);
        }
        QCOMPARE(QApplication::focusWidget(), answer);
        QVERIFY(answer->hasSelectedText());
        QVERIFY(ways.startsWith(answer->selectedText()));
        QVERIFY(answer->selectedText().size() < answer->text().size());

        QGuiApplication::clipboard()->clear();
        if (by_menu)
            QCOMPARE(choose_from_context_menu(answer, "Kopieren"), QStringList{"Kopieren"});
        else
            QTest::keySequence(answer, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), ways);
    }

    // Measures made at 120 dpi shrink by 96 / 120 on Qt's 96-dpi units.
    void otherSettings()
    {
        TOtherForm form;
        form.Load(form_description<TOtherForm>());
        int clicks = 0;
        form.Knopf->OnClick = [&](TObject*) { ++clicks; };
        form.Show();
        QWidget* window = window_of(form);
        QVERIFY(QTest::qWaitForWindowActive(window));

        QCOMPARE(window->pos(), QPoint(32, 24));
        QCOMPARE(window->size(), QSize(200, 80));
        QCOMPARE(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(qAbs(QFontMetrics(window->font()).height() - 16) <= 1);

        auto* knopf = window->findChild<QPushButton*>("Knopf");
        QCOMPARE(knopf->geometry(), QRect(8, 8, 120, 24));
        QCOMPARE(form.Knopf->Caption(), "Soll &Haben");
        QCOMPARE(QAccessible::queryAccessibleInterface(knopf)->text(QAccessible::Name), QStringLiteral("Soll &Haben"));
        QCOMPARE(form.Schild->Caption(), "&Schild && Co");
        QVERIFY(knopf->shortcut().isEmpty());
        QTest::keyClick(window, Qt::Key_H, Qt::AltModifier);
        QCOMPARE(clicks, 0);
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }
};

class TitleTest : public QObject {
    Q_OBJECT

private slots:
    void defaultTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("Windows path") << "C:\\Tools\\MYPROG.EXE"
                                      << "Myprog";
        QTest::newRow("installed program") << "/usr/bin/Tauschmatik"
                                           << "Tauschmatik";
        QTest::newRow("cut at the first dot") << "/opt/TAUSCH.MATIK.BIN"
                                              << "Tausch";
        QTest::newRow("dot in a folder") << "/home/a.b/Prog"
                                         << "Prog";
        QTest::newRow("first character kept") << "tAUSCH"
                                              << "tausch";
        QTest::newRow("umlauts") << "/x/ÄRGER MÜNZEN.EXE"
                                 << "Ärger münzen";
        QTest::newRow("other characters") << "/x/A1-B_Ç×Ÿ"
                                          << "A1-b_ç×Ÿ";
        QTest::newRow("dot first") << "/x/.hidden"
                                   << "";
    }

    void defaultTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(QString::fromStdString(default_title(path.toStdString())), title);
    }

    void applicationTitleIsTheRunningFile()
    {
        QCOMPARE(Application->Title, default_title(QApplication::applicationFilePath().toStdString()));
        QCOMPARE(Application->Title, "window_tests");
    }
};

// A failure that QtTest doesn't catch ends the run.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv)
{
    WindowTest window;
    TitleTest title;
    return run_inside_program(argc, argv, {&window, &title});
}

#include "window_test.moc"
