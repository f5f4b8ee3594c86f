// Error codes and reasons of failed output calls.
#include "base/LastError.h"

#include <ziz/printer.h>

#include <cerrno>
#include <utility>

namespace ziz
{
namespace
{

// Translates errno values into Win32 error codes and keeps a per-thread text explaining a failure.
// The Device::Failure overload chooses the code and hands it with the text to the other overload,
// which stores both. A plain SetLastError leaves the text alone, so the text belongs to this
// thread's latest SetLastErrorReason.
thread_local std::string t_strReason;

} // namespace

DWORD Win32ErrorOf(int errorNumber)
{
	switch (errorNumber)
	{
	case ENOENT:
	case ENOTDIR:
		return ERROR_PATH_NOT_FOUND;
	case EACCES:
	case EPERM:
	case EISDIR:
		return ERROR_ACCESS_DENIED;
	case EROFS:
		return ERROR_WRITE_PROTECT;
	case ENOSPC:
		return ERROR_DISK_FULL;
	case EDQUOT:
		return ERROR_DISK_QUOTA_EXCEEDED;
	case EIO:
	case EPIPE:
		return ERROR_WRITE_FAULT;
	case ENAMETOOLONG:
		return ERROR_FILENAME_EXCED_RANGE;
	case ENOMEM:
		return ERROR_NOT_ENOUGH_MEMORY;
	case EMFILE:
	case ENFILE:
		return ERROR_TOO_MANY_OPEN_FILES;
	case EEXIST:
		return ERROR_FILE_EXISTS;
	case ETIMEDOUT:
		return ERROR_TIMEOUT;
	case ECONNREFUSED:
		return ERROR_SERVICE_NOT_ACTIVE;
	case ENODEV:
		return ERROR_INVALID_PRINTER_NAME;
	case EBUSY:
		return ERROR_BUSY;
	case ECANCELED:
		return ERROR_PRINT_CANCELLED;
	default:
		return ERROR_GEN_FAILURE;
	}
}

void SetLastErrorReason(DWORD code, std::string reason)
{
	t_strReason = std::move(reason);
	SetLastError(code);
}

void SetLastErrorReason(const Device::Failure& failure, DWORD fallback)
{
	// Error number 0 selects the fallback. A nonzero number without a case above yields
	// ERROR_GEN_FAILURE, not the fallback.
	SetLastErrorReason(failure.errorNumber != 0 ? Win32ErrorOf(failure.errorNumber) : fallback, failure.reason);
}

std::string GetLastErrorReason()
{
	return t_strReason;
}

} // namespace ziz
