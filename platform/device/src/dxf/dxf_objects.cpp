// The OBJECTS section: the root dictionary and those it owns (groups,
// layouts, plot styles, multiline styles), with the handles dxflib expects.
#include "dxf_writer.h"

#include <initializer_list>
#include <utility>

namespace ziz::dxf
{
namespace
{

// The handles of the objects: those dxflib gives the block records of the
// model and paper spaces and expects their layouts at, and the dictionaries
// that own them.
constexpr int kRootDictionary = 0xC, kGroups = 0xD, kPlotStyles = 0xE, kNormalStyle = 0xF, kMlineStyles = 0x17,
              kStandardMline = 0x18, kPlotSettings = 0x19, kLayouts = 0x1A;
// One row ties a layout's name and handle to the block record it describes. The layout dictionary
// and the LAYOUT objects both read these rows, so their handles agree.
struct LayoutHandles
{
	const char* name;
	int handle;
	int blockRecord;
	int tab;
};
// WriteObjects picks rows by position for the dictionary entries, so reordering them would pair
// names with the wrong handles.
constexpr LayoutHandles kLayoutHandles[] = {
    {"Model", 0x22, 0x1F, 0}, {"Layout1", 0x1E, 0x1B, 1}, {"Layout2", 0x26, 0x23, 2}};

// Nothing closes an object: the next group 0 does, so a caller writes all groups of one object
// before starting another.
void ObjectStart(DL_WriterA& dw, const char* type, int handle, int owner)
{
	dw.dxfString(0, type);
	dw.dxfHex(5, handle);
	dw.dxfHex(330, owner);
}

// Nothing checks that an entry's handle belongs to an object; the caller must write one under it.
// An empty list gives a dictionary with no entries.
void Dictionary(DL_WriterA& dw, int handle, int owner, std::initializer_list<std::pair<const char*, int>> entries)
{
	ObjectStart(dw, "DICTIONARY", handle, owner);
	dw.dxfString(100, "AcDbDictionary");
	dw.dxfInt(281, 1);
	for (const auto& [name, entry] : entries)
	{
		// Each name comes directly before its handle, which is how a reader pairs them.
		dw.dxfString(3, name);
		dw.dxfHex(350, entry);
	}
}

void Layout(DL_WriterA& dw, const LayoutHandles& layout, const Extents& extents)
{
	ObjectStart(dw, "LAYOUT", layout.handle, kLayouts);
	dw.dxfString(100, "AcDbPlotSettings");
	dw.dxfString(1, "");
	dw.dxfString(2, "none_device");
	dw.dxfString(4, "");
	dw.dxfString(6, "");
	for (int code = 40; code <= 49; ++code)
		dw.dxfReal(code, 0.0);
	dw.dxfReal(140, 0.0), dw.dxfReal(141, 0.0), dw.dxfReal(142, 1.0), dw.dxfReal(143, 1.0);
	dw.dxfInt(70, layout.tab == 0 ? 1712 : 688);
	dw.dxfInt(72, 0), dw.dxfInt(73, 0), dw.dxfInt(74, layout.tab == 0 ? 0 : 5);
	dw.dxfString(7, "");
	dw.dxfInt(75, layout.tab == 0 ? 0 : 16);
	dw.dxfReal(147, 1.0), dw.dxfReal(148, 0.0), dw.dxfReal(149, 0.0);
	// Groups 1 and 70 come again below with other meanings; only this marker tells them from those
	// above.
	dw.dxfString(100, "AcDbLayout");
	dw.dxfString(1, layout.name);
	dw.dxfInt(70, 1);
	dw.dxfInt(71, layout.tab);
	dw.dxfReal(10, 0.0), dw.dxfReal(20, 0.0);
	dw.dxfReal(11, 420.0), dw.dxfReal(21, 297.0);
	WritePoint(dw, 12, {0, 0});
	// Only tab 0 takes the drawing's extents: a drawing from (0, 0) to (30, 20) gives Model those
	// corners, while Layout1 and Layout2 get the origin twice.
	WritePoint(dw, 14, layout.tab == 0 ? extents.min : Point{0, 0});
	WritePoint(dw, 15, layout.tab == 0 ? extents.max : Point{0, 0});
	dw.dxfReal(146, 0.0);
	WritePoint(dw, 13, {0, 0});
	WritePoint(dw, 16, {1, 0});
	WritePoint(dw, 17, {0, 1});
	dw.dxfInt(76, 0);
	// Unlike the 330 from ObjectStart, which names the owner, this one follows the AcDbLayout
	// marker and names the block record.
	dw.dxfHex(330, layout.blockRecord);
}

} // namespace

// The objects a drawing needs, each naming its owner: the root dictionary
// and the dictionaries of groups, layouts, plot styles and multiline styles.
void WriteObjects(DL_WriterA& dw, const Extents& extents)
{
	dw.dxfString(0, "SECTION");
	dw.dxfString(2, "OBJECTS");
	// Readers take the section's first dictionary as the root, so it stays ahead of the others;
	// owner 0 means that nothing owns it.
	Dictionary(dw, kRootDictionary, 0,
	           {{"ACAD_GROUP", kGroups},
	            {"ACAD_LAYOUT", kLayouts},
	            {"ACAD_MLINESTYLE", kMlineStyles},
	            {"ACAD_PLOTSETTINGS", kPlotSettings},
	            {"ACAD_PLOTSTYLENAME", kPlotStyles}});
	Dictionary(dw, kGroups, kRootDictionary, {});
	// Written by hand because Dictionary can't add the second subclass, whose 340 names the
	// default entry.
	ObjectStart(dw, "ACDBDICTIONARYWDFLT", kPlotStyles, kRootDictionary);
	dw.dxfString(100, "AcDbDictionary");
	dw.dxfInt(281, 1);
	dw.dxfString(3, "Normal");
	dw.dxfHex(350, kNormalStyle);
	dw.dxfString(100, "AcDbDictionaryWithDefault");
	dw.dxfHex(340, kNormalStyle);
	ObjectStart(dw, "ACDBPLACEHOLDER", kNormalStyle, kPlotStyles);
	Dictionary(dw, kMlineStyles, kRootDictionary, {{"Standard", kStandardMline}});
	ObjectStart(dw, "MLINESTYLE", kStandardMline, kMlineStyles);
	dw.dxfString(100, "AcDbMlineStyle");
	dw.dxfString(2, "Standard");
	dw.dxfInt(70, 0);
	dw.dxfString(3, "");
	dw.dxfInt(62, kByLayer);
	dw.dxfReal(51, 90.0);
	dw.dxfReal(52, 90.0);
	// The number of elements, which must match the offsets looped over below.
	dw.dxfInt(71, 2);
	for (double offset : {0.5, -0.5})
	{
		dw.dxfReal(49, offset);
		dw.dxfInt(62, kByLayer);
		dw.dxfString(6, "BYLAYER");
	}
	Dictionary(dw, kPlotSettings, kRootDictionary, {});
	Dictionary(dw, kLayouts, kRootDictionary,
	           {{"Layout1", kLayoutHandles[1].handle},
	            {"Layout2", kLayoutHandles[2].handle},
	            {"Model", kLayoutHandles[0].handle}});
	for (const LayoutHandles& layout : kLayoutHandles)
		Layout(dw, layout, extents);
	dw.sectionEnd();
}

} // namespace ziz::dxf
