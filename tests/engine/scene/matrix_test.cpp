/*
 * Checks the 3x4 and 4x4 matrix types and vector normalization against results worked out another
 * way. Rotations and 4x4 products are compared with a plain double-precision product, so float
 * rounding in the tested code is not repeated in the reference. Elements are indexed row by row
 * and vectors are columns, so in a product the right-hand matrix acts first. Angles that are not
 * unique are judged by rebuilding the rotation, inverses by multiplying back or by returning a
 * point to its start. Exact comparisons are kept for results that must not depend on rounding,
 * such as aliased calls.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "engine/scene/matrix34.h"
#include "engine/scene/matrix44.h"

namespace {

using Mat4d = std::array<std::array<double, 4>, 4>;

Mat4d multiplyD(const Mat4d& a, const Mat4d& b) {
    // Must start at zero, because the inner loop accumulates into it.
    Mat4d r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            for (int k = 0; k < 4; ++k) r[i][j] += a[i][k] * b[k][j];
        }
    }
    return r;
}

// The rotation built the long way: three axis rotations multiplied in double precision.
Mat4d eulerReference(double x, double y, double z) {
    const Mat4d rx{{{1, 0, 0, 0},
                    {0, std::cos(x), -std::sin(x), 0},
                    {0, std::sin(x), std::cos(x), 0},
                    {0, 0, 0, 1}}};
    const Mat4d ry{{{std::cos(y), 0, std::sin(y), 0},
                    {0, 1, 0, 0},
                    {-std::sin(y), 0, std::cos(y), 0},
                    {0, 0, 0, 1}}};
    const Mat4d rz{{{std::cos(z), -std::sin(z), 0, 0},
                    {std::sin(z), std::cos(z), 0, 0},
                    {0, 0, 1, 0},
                    {0, 0, 0, 1}}};
    // The order is y * x * z: a column vector turns about z first, then x, then y. Row 1 of the
    // product is (cos x sin z, cos x cos z, -sin x), and column 2 is (sin y cos x, -sin x, cos y
    // cos x); the Euler angle tests below rest on these terms.
    return multiplyD(ry, multiplyD(rx, rz));
}

Mat4d toDouble(const RMatrix44& m) {
    Mat4d r{};
    // Row is i / 4 and column i % 4, so element 6 lands in r[1][2].
    for (int i = 0; i < 16; ++i) r[i / 4][i % 4] = m[i];
    return r;
}

// A well-conditioned matrix with every element set.
RMatrix44 sampleMatrix(float seed) {
    RMatrix44 m;
    // Elements start within -3 to 3; the next line lifts the diagonal (0, 5, 10, 15) to between 3
    // and 9.
    for (int i = 0; i < 16; ++i) m[i] = std::sin(seed + float(i) * 1.7f) * 3.0f;
    for (int i = 0; i < 4; ++i) m[i * 5] += 6.0f;
    return m;
}

struct EulerCase {
    float x, y, z;
};

// Angles are in radians. x stays inside +-pi/2, where the angles are unique, while y and z go past
// pi/2 (3.0, -2.9), so an extraction that loses the quadrant fails.
const EulerCase kEulerCases[] = {
    {0, 0, 0},           {0.3f, -1.2f, 0.7f}, {1.5f, 0.2f, -2.9f},
    {-0.9f, 3.0f, 0.1f}, {0.0f, 0.0f, 1.0f},  {-1.4f, -0.5f, 2.2f},
};

TEST(RMatrix34, RotationElementsMatchTheAxisProduct) {
    for (const EulerCase& c : kEulerCases) {
        const RMatrix34 r = rotationMatrix({c.x, c.y, c.z});
        const Mat4d ref = eulerReference(c.x, c.y, c.z);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                EXPECT_NEAR(r[row * 4 + col], ref[row][col], 1e-6)
                    << c.x << "," << c.y << "," << c.z << " element " << row * 4 + col;
            }
            // Column 3 holds the translation, which a pure rotation leaves at exactly zero.
            EXPECT_EQ(r[row * 4 + 3], 0.0f);
        }
    }
}

TEST(RMatrix34, EulerAnglesRoundTrip) {
    for (const EulerCase& c : kEulerCases) {
        RMatrix34 r = rotationMatrix({c.x, c.y, c.z});
        const RVec3 back = r.eulerAngles();
        // Rebuilding from the answer gives the same rotation even where angles are not unique.
        const RMatrix34 again = rotationMatrix(back);
        for (int i = 0; i < 12; ++i) EXPECT_NEAR(again[i], r[i], 2e-6) << i;
    }
    // The worked case comes back bit for bit (elements rounded from float products lost the
    // last bit of z).
    const RVec3 angles = rotationMatrix({0.3f, -1.2f, 0.7f}).eulerAngles();
    EXPECT_EQ(angles, (RVec3{0.3f, -1.2f, 0.7f}));
}

// Scale in the third column does not change the angles; at x = +-pi/2 the answer still
// rebuilds the same rotation.
TEST(RMatrix34, EulerAnglesOfScaledAndGimbalLockedMatrices) {
    RMatrix34 r = rotationMatrix({0.4f, 0.5f, -0.6f});
    // Scales elements 2, 6 and 10. The factor cancels in the ratio that gives y, but x cannot be a
    // bare arcsine of element 6: -sin 0.4 = -0.389 becomes -1.168, outside the arcsine's domain.
    for (int row = 0; row < 3; ++row) r[row * 4 + 2] *= 3.0f;
    const RVec3 a = r.eulerAngles();
    EXPECT_NEAR(a.x, 0.4f, 1e-6);
    EXPECT_NEAR(a.y, 0.5f, 1e-6);

    // Here y and z turn about the same axis, so just y - z = 0.1 (at +pi/2) or y + z = 0.5 (at
    // -pi/2) can be recovered. That is why matrices are compared instead of angles.
    for (float x : {std::numbers::pi_v<float> / 2, -std::numbers::pi_v<float> / 2}) {
        const RMatrix34 locked = rotationMatrix({x, 0.3f, 0.2f});
        const RMatrix34 again = rotationMatrix(locked.eulerAngles());
        for (int i = 0; i < 12; ++i) EXPECT_NEAR(again[i], locked[i], 1e-5) << x << " " << i;
    }
}

// Fault: a rotation built exactly at x = +-pi/2 (cos x exactly 0, as look-at gives for a
// camera straight above or below) answered atan2(0, 0) = 0 for y and z and lost the turn about
// the vertical axis.
TEST(RMatrix34, EulerAnglesOfExactlyLockedRotations) {
    // Element 6 is -sin x, so 1 means x = -pi/2 and -1 means x = pi/2. Elements 2, 4, 5 and 10 all
    // carry the factor cos x and are exactly 0, which leaves the turn to be read from elements 0,
    // 1, 8 and 9.
    const RMatrix34 cases[] = {
        // Columns (0, 0, 1), (1, 0, 0), (0, 1, 0): R(-pi/2, -pi/2, 0).
        RMatrix34{{0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
        // Columns (0, 0, 1), (-1, 0, 0), (0, -1, 0): R(pi/2, -pi/2, 0).
        RMatrix34{{0, -1, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0}},
        // Columns (0.6, 0, -0.8), (0.8, 0, 0.6), (0, -1, 0): R(pi/2, y - z = atan2(0.8, 0.6)).
        RMatrix34{{0.6f, 0.8f, 0, 0, 0, 0, -1, 0, -0.8f, 0.6f, 0, 0}},
    };
    for (const RMatrix34& m : cases) {
        const RMatrix34 again = rotationMatrix(m.eulerAngles());
        for (int i = 0; i < 12; ++i) EXPECT_NEAR(again[i], m[i], 1e-6) << m[0] << " " << i;
    }
}

TEST(RMatrix34, MultiplyAndInvertAreAffine) {
    RMatrix34 a = rotationMatrix({0.2f, 0.9f, -0.4f});
    a.setTranslation({1, -2, 3});
    // Makes the 3x3 part no longer a rotation, so a transpose would not pass for its inverse. It
    // stays invertible: the determinant grows from 1 to 1 plus the square of the old element.
    a[0] *= 2.0f;
    RMatrix34 b = rotationMatrix({-1.0f, 0.1f, 0.3f});
    b.setTranslation({4, 5, -6});
    RMatrix34 ab;
    ab.multiply(a, b);
    const RVec3 p{0.5f, -1.5f, 2.0f};
    const RVec3 viaProduct = ab.transformPoint(p);
    // b acts first, matching a * b.
    const RVec3 viaSteps = a.transformPoint(b.transformPoint(p));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(viaProduct[i], viaSteps[i], 1e-5);

    RMatrix34 inverse;
    inverse.invert(ab);
    const RVec3 back = inverse.transformPoint(viaProduct);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], p[i], 1e-5);
    // Aliased operands.
    RMatrix34 self = ab;
    // The input must be read in full before the output overwrites it; exact equality shows that no
    // element was taken from a half-written result.
    self.invert(self);
    EXPECT_EQ(self, inverse);

    RMatrix34 flat;
    // Row 1 of the 3x3 part is twice row 0, so there is no inverse. The 3x4 invert then zeroes the
    // whole matrix, translation included, unlike the 4x4 one, which returns false and keeps its
    // output.
    flat.m = {1, 2, 3, 4, 2, 4, 6, 5, 0, 0, 1, 6};
    flat.invert(flat);
    for (float e : flat.m) EXPECT_EQ(e, 0.0f);
}

TEST(RMatrix34, LookAtMovesTheEyeToTheOriginLookingDownMinusZ) {
    RMatrix34 view;
    view.setLookAt({0, 0, 5}, {0, 0, 0}, {0, 1, 0});
    // The camera already looks along -z with y up, so the rotation is the identity and the
    // translation is the negated eye position.
    const RMatrix34 expected{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -5}};
    EXPECT_EQ(view, expected);
    view.setLookAt({3, 4, 5}, {1, 1, 1}, {0, 1, 0});
    const RVec3 eye = view.transformPoint({3, 4, 5});
    const RVec3 target = view.transformPoint({1, 1, 1});
    EXPECT_NEAR(length(eye), 0.0f, 1e-5);
    EXPECT_NEAR(target.x, 0.0f, 1e-5);
    EXPECT_NEAR(target.y, 0.0f, 1e-5);
    // The target lies straight ahead at its distance from the eye: (3, 4, 5) - (1, 1, 1) = (2, 3,
    // 4), about 5.385 long, hence z = -5.385.
    EXPECT_NEAR(target.z, -length(RVec3{2, 3, 4}), 1e-5);
}

TEST(RMatrix44, PerspectiveMapsNearAndFarToTheClipEnds) {
    RMatrix44 p;
    p.setPerspective(std::numbers::pi_v<float> / 6, 4.0f / 3.0f, 1.0f, 1000.0f);
    // Clip w is the distance in front of the camera, 1 here and 1000 at the far plane. Depth runs
    // from -w to w.
    const auto nearClip = p.transform(0, 0, -1, 1);
    EXPECT_FLOAT_EQ(nearClip[2], -nearClip[3]);
    EXPECT_EQ(nearClip[3], 1.0f);
    const auto farClip = p.transform(0, 0, -1000, 1);
    EXPECT_FLOAT_EQ(farClip[2], farClip[3]);
    EXPECT_EQ(farClip[3], 1000.0f);
    // The angle is the full vertical field of view, so its half goes into the cotangent: 1 /
    // tan(15 degrees) is about 3.732. Dividing by the 4:3 aspect gives about 2.799 for x.
    const float f = 1.0f / std::tan(std::numbers::pi_v<float> / 12);
    EXPECT_FLOAT_EQ(p[5], f);
    EXPECT_FLOAT_EQ(p[0], f * 0.75f);
    // Elements 10 and 11, the depth terms, are left out because the near and far points above
    // already fix them.
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15}) EXPECT_EQ(p[i], 0.0f) << i;
    EXPECT_EQ(p[14], -1.0f);
}

// Depth differs from the perspective matrix: near gives 0 instead of -w. With w fixed at 1, z = -1
// maps to 0 and z = -1001 to 1.
TEST(RMatrix44, OrthographicMapsDepthToZeroOne) {
    RMatrix44 o;
    o.setOrthographic(-640, 640, -360, 360, 1, 1001);
    EXPECT_FLOAT_EQ(o.transform(640, 0, -1, 1)[0], 1.0f);
    EXPECT_FLOAT_EQ(o.transform(0, -360, -1, 1)[1], -1.0f);
    EXPECT_FLOAT_EQ(o.transform(0, 0, -1, 1)[2], 0.0f);
    EXPECT_FLOAT_EQ(o.transform(0, 0, -1001, 1)[2], 1.0f);
    EXPECT_EQ(o[15], 1.0f);
}

TEST(RMatrix44, MultiplyMatchesDoubleReference) {
    const RMatrix44 a = sampleMatrix(0.1f), b = sampleMatrix(2.3f);
    RMatrix44 c;
    c.multiply(a, b);
    const Mat4d ref = multiplyD(toDouble(a), toDouble(b));
    // The tolerance is looser than elsewhere because products of elements up to 9 can sum to tens,
    // where float steps are several millionths.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(c[i], ref[i / 4][i % 4], 1e-4) << i;
    RMatrix44 aliased = a;
    aliased.multiply(aliased, b);
    EXPECT_EQ(aliased, c);

    RMatrix34 affine = rotationMatrix({0.5f, 0.1f, 0.2f});
    affine.setTranslation({1, 2, 3});
    RMatrix44 wide;
    wide.fromMatrix34(affine);
    RMatrix44 viaAffine, viaFull;
    // The affine shortcut must agree with the full product of the same matrix widened to 4x4.
    viaAffine.multiplyAffine(a, affine);
    viaFull.multiply(a, wide);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(viaAffine[i], viaFull[i], 1e-5) << i;
}

TEST(RMatrix44, InvertGivesTheInverseAndTransposeSwaps) {
    for (float seed : {0.0f, 1.0f, 4.5f}) {
        const RMatrix44 m = sampleMatrix(seed);
        RMatrix44 inverse;
        ASSERT_TRUE(inverse.invert(m));
        // Multiplied in double, so the error measured comes from the inverse and not from the
        // check.
        const Mat4d product = multiplyD(toDouble(m), toDouble(inverse));
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) EXPECT_NEAR(product[i][j], i == j ? 1.0 : 0.0, 1e-5);
        }
    }
    // A zero on the diagonal needs a row swap.
    RMatrix44 swapped;
    // Exchanges the first two axes, so it is its own inverse. Element 0 is zero and cannot serve
    // as the first pivot.
    swapped.m = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    RMatrix44 inverse;
    ASSERT_TRUE(inverse.invert(swapped));
    EXPECT_EQ(inverse, swapped);

    RMatrix44 t = sampleMatrix(0.7f), original = t;
    t.transpose();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) EXPECT_EQ(t[i * 4 + j], original[j * 4 + i]);
    }
}

// Fault: a singular matrix must answer false, not divide by zero, and leave the output alone.
TEST(RMatrix44, InvertOfSingularMatricesAnswersFalse) {
    const RMatrix44 cases[] = {
        RMatrix44{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        RMatrix44{{1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 0, 0, 0, 1, 0}},  // rows 0 and 1 dependent
        RMatrix44{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},  // a zero column
    };
    for (const RMatrix44& m : cases) {
        // Filled with nonzero values so that even a partial write before the failure would show.
        RMatrix44 out = sampleMatrix(3.0f);
        const RMatrix44 before = out;
        EXPECT_FALSE(out.invert(m));
        EXPECT_EQ(out, before);
    }
}

TEST(RVec3, NormalizeRefusesZeroLength) {
    RVec3 zero;
    EXPECT_FALSE(normalize(zero));
    EXPECT_EQ(zero, RVec3{});
    // Length 5, so the result is (3/5, 0, 4/5).
    RVec3 v{3, 0, 4};
    EXPECT_TRUE(normalize(v));
    EXPECT_EQ(v, (RVec3{0.6f, 0.0f, 0.8f}));
}

}  // namespace
