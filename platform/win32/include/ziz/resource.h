// Resources a module declares in its source: dialog templates.
//
// Texts are UTF-8 in the source; whoever shows them converts them to the
// ANSI code page (ziz::Utf8ToAnsi). Coordinates are dialog units.
//
//   static const ziz::DialogControl kControls[] = { {1000, "static", "", 0x50020001, 0, 19, 14, 291, 12}, ... };
//   static const ziz::DialogResource kBox = { ..., kControls, std::size(kControls) };
//   ZIZ_DIALOG_RESOURCE(103, kBox);
//
// A declared resource belongs to the module whose file declares it and is
// found by FindResource(hModule, MAKEINTRESOURCE(id), RT_DIALOG).
#pragma once
#include <cstddef>

#include "../libloaderapi.h"

namespace ziz
{

struct DialogControl
{
	WORD nID;
	const char* pszClass; // "button", "static", "edit" or a registered class
	const char* pszText;  // UTF-8
	DWORD dwStyle;
	DWORD dwExStyle;
	short x, y, cx, cy;
};

struct DialogResource
{
	WORD nLanguage; // MAKELANGID(...)
	DWORD dwStyle;
	DWORD dwExStyle;
	short x, y, cx, cy;
	const char* pszCaption; // UTF-8
	const char* pszFaceName;
	WORD nPointSize;
	WORD nWeight;
	BOOL bItalic;
	const DialogControl* pControls;
	std::size_t nControls;
};

// Adds a resource to a module's table (the last one declared for a type and
// name wins) and removes it again.
ZIZ_API void RegisterResource(HINSTANCE hModule, LPCSTR lpType, LPCSTR lpName, const void* pData, DWORD cbSize);
ZIZ_API void UnregisterResource(HINSTANCE hModule, LPCSTR lpType, LPCSTR lpName);

// Keeps a declared resource in its module's table for as long as the module
// is loaded.
class ResourceDeclaration
{
public:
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

#define ZIZ_RESOURCE_CONCAT2(a, b) a##b
#define ZIZ_RESOURCE_CONCAT(a, b) ZIZ_RESOURCE_CONCAT2(a, b)
#define ZIZ_DIALOG_RESOURCE(nID, resource)                                                                             \
	static const ziz::ResourceDeclaration ZIZ_RESOURCE_CONCAT(zizDialogResource, __LINE__)(                            \
	    RT_DIALOG, (nID), &(resource), sizeof(resource))
