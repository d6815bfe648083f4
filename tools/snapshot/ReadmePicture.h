#pragma once

#include <QString>

namespace uitest {
class Driver;
}

// The README's picture of the main window (docs/window.png): three songs of one album
// selected, so that the editor shows what they have in common. It is drawn at scale 1
// whatever the screen, and notes the Qt version and the font it was drawn with.
int SaveReadmePicture(uitest::Driver& driver, const QString& path);

// 0 when the picture at path is what the window shows now; 1, with a message, when it is out
// of date; kNotCompared when this machine draws with another Qt or font than it was made with.
int CheckReadmePicture(uitest::Driver& driver, const QString& path);
inline constexpr int kNotCompared = 77;
