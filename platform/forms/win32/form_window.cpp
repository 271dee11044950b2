#include "platform/forms/win32/form_window.h"

#include "platform/forms/win32/child_controls.h"
#include "platform/forms/win32/wide_text.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

COLORREF colorref(TColor color)
{
    return RGB(color.red, color.green, color.blue);
}

BYTE charset(TFontCharset charset)
{
    switch (charset) {
    case TFontCharset::Ansi:
        return ANSI_CHARSET;
    }
    return DEFAULT_CHARSET;
}

int system_dpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

DWORD window_style(const TWindowDescription& window)
{
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (window.border_style == TBorderStyle::Sizeable)
        style |= WS_THICKFRAME;
    if (window.border_icons.system_menu)
        style |= WS_SYSMENU;
    if (window.border_icons.minimize)
        style |= WS_MINIMIZEBOX;
    if (window.border_icons.maximize)
        style |= WS_MAXIMIZEBOX;
    return style;
}

HWND created(HWND window, const char* what)
{
    if (!window)
        throw std::runtime_error(std::string("Windows could not create ") + what + " (error " +
                                 std::to_string(GetLastError()) + ")");
    return window;
}

} // namespace

FormWindow::FormWindow(const TWindowDescription& window)
    : window_(window)
    , dpi_(system_dpi())
    , background_(CreateSolidBrush(colorref(window.color)))
    , window_font_(make_font(window.font))
{
    const DWORD style = window_style(window);
    RECT frame{0, 0, scaled(window.client_width), scaled(window.client_height)};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;

    POINT origin{window.left, window.top};
    if (window.position == TPosition::ScreenCenter) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
        const RECT& work = monitor.rcWork;
        origin = {work.left + (work.right - work.left - width) / 2, work.top + (work.bottom - work.top - height) / 2};
    }

    created(CreateWindowExW(0, window_class, widen(window.caption).c_str(), style, origin.x, origin.y, width, height,
                            nullptr, nullptr, GetModuleHandleW(nullptr), this),
            "the window");
    // One tooltip control serves all labels; the form owns it, so it goes with the form.
    tooltip_ = created(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, handle_, nullptr,
                                       GetModuleHandleW(nullptr), nullptr),
                       "the tooltip");
    // A maximum width makes the tooltip break lines at "\n".
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
}

FormWindow::~FormWindow()
{
    if (handle_)
        DestroyWindow(handle_);
}

std::unique_ptr<backend::ControlPeer> FormWindow::create_edit(const TControlDescription& control)
{
    HWND edit = create_child(L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, control);
    // An edit takes 32767 characters by default and silently drops the rest
    // of a longer paste, which would change the number it holds; 0 lifts that.
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    return std::make_unique<ChildControl>(edit);
}

std::unique_ptr<backend::ControlPeer> FormWindow::create_button(const TControlDescription& control,
                                                                std::function<void()> on_click)
{
    return std::make_unique<Button>(create_child(L"BUTTON", BS_PUSHBUTTON, 0, control), std::move(on_click));
}

std::unique_ptr<backend::ControlPeer> FormWindow::create_label(const TControlDescription& control)
{
    const TColor color = control.font ? control.font->color : window_.font.color;
    // SS_NOTIFY lets the label have the mouse, for its tooltip and its context menu.
    HWND label = create_child(L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY, 0, control);
    label_before_next_ = label;
    return std::make_unique<Label>(label, colorref(color), tooltip_);
}

void FormWindow::show()
{
    // IsDialogMessage tabs through the children in Z order, and Active
    // Accessibility names an edit after the label right before it in Z order.
    std::ranges::stable_sort(tab_stops_, {}, &TabStop::order);
    HWND previous = HWND_TOP;
    for (const TabStop& stop : tab_stops_) {
        for (HWND child : {stop.label, stop.control}) {
            if (!child)
                continue;
            SetWindowPos(child, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            previous = child;
        }
    }
    if (!tab_stops_.empty())
        focus_ = tab_stops_.front().control;
    // Activation sends WM_SETFOCUS, which hands the focus on to focus_.
    ShowWindow(handle_, SW_SHOWDEFAULT);
}

HWND FormWindow::create_child(const wchar_t* control_class, DWORD style, DWORD ex_style,
                              const TControlDescription& control)
{
    if (control.tab_order)
        style |= WS_TABSTOP;
    HWND child = created(CreateWindowExW(ex_style, control_class, widen(control.text).c_str(),
                                         WS_CHILD | WS_VISIBLE | style, scaled(control.left), scaled(control.top),
                                         scaled(control.width), scaled(control.height), handle_,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(next_control_id_++)),
                                         GetModuleHandleW(nullptr), nullptr),
                         "a control");
    HFONT font = window_font_.get();
    if (control.font) {
        own_fonts_.push_back(make_font(*control.font));
        font = own_fonts_.back().get();
    }
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (control.tab_order)
        tab_stops_.push_back({*control.tab_order, child, label_before_next_});
    label_before_next_ = nullptr;
    return child;
}

FormWindow::Font FormWindow::make_font(const TFontDescription& font) const
{
    return Font(CreateFontW(scaled(font.height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset(font.charset),
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                            widen(font.name).c_str()));
}

int FormWindow::scaled(int pixels) const
{
    return MulDiv(pixels, dpi_, window_.pixels_per_inch);
}

// Focuses a control the way the dialog manager does: an edit's text is
// selected, so that typing replaces it.
void FormWindow::focus(HWND control)
{
    SetFocus(control);
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(control, EM_SETSEL, 0, -1);
}

LRESULT CALLBACK FormWindow::procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        form->handle_ = handle;
        SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    if (auto* form = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(handle, GWLP_USERDATA)))
        return form->handle_message(message, wparam, lparam);
    return DefWindowProcW(handle, message, wparam, lparam);
}

LRESULT FormWindow::handle_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    const HWND window = handle_;
    switch (message) {
    case WM_COMMAND: {
        auto control = reinterpret_cast<HWND>(lparam);
        if (control && IsChild(window, control))
            if (ChildControl* peer = ChildControl::of(control))
                peer->notified(HIWORD(wparam));
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        if (auto* label = dynamic_cast<Label*>(ChildControl::of(reinterpret_cast<HWND>(lparam)))) {
            auto dc = reinterpret_cast<HDC>(wparam);
            SetTextColor(dc, label->text_color());
            SetBkColor(dc, colorref(window_.color));
            return reinterpret_cast<LRESULT>(background_.get());
        }
        break;
    case WM_CONTEXTMENU: {
        auto control = reinterpret_cast<HWND>(wparam);
        if (IsChild(window, control))
            if (auto* label = dynamic_cast<Label*>(ChildControl::of(control))) {
                label->show_context_menu({GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
                return 0;
            }
        break;
    }
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wparam), &client, background_.get());
        return 1;
    }
    case WM_ACTIVATE:
        if (LOWORD(wparam) == WA_INACTIVE) {
            HWND focused = GetFocus();
            if (focused && IsChild(window, focused))
                focus_ = focused;
        }
        break;
    case WM_SETFOCUS:
        if (focus_ && IsWindow(focus_))
            focus(focus_);
        return 0;
    case WM_DESTROY:
        if (quit_when_destroyed_)
            PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        handle_ = nullptr;
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}
