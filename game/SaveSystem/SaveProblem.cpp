/*
 * Sorts system error numbers into the few kinds a player is told about and gives each its
 * translation key, with DiskError taking whatever has no kind of its own.
 */
#include "SaveSystem/SaveProblem.h"

#include <cerrno>

SaveProblem::Kind SaveProblem::KindOf(int error) {
    switch (error) {
        case ENOSPC:
        // A used-up quota counts as a full disk.
        case EDQUOT:
            return Kind::DiskFull;
        case EROFS:
            return Kind::ReadOnly;
        case EACCES:
        case EPERM:
            return Kind::NoPermission;
        default:
            return Kind::DiskError;
    }
}

const char* SaveProblem::ReasonKey(Kind kind) {
    switch (kind) {
        case Kind::DiskFull:
            return "savenoticefull";
        case Kind::ReadOnly:
            return "savenoticereadonly";
        case Kind::NoPermission:
            return "savenoticepermission";
        case Kind::DiskError:
            break;
    }
    return "savenoticeerror";
}
