#pragma once

#include <string>

// Why saving fails, in the words the player is told (the notice names the kind) and the log gives
// (the reason, with the file and the system's own text).
struct SaveProblem {
    enum class Kind { DiskFull, ReadOnly, NoPermission, DiskError };

    Kind kind = Kind::DiskError;
    std::string reason;

    // The kind of a system error number (ENOSPC: the disk is full, EROFS: a read-only folder, ...).
    static Kind KindOf(int error);
    // The translation key of the notice's reason for a kind.
    static const char* ReasonKey(Kind kind);
};
