#pragma once

#include "platform/ResourceTemplates.h"

// The program's resources, found by number. The program hands its lookups to the
// registry once, before any window is made; until then nothing is found.
namespace platform {

struct ResourceLookups {
    const DialogTemplate* (*findDialog)(int id);
    const MenuTemplate* (*findMenu)(int id);
    const char* (*findString)(int id);
    const IconTemplate* (*findIcon)(int id);
};

void RegisterResources(const ResourceLookups& lookups);

// Each gives nullptr when the program has no such resource.
const DialogTemplate* FindDialog(int id);
const MenuTemplate* FindMenu(int id);
const char* FindString(int id);
const IconTemplate* FindIcon(int id);

}  // namespace platform
