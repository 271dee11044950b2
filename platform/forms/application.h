#pragma once
// The application object: starts the toolkit, creates forms from their
// descriptions, runs the message loop and shows what an event handler throws.

#include "platform/runtime/exception.h"
#include "platform/forms/form.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TApplication : public TObject {
public:
    // Starts the toolkit and sets Title from the executable's file name.
    void Initialize();

    // Creates a form from its description and stores it in reference; the
    // first form created becomes the main form.
    template <class Form>
    void CreateForm(Form*& reference);

    // Shows the main form and runs the message loop until it is closed; then
    // frees the forms and the toolkit, since the program is ending.
    void Run();

    // Runs one event handler; a failure it throws is shown, and the program goes on.
    void Dispatch(const std::function<void()>& handler);

    // The default display of a failure: a modal error box over the main form,
    // captioned with Title, text shown_text(message), one OK button.
    void ShowException(const std::exception& failure);

    backend::Toolkit& toolkit() const { return *toolkit_; }

    std::string Title;
    TForm* MainForm = nullptr;

private:
    std::unique_ptr<backend::Toolkit> toolkit_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* const Application;

// The title a program gets from its file: the name without its folder, cut at
// the first ".", every character after the first in lower case
// ("C:\\Tools\\MYPROG.EXE" gives "Myprog"). Folders end at "/" or "\\".
std::string default_title(std::string_view executable_path);

template <class Form>
void TApplication::CreateForm(Form*& reference)
{
    auto form = std::make_unique<Form>();
    form->Load(form_description<Form>());
    reference = form.get();
    if (!MainForm)
        MainForm = reference;
    forms_.push_back(std::move(form));
}
