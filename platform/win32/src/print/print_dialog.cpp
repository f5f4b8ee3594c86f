// The print dialog without a screen: it accepts the default printer at once.
#include "printer_settings.h"

#include <windows.h>
#include <ziz/display_port.h>

namespace
{

thread_local DWORD lastDialogError = 0;

BOOL Fail(DWORD error)
{
	lastDialogError = error;
	return FALSE;
}

// The device name a DEVNAMES block carries; empty when it is unreadable.
std::string DeviceNameIn(HGLOBAL hDevNames)
{
	std::string name;
	const auto* names = static_cast<const DEVNAMES*>(GlobalLock(hDevNames));
	if (!names)
		return name;
	const ULONG_PTR size = GlobalSize(hDevNames);
	if (names->wDeviceOffset < size)
	{
		const char* base = reinterpret_cast<const char*>(names);
		name.assign(base + names->wDeviceOffset, strnlen(base + names->wDeviceOffset, size - names->wDeviceOffset));
	}
	GlobalUnlock(hDevNames);
	return name;
}

} // namespace

BOOL PrintDlgA(LPPRINTDLGA pPD)
{
	lastDialogError = 0;
	if (!pPD || pPD->lStructSize != sizeof(PRINTDLGA))
		return Fail(CDERR_STRUCTSIZE);
	// On a display the user chooses; the choice becomes the default printer,
	// and the settings the caller held describe it from now on.
	if (ziz::DisplayPort* port = ziz::GetAttachedDisplay(); port && !(pPD->Flags & PD_RETURNDEFAULT))
	{
		ziz::PrinterSetup chosen;
		if (!port->RunPrintDialog(pPD->hwndOwner, chosen))
			return FALSE;
		ziz::InstallDefaultPrinter(chosen);
		GlobalFree(pPD->hDevMode);
		GlobalFree(pPD->hDevNames);
		pPD->hDevMode = pPD->hDevNames = nullptr;
	}
	if (!ziz::GetDefaultPrinter())
		return Fail(PDERR_NODEFAULTPRN);
	if (!pPD->hDevMode)
		pPD->hDevMode = ziz::CopyDefaultPrinterDevMode();
	if (!pPD->hDevNames)
		pPD->hDevNames = ziz::CopyDefaultPrinterDevNames();
	if (pPD->Flags & (PD_RETURNDC | PD_RETURNIC))
	{
		const auto* dm = static_cast<const DEVMODEA*>(GlobalLock(pPD->hDevMode));
		const std::string device = DeviceNameIn(pPD->hDevNames);
		pPD->hDC = CreateDC("winspool", device.empty() ? nullptr : device.c_str(), nullptr, dm);
		GlobalUnlock(pPD->hDevMode);
		if (!pPD->hDC)
			return Fail(PDERR_CREATEICFAILURE);
	}
	if (pPD->nCopies == 0)
		pPD->nCopies = 1;
	return TRUE;
}

DWORD CommDlgExtendedError()
{
	return lastDialogError;
}
