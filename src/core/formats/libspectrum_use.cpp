#include "core/formats/libspectrum_use.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string_view>

namespace qm {

namespace {

thread_local std::string lastMessage;

libspectrum_error KeepMessage(libspectrum_error error, const char* format, va_list ap) {
    char text[256];
    std::vsnprintf(text, sizeof text, format, ap);
    std::string message = text;
    // libspectrum begins its messages with the function that found the fault: "sp_read: ...".
    if (const auto colon = message.rfind(": "); colon != std::string::npos)
        message.erase(0, colon + 2);
    // Some messages quote the file's own bytes (a chunk's name): they end up in a message box.
    for (char& c : message)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    if (error != LIBSPECTRUM_ERROR_WARNING) lastMessage = std::move(message);
    return error;
}

}  // namespace

void EnsureLibspectrum() {
    static std::once_flag once;
    std::call_once(once, [] {
        libspectrum_error_function = KeepMessage;
        libspectrum_init();
    });
}

const char* CompressedRefusal(std::span<const std::uint8_t> bytes) {
    static constexpr std::string_view Signatures[] = {"BZh", "\x1F\x8B", "PK\x03\x04"};
    for (const std::string_view s : Signatures)
        if (bytes.size() >= s.size() &&
            std::equal(s.begin(), s.end(), bytes.begin(),
                       [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
            return "Compressed (gzip, bzip2 or zip): unpack it first";
    return nullptr;
}

std::string LibspectrumMessage() {
    return lastMessage;
}

void ClearLibspectrumMessage() {
    lastMessage.clear();
}

}  // namespace qm
