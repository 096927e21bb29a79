/*
 * Builds, combines, inverts and applies 4x4 transforms for row vectors. The builders write their
 * rows directly or chain simpler matrices with the product, where the left factor acts first.
 * MatrixInverse divides the transposed cofactors by the determinant. TransformPoint takes its
 * rotated and scaled part from TransformDirection, then adds the translation row and divides by w.
 */
#include "vis3d/math/matrix.h"

#include <xmmintrin.h>

#include <cmath>

#include "vis3d/math/geometry.h"

namespace {

// With row vectors the positive sine stands above the diagonal: a quarter turn takes +y to +z.
// RotationY likewise takes +z to +x, and RotationZ takes +x to +y.
Matrix4 RotationX(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
}

Matrix4 RotationY(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}

Matrix4 RotationZ(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

// The new rotation is the right factor, so it acts after those already in the matrix. An angle of
// 0 would multiply by the identity and is skipped.
void AppendRotation(Matrix4& matrix, Matrix4 (*rotation)(float), float angle) {
    if (angle != 0)
        matrix = matrix * rotation(angle);
}

// The signed determinant of what is left without the row and the column.
float Cofactor(const Matrix4& matrix, int row, int column) {
    // Row i lists the three indexes other than i, which picks the rows and columns of the 3x3
    // minor. Its determinant is the triple product of its rows.
    constexpr int kOthers[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    const auto minorRow = [&](int index) {
        const float* source = matrix.m[kOthers[row][index]];
        return NQVector3{source[kOthers[column][0]], source[kOthers[column][1]], source[kOthers[column][2]]};
    };
    const float minor = Dot(minorRow(0), Cross(minorRow(1), minorRow(2)));
    return (row + column) % 2 == 0 ? minor : -minor;
}

}  // namespace

// Dividing d as well keeps the same points: (0, 2, 0, -4) becomes (0, 1, 0, -2), still y = 2. A
// plane without a normal gives all zeros instead of a division by 0.
Plane NormalizePlane(const Plane& plane) {
    const float length = NQVector3{plane.a, plane.b, plane.c}.GetLength();
    if (length == 0)
        return {};
    return {plane.a / length, plane.b / length, plane.c / length, plane.d / length};
}

// Row i of the product is the sum of first[i][k] * (row k of second). Every x86-64 processor has these instructions.
Matrix4 operator*(const Matrix4& first, const Matrix4& second) {
    Matrix4 product;
    for (int i = 0; i < 4; ++i) {
        // The term for k = 0 starts the sum. The loads and the store are the unaligned kind,
        // because a Matrix4 is only aligned as a float.
        __m128 row = _mm_mul_ps(_mm_set1_ps(first.m[i][0]), _mm_loadu_ps(second.m[0]));
        for (int k = 1; k < 4; ++k)
            row = _mm_add_ps(row, _mm_mul_ps(_mm_set1_ps(first.m[i][k]), _mm_loadu_ps(second.m[k])));
        _mm_storeu_ps(product.m[i], row);
    }
    return product;
}

Matrix4 MatrixTranslation(const NQVector3& offset) {
    return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {offset.x, offset.y, offset.z, 1}}};
}

Matrix4 MatrixScaling(const NQVector3& factors) {
    return {{{factors.x, 0, 0, 0}, {0, factors.y, 0, 0}, {0, 0, factors.z, 0}, {0, 0, 0, 1}}};
}

Matrix4 MatrixRotationXYZ(float x, float y, float z) {
    Matrix4 matrix = kIdentityMatrix;
    AppendRotation(matrix, RotationX, x);
    AppendRotation(matrix, RotationY, y);
    AppendRotation(matrix, RotationZ, z);
    return matrix;
}

Matrix4 MatrixRotationYawPitchRoll(float yaw, float pitch, float roll) {
    Matrix4 matrix = kIdentityMatrix;
    AppendRotation(matrix, RotationZ, roll);
    AppendRotation(matrix, RotationX, pitch);
    AppendRotation(matrix, RotationY, yaw);
    return matrix;
}

// A uniform scale commutes with the rotation, but the translation must come last, or the position
// itself would be turned and scaled.
Matrix4 MatrixPlacement(const NQVector3& position, const NQVector3& rotation, float scale) {
    return MatrixRotationYawPitchRoll(rotation.y, rotation.x, rotation.z) * MatrixScaling({scale, scale, scale}) *
           MatrixTranslation(position);
}

// Computes p - 2 * (n . p + d) * n. For the plane y = 2, which is (0, 1, 0, -2), a point at y = 5
// lands at 5 * -1 + 4 = -1. A normal of another length would distort the image.
Matrix4 MatrixReflection(const Plane& plane) {
    const auto [a, b, c, d] = plane;
    return {{
        {1 - 2 * a * a, -2 * a * b, -2 * a * c, 0},
        {-2 * a * b, 1 - 2 * b * b, -2 * b * c, 0},
        {-2 * a * c, -2 * b * c, 1 - 2 * c * c, 0},
        {-2 * a * d, -2 * b * d, -2 * c * d, 1},
    }};
}

// Moves the eye to the origin and the target onto the +z axis. The line of sight must not be
// vertical: its cross product with kUp is then zero, which leaves x and y without a direction.
Matrix4 MatrixLookAt(const NQVector3& eye, const NQVector3& target) {
    constexpr NQVector3 kUp{0, 1, 0};
    const NQVector3 z = Normalized(target - eye);
    const NQVector3 x = Normalized(Cross(kUp, z));
    const NQVector3 y = Normalized(Cross(z, x));
    return {{
        {x.x, y.x, z.x, 0},
        {x.y, y.y, z.y, 0},
        {x.z, y.z, z.z, 0},
        {-Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1},
    }};
}

// The 1 in the third row copies z into w, and the division then maps nearPlane to depth 0 and
// farPlane to 1. With planes 1 and 5, z = 5 gives (5 * 1.25 - 1.25) / 5 = 1. The planes must
// differ.
Matrix4 MatrixPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    const float halfHeight = std::tan(fieldOfView / 2);
    return {{
        {1 / (halfHeight * aspect), 0, 0, 0},
        {0, 1 / halfHeight, 0, 0},
        {0, 0, farPlane / (farPlane - nearPlane), 1},
        {0, 0, nearPlane * farPlane / (nearPlane - farPlane), 0},
    }};
}

Matrix4 MatrixInverse(const Matrix4& matrix) {
    Matrix4 adjugate;
    // Row and column are swapped on storing, since the adjugate is the transpose of the cofactor
    // matrix.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            adjugate.m[column][row] = Cofactor(matrix, row, column);

    // Expands along row 0, whose cofactors now stand in column 0 of the adjugate.
    float determinant = 0;
    for (int column = 0; column < 4; ++column)
        determinant += matrix.m[0][column] * adjugate.m[column][0];

    const float factor = 1 / determinant;
    for (auto& row : adjugate.m)
        for (float& entry : row)
            entry *= factor;
    return adjugate;
}

NQVector3 TransformPoint(const NQVector3& point, const Matrix4& matrix) {
    const auto& m = matrix.m;
    // For rotations, scalings and translations the last column is (0, 0, 0, 1), so w is 1 and the
    // division changes nothing.
    const float w = point.x * m[0][3] + point.y * m[1][3] + point.z * m[2][3] + m[3][3];
    if (w == 0)
        return point;
    const NQVector3 turned = TransformDirection(point, matrix);
    return {(turned.x + m[3][0]) / w, (turned.y + m[3][1]) / w, (turned.z + m[3][2]) / w};
}

NQVector3 TransformDirection(const NQVector3& direction, const Matrix4& matrix) {
    const auto& m = matrix.m;
    const auto column = [&](int c) { return Dot(direction, {m[0][c], m[1][c], m[2][c]}); };
    return {column(0), column(1), column(2)};
}
