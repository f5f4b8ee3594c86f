// Where a frame's bands are cut: equal rows until frames have been seen,
// then equal shares of the work the frames before took, never thinner than
// the least a band may be, always covering the rows once.
#include "banding/band_cuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

// Bands cover [top, bottom) in rising order.
void ExpectCover(const std::vector<int>& cuts, int top, int bottom)
{
	ASSERT_GE(cuts.size(), 2u);
	EXPECT_EQ(cuts.front(), top);
	EXPECT_EQ(cuts.back(), bottom);
	for (std::size_t i = 1; i < cuts.size(); ++i)
		EXPECT_LT(cuts[i - 1], cuts[i]) << "band " << i;
}

std::vector<ziz::BandLoad> Loads(const std::vector<int>& cuts, double (*secondsPerRow)(int row))
{
	std::vector<ziz::BandLoad> loads;
	for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
	{
		double seconds = 0;
		for (int row = cuts[i]; row < cuts[i + 1]; ++row)
			seconds += secondsPerRow(row);
		loads.push_back({cuts[i], cuts[i + 1], seconds});
	}
	return loads;
}

// The work of a picture that fills rows 400 to 600 of 1080.
double MiddleOnly(int row)
{
	return row >= 400 && row < 600 ? 1e-4 : 0;
}

TEST(BandCuts, EqualRowsWhileNothingIsKnown)
{
	const ziz::BandCuts cuts;
	EXPECT_EQ(cuts.Cut(0, 1080, 30, 16),
	          std::vector<int>({0,   36,  72,  108, 144, 180, 216, 252, 288, 324, 360, 396, 432,  468,  504, 540,
	                            576, 612, 648, 684, 720, 756, 792, 828, 864, 900, 936, 972, 1008, 1044, 1080}));
	// No more bands than rows of the least width allow, and one for a few rows.
	EXPECT_EQ(cuts.Cut(10, 74, 30, 16), std::vector<int>({10, 26, 42, 58, 74}));
	EXPECT_EQ(cuts.Cut(0, 5, 30, 16), std::vector<int>({0, 5}));
}

// The cuts of 1080 rows after four frames of the same work, each frame's
// bands cut by the frames before.
std::vector<int> LearnedCuts(int nBands, int nMinRows, double (*secondsPerRow)(int row))
{
	ziz::BandCuts cuts;
	std::vector<int> bands = cuts.Cut(0, 1080, nBands, nMinRows);
	for (int frame = 0; frame < 4; ++frame)
	{
		cuts.Learn(0, 1080, Loads(bands, secondsPerRow));
		bands = cuts.Cut(0, 1080, nBands, nMinRows);
		ExpectCover(bands, 0, 1080);
	}
	return bands;
}

TEST(BandCuts, FollowTheWorkOfTheFramesBefore)
{
	const std::vector<int> bands = LearnedCuts(20, 8, MiddleOnly);
	// Most bands share the rows with work; the empty rows go in few.
	int nInWork = 0;
	for (std::size_t i = 0; i + 1 < bands.size(); ++i)
	{
		EXPECT_GE(bands[i + 1] - bands[i], 8) << "band " << i;
		nInWork += bands[i] >= 400 && bands[i + 1] <= 600;
	}
	EXPECT_GE(nInWork, 15);
	EXPECT_EQ(bands.size(), 21u);
}

// The work of a picture in the last rows of 1080.
double BottomOnly(int row)
{
	return row >= 900 ? 1e-4 : 0;
}

TEST(BandCuts, ShareWorkFarDownTheRowsAmongManyBands)
{
	const std::vector<int> bands = LearnedCuts(52, 16, BottomOnly);
	// 180 rows of work hold at most 11 bands of 16 rows; none of them may
	// carry more than a fifth of it.
	int nInWork = 0;
	for (std::size_t i = 0; i + 1 < bands.size(); ++i)
	{
		nInWork += bands[i] >= 900;
		EXPECT_LE(std::min(bands[i + 1], 1080) - std::max(bands[i], 900), 180 / 5) << "band " << i;
	}
	EXPECT_GE(nInWork, 8);
}

TEST(BandCuts, StartAgainForOtherRows)
{
	ziz::BandCuts cuts;
	cuts.Learn(0, 1080, Loads(cuts.Cut(0, 1080, 20, 8), MiddleOnly));
	EXPECT_EQ(cuts.Cut(0, 540, 3, 8), std::vector<int>({0, 180, 360, 540}));
	// Frames that took no time say nothing either.
	ziz::BandCuts idle;
	idle.Learn(0, 90, {{0, 90, 0.0}});
	EXPECT_EQ(idle.Cut(0, 90, 3, 8), std::vector<int>({0, 30, 60, 90}));
}

} // namespace
