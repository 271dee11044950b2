#include "window/utauschmatik.h"

#include "calculation/change_request.h"

TForm1* Form1 = nullptr;

void TForm1::Tauschmatik(TObject* /*Sender*/)
{
    change_request(
        Emuenzen->Text(), EZielwert->Text(), [this](const std::string& ways) { Label1->SetCaption(ways); },
        [this](const std::string& search) { Label2->SetCaption(search); });
}
