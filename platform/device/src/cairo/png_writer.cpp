// PNG encoding: the rows unfiltered, compressed as one deflate block with the
// fixed Huffman codes, whose matches are runs of one pixel (distance 3) and
// copies of the row above (distance one row).
#include "png_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace ziz::png
{
namespace
{

constexpr int kBytesPerPixel = 3;
constexpr std::size_t kMinMatch = 3, kMaxMatch = 258;
constexpr std::size_t kMaxDistance = 32768;

// Bits go out least significant first, as deflate packs them.
class BitWriter
{
public:
	explicit BitWriter(std::vector<unsigned char>& out)
	    : m_out(out)
	{
	}

	void Put(std::uint32_t bits, int count)
	{
		m_bits |= static_cast<std::uint64_t>(bits) << m_count;
		m_count += count;
		if (m_count >= 32)
		{
			const unsigned char bytes[4] = {static_cast<unsigned char>(m_bits), static_cast<unsigned char>(m_bits >> 8),
			                                static_cast<unsigned char>(m_bits >> 16),
			                                static_cast<unsigned char>(m_bits >> 24)};
			m_out.insert(m_out.end(), bytes, bytes + 4);
			m_bits >>= 32;
			m_count -= 32;
		}
	}
	void Flush()
	{
		for (; m_count > 0; m_count -= 8, m_bits >>= 8)
			m_out.push_back(static_cast<unsigned char>(m_bits));
		m_bits = 0;
		m_count = 0;
	}

private:
	std::vector<unsigned char>& m_out;
	std::uint64_t m_bits = 0;
	int m_count = 0;
};

// A Huffman code as deflate stores it: most significant bit first, so
// reversed for the writer.
struct Code
{
	std::uint32_t bits = 0;
	int length = 0;
};

constexpr Code Reversed(std::uint32_t code, int length)
{
	std::uint32_t reversed = 0;
	for (int i = 0; i < length; ++i)
		reversed |= ((code >> i) & 1u) << (length - 1 - i);
	return {reversed, length};
}

// The fixed literal/length codes of the symbols 0..287.
constexpr std::array<Code, 288> kSymbolCodes = [] {
	std::array<Code, 288> codes{};
	for (std::uint32_t symbol = 0; symbol < 288; ++symbol)
	{
		if (symbol < 144)
			codes[symbol] = Reversed(0x30 + symbol, 8);
		else if (symbol < 256)
			codes[symbol] = Reversed(0x190 + (symbol - 144), 9);
		else if (symbol < 280)
			codes[symbol] = Reversed(symbol - 256, 7);
		else
			codes[symbol] = Reversed(0xC0 + (symbol - 280), 8);
	}
	return codes;
}();

void PutSymbol(BitWriter& w, unsigned symbol)
{
	w.Put(kSymbolCodes[symbol].bits, kSymbolCodes[symbol].length);
}

constexpr std::array<unsigned, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<unsigned, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                    33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The whole code of each match length 3..258: symbol, then extra bits.
struct LengthCode
{
	std::uint32_t bits = 0;
	int length = 0;
};
constexpr std::array<LengthCode, kMaxMatch + 1> kLengthCodes = [] {
	std::array<LengthCode, kMaxMatch + 1> codes{};
	for (std::size_t length = kMinMatch; length <= kMaxMatch; ++length)
	{
		int l = static_cast<int>(kLengthBase.size()) - 1;
		while (kLengthBase[l] > length)
			--l;
		const Code symbol = kSymbolCodes[257 + l];
		const auto extra = static_cast<std::uint32_t>(length - kLengthBase[l]);
		codes[length] = {symbol.bits | (extra << symbol.length), symbol.length + kLengthExtra[l]};
	}
	return codes;
}();

// The code of one distance: five bits of its code, then extra bits.
LengthCode DistanceCode(std::size_t distance)
{
	int d = static_cast<int>(kDistanceBase.size()) - 1;
	while (kDistanceBase[d] > distance)
		--d;
	const Code code = Reversed(static_cast<std::uint32_t>(d), 5);
	const auto extra = static_cast<std::uint32_t>(distance - kDistanceBase[d]);
	return {code.bits | (extra << 5), 5 + kDistanceExtra[d]};
}

std::size_t MatchLength(const unsigned char* data, std::size_t pos, std::size_t size, std::size_t distance)
{
	if (distance > pos || distance > kMaxDistance)
		return 0;
	const std::size_t limit = std::min(kMaxMatch, size - pos);
	const unsigned char* a = data + pos;
	const unsigned char* b = a - distance;
	std::size_t n = 0;
	// Eight bytes at a time; the first differing byte ends the match.
	for (; n + 8 <= limit; n += 8)
	{
		std::uint64_t x, y;
		std::memcpy(&x, a + n, 8);
		std::memcpy(&y, b + n, 8);
		if (x != y)
		{
			if constexpr (std::endian::native == std::endian::little)
				return n + static_cast<std::size_t>(std::countr_zero(x ^ y) / 8);
			break;
		}
	}
	while (n < limit && a[n] == b[n])
		++n;
	return n;
}

// A zlib stream (no preset dictionary, fastest-level flag) of one final
// fixed-code block.
std::vector<unsigned char> Compress(const std::vector<unsigned char>& raw, std::size_t rowBytes)
{
	std::vector<unsigned char> out;
	out.reserve(raw.size() / 8 + 64);
	out.push_back(0x78);
	out.push_back(0x01);
	BitWriter w(out);
	w.Put(1, 1); // final block
	w.Put(1, 2); // fixed Huffman codes
	const std::size_t distances[] = {kBytesPerPixel, rowBytes, 1};
	const LengthCode distanceCodes[] = {DistanceCode(distances[0]), DistanceCode(distances[1]),
	                                    DistanceCode(distances[2])};
	for (std::size_t pos = 0; pos < raw.size();)
	{
		std::size_t bestLength = 0, best = 0;
		for (std::size_t i = 0; i < 3; ++i)
		{
			// Most positions in a label differ at once: test one byte before the
			// whole match.
			if (distances[i] > pos || raw[pos] != raw[pos - distances[i]])
				continue;
			const std::size_t length = MatchLength(raw.data(), pos, raw.size(), distances[i]);
			if (length > bestLength)
			{
				bestLength = length;
				best = i;
				if (length == kMaxMatch)
					break;
			}
		}
		if (bestLength >= kMinMatch)
		{
			w.Put(kLengthCodes[bestLength].bits, kLengthCodes[bestLength].length);
			w.Put(distanceCodes[best].bits, distanceCodes[best].length);
			pos += bestLength;
		}
		else
		{
			PutSymbol(w, raw[pos++]);
		}
	}
	PutSymbol(w, 256); // end of block
	w.Flush();

	std::uint32_t a = 1, b = 0; // Adler-32 of the uncompressed data
	for (std::size_t i = 0; i < raw.size();)
	{
		const std::size_t end = std::min(raw.size(), i + 5552);
		for (; i < end; ++i)
		{
			a += raw[i];
			b += a;
		}
		a %= 65521;
		b %= 65521;
	}
	const std::uint32_t adler = (b << 16) | a;
	for (int shift = 24; shift >= 0; shift -= 8)
		out.push_back(static_cast<unsigned char>(adler >> shift));
	return out;
}

std::uint32_t Crc(const unsigned char* data, std::size_t size, std::uint32_t crc)
{
	static const std::array<std::uint32_t, 256> table = [] {
		std::array<std::uint32_t, 256> t{};
		for (std::uint32_t n = 0; n < 256; ++n)
		{
			std::uint32_t c = n;
			for (int k = 0; k < 8; ++k)
				c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
			t[n] = c;
		}
		return t;
	}();
	for (std::size_t i = 0; i < size; ++i)
		crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
	return crc;
}

void PutBigEndian(unsigned char* out, std::uint32_t v)
{
	for (int i = 0; i < 4; ++i)
		out[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// Writes one chunk: length, type, body and the CRC of type and body.
bool PutChunk(std::FILE* file, const char type[4], const unsigned char* body, std::size_t size)
{
	unsigned char head[8];
	PutBigEndian(head, static_cast<std::uint32_t>(size));
	std::memcpy(head + 4, type, 4);
	unsigned char tail[4];
	PutBigEndian(tail, Crc(body, size, Crc(head + 4, 4, 0xFFFFFFFFu)) ^ 0xFFFFFFFFu);
	return std::fwrite(head, 1, 8, file) == 8 && (size == 0 || std::fwrite(body, 1, size, file) == size) &&
	       std::fwrite(tail, 1, 4, file) == 4;
}

} // namespace

bool WriteRgb24(const std::string& path, const unsigned char* data, int width, int height, int stride)
{
	if (width <= 0 || height <= 0 || !data)
		return false;
	// Each row: filter type 0 (none), then R, G, B per pixel.
	const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * kBytesPerPixel;
	std::vector<unsigned char> raw(rowBytes * static_cast<std::size_t>(height));
	for (int y = 0; y < height; ++y)
	{
		const unsigned char* src = data + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
		unsigned char* dst = raw.data() + static_cast<std::size_t>(y) * rowBytes;
		*dst++ = 0;
		for (int x = 0; x < width; ++x, src += 4)
		{
			std::uint32_t pixel;
			std::memcpy(&pixel, src, 4);
			*dst++ = static_cast<unsigned char>(pixel >> 16);
			*dst++ = static_cast<unsigned char>(pixel >> 8);
			*dst++ = static_cast<unsigned char>(pixel);
		}
	}
	const std::vector<unsigned char> compressed = Compress(raw, rowBytes);

	unsigned char header[13];
	PutBigEndian(header, static_cast<std::uint32_t>(width));
	PutBigEndian(header + 4, static_cast<std::uint32_t>(height));
	const unsigned char format[5] = {8, 2, 0, 0, 0}; // 8 bits, RGB, deflate, no filter set, no interlace
	std::memcpy(header + 8, format, 5);
	static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

	const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(path.c_str(), "wb"), &std::fclose);
	if (!out)
		return false;
	return std::fwrite(kSignature, 1, 8, out.get()) == 8 && PutChunk(out.get(), "IHDR", header, sizeof(header)) &&
	       PutChunk(out.get(), "IDAT", compressed.data(), compressed.size()) &&
	       PutChunk(out.get(), "IEND", nullptr, 0) && std::fflush(out.get()) == 0;
}

} // namespace ziz::png
