#include "platform/forms/form.h"

#include "platform/forms/application.h"

namespace {

template <class Control>
Control* keep(std::vector<std::unique_ptr<TControl>>& controls, const TControlDescription& control,
              std::unique_ptr<backend::ControlPeer> peer)
{
    auto created = std::make_unique<Control>(control.name, std::move(peer));
    Control* result = created.get();
    controls.push_back(std::move(created));
    return result;
}

} // namespace

TForm::TForm() = default;
TForm::~TForm() = default;

void TForm::Show()
{
    peer_->show();
}

void TForm::create_window(const TWindowDescription& window)
{
    caption_ = window.caption;
    peer_ = Application->toolkit().create_form(window);
}

TEdit* TForm::add_edit(const TControlDescription& control)
{
    return keep<TEdit>(controls_, control, peer_->create_edit(control));
}

TLabel* TForm::add_label(const TControlDescription& control)
{
    return keep<TLabel>(controls_, control, peer_->create_label(control));
}

TButton* TForm::add_button(const TControlDescription& control)
{
    // A click from the toolkit runs through the application's dispatch, so
    // whatever the handler throws is shown there and never unwinds into the
    // toolkit. The button is found by its place, which it gets right below.
    std::size_t place = controls_.size();
    auto on_click = [this, place] {
        Application->Dispatch([this, place] { static_cast<TButton&>(*controls_[place]).Click(); });
    };
    return keep<TButton>(controls_, control, peer_->create_button(control, on_click));
}
