#include "platform/ui/qt/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace platform::ui {

// Fontconfig is thread-safe: a font that Qt asks for meanwhile waits for nothing,
// at worst it reads the configuration a second time.
FontConfigWarmUp::FontConfigWarmUp() : m_reading([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() {
    m_reading.join();
}

}  // namespace platform::ui
