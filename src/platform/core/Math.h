/*
 * Gives the engine's scalar helpers, vectors, rotations, matrices, colours and simple shapes as
 * small value structs with public fields. They share no mutable state and need no set-up call, so
 * what persists between calls lives in the caller's own variables. Short operations are inline,
 * while longer ones are only declared. Vector2 and Vector3 convert into each other implicitly, as
 * do Color and Color32, so a value can change type, and lose data, at a call without a cast.
 * Equality also varies by type: Vector2, Vector3 and Quaternion compare within a tolerance,
 * whereas the integer vectors, Color32 and Rect compare exactly.
 */
#pragma once
// Maths types of the engine. Conventions: left-handed coordinates, y up, z forward;
// angles in degrees at the API; Euler rotations apply z, then x, then y.
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace eng {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, not a usable tolerance: added to 1 it is lost in rounding and
    // leaves exactly 1.
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The lower bound is tested first, so with crossed bounds a value under lo gives lo: Clamp(5,
    // 10, 0) is 10. NaN fails both tests and comes back as NaN.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    // All three arguments should have one type. Clamp(1, 0.0f, 1.0f) matches neither overload best
    // and does not compile.
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    // t is held to [0, 1], so the result stays between the ends: Lerp(10, 20, 1.5) gives 20, where
    // LerpUnclamped carries on to 25.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v);
    static float MoveTowards(float current, float target, float maxDelta);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    // shortest signed difference between two angles, in (-180, 180]
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    // velocity is a non-const reference, so the motion's state sits with the caller. Keep one
    // variable per smoothed value and pass the same one on each step. The default maxSpeed of
    // infinity means no speed cap.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = Infinity);
    static bool Approximately(float a, float b);
    // Zero counts as positive, negative zero included, so the result is never 0. NaN fails the
    // comparison and gives -1.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    // half-way values go to the even neighbour: 2.5 -> 2, 3.5 -> 4
    static float Round(float v);
    // A whole float beyond int's range gives that end of the range and NaN gives 0: casting
    // such a float straight to int is undefined, and the game does round "forever" values.
    static int SaturatedInt(float whole) {
        // NaN compares false with both limits below, so without this test it would reach the cast.
        if (std::isnan(whole)) return 0;
        // 2147483648 is 2^31, one above the largest int. A float cannot hold 2147483647 exactly,
        // so the test is >= against 2^31; the next float down, 2147483520, fits an int and is cast
        // normally.
        if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (whole <= -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(whole);
    }
    // Rounds while still a float and converts last, so ties follow Round and infinity ends at a
    // limit of int instead of in an undefined cast.
    static int RoundToInt(float v) { return SaturatedInt(Round(v)); }
    // With both float and double overloads present, an int argument is ambiguous and does not
    // compile.
    static double Round(double v);
    // Floor goes towards minus infinity, unlike a plain cast, which goes towards zero: -1.5 gives
    // -2 here and -1 from a cast. This keeps grid cells the same width on both sides of zero.
    static int FloorToInt(float v) { return SaturatedInt(std::floor(v)); }
    static int CeilToInt(float v) { return SaturatedInt(std::ceil(v)); }
    static float Abs(float v) { return std::fabs(v); }
    // When either argument is NaN the comparison is false and b is returned, so Min(NaN, 1) is 1
    // but Min(1, NaN) is NaN. Max behaves the same way.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so limits compared with it must be squared too: "longer than 5"
    // becomes sqrMagnitude() > 25.
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const;
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
    static float Angle(Vector2 from, Vector2 to);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // approximate equality, as the engine compares positions
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // A NaN component makes a vector differ even from itself, because the tolerance test is then
    // false. Equal infinities differ too, since their difference is NaN.
    bool operator!=(Vector2 o) const { return !(*this == o); }
};
// A member operator needs the vector on the left; this free function allows 2 * v as well.
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit as in the engine
    // Drops z silently, so passing two Vector3 values to Vector2::Distance measures in the xy
    // plane only. In mixed sums the left operand picks the type: Vector2 + Vector3 gives a
    // Vector2, and Vector3 + Vector2 gives a Vector3.
    constexpr operator Vector2() const { return {x, y}; }   // NOLINT

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const;
    // Goes through normalized(), so both forms treat a zero-length vector alike.
    void Normalize() { *this = normalized(); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // Returns a reference, so v[1] = 3 writes y. Any index other than 0 or 1 selects z, so callers
    // keep i within 0 to 2.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Operand order sets the sign: Cross(right, up) is (0, 0, 1), which is forward, and Cross(up,
    // right) is back. Parallel or zero inputs give the zero vector, which has no direction to
    // normalise.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitude);
    // unsigned angle in degrees
    static float Angle(Vector3 from, Vector3 to);
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Reflect(Vector3 direction, Vector3 normal);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    // Multiplies component by component. It is a named function because operator* takes only a
    // scalar.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = Mathf::Infinity);

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // Equal means closer than 0.00001 units, since 1e-10 is that distance squared. This is not
    // transitive: a can equal b and b equal c while a differs from c, so it does not suit hashing
    // or strict grouping.
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector3 o) const { return !(*this == o); }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    bool operator==(Vector4 o) const;
};

struct Vector2Int {
    int x = 0, y = 0;
    // Defaulted comparison is exact, which suits integer cells, and the language derives != from
    // it.
    constexpr bool operator==(const Vector2Int&) const = default;
};

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vector3Int&) const = default;
};

struct Quaternion {
    // w starts at 1 so that a default quaternion is the identity; four zeros would not describe a
    // rotation.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // rotation whose forward (z) is `forward` and whose up is as close to `up` as it can be
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Negating x, y and z gives the conjugate, which equals the inverse only at unit length. For
    // (0, 0, 0, 2) the product with its conjugate has w = 4, not 1, so normalise first if the
    // length may have drifted.
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b);

    // Euler angles in degrees, each in [0, 360)
    Vector3 eulerAngles() const;
    Quaternion normalized() const;

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    // approximate equality: the same rotation, whatever the sign
    bool operator==(Quaternion o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }
    // For unit quaternions the dot product is the cosine of half the angle between them, so the
    // 1e-6 margin treats rotations less than about 0.16 degrees apart as equal. Other lengths
    // distort the test.
    bool operator!=(Quaternion o) const { return !(*this == o); }
};

// Column-major 4x4 matrix (m[column * 4 + row]), points as columns.
struct Matrix4x4 {
    // Starts as the identity, which identity() relies on by returning {}.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Takes row first although storage runs by column: (0, 3) reads m[12], the x translation of an
    // affine matrix. Use this accessor rather than raw indices to avoid transposing by mistake.
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 MultiplyPoint(Vector3 p) const;       // with the perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;    // affine only
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
};

struct Color {
    // Alpha defaults to 1, so a default Color is opaque black; clear() is the transparent one.
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Not pure (1, 1, 0): green is 235/255 and blue is 4/255.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    static Color Lerp(Color a, Color b, float t);
    // "#RRGGBB", "#RRGGBBAA", "#RGB" or a colour name (red, white, ...); false leaves `out` as it was
    static bool TryParseHtml(const std::string& text, Color& out);
    // "RRGGBB" or "RRGGBBAA" (upper case hex)
    static std::string ToHtmlRGB(Color c);
    static std::string ToHtmlRGBA(Color c);

    // Scales alpha along with the colour, so white() * 0.5f is half transparent as well as grey.
    // To darken only, restore a afterwards.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Channels are not clamped and alpha is subtracted too: white() - red() is (0, 1, 1, 0), which
    // has zero alpha. Sums can likewise pass 1.
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    bool operator==(Color o) const;
    bool operator!=(Color o) const { return !(*this == o); }
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    Color32(Color c);  // NOLINT: implicit as in the engine
    // Dividing by 255 rather than 256 makes the top byte exactly 1.0; a channel of 51 becomes 0.2.
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }  // NOLINT
    constexpr bool operator==(const Color32&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    // Stores the differences as given, so swapped corners yield a negative width or height, which
    // the edge accessors below allow for.
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    // Width may be negative, so the edges are sorted here: x = 10 with width = -4 gives xMin 6 and
    // xMax 10. Use these rather than x and x + width when order matters.
    float xMin() const { return std::fmin(x, x + width); }
    float xMax() const { return std::fmax(x, x + width); }
    float yMin() const { return std::fmin(y, y + height); }
    float yMax() const { return std::fmax(y, y + height); }
    // The stored corner, which differs from min() when width or height is negative.
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    // Low edges are inside and high edges outside, so of two rectangles side by side at x = 10
    // only the right one claims a point there. A rectangle with zero width or height contains no
    // point.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Strict comparisons mean that rectangles which only touch along an edge do not overlap. A
    // zero-width rectangle at x = 5 can still overlap one spanning 0 to 10, although it contains
    // no point itself.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // Exact comparison of the stored fields, so the same area described from opposite corners is
    // unequal.
    bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// Axis-aligned box.
struct Bounds {
    Vector3 center;
    // Half the size on each axis, measured from the centre. The constructor and SetSize take full
    // sizes and halve them.
    Vector3 extents;
    // A default box is a single point at the origin, not an "empty" marker.
    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.0f; }
    void SetSize(Vector3 s) { extents = s * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 mn, Vector3 mx);
    bool Contains(Vector3 p) const;
    // the point of the box nearest to `p` (p itself when inside)
    Vector3 ClosestPoint(Vector3 p) const;
    float SqrDistance(Vector3 p) const;
    bool Intersects(const Bounds& o) const;
    void Encapsulate(Vector3 p);
    void Encapsulate(const Bounds& o);
    // amount is the growth of the whole size, so each face moves by half of it: Expand(2) takes a
    // size of 4 to 6. A negative amount larger than the size makes the extents negative and puts
    // min() beyond max().
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
};

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    // Leaves direction at zero, so GetPoint returns the origin for every finite distance until a
    // direction is set.
    Ray() = default;
    // Normalises d so that the distance in GetPoint is in world units. Code that assigns direction
    // directly must keep it at unit length.
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vector3 normal{0, 1, 0};
    // Offset in the equation Dot(normal, p) + distance = 0. It is the signed distance from the
    // plane to the world origin, so it is negative when the origin lies behind the plane.
    float distance = 0;
    Plane() = default;
    // distance reads the member normal, already normalised, because members initialise in
    // declaration order; declaring distance first would read normal too early. With n = (0, 2, 0)
    // and point (0, 5, 0), normal is (0, 1, 0) and distance is -5.
    Plane(Vector3 n, Vector3 point) : normal(n.normalized()), distance(-Vector3::Dot(normal, point)) {}
    // Signed: positive on the side the normal faces. For the plane at y = 5 facing up, y = 8 gives
    // 3 and y = 1 gives -4. It is a true distance only while normal has unit length.
    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    bool Raycast(const Ray& ray, float& enter) const;
};

std::ostream& operator<<(std::ostream& out, Vector2 v);
std::ostream& operator<<(std::ostream& out, Vector3 v);
std::ostream& operator<<(std::ostream& out, Quaternion q);
std::ostream& operator<<(std::ostream& out, Color c);

}  // namespace eng
