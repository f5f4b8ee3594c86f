/// \file
/// Resources a module declares in its source: dialog templates.
///
/// Texts are UTF-8 in the source; whoever shows them converts them to the
/// ANSI code page (ziz::Utf8ToAnsi). Coordinates are dialog units.
///
///   static const ziz::DialogControl kControls[] = { {1000, "static", "", 0x50020001, 0, 19, 14, 291, 12}, ... };
///   static const ziz::DialogResource kBox = { ..., kControls, std::size(kControls) };
///   ZIZ_DIALOG_RESOURCE(103, kBox);
///
/// A declared resource belongs to the module whose file declares it and is
/// found by FindResource(hModule, MAKEINTRESOURCE(id), RT_DIALOG).
#pragma once
#include <cstddef>

#include "../libloaderapi.h"

namespace ziz
{

/// One control of a dialog template, in dialog units.
struct DialogControl
{
	WORD nID;             ///< the control's identifier
	const char* pszClass; ///< "button", "static", "edit" or a registered class
	const char* pszText;  ///< UTF-8
	DWORD dwStyle;        ///< WS_* and control styles
	DWORD dwExStyle;      ///< WS_EX_* styles
	short x;              ///< left, dialog units
	short y;              ///< top, dialog units
	short cx;             ///< width, dialog units
	short cy;             ///< height, dialog units
};

/// A dialog template: the dialog's styles, box, caption, font and controls.
struct DialogResource
{
	WORD nLanguage;                 ///< MAKELANGID(...)
	DWORD dwStyle;                  ///< WS_* and DS_* styles
	DWORD dwExStyle;                ///< WS_EX_* styles
	short x;                        ///< left, dialog units
	short y;                        ///< top, dialog units
	short cx;                       ///< width, dialog units
	short cy;                       ///< height, dialog units
	const char* pszCaption;         ///< UTF-8
	const char* pszFaceName;        ///< font face (DS_SETFONT)
	WORD nPointSize;                ///< font size, points
	WORD nWeight;                   ///< font weight
	BOOL bItalic;                   ///< italic font
	const DialogControl* pControls; ///< the controls
	std::size_t nControls;          ///< how many
};

/// Adds a resource to a module's table (the last one declared for a type and
/// name wins) and removes it again.
ZIZ_API void RegisterResource(HINSTANCE hModule, LPCSTR lpType, LPCSTR lpName, const void* pData, DWORD cbSize);
/// Removes a resource RegisterResource added.
ZIZ_API void UnregisterResource(HINSTANCE hModule, LPCSTR lpType, LPCSTR lpName);

/// Keeps a declared resource in its module's table for as long as the module
/// is loaded.
class ResourceDeclaration
{
public:
	/// Registers the data in the module that holds it.
	ResourceDeclaration(LPCSTR lpType, WORD nID, const void* pData, DWORD cbSize)
	    : m_hModule(ModuleFromAddress(pData))
	    , m_lpType(lpType)
	    , m_nID(nID)
	{
		RegisterResource(m_hModule, m_lpType, MAKEINTRESOURCE(m_nID), pData, cbSize);
	}
	~ResourceDeclaration() { UnregisterResource(m_hModule, m_lpType, MAKEINTRESOURCE(m_nID)); }
	ResourceDeclaration(const ResourceDeclaration&) = delete;
	ResourceDeclaration& operator=(const ResourceDeclaration&) = delete;

private:
	HINSTANCE m_hModule;
	LPCSTR m_lpType;
	WORD m_nID;
};

} // namespace ziz

/// Pastes two tokens (a helper of ZIZ_DIALOG_RESOURCE).
#define ZIZ_RESOURCE_CONCAT2(a, b) a##b
/// Pastes two tokens after expanding them.
#define ZIZ_RESOURCE_CONCAT(a, b) ZIZ_RESOURCE_CONCAT2(a, b)
/// Declares a DialogResource as dialog nID of the module that holds it.
#define ZIZ_DIALOG_RESOURCE(nID, resource)                                                                             \
	static const ziz::ResourceDeclaration ZIZ_RESOURCE_CONCAT(zizDialogResource, __LINE__)(                            \
	    RT_DIALOG, (nID), &(resource), sizeof(resource))
