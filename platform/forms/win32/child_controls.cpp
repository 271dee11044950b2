#include "platform/forms/win32/child_controls.h"

#include "platform/forms/line_breaks.h"
#include "platform/forms/win32/wide_text.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Puts a text on the clipboard as Unicode text, which Windows converts for
// programs that paste another format.
void copy_to_clipboard(HWND owner, const std::wstring& text)
{
    if (!OpenClipboard(owner))
        return;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* copy = GlobalLock(memory)) {
            std::memcpy(copy, text.c_str(), bytes);
            GlobalUnlock(memory);
        }
        // The clipboard owns the memory once it has taken it.
        if (!SetClipboardData(CF_UNICODETEXT, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
}

std::wstring window_text(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}

// How a label lays out its caption, for measuring and for drawing.
constexpr UINT caption_format = DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX;

// Wine's STATIC reads SS_ENDELLIPSIS as SS_WORDELLIPSIS too (their bits
// overlap) and puts a second ellipsis into a cut caption, so a label draws
// its caption itself, as Windows' STATIC does with SS_ENDELLIPSIS.
LRESULT CALLBACK draw_caption(HWND label, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(label, &paint);
        // The form sets the colours and gives the background brush.
        auto background = reinterpret_cast<HBRUSH>(SendMessageW(
            GetParent(label), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
        RECT client;
        GetClientRect(label, &client);
        FillRect(dc, &client, background);
        const HGDIOBJ previous_font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
        const std::wstring caption = window_text(label);
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &client,
                  caption_format | DT_SINGLELINE | DT_END_ELLIPSIS);
        SelectObject(dc, previous_font);
        EndPaint(label, &paint);
        return 0;
    }
    case WM_SETTEXT: {
        // Only stored: the STATIC would draw the new caption right away itself.
        const LRESULT stored = DefWindowProcW(label, message, wparam, lparam);
        InvalidateRect(label, nullptr, TRUE);
        return stored;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(label, draw_caption, 0);
        break;
    }
    return DefSubclassProc(label, message, wparam, lparam);
}

} // namespace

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
    return narrow(wide_text());
}

std::wstring ChildControl::wide_text() const
{
    return window_text(handle_);
}

void ChildControl::set_text(std::string_view text)
{
    SetWindowTextW(handle_, widen(text).c_str());
}

Label::Label(HWND handle, COLORREF text_color, HWND tooltip)
    : ChildControl(handle)
    , text_color_(text_color)
    , tooltip_(tooltip)
{
    SetWindowSubclass(handle, draw_caption, 0, 0);
    fit_to_text();
}

void Label::set_text(std::string_view text)
{
    ChildControl::set_text(text);
    fit_to_text();
}

// Measures the caption the way it is drawn; an empty caption keeps the
// height of one line.
void Label::fit_to_text()
{
    const std::wstring caption = wide_text();
    HDC dc = GetDC(handle());
    const HGDIOBJ previous_font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0)));
    RECT extent{};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &extent, DT_CALCRECT | caption_format);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous_font);
    ReleaseDC(handle(), dc);
    const HWND form = GetParent(handle());
    RECT client, place;
    GetClientRect(form, &client);
    GetWindowRect(handle(), &place);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&place), 1);
    const int room = client.right - place.left;
    const int width = extent.right - extent.left;
    SetWindowPos(handle(), nullptr, 0, 0, std::min(width, room),
                 std::max<int>(extent.bottom - extent.top, metrics.tmHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    update_tooltip(width > room);
}

void Label::update_tooltip(bool cut) const
{
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(handle());
    tool.uId = reinterpret_cast<UINT_PTR>(handle());
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (!cut)
        return;
    std::wstring text = with_line_breaks<wchar_t>(wide_text());
    tool.lpszText = text.data();
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Label::show_context_menu(POINT at) const
{
    constexpr UINT copy = 1;
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, copy, L"Kopieren");
    const HWND form = GetParent(handle());
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, form, nullptr);
    DestroyMenu(menu);
    if (chosen == copy)
        copy_to_clipboard(form, wide_text());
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
