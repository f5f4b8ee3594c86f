// The box around values taken one by one, NaN and the infinities skipped:
// every fit (the kit's, the view's, a host's) is made of it, so that a value
// without a place on the page neither decides nor spoils the result,
// whatever the order of the values.
#pragma once

#include "DblRect.h"

#include <cmath>
#include <limits>

/// The running extreme of values taken one by one: the largest (or the
/// smallest) of the finite ones, the non-finite ones skipped.
template <class T>
class CFiniteExtreme
{
public:
	/// The largest value when bMax, else the smallest.
	explicit CFiniteExtreme(bool bMax)
	    : m_bMax(bMax)
	{
	}

	/// Takes one value; a NaN or an infinity is only noted.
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

	/// Whether a finite value was taken.
	bool IsFound() const { return m_bFound; }

	/// The extreme of the finite values; tNone when none was taken.
	T GetValue(T tNone = T{}) const { return m_bFound ? m_value : tNone; }

	/// As a measure of something made of the values: their finite extreme,
	/// 0 without values at all, NaN when there were values but none of them
	/// finite (it has no place, and the fits skip it).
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

/// The range [smallest, largest] of the finite values taken.
template <class T>
class CFiniteRange
{
public:
	/// Takes the extent [tMin, tMax], each end on its own.
	void Take(T tMin, T tMax)
	{
		m_min.Take(tMin);
		m_max.Take(tMax);
	}

	/// True until a finite value reached both ends.
	bool IsEmpty() const { return !(m_min.IsFound() && m_max.IsFound()); }

	/// The ends; tNone for an end no finite value reached.
	T GetMin(T tNone = T{}) const { return m_min.GetValue(tNone); }
	T GetMax(T tNone = T{}) const { return m_max.GetValue(tNone); }

private:
	CFiniteExtreme<T> m_min{false};
	CFiniteExtreme<T> m_max{true};
};

/// An axis-parallel box grown by the values taken: a CFiniteRange along
/// each axis. Coordinates are the drawing's, y up: bottom is the smaller y.
template <class T>
class CFiniteBoxOf
{
public:
	/// Takes the x extent [tMin, tMax]; each end on its own.
	void TakeX(T tMin, T tMax) { m_x.Take(tMin, tMax); }
	/// Takes the y extent [tMin, tMax]; each end on its own.
	void TakeY(T tMin, T tMax) { m_y.Take(tMin, tMax); }
	/// Takes one point.
	void TakePoint(T x, T y)
	{
		TakeX(x, x);
		TakeY(y, y);
	}

	/// True until a finite value reached every side.
	bool IsEmpty() const { return m_x.IsEmpty() || m_y.IsEmpty(); }

	/// The smallest x; tNone when no finite value reached it.
	T GetLeft(T tNone = T{}) const { return m_x.GetMin(tNone); }
	/// The largest x; tNone when no finite value reached it.
	T GetRight(T tNone = T{}) const { return m_x.GetMax(tNone); }
	/// The smallest y; tNone when no finite value reached it.
	T GetBottom(T tNone = T{}) const { return m_y.GetMin(tNone); }
	/// The largest y; tNone when no finite value reached it.
	T GetTop(T tNone = T{}) const { return m_y.GetMax(tNone); }

private:
	CFiniteRange<T> m_x;
	CFiniteRange<T> m_y;
};

/// The box in the drawing's double coordinates, which also takes whole
/// rectangles (a kit object's bounding box).
class CFiniteBox : public CFiniteBoxOf<double>
{
public:
	/// Takes a rectangle, normalised, as a whole or not at all: a rectangle
	/// with a non-finite side says nothing about where its object is (the
	/// object is not drawn).
	void TakeRect(CDblRect rect)
	{
		if (!(std::isfinite(rect.left) && std::isfinite(rect.right) && std::isfinite(rect.top) &&
		      std::isfinite(rect.bottom)))
			return;
		rect.NormalizeRect();
		TakeX(rect.left, rect.right);
		TakeY(rect.top, rect.bottom);
	}
};
