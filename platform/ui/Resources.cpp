/*
 * Builds an icon on its first request and keeps it in a static map, so later calls return the same
 * pointer.
 */
#include "platform/ui/Resources.h"

#include <map>
#include <memory>

#include "platform/ResourceRegistry.h"
#include "platform/ui/qt/IconHandle.h"

HICON LoadIcon(int id) {
    static std::map<int, std::unique_ptr<IconHandle>> loaded;
    if (const auto found = loaded.find(id); found != loaded.end()) return found->second.get();
    const platform::IconTemplate* resource = platform::FindIcon(id);
    // Nothing is stored for an unknown number.
    if (resource == nullptr) return nullptr;
    return loaded.emplace(id, std::make_unique<IconHandle>(resource->svg)).first->second.get();
}
