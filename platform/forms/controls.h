#pragma once
// The controls a form holds. Each is a thin handle on its backend peer; the
// form that created it owns it.

#include "platform/forms/backend.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

class TControl : public TObject {
public:
    TControl(std::string_view name, std::unique_ptr<backend::ControlPeer> peer);
    const std::string& Name() const { return name_; }

protected:
    backend::ControlPeer& peer() const { return *peer_; }

private:
    std::string name_;
    std::unique_ptr<backend::ControlPeer> peer_;
};

class TEdit : public TControl {
public:
    using TControl::TControl;
    std::string Text() const;
    void SetText(std::string_view text);
};

class TLabel : public TControl {
public:
    using TControl::TControl;
    std::string Caption() const;
    void SetCaption(std::string_view caption); // the label sizes itself to it
};

class TButton : public TControl {
public:
    using TControl::TControl;
    std::string Caption() const;
    TNotifyEvent OnClick;
    void Click(); // as if the user had clicked; runs OnClick
};
