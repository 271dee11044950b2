#include "platform/forms/win32/child_controls.h"

#include "platform/forms/win32/wide_text.h"

#include <algorithm>
#include <string>

ChildControl::ChildControl(HWND handle)
    : handle_(handle)
{
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ChildControl::~ChildControl()
{
    // The window may outlive its peer by a moment while the form is torn down.
    if (IsWindow(handle_))
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
}

ChildControl* ChildControl::of(HWND handle)
{
    return reinterpret_cast<ChildControl*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
}

std::string ChildControl::text() const
{
    std::wstring text(GetWindowTextLengthW(handle_) + 1, L'\0');
    text.resize(GetWindowTextW(handle_, text.data(), static_cast<int>(text.size())));
    return narrow(text);
}

void ChildControl::set_text(std::string_view text)
{
    SetWindowTextW(handle_, widen(text).c_str());
}

Label::Label(HWND handle, COLORREF text_color)
    : ChildControl(handle)
    , text_color_(text_color)
{
    fit_to_text();
}

void Label::set_text(std::string_view text)
{
    ChildControl::set_text(text);
    fit_to_text();
}

// Measures the caption the way the STATIC draws it (SS_LEFTNOWORDWRAP,
// SS_NOPREFIX); an empty caption keeps the height of one line.
void Label::fit_to_text()
{
    const std::wstring caption = widen(text());
    HDC dc = GetDC(handle());
    const HGDIOBJ previous_font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0)));
    RECT extent{};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &extent,
              DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous_font);
    ReleaseDC(handle(), dc);
    SetWindowPos(handle(), nullptr, 0, 0, extent.right - extent.left,
                 std::max<int>(extent.bottom - extent.top, metrics.tmHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Button::Button(HWND handle, std::function<void()> on_click)
    : ChildControl(handle)
    , on_click_(std::move(on_click))
{
}

void Button::notified(WORD code)
{
    if (code == BN_CLICKED && on_click_)
        on_click_();
}
