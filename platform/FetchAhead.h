#pragma once

namespace platform {

// Asks for the memory at address to be brought near the processor ahead of its
// use: for a walk whose next steps land on memory far apart, or written by
// other threads, which would otherwise wait for each in turn.
inline void FetchAhead(const void* address) {
    __builtin_prefetch(address);
}

}  // namespace platform
