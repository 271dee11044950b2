// How the main window looks: its settings and its controls, in creation order.

#include "window/utauschmatik.h"

template <>
const TFormDescription<TForm1>& form_description<TForm1>()
{
    static const TFormDescription<TForm1> description{
        .window{
            .caption = "Tauschmatik",
            .client_width = 334,
            .client_height = 151,
            .left = 464,
            .top = 166,
            .position = TPosition::ScreenCenter,
            .border_style = TBorderStyle::Single,
            .border_icons{.system_menu = true, .minimize = true, .maximize = false},
            .color = clWhite,
            .font{"Verdana", -13, clBlack, TFontCharset::Ansi},
            .pixels_per_inch = 96,
            .text_height = 16,
        },
        .controls{
            // field, {name, left, top, width, height, text, tab order, own font}, click handler
            {&TForm1::Label4, {"Label4", 16, 20, 72, 16, "Münzwerte", {}, {}}},
            {&TForm1::Emuenzen, {"Emuenzen", 96, 16, 217, 24, "1 5 10 25 50", 0, {}}},
            {&TForm1::Label5,
             {"Label5",
              96,
              42,
              175,
              13,
              "Werte mit Leerzeichen trennen",
              {},
              TFontDescription{"Verdana", -11, clBlack, TFontCharset::Ansi}}},
            {&TForm1::Label3, {"Label3", 64, 68, 22, 16, "n =", {}, {}}},
            {&TForm1::EZielwert, {"EZielwert", 96, 64, 73, 24, "100", 1, {}}},
            {&TForm1::BWechsel, {"BWechsel", 184, 64, 129, 25, "Geld wechseln", 2, {}}, &TForm1::Tauschmatik},
            {&TForm1::Label1, {"Label1", 16, 96, 89, 16, "Möglichkeiten", {}, {}}},
            {&TForm1::Label2, {"Label2", 16, 120, 100, 16, "Frobeniuszahl: ", {}, {}}},
        },
    };
    return description;
}
