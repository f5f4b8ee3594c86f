// PNG encoding: the PNG framing here, deflate, Adler-32 and CRC-32 from zlib.
#include "png_writer.h"

#include "file/atomic_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace ziz::png
{
namespace
{

constexpr int kBytesPerPixel = 3;

// The rows are compressed in strips of at least this many bytes, at most
// kMaxStrips of them, each on a thread of its own: one zlib stream at its
// fastest level takes about twice the time of the row-matching encoder this
// writer replaced. The strip count follows the picture's size alone, so the
// same picture always gives the same file.
constexpr std::size_t kStripBytes = std::size_t{1} << 19;
constexpr std::size_t kMaxStrips = 8;

// zlib's fastest level. Measured on the sample's 1600 x 1000 pictures (lines
// and labels on a plain background), the default strategy is both faster and
// smaller there than Z_RLE, and rows left unfiltered compress better than
// with the Sub or Up filter, which turn antialiased edges into noise.
constexpr int kLevel = 1;
constexpr int kStrategy = Z_DEFAULT_STRATEGY;
constexpr int kMemLevel = 8;

// One strip of the picture: its rows as PNG stores them (a filter-type byte,
// then R, G, B per pixel) and their compressed form.
struct Strip
{
	int firstRow = 0;
	int rows = 0;
	std::vector<unsigned char> raw;
	std::vector<unsigned char> deflated;
	uLong adler = 0;
	bool ok = false;
};

void FillRows(Strip& strip, const unsigned char* data, int width, int stride)
{
	const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * kBytesPerPixel;
	strip.raw.resize(rowBytes * static_cast<std::size_t>(strip.rows));
	for (int y = 0; y < strip.rows; ++y)
	{
		const unsigned char* src =
		    data + static_cast<std::size_t>(strip.firstRow + y) * static_cast<std::size_t>(stride);
		unsigned char* dst = strip.raw.data() + static_cast<std::size_t>(y) * rowBytes;
		*dst++ = 0; // filter type: none
		for (int x = 0; x < width; ++x, src += 4)
		{
			std::uint32_t pixel;
			std::memcpy(&pixel, src, 4);
			*dst++ = static_cast<unsigned char>(pixel >> 16);
			*dst++ = static_cast<unsigned char>(pixel >> 8);
			*dst++ = static_cast<unsigned char>(pixel);
		}
	}
}

// Raw deflate of one strip. Every strip but the last ends with a sync flush,
// on a byte boundary and without the final-block bit, so that the strips
// joined in order are one deflate stream; no strip refers back to the one
// before it.
void Deflate(Strip& strip, bool last)
{
	z_stream z{};
	if (deflateInit2(&z, kLevel, Z_DEFLATED, -MAX_WBITS, kMemLevel, kStrategy) != Z_OK)
		return;
	// With room for the empty block a sync flush ends on.
	strip.deflated.resize(deflateBound(&z, static_cast<uLong>(strip.raw.size())) + 16);
	z.next_in = strip.raw.data();
	z.avail_in = static_cast<uInt>(strip.raw.size());
	z.next_out = strip.deflated.data();
	z.avail_out = static_cast<uInt>(strip.deflated.size());
	const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
	// A sync flush is complete when it left output room unused.
	strip.ok = last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0 && z.avail_out > 0;
	strip.deflated.resize(z.total_out);
	deflateEnd(&z);
	strip.adler = adler32(adler32(0, nullptr, 0), strip.raw.data(), static_cast<uInt>(strip.raw.size()));
}

void Encode(Strip& strip, const unsigned char* data, int width, int stride, bool last)
{
	FillRows(strip, data, width, stride);
	Deflate(strip, last);
}

// A zlib stream of the whole picture: header, the strips, and the Adler-32
// of all rows combined from the strips' own. Empty on failure.
std::vector<unsigned char> Compress(const unsigned char* data, int width, int height, int stride)
{
	const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * kBytesPerPixel;
	const std::size_t total = rowBytes * static_cast<std::size_t>(height);
	const std::size_t count =
	    std::clamp<std::size_t>(total / kStripBytes, 1, std::min<std::size_t>(kMaxStrips, height));
	std::vector<Strip> strips(count);
	for (std::size_t i = 0; i < count; ++i)
	{
		strips[i].firstRow = static_cast<int>(static_cast<std::size_t>(height) * i / count);
		strips[i].rows = static_cast<int>(static_cast<std::size_t>(height) * (i + 1) / count) - strips[i].firstRow;
	}
	{
		std::vector<std::jthread> helpers;
		for (std::size_t i = 1; i < count; ++i)
		{
			const auto encode = [&, i] {
				Encode(strips[i], data, width, stride, i + 1 == count);
			};
			try
			{
				helpers.emplace_back(encode);
			}
			catch (const std::system_error&)
			{
				encode(); // no thread to be had: this one does the strip
			}
		}
		Encode(strips[0], data, width, stride, count == 1);
	} // the helpers join here

	std::vector<unsigned char> out = {0x78, 0x01}; // deflate, 32 KB window, fastest level
	uLong adler = adler32(0, nullptr, 0);
	for (const Strip& strip : strips)
	{
		if (!strip.ok)
			return {};
		out.insert(out.end(), strip.deflated.begin(), strip.deflated.end());
		adler = adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.raw.size()));
	}
	for (int shift = 24; shift >= 0; shift -= 8)
		out.push_back(static_cast<unsigned char>(adler >> shift));
	return out;
}

void PutBigEndian(unsigned char* out, std::uint32_t v)
{
	for (int i = 0; i < 4; ++i)
		out[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// Writes one chunk: length, type, body and the CRC of type and body.
bool PutChunk(AtomicFile& out, const char type[4], const unsigned char* body, std::size_t size)
{
	unsigned char head[8];
	PutBigEndian(head, static_cast<std::uint32_t>(size));
	std::memcpy(head + 4, type, 4);
	unsigned char tail[4];
	uLong crc = crc32(crc32(0, nullptr, 0), head + 4, 4);
	if (size > 0)
		crc = crc32(crc, body, static_cast<uInt>(size));
	PutBigEndian(tail, static_cast<std::uint32_t>(crc));
	return out.Write(head, 8) && out.Write(body, size) && out.Write(tail, 4);
}

} // namespace

bool WriteRgb24(AtomicFile& out, const unsigned char* data, int width, int height, int stride)
{
	if (width <= 0 || height <= 0 || !data)
		return false;
	const std::vector<unsigned char> compressed = Compress(data, width, height, stride);
	if (compressed.empty())
		return false;

	unsigned char header[13];
	PutBigEndian(header, static_cast<std::uint32_t>(width));
	PutBigEndian(header + 4, static_cast<std::uint32_t>(height));
	const unsigned char format[5] = {8, 2, 0, 0, 0}; // 8 bits, RGB, deflate, no filter set, no interlace
	std::memcpy(header + 8, format, 5);
	static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

	return out.Write(kSignature, 8) && PutChunk(out, "IHDR", header, sizeof(header)) &&
	       PutChunk(out, "IDAT", compressed.data(), compressed.size()) && PutChunk(out, "IEND", nullptr, 0);
}

} // namespace ziz::png
