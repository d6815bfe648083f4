#include "platform/fs/DiskName.h"

#include "platform/CodePage.h"

namespace platform {

// Every character of a single-byte code page lies in the Basic Multilingual Plane.
std::size_t DiskBytesOf(char character) {
    const char32_t code = ToUnicode(static_cast<unsigned char>(character));
    return code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
}

}  // namespace platform
