#pragma once

namespace platform {

// Gives the pages that the heap holds free back to the system, in every thread's
// arena: after a large piece of work has freed its temporaries, which the heap
// would otherwise keep resident for the next one.
void ReturnFreeMemory();

// Lets the heap make at most arenas arenas, which threads then share: else each
// new thread that allocates gets one of its own, and every arena keeps some of
// its pages resident after it gives back what it can.
void BoundHeapArenas(unsigned arenas);

}  // namespace platform
