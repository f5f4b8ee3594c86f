// What the DXF device's tests share: a DC over a DXF device, the drawing
// read back with ezdxf, and the tolerances of its numbers.
#pragma once

#include "dxf_reader.h"

#include <windows.h>
#include <ziz/dc.h>
#include <ziz/dxf_device.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace dxf_test
{

using output_test::DxfDump;
using output_test::DxfRecord;
using output_test::ReadDxf;

constexpr double kTolerance = 1e-6;
// The cap height of Liberation Sans (the face drawing "Arial") per em: the
// height CAD gives a text.
constexpr double kSansCapPerEm = 1409.0 / 2048;
// Measured cap heights agree with the face's own to a fraction of a percent.
constexpr double kCapTolerance = 0.002;

inline std::string OutputPath(const std::string& name)
{
	std::filesystem::create_directories(ZIZ_TEST_OUTPUT_DIR);
	return std::string(ZIZ_TEST_OUTPUT_DIR) + "/dxf_" + name + ".dxf";
}

// A DC over a DXF device. The default mapping is a drawing in millimetres:
// 30000 logical units across 1000 pixels, y up, the origin at (100, 900).
class OutputDxf : public ::testing::Test
{
protected:
	void Open(const ziz::DxfOptions& options = {})
	{
		const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
		path = OutputPath(info->name());
		device = std::make_shared<ziz::DxfDevice>(path, 1200, 1000, options);
		hdc = ziz::CreateDeviceDC(device);
		ASSERT_NE(hdc, nullptr);
	}
	void MillimetreMapping()
	{
		SetMapMode(hdc, MM_ANISOTROPIC);
		SetWindowExtEx(hdc, 30000, 30000, nullptr);
		SetViewportExtEx(hdc, 1000, -1000, nullptr);
		SetViewportOrgEx(hdc, 100, 900, nullptr);
	}
	DxfDump Finish()
	{
		DeleteDC(hdc);
		hdc = nullptr;
		EXPECT_TRUE(device->Finish()) << device->Status();
		DxfDump dump = ReadDxf(path);
		EXPECT_TRUE(dump.ok) << dump.error;
		return dump;
	}
	void TearDown() override
	{
		if (hdc != nullptr)
			DeleteDC(hdc);
	}

	void Line(int x1, int y1, int x2, int y2)
	{
		MoveToEx(hdc, x1, y1, nullptr);
		LineTo(hdc, x2, y2);
	}

	std::string path;
	std::shared_ptr<ziz::DxfDevice> device;
	HDC hdc = nullptr;
};

inline void ExpectNear(const DxfRecord& r, const std::string& key, double expected)
{
	EXPECT_NEAR(r.Number(key), expected, kTolerance) << key << " of " << r.Kind();
}

} // namespace dxf_test
