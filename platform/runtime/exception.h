#pragma once
// Failures that end a user action. Whatever throws one leaves it to the
// application object (or another front end) to show the message.

#include <exception>
#include <string>
#include <string_view>

class Exception : public std::exception {
public:
    explicit Exception(std::string message)
        : message_(std::move(message))
    {
    }
    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that is not an integer.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The text a user sees for a failure: the message, with "." appended when it
// is not empty and its last character sorts after "." (so a sentence ending in
// a letter gets its full stop, one ending in ")" or "." is left alone).
std::string shown_text(std::string_view message);
