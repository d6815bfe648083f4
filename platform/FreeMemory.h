#pragma once

namespace platform {

// Gives the pages that the heap holds free back to the system, in every thread's
// arena: after a large piece of work has freed its temporaries, which the heap
// would otherwise keep resident for the next one.
void ReturnFreeMemory();

}  // namespace platform
