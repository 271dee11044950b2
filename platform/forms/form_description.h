#pragma once
// A form description: the window's settings and its controls as data, the way
// a designer saved them. TForm turns one into a live window; nothing else in
// the program knows a coordinate. All measures are pixels at pixels_per_inch.

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

class TObject;
class TEdit;
class TButton;
class TLabel;

struct TColor {
    std::uint8_t red, green, blue;
};
inline constexpr TColor clBlack{0, 0, 0};
inline constexpr TColor clWhite{255, 255, 255};

enum class TFontCharset { Ansi };

struct TFontDescription {
    std::string_view name;
    int height; // negative: character height without internal leading, in pixels
    TColor color;
    TFontCharset charset;
};

enum class TBorderStyle { Single, Sizeable };
enum class TPosition { Designed, ScreenCenter };

struct TBorderIcons {
    bool system_menu;
    bool minimize;
    bool maximize;
};

struct TWindowDescription {
    std::string_view caption;
    int client_width, client_height;
    int left, top; // where the designer left the window; used with TPosition::Designed
    TPosition position;
    TBorderStyle border_style;
    TBorderIcons border_icons;
    TColor color;
    TFontDescription font;
    int pixels_per_inch;
    int text_height;
};

struct TControlDescription {
    std::string_view name;
    int left, top, width, height;
    std::string_view text;                // an edit's text, a button's or label's caption
    std::optional<int> tab_order;         // none: not a tab stop (labels)
    std::optional<TFontDescription> font; // none: the window's font
};

// One control of Form: which field receives it, how it looks, and for a
// button the method its click runs.
template <class Form>
struct TControlBinding {
    std::variant<TEdit * Form::*, TButton * Form::*, TLabel * Form::*> field;
    TControlDescription control;
    void (Form::*on_click)(TObject* sender) = nullptr;
};

template <class Form>
struct TFormDescription {
    TWindowDescription window;
    std::vector<TControlBinding<Form>> controls; // in creation order
};

// Each form class provides its description by specialising this.
template <class Form>
const TFormDescription<Form>& form_description();
