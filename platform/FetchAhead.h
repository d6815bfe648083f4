#pragma once

namespace platform {

// Asks for the memory at address to be brought near the processor ahead of its
// use: for a walk whose next steps land on memory far apart, or written by
// other threads, which would otherwise wait for each in turn. Always inlined,
// as is every function that calls it for the walk: the compiler finds a
// function that only asks for memory free of effects, and drops its calls.
[[gnu::always_inline]] inline void FetchAhead(const void* address) {
    __builtin_prefetch(address);
}

}  // namespace platform
