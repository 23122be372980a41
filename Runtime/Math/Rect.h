#pragma once

#include "Runtime/Math/Vector2.h"

// Axis-aligned rectangle: position (x, y) and size (width, height).
template<class T>
class RectT
{
public:
    T x, y, width, height;

    constexpr RectT() : x(0), y(0), width(0), height(0) {}
    constexpr RectT(T inX, T inY, T inWidth, T inHeight) : x(inX), y(inY), width(inWidth), height(inHeight) {}

    void Set(T inX, T inY, T inWidth, T inHeight) { x = inX; y = inY; width = inWidth; height = inHeight; }
    void Reset() { x = y = 0; width = height = 0; }

    T GetXMin() const { return x; }
    T GetYMin() const { return y; }
    T GetXMax() const { return x + width; }
    T GetYMax() const { return y + height; }
    T GetWidth() const { return width; }
    T GetHeight() const { return height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    // Half-open: the minimum edges are inside, the maximum edges are not.
    bool Contains(T px, T py) const { return px >= x && px < x + width && py >= y && py < y + height; }

    // Clips this rectangle to r. When they do not meet, the result is empty
    // (size 0) at the clipped x and y rather than a negative size.
    void Clamp(const RectT& r)
    {
        T xMax = GetXMax() < r.GetXMax() ? GetXMax() : r.GetXMax();
        T yMax = GetYMax() < r.GetYMax() ? GetYMax() : r.GetYMax();
        x = x > r.x ? x : r.x;
        y = y > r.y ? y : r.y;
        width = xMax - x > 0 ? xMax - x : 0;
        height = yMax - y > 0 ? yMax - y : 0;
    }

    bool operator==(const RectT& r) const { return x == r.x && y == r.y && width == r.width && height == r.height; }
    bool operator!=(const RectT& r) const { return !(*this == r); }
};

typedef RectT<float> Rectf;
typedef RectT<int> RectInt;

inline bool Contains(const Rectf& r, const Vector2f& p) { return r.Contains(p.x, p.y); }
inline Vector2f GetCenter(const Rectf& r) { return Vector2f(r.x + r.width * 0.5F, r.y + r.height * 0.5F); }
