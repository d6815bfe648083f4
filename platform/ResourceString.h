#pragma once

// Copies string id of the string table into buffer, at most size - 1 bytes and
// a terminating zero. Returns the length copied; 0 (and an empty buffer) when
// the table has no such string.
int LoadString(int id, char* buffer, int size);
