#pragma once

namespace platform::ui {

// Qt's accessibility bridge asks the session bus for the accessibility bus. Where no
// session bus can be found (DBUS_SESSION_BUS_ADDRESS unset, no socket of the user's at
// $XDG_RUNTIME_DIR/bus), the bus library would "autolaunch" one: dbus-launch starts a
// bus daemon and writes ~/.dbus/session-bus/, into the home folder, which is drive c:.
// Where there is none, this names an address that fails at once before Qt starts, so
// that nothing is launched or written.
void RefuseSessionBusAutolaunch();

}  // namespace platform::ui
