// Tauschmatik: counts the ways to pay an amount with a set of coin values and
// finds the largest amount they can't pay, in one window.

#include "window/utauschmatik.h"

#include "platform/forms/application.h"

// What escapes the message loop ends the program, as in any Windows program
// of this kind. NOLINTNEXTLINE(bugprone-exception-escape)
int main()
{
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
}
