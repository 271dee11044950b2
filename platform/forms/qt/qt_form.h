#pragma once
// A form on Qt Widgets: a top-level window laid out from a window
// description, holding the QLineEdit, QPushButton and QLabel peers of its
// controls. Each widget's objectName is its control's name. Screen readers
// hear an edit by the caption of the label created right before it, and a
// button by its caption.

#include "platform/forms/backend.h"

#include <QWidget>

#include <functional>
#include <map>

class QLabel;

namespace backend::qt {

class FormWindow;

class QtForm final : public FormPeer {
public:
    explicit QtForm(const TWindowDescription& window);
    ~QtForm() override;

    std::unique_ptr<ControlPeer> create_edit(const TControlDescription& control) override;
    std::unique_ptr<ControlPeer> create_button(const TControlDescription& control,
                                               std::function<void()> on_click) override;
    std::unique_ptr<ControlPeer> create_label(const TControlDescription& control) override;
    void show() override;

    QWidget* widget() const;
    // Runs each time the user has closed the window.
    void on_closed(std::function<void()> closed);

private:
    std::unique_ptr<FormWindow> window_;
    int pixels_per_inch_;
    TPosition position_;
    std::map<int, QWidget*> tab_stops_;   // by tab order
    QLabel* label_before_next_ = nullptr; // the last control created, if it is a label
};

} // namespace backend::qt
