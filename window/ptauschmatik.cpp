// Tauschmatik: counts the ways to pay an amount with a set of coin values and
// finds the largest amount they can't pay, in one window.

#include "window/utauschmatik.h"

#include "platform/forms/application.h"

int main()
{
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
}
