// Painting on several threads at once: frames in bands on 2 to 16 workers,
// each in a process of its own, come out as direct painting and never
// abort; two host threads painting their own images through DCs get the
// pictures one thread paints; the worker count set from another thread
// while frames paint neither hangs nor changes a picture.
#include <windows.h>
#include <ziz/cairo_device.h>
#include <ziz/dc.h>

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "StressScene.h"

extern char** environ;

namespace
{

using painttest::kStressHeight;
using painttest::kStressWidth;

long Differences(const ziz::ImageDevice& a, const ziz::ImageDevice& b)
{
	long n = 0;
	for (int y = 0; y < kStressHeight; ++y)
		for (int x = 0; x < kStressWidth; ++x)
			n += a.PixelAt(x, y) != b.PixelAt(x, y);
	return n;
}

// Frames per worker count: enough to have shown the races of fonts made on
// several workers at once in every run; ZIZ_STRESS_FRAMES asks for more.
int StressFrames()
{
	if (const char* text = std::getenv("ZIZ_STRESS_FRAMES"); text && std::atoi(text) > 0)
		return std::atoi(text);
	return 12;
}

TEST(PaintStress, FramesOnTwoToSixteenWorkersAreDirectPaintingInEveryProcess)
{
	const std::string frames = std::to_string(StressFrames());
	struct Child
	{
		int workers;
		pid_t pid;
	};
	std::vector<Child> children;
	for (int workers : {2, 4, 8, 16})
		for (int run = 0; run < 2; ++run) // fresh processes: their first frames make the fonts
		{
			const std::string count = std::to_string(workers);
			char* argv[] = {const_cast<char*>(STRESS_CHILD_PATH), const_cast<char*>(count.c_str()),
			                const_cast<char*>(frames.c_str()), nullptr};
			pid_t pid = 0;
			ASSERT_EQ(posix_spawn(&pid, STRESS_CHILD_PATH, nullptr, nullptr, argv, environ), 0);
			children.push_back({workers, pid});
		}
	for (const Child& child : children)
	{
		int status = 0;
		ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
		EXPECT_TRUE(WIFEXITED(status)) << child.workers << " workers: killed by signal "
		                               << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
		EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << child.workers << " workers";
	}
}

// A drawing through a DC of its own: fonts made, selected and deleted, lines
// and labels of several lines, rotated and at set widths.
void PaintThroughDc(ziz::ImageDevice& image, int variant)
{
	HDC hdc = ziz::CreateDeviceDC(std::shared_ptr<ziz::Device>(&image, [](ziz::Device*) {}));
	ASSERT_NE(hdc, nullptr);
	SetBkMode(hdc, TRANSPARENT);
	image.BeginFrame();
	for (int i = 0; i < painttest::kStressItems; ++i)
	{
		const int k = i + variant * 11;
		HPEN pen = CreatePen(PS_SOLID, i % 5 == 0 ? 3 : 1, RGB(k % 256, 40, 90));
		HGDIOBJ oldPen = SelectObject(hdc, pen);
		MoveToEx(hdc, (k * 37) % kStressWidth, (k * 53) % kStressHeight, nullptr);
		LineTo(hdc, kStressWidth - (k * 53) % kStressHeight, (k * 29) % kStressHeight);
		SelectObject(hdc, oldPen);
		DeleteObject(pen);
		if (i % 4 != 0)
			continue;
		HFONT font = CreateFont(i % 12 == 0 ? -30 : -12, i % 8 == 0 ? 5 : 0, i % 16 == 4 ? 300 : 0, 0, FW_NORMAL, FALSE,
		                        FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
		HGDIOBJ oldFont = SelectObject(hdc, font);
		SetTextColor(hdc, RGB(0, k % 200, 0));
		const std::string text = k % 3 == 0 ? "Pier 2\r\nM = 12.5\r\nV = 3.1" : k % 3 == 1 ? "第12跨" : "Span 7";
		TextOut(hdc, (k * 41) % kStressWidth, (k * 31) % kStressHeight, text.c_str(), static_cast<int>(text.size()));
		SelectObject(hdc, oldFont);
		DeleteObject(font);
	}
	image.EndFrame();
	DeleteDC(hdc);
}

class HostThreads : public ::testing::TestWithParam<int>
{
protected:
	void TearDown() override { ziz::SetPaintWorkers(0); }
};

TEST_P(HostThreads, PaintingTheirOwnImagesGetTheSinglethreadPictures)
{
	ziz::SetPaintWorkers(GetParam());
	constexpr int kThreads = 2, kRounds = 6;
	std::vector<std::unique_ptr<ziz::ImageDevice>> expected;
	for (int t = 0; t < kThreads; ++t)
	{
		expected.push_back(std::make_unique<ziz::ImageDevice>(kStressWidth, kStressHeight));
		PaintThroughDc(*expected.back(), t);
	}
	std::atomic<long> wrong = 0;
	std::vector<std::thread> threads;
	for (int t = 0; t < kThreads; ++t)
		threads.emplace_back([&, t] {
			for (int round = 0; round < kRounds; ++round)
			{
				ziz::ImageDevice image(kStressWidth, kStressHeight);
				PaintThroughDc(image, t);
				wrong += Differences(image, *expected[static_cast<std::size_t>(t)]) != 0;
			}
		});
	for (std::thread& thread : threads)
		thread.join();
	EXPECT_EQ(wrong, 0) << "frames unlike the single-thread picture";
}

INSTANTIATE_TEST_SUITE_P(Workers, HostThreads, ::testing::Values(1, 4), [](const ::testing::TestParamInfo<int>& param) {
	return std::to_string(param.param) + "Workers";
});

TEST(PaintWorkerCount, SetFromAnotherThreadWhileFramesPaintTakesEffectBetweenThem)
{
	ziz::SetPaintWorkers(1);
	std::vector<std::unique_ptr<ziz::ImageDevice>> direct;
	for (int variant = 0; variant < 2; ++variant)
	{
		direct.push_back(std::make_unique<ziz::ImageDevice>(kStressWidth, kStressHeight));
		painttest::StressScene(*direct.back(), variant);
	}
	std::atomic<bool> done = false;
	std::thread setter([&] {
		for (int i = 0; !done; ++i)
		{
			ziz::SetPaintWorkers(1 + i % 8);
			EXPECT_GE(ziz::PaintWorkers(), 1);
			std::this_thread::yield();
		}
	});
	ziz::ImageDevice image(kStressWidth, kStressHeight);
	long wrong = 0;
	for (int frame = 0; frame < 16; ++frame)
	{
		image.Clear(RGB(255, 255, 255));
		image.BeginFrame();
		painttest::StressScene(image, frame % 2);
		image.EndFrame();
		wrong += Differences(image, *direct[static_cast<std::size_t>(frame % 2)]) != 0;
	}
	done = true;
	setter.join();
	EXPECT_EQ(wrong, 0);
	ziz::SetPaintWorkers(0);
}

} // namespace
