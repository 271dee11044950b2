#include "platform/forms/application.h"

#include <algorithm>

namespace {

TApplication application;

// The byte length of the UTF-8 character that text starts with.
std::size_t first_character_length(std::string_view text)
{
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return std::min(length, text.size());
}

// Lower-cases the letters of ASCII and Latin-1, the letters a file name of
// the program's own language can hold; other characters stay as they are.
void lower_latin1(std::string& text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        auto& byte = reinterpret_cast<unsigned char&>(text[i]);
        if (byte >= 'A' && byte <= 'Z') {
            byte += 'a' - 'A';
        } else if (byte == 0xC3 && i + 1 < text.size()) {
            // U+00C0..U+00DE (without the sign U+00D7) map 0x20 code points up.
            auto& second = reinterpret_cast<unsigned char&>(text[++i]);
            if (second >= 0x80 && second <= 0x9E && second != 0x97)
                second += 0x20;
        }
    }
}

} // namespace

TApplication* const Application = &application;

void TApplication::Initialize()
{
    toolkit_ = backend::create_toolkit();
    Title = default_title(toolkit_->executable_path());
}

void TApplication::Run()
{
    if (!MainForm)
        return;
    MainForm->Show();
    toolkit_->run(MainForm->peer());

    // The program ends here. The windows go before the toolkit that made
    // them, and the toolkit before the exit handlers that tear down its own
    // library's state.
    MainForm = nullptr;
    forms_.clear();
    toolkit_.reset();
}

void TApplication::Dispatch(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& failure) {
        ShowException(failure);
    }
}

void TApplication::ShowException(const std::exception& failure)
{
    toolkit_->show_error(MainForm ? &MainForm->peer() : nullptr, Title, shown_text(failure.what()));
}

std::string default_title(std::string_view executable_path)
{
    std::string_view name = executable_path.substr(executable_path.find_last_of("/\\") + 1);
    std::string title(name.substr(0, name.find('.')));
    lower_latin1(title, first_character_length(title));
    return title;
}
