#pragma once
// Text crosses between the program and Qt as UTF-8.

#include <QString>

#include <string_view>

namespace backend::qt {

inline QString from_utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace backend::qt
