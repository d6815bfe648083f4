#pragma once

#include "platform/ui/CWnd.h"

// A static text or icon; its text is the window text, always shown as plain text.
class CStatic : public CWnd {};
