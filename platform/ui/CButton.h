#pragma once

#include "platform/ui/CWnd.h"

// A push button or group box; its text is the window text.
class CButton : public CWnd {};
