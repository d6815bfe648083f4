#pragma once

namespace platform {

// What a folder's reading told of an entry's type, before anything looked at it.
enum class EntryKind : unsigned char {
    Unsure,   // a link, or a type the reading left open: looked at before it is opened
    Regular,  // opened at once; what the open reached is checked after
    Special,  // a FIFO, a socket or a device: never opened
};

}  // namespace platform
