#pragma once

#include "platform/ui/WinTypes.h"

// The icon of that number from the program's resources (its 32x32 image where it
// has one, and the 16x16 one); nullptr when there is no such icon. Icons are
// shared and live as long as the program.
HICON LoadIcon(int id);
