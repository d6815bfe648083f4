#pragma once

#include <QIcon>
#include <QPixmap>

// An icon loaded from the resources: its 16x16 image and its 32x32 one (the small
// image doubled when the resource has no large one).
struct IconHandle {
    QPixmap small;
    QPixmap large;
    QIcon icon;  // both sizes, for window icons
};
