#include "platform/ResourceString.h"

#include <cstring>

#include "platform/ResourceRegistry.h"

int LoadString(int id, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    const char* text = platform::FindString(id);
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    const std::size_t copied = length < static_cast<std::size_t>(size - 1) ? length : size - 1;
    std::memcpy(buffer, text != nullptr ? text : "", copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}
