#pragma once

#include <string>

#include "platform/fs/TransferResult.h"

// Why a move or a copy failed, in the few words that follow the file's path in
// a report; empty for none.
std::string TransferReason(TransferError error);
