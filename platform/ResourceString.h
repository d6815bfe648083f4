#pragma once

#include <string>

// String id of the program's string table; empty when the table has no such string.
std::string LoadString(int id);
