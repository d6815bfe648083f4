#include "platform/ResourceRegistry.h"
#include "res/Resources.h"

namespace {

// Linked whole into every program that links res, so the program's resources are
// registered before main runs.
struct Registration {
    Registration() {
        platform::RegisterResources(
            {&res::FindDialog, &res::FindMenu, &res::FindString, &res::FindIcon});
    }
};

const Registration g_registration;

}  // namespace
