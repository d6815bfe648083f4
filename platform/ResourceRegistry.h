#pragma once

#include "platform/ui/ResourceTemplates.h"

// The program's resources, found by number. The program hands its lookups to the
// registry once, before any window is made; until then nothing is found.
namespace platform {

struct ResourceLookups {
    const ui::DialogTemplate* (*findDialog)(int id);
    const ui::MenuTemplate* (*findMenu)(int id);
    const char* (*findString)(int id);
    const ui::IconTemplate* (*findIcon)(int id);
};

void UseResources(const ResourceLookups& lookups);

// Each gives nullptr when the program has no such resource.
const ui::DialogTemplate* FindDialog(int id);
const ui::MenuTemplate* FindMenu(int id);
const char* FindString(int id);
const ui::IconTemplate* FindIcon(int id);

}  // namespace platform
