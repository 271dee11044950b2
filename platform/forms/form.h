#pragma once
// A top-level window built from a form description. A derived form declares a
// field per control and its event handlers; Load creates the controls, fills
// the fields and binds the handlers, as the description says.

#include "platform/forms/controls.h"
#include "platform/forms/form_description.h"

#include <memory>
#include <string>
#include <vector>

class TForm : public TObject {
public:
    TForm();
    ~TForm() override;

    std::string Caption() const { return caption_; }
    void Show();

    template <class Form>
    void Load(const TFormDescription<Form>& description);

    backend::FormPeer& peer() const { return *peer_; }

private:
    void create_window(const TWindowDescription& window);
    TEdit* add_edit(const TControlDescription& control);
    TLabel* add_label(const TControlDescription& control);
    TButton* add_button(const TControlDescription& control);

    std::string caption_;
    std::unique_ptr<backend::FormPeer> peer_;
    std::vector<std::unique_ptr<TControl>> controls_;
};

template <class Form>
void TForm::Load(const TFormDescription<Form>& description)
{
    auto& form = static_cast<Form&>(*this);
    create_window(description.window);
    for (const auto& binding : description.controls) {
        std::visit(
            [&](auto field) {
                using Control = std::remove_pointer_t<std::remove_reference_t<decltype(form.*field)>>;
                if constexpr (std::is_same_v<Control, TEdit>) {
                    form.*field = add_edit(binding.control);
                } else if constexpr (std::is_same_v<Control, TLabel>) {
                    form.*field = add_label(binding.control);
                } else {
                    TButton* button = add_button(binding.control);
                    if (auto handler = binding.on_click)
                        button->OnClick = [&form, handler](TObject* sender) { (form.*handler)(sender); };
                    form.*field = button;
                }
            },
            binding.field);
    }
}
