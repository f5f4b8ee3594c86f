/// \file
/// The library as an extension module: its module handle and a guard that
/// makes the class library take resources from a given module.
#pragma once

#include <afxwin.h>

/// The library's instance handle, as its entry point received it at process
/// attach.
AFX_EXT_API HINSTANCE GetZIZevovoHandle();

/// Points the current resource handle at a module for the guard's lifetime;
/// the handle that was current at construction is current again afterwards.
class AFX_EXT_CLASS CVNResourceModuleConversion
{
public:
	/// Only takes a snapshot of the current resource handle.
	CVNResourceModuleConversion();
	/// Takes the snapshot, then makes hResource current (a null handle too).
	explicit CVNResourceModuleConversion(HINSTANCE hResource);
	/// Copies the snapshot; the current resource handle stays as it is.
	CVNResourceModuleConversion(const CVNResourceModuleConversion& other) = default;
	/// Restores the snapshot, whatever was set in between.
	~CVNResourceModuleConversion();

	/// Copies the snapshot; the current resource handle stays as it is.
	CVNResourceModuleConversion& operator=(const CVNResourceModuleConversion& other);

protected:
	HINSTANCE m_hOldResource; ///< the handle current at construction
};
