// Reads a fuzzer's bytes as a stream of small typed values.
//
// Every read succeeds: past the end it gives zeros, so a short input is
// simply a program that stops early. Numbers come either raw or from a table
// of values that break arithmetic (NaN, infinities, +-1e308, int limits), so
// that the fuzzer reaches them with a single byte.
#pragma once

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

class CFuzzInput
{
public:
	CFuzzInput(const std::uint8_t* pData, std::size_t nSize)
	    : m_pData(pData)
	    , m_nSize(nSize)
	{
	}

	bool IsEmpty() const { return m_nPos >= m_nSize; }
	std::size_t Remaining() const { return IsEmpty() ? 0 : m_nSize - m_nPos; }

	std::uint8_t Byte() { return IsEmpty() ? 0 : m_pData[m_nPos++]; }

	// A value in [0, nBound); 0 when nBound is 0.
	unsigned Choice(unsigned nBound) { return nBound == 0 ? 0 : Byte() % nBound; }

	std::uint32_t Raw32()
	{
		std::uint32_t n = 0;
		for (int i = 0; i < 4; ++i)
			n = (n << 8) | Byte();
		return n;
	}

	// Selector byte: low two bits pick a special value, a small signed value,
	// a value scaled by a power of ten, or four raw bytes.
	int Int()
	{
		static const int s_aSpecial[] = {0,     1,      -1,    2,     INT_MAX, INT_MIN,    INT_MAX - 1, INT_MIN + 1,
		                                 32767, -32768, 65535, 65536, 1 << 30, -(1 << 30), 100,         -100};
		const std::uint8_t nSel = Byte();
		switch (nSel & 3)
		{
		case 0:
			return s_aSpecial[(nSel >> 2) % (sizeof s_aSpecial / sizeof s_aSpecial[0])];
		case 1:
			return static_cast<std::int8_t>(Byte());
		case 2: {
			long long n = static_cast<std::int8_t>(Byte());
			for (int i = 0; i < (nSel >> 2) % 10; ++i)
				n *= 10;
			return static_cast<int>(n);
		}
		default:
			return static_cast<int>(Raw32());
		}
	}

	double Double()
	{
		static const double s_aSpecial[] = {0.0,          -0.0,
		                                    1.0,          -1.0,
		                                    0.5,          1e-7,
		                                    1e-6,         1e-12,
		                                    1e-13,        1e308,
		                                    -1e308,       DBL_MAX,
		                                    -DBL_MAX,     HUGE_VAL,
		                                    -HUGE_VAL,    std::numeric_limits<double>::quiet_NaN(),
		                                    DBL_MIN,      std::numeric_limits<double>::denorm_min(),
		                                    5000.0,       1e9,
		                                    -1e9,         2147483647.5,
		                                    2147483648.0, -2147483649.0,
		                                    3.1415926,    90.0,
		                                    360.0,        1e20,
		                                    -1e20};
		const std::uint8_t nSel = Byte();
		switch (nSel & 3)
		{
		case 0:
			return s_aSpecial[(nSel >> 2) % (sizeof s_aSpecial / sizeof s_aSpecial[0])];
		case 1:
			return static_cast<std::int8_t>(Byte());
		case 2:
			return static_cast<std::int8_t>(Byte()) * std::pow(10.0, (nSel >> 2) % 16 - 4);
		default: {
			std::uint64_t n = (static_cast<std::uint64_t>(Raw32()) << 32) | Raw32();
			double d;
			std::memcpy(&d, &n, sizeof d);
			return d;
		}
		}
	}

	// Up to nMax bytes, the count taken from the input first.
	std::string Bytes(std::size_t nMax)
	{
		std::size_t nCount = Byte();
		if (nMax > 255)
			nCount = (nCount << 8) | Byte();
		if (nCount > nMax)
			nCount %= nMax + 1;
		if (nCount > Remaining())
			nCount = Remaining();
		std::string str(reinterpret_cast<const char*>(m_pData + m_nPos), nCount);
		m_nPos += nCount;
		return str;
	}

	// Every byte not read yet.
	std::string Rest()
	{
		std::string str(reinterpret_cast<const char*>(m_pData + m_nPos), Remaining());
		m_nPos = m_nSize;
		return str;
	}

private:
	const std::uint8_t* m_pData;
	std::size_t m_nSize;
	std::size_t m_nPos = 0;
};

// nCount doubles, read in order.
inline void ReadDoubles(CFuzzInput& in, double* pValues, int nCount)
{
	for (int i = 0; i < nCount; ++i)
		pValues[i] = in.Double();
}

// The check a target makes of a property every input must keep: a violation
// aborts, which both libFuzzer and the corpus runner report as a finding.
#define FUZZ_CHECK(cond)                                                                                               \
	do                                                                                                                 \
	{                                                                                                                  \
		if (!(cond))                                                                                                   \
		{                                                                                                              \
			__builtin_fprintf(stderr, "%s:%d: property violated: %s\n", __FILE__, __LINE__, #cond);                    \
			__builtin_abort();                                                                                         \
		}                                                                                                              \
	} while (0)
