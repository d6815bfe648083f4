#pragma once

#include <string>

// A tree of generated folders for the folder picker: breadth first, a few
// children per folder, mixed-case names and some dot-folders among them.
namespace bench {

// Makes count folders below the existing folder realRoot.
void WriteFolderTree(const std::string& realRoot, int count);

}  // namespace bench
