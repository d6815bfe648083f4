#pragma once

#include "platform/ResourceTemplates.h"

// The program's resources: dialog templates, the menu, the string table and the
// icons, looked up by number. Linking res hands them to the platform's registry.
namespace res {

using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::IconTemplate;
using platform::MenuItem;
using platform::MenuPopup;
using platform::MenuTemplate;

const DialogTemplate* FindDialog(int id);
const MenuTemplate* FindMenu(int id);
const char* FindString(int id);  // nullptr when the table has no such string
const IconTemplate* FindIcon(int id);

}  // namespace res
