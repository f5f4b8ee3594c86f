// Value classes over POINT, SIZE and RECT with the class library's operators.
// Default construction gives zeros.
#pragma once

#include <windows.h>

// Needed because the operators of CSize return CPoint and CRect by value. A declaration may name
// an incomplete return type but a body may not, so those bodies stand at the end of the file,
// after CRect.
class CPoint;
class CRect;

// Adds operators but no data or virtual functions, so an object has the layout of a plain SIZE and
// can be passed where one is expected.
class CSize : public tagSIZE
{
public:
	CSize() noexcept
	    : tagSIZE{0, 0}
	{
	}
	CSize(int initCX, int initCY) noexcept
	    : tagSIZE{initCX, initCY}
	{
	}
	CSize(SIZE initSize) noexcept
	    : tagSIZE(initSize)
	{
	}
	CSize(POINT initPt) noexcept
	    : tagSIZE{initPt.x, initPt.y}
	{
	}
	// Low word is cx, high word cy, both signed.
	CSize(DWORD dwSize) noexcept
	    : tagSIZE{static_cast<short>(LOWORD(dwSize)), static_cast<short>(HIWORD(dwSize))}
	{
	}

	BOOL operator==(SIZE size) const noexcept { return cx == size.cx && cy == size.cy; }
	BOOL operator!=(SIZE size) const noexcept { return !(*this == size); }
	// Two CSizes compare by the overloads above; these exact ones keep C++20's
	// reversed comparisons from making the choice ambiguous.
	BOOL operator==(const CSize& size) const noexcept { return *this == static_cast<const SIZE&>(size); }
	// With a CSize on both sides the exact == overload is chosen. Its cast to SIZE leads on to the
	// field comparison; without the cast it would call itself without end.
	BOOL operator!=(const CSize& size) const noexcept { return !(*this == size); }
	void operator+=(SIZE size) noexcept
	{
		cx += size.cx;
		cy += size.cy;
	}
	void operator-=(SIZE size) noexcept
	{
		cx -= size.cx;
		cy -= size.cy;
	}
	void SetSize(int CX, int CY) noexcept
	{
		cx = CX;
		cy = CY;
	}

	CSize operator+(SIZE size) const noexcept { return CSize(cx + size.cx, cy + size.cy); }
	CSize operator-(SIZE size) const noexcept { return CSize(cx - size.cx, cy - size.cy); }
	CSize operator-() const noexcept { return CSize(-cx, -cy); }
	CPoint operator+(POINT point) const noexcept;
	CPoint operator-(POINT point) const noexcept;
	CRect operator+(const RECT* lpRect) const noexcept;
	CRect operator-(const RECT* lpRect) const noexcept;
};

class CPoint : public tagPOINT
{
public:
	CPoint() noexcept
	    : tagPOINT{0, 0}
	{
	}
	CPoint(int initX, int initY) noexcept
	    : tagPOINT{initX, initY}
	{
	}
	CPoint(POINT initPt) noexcept
	    : tagPOINT(initPt)
	{
	}
	CPoint(SIZE initSize) noexcept
	    : tagPOINT{initSize.cx, initSize.cy}
	{
	}
	// A point packed in a message parameter: signed low word x, high word y.
	CPoint(LPARAM dwPoint) noexcept
	    : tagPOINT{GET_X_LPARAM(dwPoint), GET_Y_LPARAM(dwPoint)}
	{
	}

	void Offset(int xOffset, int yOffset) noexcept
	{
		x += xOffset;
		y += yOffset;
	}
	// Both one-argument forms end in the two-integer Offset, as do the compound operators below.
	void Offset(POINT point) noexcept { Offset(point.x, point.y); }
	void Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }
	void SetPoint(int X, int Y) noexcept
	{
		x = X;
		y = Y;
	}

	BOOL operator==(POINT point) const noexcept { return x == point.x && y == point.y; }
	BOOL operator!=(POINT point) const noexcept { return !(*this == point); }
	// Exact overloads, as for CSize.
	BOOL operator==(const CPoint& point) const noexcept { return *this == static_cast<const POINT&>(point); }
	BOOL operator!=(const CPoint& point) const noexcept { return !(*this == point); }
	void operator+=(SIZE size) noexcept { Offset(size); }
	void operator-=(SIZE size) noexcept { Offset(-size.cx, -size.cy); }
	void operator+=(POINT point) noexcept { Offset(point); }
	void operator-=(POINT point) noexcept { Offset(-point.x, -point.y); }

	CPoint operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
	CPoint operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
	CPoint operator-() const noexcept { return CPoint(-x, -y); }
	CPoint operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
	// The argument type decides the result: subtracting a point gives the distance as a CSize,
	// subtracting a size gives another point. For example (10,20) minus the point (4,5) is the
	// size 6 by 15.
	CSize operator-(POINT point) const noexcept { return CSize(x - point.x, y - point.y); }
	CRect operator+(const RECT* lpRect) const noexcept;
	CRect operator-(const RECT* lpRect) const noexcept;
};

// Holds edges, not an origin and extent. The constructors store what they are given without
// ordering it, so left may exceed right until NormalizeRect is called.
class CRect : public tagRECT
{
public:
	CRect() noexcept
	    : tagRECT{0, 0, 0, 0}
	{
	}
	CRect(int l, int t, int r, int b) noexcept
	    : tagRECT{l, t, r, b}
	{
	}
	CRect(const RECT& srcRect) noexcept
	    : tagRECT(srcRect)
	{
	}
	// The pointer is dereferenced at once, so it must not be null.
	CRect(LPCRECT lpSrcRect) noexcept
	    : tagRECT(*lpSrcRect)
	{
	}
	// Point (10,20) with size (30,40) gives the edges 10, 20, 40, 60.
	CRect(POINT point, SIZE size) noexcept
	    : tagRECT{point.x, point.y, point.x + size.cx, point.y + size.cy}
	{
	}
	CRect(POINT topLeft, POINT bottomRight) noexcept
	    : tagRECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}
	{
	}

	// Negative when the edges are swapped: left 10 and right 4 give -6.
	int Width() const noexcept { return right - left; }
	int Height() const noexcept { return bottom - top; }
	CSize Size() const noexcept { return CSize(Width(), Height()); }
	// The corners as points that alias the rectangle's fields.
	CPoint& TopLeft() noexcept { return *reinterpret_cast<CPoint*>(&left); }
	// Relies on right and bottom lying next to each other in RECT as x and y do in POINT, and on
	// CPoint adding no data. Writing through the reference changes the rectangle.
	CPoint& BottomRight() noexcept { return *reinterpret_cast<CPoint*>(&right); }
	const CPoint& TopLeft() const noexcept { return *reinterpret_cast<const CPoint*>(&left); }
	const CPoint& BottomRight() const noexcept { return *reinterpret_cast<const CPoint*>(&right); }
	// Integer division drops the fraction toward zero: edges 1 and 4 give 2, while -4 and -1 give
	// -2.
	CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }

	// The implicit conversions let a CRect be passed directly to functions that take a rectangle
	// pointer. The pointer refers to this object, so it is valid only as long as the object lives.
	operator LPRECT() noexcept { return this; }
	operator LPCRECT() const noexcept { return this; }

	// Swapped edges count as empty too, so normalize first if they may occur.
	BOOL IsRectEmpty() const noexcept { return Width() <= 0 || Height() <= 0; }
	// Stricter than IsRectEmpty: (5,5,5,5) is empty but not null.
	BOOL IsRectNull() const noexcept { return left == 0 && top == 0 && right == 0 && bottom == 0; }
	// Right and bottom edges are outside.
	BOOL PtInRect(POINT point) const noexcept
	{
		return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
	}

	void SetRect(int x1, int y1, int x2, int y2) noexcept
	{
		left = x1;
		top = y1;
		right = x2;
		bottom = y2;
	}
	void SetRect(POINT topLeft, POINT bottomRight) noexcept
	{
		SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
	}
	void SetRectEmpty() noexcept { SetRect(0, 0, 0, 0); }
	void CopyRect(LPCRECT lpSrcRect) noexcept { *static_cast<RECT*>(this) = *lpSrcRect; }
	BOOL EqualRect(LPCRECT lpRect) const noexcept
	{
		return left == lpRect->left && top == lpRect->top && right == lpRect->right && bottom == lpRect->bottom;
	}

	// Positive amounts push the edges outward and negative ones pull them in. Nothing stops edges
	// from crossing when a rectangle shrinks by more than its extent.
	void InflateRect(int l, int t, int r, int b) noexcept
	{
		left -= l;
		top -= t;
		right += r;
		bottom += b;
	}
	// Applies to both sides, so a width of 10 inflated by 3 becomes 16.
	void InflateRect(int x, int y) noexcept { InflateRect(x, y, x, y); }
	void InflateRect(SIZE size) noexcept { InflateRect(size.cx, size.cy); }
	// The argument's fields are read as four distances, one for each edge, not as a position.
	void InflateRect(LPCRECT lpRect) noexcept { InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
	void DeflateRect(int l, int t, int r, int b) noexcept { InflateRect(-l, -t, -r, -b); }
	void DeflateRect(int x, int y) noexcept { InflateRect(-x, -y); }
	void DeflateRect(SIZE size) noexcept { InflateRect(-size.cx, -size.cy); }
	void DeflateRect(LPCRECT lpRect) noexcept { DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }

	void OffsetRect(int x, int y) noexcept
	{
		left += x;
		top += y;
		right += x;
		bottom += y;
	}
	void OffsetRect(POINT point) noexcept { OffsetRect(point.x, point.y); }
	void OffsetRect(SIZE size) noexcept { OffsetRect(size.cx, size.cy); }
	void MoveToX(int x) noexcept
	{
		// Must come before left is changed, since the shift is measured from the old left. Moving
		// 10..30 to 15 adds 5 to right, giving 15..35 and the same width. In the other order the
		// shift would be zero and right would stay put.
		right += x - left;
		left = x;
	}
	void MoveToY(int y) noexcept
	{
		// Same order as in MoveToX: bottom needs the old top.
		bottom += y - top;
		top = y;
	}
	void MoveToXY(int x, int y) noexcept
	{
		MoveToX(x);
		MoveToY(y);
	}
	void MoveToXY(POINT point) noexcept { MoveToXY(point.x, point.y); }

	// Swaps edges so that left <= right and top <= bottom.
	void NormalizeRect() noexcept
	{
		if (left > right)
		{
			LONG n = left;
			left = right;
			right = n;
		}
		if (top > bottom)
		{
			LONG n = top;
			top = bottom;
			bottom = n;
		}
	}

	// FALSE and an empty rectangle when the two do not overlap.
	BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept
	{
		// Takes the larger left and top and the smaller right and bottom. Building the result in a
		// local lets either argument point to this object.
		CRect r(lpRect1->left > lpRect2->left ? lpRect1->left : lpRect2->left,
		        lpRect1->top > lpRect2->top ? lpRect1->top : lpRect2->top,
		        lpRect1->right < lpRect2->right ? lpRect1->right : lpRect2->right,
		        lpRect1->bottom < lpRect2->bottom ? lpRect1->bottom : lpRect2->bottom);
		// Disjoint spans come out crossed: 0..5 and 8..12 give left 8 and right 5, a width of -3.
		// Rectangles that merely touch give zero width and also count as no overlap.
		if (CRect(lpRect1).IsRectEmpty() || CRect(lpRect2).IsRectEmpty() || r.IsRectEmpty())
		{
			SetRectEmpty();
			return FALSE;
		}
		*this = r;
		return TRUE;
	}
	// Empty rectangles take no part; FALSE when both are empty.
	BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept
	{
		// Copies are taken before anything is written, so either argument may point to this
		// object.
		const CRect r1(lpRect1), r2(lpRect2);
		if (r1.IsRectEmpty() && r2.IsRectEmpty())
		{
			SetRectEmpty();
			return FALSE;
		}
		// At most one is empty here. Leaving it out matters: an all-zero rectangle joined with
		// (10,10,20,20) would otherwise stretch the result to the origin.
		if (r1.IsRectEmpty())
		{
			*this = r2;
		}
		else if (r2.IsRectEmpty())
		{
			*this = r1;
		}
		else
		{
			// The bounding box, which also covers a gap between the two: 0..5 and 8..12 give
			// 0..12.
			SetRect(r1.left < r2.left ? r1.left : r2.left, r1.top < r2.top ? r1.top : r2.top,
			        r1.right > r2.right ? r1.right : r2.right, r1.bottom > r2.bottom ? r1.bottom : r2.bottom);
		}
		return TRUE;
	}

	// Scales every edge with ::MulDiv.
	CRect MulDiv(int nMultiplier, int nDivisor) const noexcept
	{
		// The :: is required, since the member of the same name hides the Windows function. That
		// function rounds to the nearest integer, and edges are rounded separately, so widths may
		// not scale exactly: 1..2 scaled by 1/2 becomes 1..1.
		return CRect(::MulDiv(left, nMultiplier, nDivisor), ::MulDiv(top, nMultiplier, nDivisor),
		             ::MulDiv(right, nMultiplier, nDivisor), ::MulDiv(bottom, nMultiplier, nDivisor));
	}

	BOOL operator==(const RECT& rect) const noexcept { return EqualRect(&rect); }
	BOOL operator!=(const RECT& rect) const noexcept { return !EqualRect(&rect); }
	// Exact overloads, as for CSize.
	BOOL operator==(const CRect& rect) const noexcept { return EqualRect(&rect); }
	BOOL operator!=(const CRect& rect) const noexcept { return !EqualRect(&rect); }
	void operator+=(POINT point) noexcept { OffsetRect(point); }
	void operator+=(SIZE size) noexcept { OffsetRect(size); }
	// A rectangle pointer inflates, whereas a point or size moves the rectangle.
	void operator+=(LPCRECT lpRect) noexcept { InflateRect(lpRect); }
	void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
	void operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
	void operator-=(LPCRECT lpRect) noexcept { DeflateRect(lpRect); }
	void operator&=(const RECT& rect) noexcept
	{
		CRect r(*this);
		// The BOOL result is dropped; without an overlap this rectangle becomes all zeros.
		IntersectRect(&r, &rect);
	}
	void operator|=(const RECT& rect) noexcept
	{
		CRect r(*this);
		UnionRect(&r, &rect);
	}

	CRect operator+(POINT point) const noexcept
	{
		CRect r(*this);
		r.OffsetRect(point);
		return r;
	}
	CRect operator-(POINT point) const noexcept
	{
		CRect r(*this);
		r -= point;
		return r;
	}
	CRect operator+(SIZE size) const noexcept
	{
		CRect r(*this);
		r.OffsetRect(size);
		return r;
	}
	CRect operator-(SIZE size) const noexcept
	{
		CRect r(*this);
		r -= size;
		return r;
	}
	CRect operator+(LPCRECT lpRect) const noexcept
	{
		CRect r(*this);
		r.InflateRect(lpRect);
		return r;
	}
	CRect operator-(LPCRECT lpRect) const noexcept
	{
		CRect r(*this);
		r.DeflateRect(lpRect);
		return r;
	}
	// No overlap gives an all-zero rectangle, which the caller can detect with IsRectEmpty.
	CRect operator&(const RECT& rect2) const noexcept
	{
		CRect r;
		r.IntersectRect(this, &rect2);
		return r;
	}
	CRect operator|(const RECT& rect2) const noexcept
	{
		CRect r;
		r.UnionRect(this, &rect2);
		return r;
	}
};

inline CPoint CSize::operator+(POINT point) const noexcept
{
	return CPoint(cx + point.x, cy + point.y);
}
inline CPoint CSize::operator-(POINT point) const noexcept
{
	return CPoint(cx - point.x, cy - point.y);
}
inline CRect CSize::operator+(const RECT* lpRect) const noexcept
{
	// Selects the SIZE overload of CRect, so the result is a moved copy and the source rectangle
	// is unchanged.
	return CRect(lpRect) + *this;
}
// The rectangle is the left operand despite the written order: size (3,4) minus (10,10,20,20)
// gives (7,6,17,16).
inline CRect CSize::operator-(const RECT* lpRect) const noexcept
{
	return CRect(lpRect) - *this;
}
inline CRect CPoint::operator+(const RECT* lpRect) const noexcept
{
	return CRect(lpRect) + *this;
}
// As for CSize, the rectangle is moved by the negated coordinates.
inline CRect CPoint::operator-(const RECT* lpRect) const noexcept
{
	return CRect(lpRect) - *this;
}
