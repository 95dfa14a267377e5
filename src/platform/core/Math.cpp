/*
 * Implements the engine's math: scalar helpers, vectors, quaternions, matrices, colors, bounds and
 * planes. The larger operations build on the small ones: angle functions rest on Repeat, vector
 * damping on the scalar one, and quaternion builders on AxisQuat or FromBasis. Angles are degrees
 * at most public calls and radians inside. Degenerate input such as a zero-length vector or a
 * singular matrix mostly gets a fixed fallback instead of a division by zero. Apart from reference
 * parameters and the Bounds setters, functions return new values and keep no state.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace eng {

float Mathf::InverseLerp(float a, float b, float v) {
    // An empty range would divide by zero. A reversed one works: a = 10, b = 0, v = 2.5 gives
    // 0.75.
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor rounds toward minus infinity, so negatives wrap upward: -30 with length 360 gives 330.
    // The clamp catches rounding just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds a double-length cycle back on itself: t = 5, length = 3 gives 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
}

// Shortest signed turn, above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is -20.
float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta rather than target, so the step crosses the wrap the short way. The
    // result is not wrapped: 350 toward 10 by at most 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t² - 2t³ has zero slope at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Rational approximation of e^-x, the decay of a critically damped spring over this step.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // The speed limit below moves target, so the caller's own target is kept for the final
    // comparison.
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Pulls the working target closer when the distance was clamped, which limits the speed of the
    // approach.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((original - current > 0.0f) == (output > original)) {
        output = original;
        velocity = (output - original) / deltaTime;
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000; the Epsilon term takes over near
    // zero, where a relative tolerance would vanish.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// In the default rounding mode halves go to the even neighbor: 2.5 gives 2 and 3.5 gives 4.
float Mathf::Round(float v) { return std::nearbyint(v); }
double Mathf::Round(double v) { return std::nearbyint(v); }

Vector2 Vector2::normalized() const {
    float m = magnitude();
    // Vectors this short have no reliable direction, so the result is zero and not unit length;
    // callers must allow for that.
    return m > 1e-5f ? *this / m : zero();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float dist = d.magnitude();
    // The zero test matters for a negative maxDelta, where the first test fails and d / dist would
    // divide by zero.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos returns NaN; hence the clamp.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Squared lengths are compared so that the square root is needed only when the vector is too
    // long.
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

// Turns the direction along the arc from a to b while the length is interpolated separately, so
// unit inputs keep their length.
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float ma = a.magnitude(), mb = b.magnitude();
    if (ma < 1e-6f || mb < 1e-6f) return Lerp(a, b, t);
    Vector3 na = a / ma, nb = b / mb;
    float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot) * t;
    // The part of nb perpendicular to na; with na it spans the plane of the turn. It vanishes for
    // parallel or opposite vectors, which define no such plane, so those use Lerp.
    Vector3 rel = (nb - na * dot);
    if (rel.sqrMagnitude() < 1e-12f) return Lerp(a, b, t);
    rel = rel.normalized();
    Vector3 dir = na * std::cos(theta) + rel * std::sin(theta);
    return dir * Mathf::LerpUnclamped(ma, mb, t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.magnitude();
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitude) {
    float mc = current.magnitude(), mt = target.magnitude();
    // A zero-length vector has no direction to turn, so the whole move is a straight step of at
    // most maxMagnitude.
    if (mc < 1e-6f || mt < 1e-6f) return MoveTowards(current, target, maxMagnitude);
    float angle = Angle(current, target) * Mathf::Deg2Rad;
    // Fraction of the arc this step may cover: 90 degrees apart with a limit of 30 degrees in
    // radians gives 1/3. Direction and length are limited independently.
    float t = angle < 1e-6f ? 1.0f : Mathf::Min(1.0f, maxRadians / angle);
    Vector3 dir = Slerp(current / mc, target / mt, t).normalized();
    return dir * Mathf::MoveTowards(mc, mt, maxMagnitude);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float a = Angle(from, to);
    // The cross product points along axis for a positive turn: from +x to +y about +z is +90,
    // about -z it is -90.
    float s = Dot(axis, Cross(from, to));
    return s < 0.0f ? -a : a;
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    // Needs a unit normal. (1, -1, 0) against (0, 1, 0) has dot -1 and becomes (1, 1, 0).
    return direction - normal * (2.0f * Dot(normal, direction));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sq = onNormal.sqrMagnitude();
    if (sq < 1e-15f) return zero();
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives
    // 6 / 4 = 1.5 times it, (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
}

// With a zero normal Project returns zero, so v comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
}
Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    Vector3 out;
    for (int i = 0; i < 3; ++i) {
        // The axes are damped independently, so maxSpeed applies to each axis and not to the
        // length of the motion.
        out[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    }
    return out;
}

bool Vector4::operator==(Vector4 o) const {
    Vector4 d = *this - o;
    // Equal means within about 1e-5 of each other, so equality is not transitive and does not suit
    // hashing or ordering.
    return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 1e-10f;
}

namespace {
// The axis must have unit length, or the quaternion will not. Half the angle is used because a
// quaternion acts on both sides of a vector: 90 degrees about y gives (0, 0.707, 0, 0.707).
Quaternion AxisQuat(Vector3 axis, float rad) {
    float s = std::sin(rad * 0.5f);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(rad * 0.5f)};
}

// rotation matrix with the given columns (each a unit axis) as a quaternion
Quaternion FromBasis(Vector3 x, Vector3 y, Vector3 z) {
    float m00 = x.x, m10 = x.y, m20 = x.z;
    float m01 = y.x, m11 = y.y, m21 = y.z;
    float m02 = z.x, m12 = z.y, m22 = z.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component known to be large, so the division by s stays well
    // conditioned. The identity has trace 3, s = 4 and w = 1; a half turn about x has trace -1 and
    // takes the next branch with x = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    Quaternion qx = AxisQuat({1, 0, 0}, xDeg * Mathf::Deg2Rad);
    Quaternion qy = AxisQuat({0, 1, 0}, yDeg * Mathf::Deg2Rad);
    Quaternion qz = AxisQuat({0, 0, 1}, zDeg * Mathf::Deg2Rad);
    // The rightmost factor acts first: z, then x, then y. eulerAngles undoes this same order, so
    // change both together.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    // normalized() gives zero for a missing axis, which means no rotation.
    if (n.sqrMagnitude() < 1e-12f) return identity();
    return AxisQuat(n, deg * Mathf::Deg2Rad);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 z = forward.normalized();
    if (z.sqrMagnitude() < 1e-12f) return identity();
    // `up` is only a hint and need not be perpendicular to forward; y is rebuilt from z and x
    // below.
    Vector3 x = Vector3::Cross(up, z);
    if (x.sqrMagnitude() < 1e-12f) {
        // looking straight along `up`: any perpendicular right axis will do
        x = Vector3::Cross(std::fabs(z.x) < 0.9f ? Vector3::right() : Vector3::forward(), z);
        // The second cross product leaves the reference axis minus its part along z. Looking along
        // (0, 1, 0), x is first (0, 0, 1) and then (1, 0, 0).
        x = Vector3::Cross(z, x);
        if (x.sqrMagnitude() < 1e-12f) x = Vector3::right();
    }
    x = x.normalized();
    Vector3 y = Vector3::Cross(z, x);
    return FromBasis(x, y, z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float dot = Vector3::Dot(a, b);
    if (dot > 1.0f - 1e-6f) return identity();
    // Opposite vectors have a zero cross product, so any axis perpendicular to `a` serves for the
    // half turn; up replaces right when `a` lies along x.
    if (dot < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Normalizing (a x b, 1 + dot) gives the half-angle quaternion without trigonometry: at 90
    // degrees the axis part and w are both 1 and become 0.707. A zero input vector ends here as
    // the identity.
    return Quaternion(c.x, c.y, c.z, 1.0f + dot).normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float dot = Dot(a, b);
    // q and -q are the same rotation; flipping one sign picks the shorter way round.
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Nearly equal rotations would divide by a sine close to zero, and a normalized straight blend
    // is practically the same there.
    if (dot > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(Mathf::Clamp(dot, -1.0f, 1.0f));
    float sa = std::sin((1.0f - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return Quaternion(a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb)
        .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // The same sign flip as in Slerp. The blend follows the same path, though its turning speed is
    // not constant.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t)
        .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, so the result lies in 0 to 180.
    float dot = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    // Turns under about 0.16 degrees count as exactly 0. RotateTowards relies on that to avoid
    // dividing by the angle, and so snaps to its target there.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

// Inverse of Euler, read from rotation matrix entries. x comes from an arcsine and so lies within
// 90 degrees of zero, which means other inputs return as an equivalent triple: Euler(120, 0, 0)
// reads back as about (60, 180, 180).
Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // matrix entries needed for the y-x-z decomposition
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    // For the y-x-z order m12 is -sin(x); rounding may carry it past 1, where asin would give NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis. z is fixed at 0 and y
        // takes the whole turn.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    auto wrap = [](float rad) {
        float d = Mathf::Repeat(rad * Mathf::Rad2Deg, 360.0f);
        // A tiny negative angle wraps to almost 360 and is reported as 0; -30 becomes 330.
        return d >= 360.0f - 1e-4f ? 0.0f : d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

// Not commutative: a * b applied to a vector rotates by b first, then by a.
Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u(x, y, z);
    // Expands q * v * conjugate(q) into two cross products. This holds only for a unit quaternion;
    // other lengths distort the vector.
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    Vector3 cx = r * Vector3(s.x, 0, 0);
    Vector3 cy = r * Vector3(0, s.y, 0);
    Vector3 cz = r * Vector3(0, 0, s.z);
    // Listed column by column: the scaled and rotated axes, then the translation. A point is
    // therefore scaled first, then rotated, then moved.
    float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    std::copy(v, v + 16, out.m);
    return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    Matrix4x4 out;
    float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    // Clears the diagonal too: (3, 3) must be 0 so that w becomes -z for the perspective divide.
    std::fill(out.m, out.m + 16, 0.0f);
    out(0, 0) = f / aspect;
    out(1, 1) = f;
    // These two entries map z = -zNear to -1 and z = -zFar to 1. With near 1 and far 3 they are -2
    // and -3, so z = -3 gives 3 / 3 = 1. The planes must differ.
    out(2, 2) = -(zFar + zNear) / (zFar - zNear);
    out(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    out(3, 2) = -1.0f;
    return out;
}

Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    // Only the scale and offset entries are set below; the others keep their default values, so
    // this relies on a new matrix being the identity.
    Matrix4x4 out;
    out(0, 0) = 2.0f / (r - l);
    out(1, 1) = 2.0f / (t - b);
    // The negative sign makes the view look down -z: -n maps to -1 and -f to 1.
    out(2, 2) = -2.0f / (f - n);
    out(0, 3) = -(r + l) / (r - l);
    out(1, 3) = -(t + b) / (t - b);
    out(2, 3) = -(f + n) / (f - n);
    return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += (*this)(r, k) * o(k, c);
            out(r, c) = sum;
        }
    }
    return out;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
    // Divides by w for projection matrices; w = 0 has no finite point, so x, y and z are then
    // returned undivided.
    float w = r.w == 0.0f ? 1.0f : r.w;
    return {r.x / w, r.y / w, r.z / w};
}

// Skips the divide by w, so it suits matrices whose last row is 0, 0, 0, 1, such as those from
// TRS.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
    return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // w = 0 cancels the translation, as a direction has no position. Scale still applies, so the
    // length may change.
    Vector4 r = *this * Vector4(v.x, v.y, v.z, 0.0f);
    return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out(r, c) = (*this)(c, r);
    return out;
}

// Builds the transposed cofactors and divides them by the determinant. The inverse of a transpose
// is the transpose of the inverse, so the index pattern holds for row or column storage.
Matrix4x4 Matrix4x4::inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the cofactors already computed, expanding along the first four stored elements.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 out;
    // The limit is absolute, so very small scales count as singular too: a uniform 1e-7 has
    // determinant 1e-21.
    if (std::fabs(det) < 1e-20f) return out;  // singular: identity is the safe answer
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
    return out;
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

bool Color::operator==(Color o) const {
    Color d = *this - o;
    // Tolerates a distance of about 3e-5 over all four channels, far below one 8-bit step of
    // 1/255.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-9f;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast matters because tolower is undefined for negative char values.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

// Accepts a known name in any letter case, or # with 3, 4, 6 or 8 hex digits. On failure `out` is
// left untouched.
bool Color::TryParseHtml(const std::string& text, Color& out) {
    static const std::map<std::string, Color> kNamed = {
        {"red", red()},       {"green", Color(0, 0.5f, 0)}, {"blue", blue()},     {"white", white()},
        {"black", black()},   {"yellow", Color(1, 1, 0)},   {"cyan", cyan()},     {"magenta", magenta()},
        {"gray", Color(0.5f, 0.5f, 0.5f)}, {"grey", Color(0.5f, 0.5f, 0.5f)},   {"lime", Color(0, 1, 0)},
        {"orange", Color(1, 0.647f, 0)},   {"purple", Color(0.5f, 0, 0.5f)},   {"clear", clear()}};
    if (text.empty()) return false;
    if (text[0] != '#') {
        std::string lower;
        for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto it = kNamed.find(lower);
        if (it == kNamed.end()) return false;
        out = it->second;
        return true;
    }
    std::string hex = text.substr(1);
    // All digits are checked first, so the lambdas below never see the -1 of a bad one.
    for (char c : hex)
        if (HexDigit(c) < 0) return false;
    auto byteAt = [&](size_t i) { return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
    // Multiplying by 17 doubles the digit: 8 becomes 136, the same as 88 in the long form, and F
    // becomes 255.
    auto nibbleAt = [&](size_t i) { return HexDigit(hex[i]) * 17 / 255.0f; };
    if (hex.size() == 6 || hex.size() == 8) {
        // Without alpha digits the color is opaque.
        out = {byteAt(0), byteAt(2), byteAt(4), hex.size() == 8 ? byteAt(6) : 1.0f};
        return true;
    }
    if (hex.size() == 3 || hex.size() == 4) {
        out = {nibbleAt(0), nibbleAt(1), nibbleAt(2), hex.size() == 4 ? nibbleAt(3) : 1.0f};
        return true;
    }
    return false;
}

std::string Color::ToHtmlRGB(Color c) {
    // Color32 clamps and rounds each channel, so the text is exactly two digits per channel and
    // fits the buffer.
    Color32 b(c);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", b.r, b.g, b.b);
    return buf;
}

std::string Color::ToHtmlRGBA(Color c) {
    Color32 b(c);
    char buf[10];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", b.r, b.g, b.b, b.a);
    return buf;
}

// Clamping comes first because values outside 0 to 255 would wrap in a byte. lround takes halves
// away from zero, so 0.5 becomes 127.5 and then 128.
Color32::Color32(Color c)
    : r(static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255.0f))),
      g(static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255.0f))),
      b(static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255.0f))),
      a(static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.a) * 255.0f))) {}

void Bounds::SetMinMax(Vector3 mn, Vector3 mx) {
    // extents is half the size: corners (0, 0, 0) and (4, 2, 2) give extents and center (2, 1, 1).
    // mn must not exceed mx on any axis, or extents turn negative.
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 a = min(), b = max();
    // Points on the faces count as inside.
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
    Vector3 a = min(), b = max();
    return {Mathf::Clamp(p.x, a.x, b.x), Mathf::Clamp(p.y, a.y, b.y), Mathf::Clamp(p.z, a.z, b.z)};
}

// A point inside is its own closest point, so the distance is 0.
float Bounds::SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a = min(), b = max(), c = o.min(), d = o.max();
    // Boxes overlap only if their ranges meet on all three axes; touching faces count.
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
}

// The current box is kept, so even one with zero extents still contributes its center.
void Bounds::Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }

void Bounds::Encapsulate(const Bounds& o) {
    // Two opposite corners are enough, since the box is aligned to the axes.
    Encapsulate(o.center - o.extents);
    Encapsulate(o.center + o.extents);
}

// Solves dot(normal, origin + t * direction) + distance = 0 for t. From (0, 5, 0) straight down
// onto normal (0, 1, 0) with distance 0, t is -5 / -1 = 5.
bool Plane::Raycast(const Ray& ray, float& enter) const {
    float vdot = Vector3::Dot(ray.direction, normal);
    float ndot = -Vector3::Dot(ray.origin, normal) - distance;
    // The ray runs along the plane, so there is no single crossing to divide for.
    if (std::fabs(vdot) < 1e-12f) {
        enter = 0.0f;
        return false;
    }
    enter = ndot / vdot;
    // False with a negative `enter` means the plane lies behind the origin; an origin on the plane
    // gives 0 and also false. `enter` is in units of the direction's length.
    return enter > 0.0f;
}

// Digits follow the stream's own precision and flags, so the text may not read back to the same
// value.
std::ostream& operator<<(std::ostream& out, Vector2 v) { return out << '(' << v.x << ", " << v.y << ')'; }
std::ostream& operator<<(std::ostream& out, Vector3 v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& out, Quaternion q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
std::ostream& operator<<(std::ostream& out, Color c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace eng
