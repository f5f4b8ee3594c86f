// NaN and the infinities have no place in a drawing. Drawing code leaves out
// a primitive with a non-finite coordinate (finite values beyond the int
// range still saturate on their way to GDI), and every fit and extent skips
// non-finite values, so that one of them neither decides nor spoils the
// result, whatever the order of the values.
#pragma once

#include <cmath>
#include <limits>

// True when every value is finite: the point or primitive they make has a
// place on the page.
template <class... T>
inline bool AllFinite(T... values)
{
	return (std::isfinite(static_cast<double>(values)) && ...);
}

// The running extreme every fit and extent is made of: the largest (or
// smallest) of values taken one by one, the non-finite ones skipped.
template <class T>
class CFiniteExtreme
{
public:
	explicit CFiniteExtreme(bool bMax)
	    : m_bMax(bMax)
	{
	}

	void Take(T value)
	{
		if (!std::isfinite(static_cast<double>(value)))
		{
			m_bSkipped = true;
			return;
		}
		if (!m_bFound || (m_bMax ? value > m_value : value < m_value))
			m_value = value;
		m_bFound = true;
	}

	// The extreme of the finite values; tNone when none was taken.
	T GetValue(T tNone = T{}) const { return m_bFound ? m_value : tNone; }

	// As a unit's measure: the extreme of its finite values, 0 when it has
	// no values at all, NaN when it has values but none of them is finite
	// (the unit has no place, and the fits skip it).
	T GetMeasure() const
	{
		if (!m_bFound && m_bSkipped)
			return std::numeric_limits<T>::quiet_NaN();
		return GetValue();
	}

private:
	bool m_bMax;
	bool m_bFound = false;
	bool m_bSkipped = false;
	T m_value{};
};
