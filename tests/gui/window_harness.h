#pragma once
// What the window tests share: reaching a form's Qt window and its controls,
// and running tests inside the program's own message loop.

#include "platform/forms/application.h"
#include "platform/forms/qt/qt_form.h"
#include "window/utauschmatik.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <initializer_list>

inline QWidget* window_of(const TForm& form)
{
    return static_cast<backend::qt::QtForm&>(form.peer()).widget();
}

// A control of the window by the name its form description gives it. A
// missing control ends the run: every later check would be meaningless.
template <class Widget>
Widget* find_control(const QWidget* window, const char* name)
{
    auto* widget = window->findChild<Widget*>(name);
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Starts as the program does and runs the tests inside its message loop;
// closing the main window afterwards must end the loop, or the test times out.
inline int run_inside_program(int argc, char** argv, std::initializer_list<QObject*> tests)
{
    Application->Initialize();
    Application->CreateForm(Form1);
    int failed = 0;
    QTimer::singleShot(0, [&] {
        for (QObject* test : tests)
            failed += QTest::qExec(test, argc, argv);
        window_of(*Form1)->close();
    });
    Application->Run();
    return failed ? 1 : 0;
}
