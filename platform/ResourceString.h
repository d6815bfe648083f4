#pragma once

#include <string>

// Copies string id of the string table into buffer, at most size - 1 bytes and
// a terminating zero. Returns the length copied; 0 (and an empty buffer) when
// the table has no such string.
int LoadString(int id, char* buffer, int size);

// String id of the string table; empty when the table has no such string.
std::string LoadString(int id);
