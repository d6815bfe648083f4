#include "platform/ui/qt/SessionBus.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace platform::ui {
namespace {

// An address's value escapes every byte but these, as %XX (escaping one of these
// too would be allowed).
bool PassesUnescaped(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           std::string_view("-_/.*").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string EscapedAddressValue(std::string_view value) {
    std::string escaped;
    for (const char byte : value) {
        const auto c = static_cast<unsigned char>(byte);
        if (PassesUnescaped(c)) {
            escaped += byte;
            continue;
        }
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02x", c);
        escaped += hex;
    }
    return escaped;
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The user's own session bus, where the login made one: the socket in the runtime folder.
std::string RuntimeFolderBus() {
    if (!IsSet("XDG_RUNTIME_DIR")) return {};
    const std::string socket = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
    struct stat status {};
    if (stat(socket.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) return {};
    return "unix:path=" + EscapedAddressValue(socket);
}

// No transport of this name exists, so a connection fails without a side effect.
constexpr const char* kNoBus = "disabled:";

}  // namespace

void RefuseSessionBusAutolaunch() {
    if (IsSet("DBUS_SESSION_BUS_ADDRESS")) return;
    const std::string bus = RuntimeFolderBus();
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.empty() ? kNoBus : bus.c_str(), 1);
}

}  // namespace platform::ui
