#include "platform/ResourceRegistry.h"

namespace platform {
namespace {

// Constant-initialised, so it holds before any other object of the program is built.
constinit ResourceLookups g_lookups{};

template <typename Resource>
const Resource* Find(const Resource* (*lookup)(int), int id) {
    return lookup != nullptr ? lookup(id) : nullptr;
}

}  // namespace

void RegisterResources(const ResourceLookups& lookups) {
    g_lookups = lookups;
}

const DialogTemplate* FindDialog(int id) {
    return Find(g_lookups.findDialog, id);
}

const MenuTemplate* FindMenu(int id) {
    return Find(g_lookups.findMenu, id);
}

const char* FindString(int id) {
    return Find(g_lookups.findString, id);
}

const IconTemplate* FindIcon(int id) {
    return Find(g_lookups.findIcon, id);
}

}  // namespace platform
