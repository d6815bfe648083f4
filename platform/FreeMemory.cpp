#include "platform/FreeMemory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void BoundHeapArenas(unsigned arenas) {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, static_cast<int>(arenas));
#else
    static_cast<void>(arenas);
#endif
}

}  // namespace platform
