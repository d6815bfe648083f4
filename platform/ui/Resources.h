#pragma once

#include "platform/ui/WinTypes.h"

// The icon of that number from the program's resources, its drawing made for every
// size and screen that shows it; nullptr when there is no such icon or its drawing
// cannot be read. Icons are shared and live as long as the program.
HICON LoadIcon(int id);
