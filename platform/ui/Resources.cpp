#include "platform/ui/Resources.h"

#include <map>
#include <memory>

#include "platform/ResourceRegistry.h"
#include "platform/ui/qt/IconHandle.h"

namespace {

constexpr int kLargeIconSize = 32;

std::unique_ptr<IconHandle> IconHandleOf(const platform::IconTemplate& resource) {
    auto handle = std::make_unique<IconHandle>();
    handle->small = QPixmap(resource.xpm16);
    handle->large = resource.xpm32 != nullptr
                        ? QPixmap(resource.xpm32)
                        : handle->small.scaled(kLargeIconSize, kLargeIconSize, Qt::KeepAspectRatio,
                                               Qt::FastTransformation);
    handle->icon.addPixmap(handle->small);
    handle->icon.addPixmap(handle->large);
    return handle;
}

}  // namespace

HICON LoadIcon(int id) {
    static std::map<int, std::unique_ptr<IconHandle>> loaded;
    if (const auto found = loaded.find(id); found != loaded.end()) return found->second.get();
    const platform::IconTemplate* resource = platform::FindIcon(id);
    if (resource == nullptr) return nullptr;
    return loaded.emplace(id, IconHandleOf(*resource)).first->second.get();
}
