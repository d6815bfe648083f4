#include "platform/ui/qt/SessionBus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform::ui {
namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The bus library takes this socket by itself when it is the user's own, as a login with
// a user bus leaves it.
bool HasRuntimeFolderBus() {
    if (!IsSet("XDG_RUNTIME_DIR")) return false;
    const std::string socket = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
    struct stat status {};
    return stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == getuid();
}

// No transport of this name exists, so a connection fails without a side effect.
constexpr const char* kNoBus = "disabled:";

}  // namespace

void RefuseSessionBusAutolaunch() {
    if (IsSet("DBUS_SESSION_BUS_ADDRESS") || HasRuntimeFolderBus()) return;
    setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
}

}  // namespace platform::ui
