#include "core/formats/libspectrum_use.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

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

std::string LibspectrumMessage() {
    return lastMessage;
}

void ClearLibspectrumMessage() {
    lastMessage.clear();
}

}  // namespace qm
