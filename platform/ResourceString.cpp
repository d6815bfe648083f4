/*
 * Turns a missing string into an empty one for callers.
 */
#include "platform/ResourceString.h"

#include "platform/ResourceRegistry.h"

std::string LoadString(int id) {
    const char* text = platform::FindString(id);
    return text != nullptr ? text : "";
}
