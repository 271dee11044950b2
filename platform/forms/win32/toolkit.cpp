// The Win32 toolkit: registers the form window class, runs the message loop
// with the dialog manager's keyboard handling, and shows failures in a
// message box.

#include "platform/forms/backend.h"
#include "platform/forms/win32/form_window.h"
#include "platform/forms/win32/wide_text.h"

#include <windows.h>
#include <commctrl.h>

namespace {

// The application's icon in the size Windows shows it at, big or small.
HICON program_icon(int width_metric, int height_metric)
{
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                                         GetSystemMetrics(width_metric), GetSystemMetrics(height_metric), 0));
}

class Win32Toolkit final : public backend::Toolkit {
public:
    Win32Toolkit()
    {
        // Loads Common Controls 6, which the manifest names, for the visual
        // styles, and registers its tooltip control (one of the bar classes).
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);

        WNDCLASSEXW form_class{};
        form_class.cbSize = sizeof form_class;
        form_class.lpfnWndProc = FormWindow::procedure;
        form_class.hInstance = GetModuleHandleW(nullptr);
        form_class.hIcon = icon_;
        form_class.hIconSm = small_icon_;
        form_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        form_class.lpszClassName = FormWindow::window_class;
        RegisterClassExW(&form_class);
    }

    ~Win32Toolkit() override
    {
        UnregisterClassW(FormWindow::window_class, GetModuleHandleW(nullptr));
        DestroyIcon(icon_);
        DestroyIcon(small_icon_);
    }

    std::unique_ptr<backend::FormPeer> create_form(const TWindowDescription& window) override
    {
        return std::make_unique<FormWindow>(window);
    }

    void run(backend::FormPeer& main_form) override
    {
        static_cast<FormWindow&>(main_form).quit_when_destroyed();
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            // Tab and Shift+Tab move the focus between a form's controls.
            HWND form = GetAncestor(message.hwnd, GA_ROOT);
            if (form && IsDialogMessageW(form, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    void show_error(backend::FormPeer* owner, std::string_view title, std::string_view text) override
    {
        HWND owner_window = owner ? static_cast<FormWindow*>(owner)->handle() : nullptr;
        MessageBoxW(owner_window, widen(text).c_str(), widen(title).c_str(), MB_ICONERROR | MB_OK);
    }

    std::string executable_path() const override
    {
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
            if (length < path.size()) {
                path.resize(length);
                return narrow(path);
            }
            path.resize(path.size() * 2);
        }
    }

private:
    HICON icon_ = program_icon(SM_CXICON, SM_CYICON);
    HICON small_icon_ = program_icon(SM_CXSMICON, SM_CYSMICON);
};

} // namespace

std::unique_ptr<backend::Toolkit> backend::create_toolkit()
{
    return std::make_unique<Win32Toolkit>();
}
