#include "platform/forms/controls.h"

TControl::TControl(std::string_view name, std::unique_ptr<backend::ControlPeer> peer)
    : name_(name)
    , peer_(std::move(peer))
{
}

std::string TEdit::Text() const
{
    return peer().text();
}

void TEdit::SetText(std::string_view text)
{
    peer().set_text(text);
}

std::string TLabel::Caption() const
{
    return peer().text();
}

void TLabel::SetCaption(std::string_view caption)
{
    peer().set_text(caption);
}

std::string TButton::Caption() const
{
    return peer().text();
}

void TButton::Click()
{
    if (OnClick)
        OnClick(this);
}
