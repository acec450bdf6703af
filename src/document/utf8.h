#pragma once

#include <QString>
#include <string_view>

namespace mirelo {

// The core's texts are UTF-8.
inline QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace mirelo
