#pragma once

#include <QIcon>

// An icon loaded from the resources: its drawing made at 16, 32 and 64 pixels, from which
// each place takes the image for its size and its screen's device pixel ratio.
struct IconHandle {
    QIcon icon;
};
