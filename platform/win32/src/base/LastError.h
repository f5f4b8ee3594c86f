// Error codes for the system's error numbers, and the thread's last error
// with its reason for a device's failure (see GetLastErrorReason in
// <ziz/printer.h>).
#pragma once

#include <windows.h>
#include <ziz/device.h>
#include <ziz/printer.h>

namespace ziz
{

// The error code for a system error number (errno): ENOSPC is
// ERROR_DISK_FULL, ETIMEDOUT ERROR_TIMEOUT, and so on; ERROR_GEN_FAILURE for
// one without a counterpart.
DWORD Win32ErrorOf(int errorNumber);

// Sets GetLastError and the thread's reason for a device's failure: its error number's code, or `fallback`
// when it has none.
void SetLastErrorReason(const Device::Failure& failure, DWORD fallback = ERROR_GEN_FAILURE);

} // namespace ziz
