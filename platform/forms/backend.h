#pragma once
// What a windowing backend gives the form layer: real windows and controls
// built from descriptions, the message loop, and the modal error box.
// Loading descriptions, wiring events and deciding what to show stay above it.
// Exactly one backend (platform/forms/qt or platform/forms/win32) is linked into a program.

#include "platform/forms/form_description.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace backend {

class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual std::string text() const = 0;             // UTF-8
    virtual void set_text(std::string_view text) = 0; // labels size themselves to it
};

class FormPeer {
public:
    virtual ~FormPeer() = default;
    // Controls are created in description order; tab order follows tab_order.
    virtual std::unique_ptr<ControlPeer> create_edit(const TControlDescription& control) = 0;
    virtual std::unique_ptr<ControlPeer> create_button(const TControlDescription& control,
                                                       std::function<void()> on_click) = 0;
    virtual std::unique_ptr<ControlPeer> create_label(const TControlDescription& control) = 0;
    // Places the window (centred if so described), shows it and gives the
    // focus to the first control in tab order.
    virtual void show() = 0;
};

class Toolkit {
public:
    virtual ~Toolkit() = default;
    virtual std::unique_ptr<FormPeer> create_form(const TWindowDescription& window) = 0;
    // Runs the message loop until main_form is closed.
    virtual void run(FormPeer& main_form) = 0;
    // A modal box over owner (if any) with the error icon and one OK button.
    virtual void show_error(FormPeer* owner, std::string_view title, std::string_view text) = 0;
    // The running program's file, as the system names it.
    virtual std::string executable_path() const = 0;
};

// Defined by the linked backend.
std::unique_ptr<Toolkit> create_toolkit();

} // namespace backend
