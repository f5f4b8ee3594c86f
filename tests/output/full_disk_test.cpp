// Files written on a full disk: a small tmpfs of the test's own, mounted in
// a private mount namespace of the test process (root only; otherwise the
// tests skip and say why). A write that does not fit fails with the path and
// the system's reason and keeps the file that was there, whole; nothing else
// is left in the folder. Once there is room again the same write succeeds.
#include <ziz/cairo_device.h>
#include <ziz/dxf_device.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

class FullDisk : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::string why;
		if (!Mount(why))
			GTEST_SKIP() << "no tmpfs of the test's own: " << why;
	}
	void TearDown() override
	{
		if (!m_folder.empty())
		{
			::umount2(m_folder.c_str(), MNT_DETACH);
			std::error_code ec;
			fs::remove_all(m_folder, ec);
		}
	}

	std::string PathOf(const std::string& name) const { return m_folder + "/" + name; }

	// Takes all the room left with a file of its own.
	void Fill()
	{
		const int fd = ::open(PathOf("filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
		ASSERT_GE(fd, 0) << std::strerror(errno);
		const std::vector<char> block(4096, 'x');
		while (::write(fd, block.data(), block.size()) > 0)
		{
		}
		const int error = errno;
		::close(fd);
		ASSERT_EQ(error, ENOSPC) << std::strerror(error);
	}
	void MakeRoom() { fs::remove(PathOf("filler")); }

	// The folder's entries other than the filler.
	std::set<std::string> Entries() const
	{
		std::set<std::string> names;
		for (const auto& entry : fs::directory_iterator(m_folder))
			if (entry.path().filename() != "filler")
				names.insert(entry.path().filename().string());
		return names;
	}

	static std::string Bytes(const std::string& path)
	{
		std::ifstream in(path, std::ios::binary);
		return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
	}

private:
	bool Mount(std::string& why)
	{
		if (::unshare(CLONE_NEWNS) != 0)
		{
			why = std::string("unshare: ") + std::strerror(errno);
			return false;
		}
		// What this process mounts from now on stays in its own namespace.
		if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
		{
			why = std::string("making mounts private: ") + std::strerror(errno);
			return false;
		}
		char pattern[] = "/tmp/ziz-full-disk.XXXXXX";
		if (::mkdtemp(pattern) == nullptr)
		{
			why = std::string("mkdtemp: ") + std::strerror(errno);
			return false;
		}
		if (::mount("tmpfs", pattern, "tmpfs", 0, "size=512k,mode=0700") != 0)
		{
			why = std::string("mounting tmpfs: ") + std::strerror(errno);
			::rmdir(pattern);
			return false;
		}
		m_folder = pattern;
		return true;
	}

	std::string m_folder;
};

ziz::DrawState Pen(ziz::Colour colour)
{
	ziz::DrawState state;
	state.pen.colour = colour;
	return state;
}

// A picture with enough in it that its file needs room: lines and labels.
template <class Device>
void Draw(Device& device, int lines)
{
	for (int i = 0; i < lines; ++i)
	{
		const double y = 5.0 + i * 7;
		device.Polyline({{{10, y}, {390, y + 3 * (i % 5)}}, {{}, {}}}, Pen(static_cast<ziz::Colour>(0x10305 * i)));
		ziz::TextRun label;
		label.utf8 = "Span " + std::to_string(i) + " M = " + std::to_string(i * 12.5);
		label.origin = {20, y};
		device.Text(label, Pen(0));
	}
}

// One kind of file: written once with a small picture, then again with a
// larger one. The DXF library writes its file itself and says only that it
// could not write all of it, not the system's reason.
struct Writer
{
	const char* name;
	std::function<bool(const std::string& path, int lines, std::string& status)> write;
	bool namesSystemReason = true;

	std::string Reason(const std::string& path) const
	{
		return namesSystemReason ? path + ": No space left on device" : path;
	}
};

std::vector<Writer> Writers()
{
	return {
	    {"png",
	     [](const std::string& path, int lines, std::string& status) {
		     ziz::ImageDevice image(400, 400);
		     Draw(image, lines);
		     const bool saved = image.SavePng(path);
		     status = image.Status();
		     return saved;
	     }},
	    {"pdf",
	     [](const std::string& path, int lines, std::string& status) {
		     ziz::PdfDevice pdf(path, {});
		     bool ok = pdf.StartDoc("full disk");
		     for (int page = 0; ok && page < 3; ++page)
		     {
			     ok = pdf.StartPage();
			     Draw(pdf, lines);
			     ok = pdf.EndPage() && ok;
		     }
		     ok = pdf.EndDoc() && ok;
		     status = pdf.Status();
		     return ok;
	     }},
	    {"dxf",
	     [](const std::string& path, int lines, std::string& status) {
		     ziz::DxfDevice dxf(path, 400, 400);
		     Draw(dxf, lines);
		     const bool ok = dxf.Finish();
		     status = dxf.Status();
		     return ok;
	     },
	     false},
	};
}

TEST_F(FullDisk, AWriteThatDoesNotFitKeepsTheOldFile)
{
	for (const Writer& writer : Writers())
	{
		SCOPED_TRACE(writer.name);
		const std::string path = PathOf(std::string("drawing.") + writer.name);
		std::string status;
		ASSERT_TRUE(writer.write(path, 3, status)) << status;
		const std::string old = Bytes(path);
		ASSERT_FALSE(old.empty());

		Fill();
		EXPECT_FALSE(writer.write(path, 50, status));
		EXPECT_NE(status.find(writer.Reason(path)), std::string::npos) << status;
		EXPECT_EQ(Bytes(path), old);
		EXPECT_EQ(Entries(), std::set<std::string>{fs::path(path).filename().string()});

		MakeRoom();
		EXPECT_TRUE(writer.write(path, 50, status)) << status;
		EXPECT_NE(Bytes(path), old);
		EXPECT_EQ(Entries(), std::set<std::string>{fs::path(path).filename().string()});
		fs::remove(path);
	}
}

// A new file that does not fit leaves nothing of itself.
TEST_F(FullDisk, ANewFileThatDoesNotFitLeavesNothing)
{
	Fill();
	for (const Writer& writer : Writers())
	{
		SCOPED_TRACE(writer.name);
		const std::string path = PathOf(std::string("new.") + writer.name);
		std::string status;
		EXPECT_FALSE(writer.write(path, 50, status));
		EXPECT_NE(status.find(writer.Reason(path)), std::string::npos) << status;
		EXPECT_TRUE(Entries().empty());
	}
}

} // namespace
