#pragma once
#include <algorithm>
#include <cctype>
#include <string_view>

namespace qm {

// True when the name ends in the extension (given with its dot), in any case.
inline bool HasExtension(std::string_view name, std::string_view extension) {
    if (name.size() < extension.size()) return false;
    return std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                      [](char e, char n) {
                          return std::tolower(static_cast<unsigned char>(e)) ==
                                 std::tolower(static_cast<unsigned char>(n));
                      });
}

}  // namespace qm
