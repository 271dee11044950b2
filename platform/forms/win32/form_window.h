#pragma once
// A form's top-level window: placed, sized and coloured as its description
// says, scaled from the description's resolution to the system's, with child
// controls that Tab walks through in tab order (IsDialogMessage in the loop).
// A label created right before a tab stop stays right before it in Z order,
// where screen readers look for the name of an edit.

#include "platform/forms/backend.h"

#include <windows.h>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class FormWindow final : public backend::FormPeer {
public:
    static constexpr const wchar_t* window_class = L"TauschmatikForm";

    explicit FormWindow(const TWindowDescription& window);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    // The procedure the window class is registered with.
    static LRESULT CALLBACK procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

    std::unique_ptr<backend::ControlPeer> create_edit(const TControlDescription& control) override;
    std::unique_ptr<backend::ControlPeer> create_button(const TControlDescription& control,
                                                        std::function<void()> on_click) override;
    std::unique_ptr<backend::ControlPeer> create_label(const TControlDescription& control) override;
    void show() override;

    HWND handle() const { return handle_; }
    // Makes the destruction of this window end the message loop.
    void quit_when_destroyed() { quit_when_destroyed_ = true; }

private:
    struct GdiDeleter {
        void operator()(HGDIOBJ object) const { DeleteObject(object); }
    };
    using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiDeleter>;
    using Brush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiDeleter>;

    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);
    HWND create_child(const wchar_t* control_class, DWORD style, DWORD ex_style, const TControlDescription& control);
    Font make_font(const TFontDescription& font) const;
    int scaled(int pixels) const;
    static void focus(HWND control);

    TWindowDescription window_;
    int dpi_;
    Brush background_;
    Font window_font_;
    std::vector<Font> own_fonts_;
    struct TabStop {
        int order;
        HWND control;
        HWND label; // the label created right before the control, or none
    };
    std::vector<TabStop> tab_stops_;
    HWND label_before_next_ = nullptr; // the last child created, if it is a label
    int next_control_id_ = 100;        // clear of IDOK and IDCANCEL, which Enter and Esc send
    HWND focus_ = nullptr;             // the control to focus when the window is activated
    bool quit_when_destroyed_ = false;
    HWND handle_ = nullptr;
    HWND tooltip_ = nullptr;
};
