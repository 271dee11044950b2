#pragma once
// The peers of a form's child windows: an EDIT, a BUTTON or a STATIC created by
// FormWindow. Each attaches itself to its window so that the form can route
// the window's notifications and colour requests back to it.

#include "platform/forms/backend.h"

#include <windows.h>

#include <functional>
#include <string>

class ChildControl : public backend::ControlPeer {
public:
    explicit ChildControl(HWND handle);
    ~ChildControl() override;
    ChildControl(const ChildControl&) = delete;
    ChildControl& operator=(const ChildControl&) = delete;

    // The peer attached to a child window, or nullptr.
    static ChildControl* of(HWND handle);

    std::string text() const override;
    void set_text(std::string_view text) override;

    // A WM_COMMAND notification code the window sent to its form.
    virtual void notified(WORD) {}

protected:
    HWND handle() const { return handle_; }
    std::wstring wide_text() const;

private:
    HWND handle_;
};

// Keeps its left and top edges and takes the size of its caption, but ends
// at its form's client edge: a caption cut there ends in an ellipsis, and the
// form's tooltip control shows it whole. A right click offers to copy it whole.
class Label final : public ChildControl {
public:
    Label(HWND handle, COLORREF text_color, HWND tooltip);
    void set_text(std::string_view text) override;
    // Edits and buttons keep the system's colours; a label draws on the
    // form's own background and so takes its font's colour.
    COLORREF text_color() const { return text_color_; }
    // Shows the context menu at a point on the screen and does what is chosen.
    void show_context_menu(POINT at) const;

private:
    void fit_to_text();
    void update_tooltip(bool cut) const;

    COLORREF text_color_;
    HWND tooltip_;
};

class Button final : public ChildControl {
public:
    Button(HWND handle, std::function<void()> on_click);
    void notified(WORD code) override;

private:
    std::function<void()> on_click_;
};
