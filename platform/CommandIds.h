#pragma once

// The framework's standard commands: the dialog's OK and Cancel buttons and the
// help command, routed to the application's message map.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int ID_HELP = 0xE146;
