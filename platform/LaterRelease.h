#pragma once

#include <memory>

namespace platform {

// Lets go of `garbage` on a thread of its own, after its caller has gone on,
// and then gives the freed pages back to the system (ReturnFreeMemory): for
// the plain data that a large piece of work read, such as a listing's entries,
// which the user need not wait for to be freed. The thread touches nothing
// else, so `garbage` must share nothing with the rest of the program. Releases
// still pending when the program ends are done before it ends.
void ReleaseLater(std::shared_ptr<void> garbage);

}  // namespace platform
