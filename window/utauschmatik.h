#pragma once
// The main window: the coin list and the amount, the button that runs a
// change request with them, and the two labels that show its answers.

#include "platform/forms/form.h"

class TForm1 : public TForm {
public:
    TEdit* Emuenzen = nullptr;
    TEdit* EZielwert = nullptr;
    TLabel* Label1 = nullptr;
    TButton* BWechsel = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;

    void Tauschmatik(TObject* Sender);
};

extern TForm1* Form1;
