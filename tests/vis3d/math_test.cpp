/*
 * Checks the matrix, vertex format, ray and shape arithmetic. Matrices and vertex sizes are
 * compared with the same calculation done by D3DX, whose functions are looked up by name at run
 * time; points, rays and shapes are compared with values worked out by hand. The shape tests
 * derive the facing of a triangle from the order of its corners, as the renderer does when
 * culling.
 */
#include <bit>

#include "vis3d/core/d3dx.h"
#include "vis3d/math/shapes.h"
#include "vis3d/scene_test_support.h"

namespace {

// D3DX has most of this arithmetic too, and serves as the judge.
class Math3D : public testing::Test {
protected:
    // The type of the called function is built from the types of the arguments, so these must
    // match the D3DX signature exactly: 500.0f rather than 500, and a null pointer cast to float*.
    // A mismatch would compile and then pass the arguments wrongly.
    template <class... Args>
    Matrix4 AskD3DX(const char* function, Args... args) {
        D3DXMATRIX result;
        FindExport<D3DXMATRIX * WINAPI(D3DXMATRIX*, Args...)>(d3dx.Get(), function)(&result, args...);
        return std::bit_cast<Matrix4>(static_cast<D3DMATRIX>(result));
    }

    UniqueModule d3dx{::LoadLibraryW(L"d3dx9_43.dll")};
};

MATCHER_P(IsNearMatrix, expected, "") {
    // Written as "not less than" so that a NaN fails too; every comparison with NaN is false, and
    // a test for a large difference would let it through.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (!(std::abs(arg.m[row][column] - expected.m[row][column]) < 1e-4f))
                return false;
    return true;
}

TEST_F(Math3D, MatricesAgreeWithD3DX) {
    // The last column is not 0, 0, 0, 1, so shortcuts that hold only for affine matrices would
    // show up in the product and the inverse.
    const Matrix4 a{{{2, 1, 0, 0.5f}, {-1, 3, 2, 0}, {4, 0, 1, -2}, {1, 5, -3, 1}}};
    const Matrix4 b = MatrixPlacement({1, 2, 3}, {0.3f, -1.1f, 2}, 1.5f);
    const NQVector3 eye{3, 4, -5}, target{1, 0, 2}, up{0, 1, 0};
    const Plane plane{1, 2, -2, 6};

    EXPECT_THAT(a * b, IsNearMatrix(AskD3DX("D3DXMatrixMultiply", &a, &b)));
    EXPECT_THAT(MatrixInverse(a), IsNearMatrix(AskD3DX("D3DXMatrixInverse", static_cast<float*>(nullptr), &a)));
    EXPECT_THAT(MatrixRotationYawPitchRoll(0.4f, -1.2f, 2.5f),
                IsNearMatrix(AskD3DX("D3DXMatrixRotationYawPitchRoll", 0.4f, -1.2f, 2.5f)));
    EXPECT_THAT(MatrixRotationXYZ(0.4f, -1.2f, 2.5f),
                IsNearMatrix(AskD3DX("D3DXMatrixRotationX", 0.4f) * AskD3DX("D3DXMatrixRotationY", -1.2f) *
                             AskD3DX("D3DXMatrixRotationZ", 2.5f)));
    // D3DXMatrixReflect normalizes the plane itself, whereas MatrixReflection is given a unit
    // normal: (1, 2, -2, 6) has length 3 and becomes (1/3, 2/3, -2/3, 2).
    EXPECT_THAT(MatrixReflection(NormalizePlane(plane)), IsNearMatrix(AskD3DX("D3DXMatrixReflect", &plane)));
    EXPECT_THAT(MatrixLookAt(eye, target), IsNearMatrix(AskD3DX("D3DXMatrixLookAtLH", &eye, &target, &up)));
    EXPECT_THAT(MatrixPerspective(0.8f, 1.6f, 0.2f, 500),
                IsNearMatrix(AskD3DX("D3DXMatrixPerspectiveFovLH", 0.8f, 1.6f, 0.2f, 500.0f)));
}

TEST_F(Math3D, VertexSizesAgreeWithD3DX) {
    const auto judge = FindExport<UINT WINAPI(DWORD)>(d3dx.Get(), "D3DXGetFVFVertexSize");
    // Three texture sets of 1, 3 and 4 floats, 32 bytes together, instead of the usual two floats
    // each.
    const DWORD oddSets = D3DFVF_TEX3 | D3DFVF_TEXCOORDSIZE1(0) | D3DFVF_TEXCOORDSIZE3(1) | D3DFVF_TEXCOORDSIZE4(2);
    for (const DWORD position : {0, D3DFVF_XYZ, D3DFVF_XYZRHW, D3DFVF_XYZB1, D3DFVF_XYZB3, D3DFVF_XYZB5, D3DFVF_XYZW})
        for (const DWORD rest :
             {DWORD{D3DFVF_NORMAL | D3DFVF_TEX1}, DWORD{D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_PSIZE}, oddSets})
            EXPECT_EQ(GetFVFVertexSize(position | rest), judge(position | rest)) << std::hex << (position | rest);
}

TEST_F(Math3D, APointIsDividedByWUnlessThatIsZero) {
    Matrix4 matrix = MatrixPlacement({10, 0, 0}, {0, kPi / 2, 0}, 2);
    // Scaling gives (0, 0, 2), the quarter turn (2, 0, 0) and the move (12, 0, 0). With w = 4 that
    // becomes (3, 0, 0); with w = 0 the point comes back untransformed.
    EXPECT_THAT(TransformPoint({0, 0, 1}, matrix), IsNearVector(NQVector3{12, 0, 0}));
    matrix.m[3][3] = 4;
    EXPECT_THAT(TransformPoint({0, 0, 1}, matrix), IsNearVector(NQVector3{3, 0, 0}));
    matrix.m[3][3] = 0;
    EXPECT_EQ(TransformPoint({0, 0, 1}, matrix), (NQVector3{0, 0, 1}));
}

TEST_F(Math3D, ARayHitsOnlyInsideTheTriangleAndAhead) {
    const auto shoot = [](const Ray& ray) { return IntersectRayTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, ray); };
    // The three fields are the weights of the second and third corners and the distance along the
    // ray. The misses below have weights adding up to 1.5, a negative weight, a triangle behind
    // the ray and a ray parallel to it.
    EXPECT_THAT(shoot({{0.25f, 0.5f, -2}, {0, 0, 1}}), testing::Optional(testing::FieldsAre(0.25f, 0.5f, 2.0f)));
    for (const Ray& miss : {Ray{{0.75f, 0.75f, -1}, {0, 0, 1}}, Ray{{-0.1f, 0.5f, -1}, {0, 0, 1}},
                            Ray{{0.25f, 0.25f, -1}, {0, 0, -1}}, Ray{{0.25f, 0.25f, -1}, {1, 0, 0}}})
        EXPECT_FALSE(shoot(miss));
}

// Gives the side from which the corners run clockwise in left-handed space. Swapping two corners
// flips the result, and the three must not lie on one line.
NQVector3 FrontOf(const Vertex& a, const Vertex& b, const Vertex& c) {
    return Normalized(Cross(b.position - a.position, c.position - a.position));
}

TEST(Shapes, BoxFacesLookOutwardsAndMirroringSwapsLeftAndRight) {
    std::array<Vertex, BoxShape::kVertexCount> plain, mirrored;
    BoxShape{{2, 4, 6}, {-1, -2, -3}}.WriteVertices(plain);
    BoxShape{{2, 4, 6}, {-1, -2, -3}, true}.WriteVertices(mirrored);

    for (size_t i = 0; i < plain.size(); i += 3) {
        EXPECT_THAT(FrontOf(plain[i], plain[i + 1], plain[i + 2]), IsNearVector(plain[i].normal)) << i;
        // The box is centred on the origin, so a normal that points the same way as its corner's
        // position looks outwards.
        EXPECT_GT(Dot(plain[i].normal, plain[i].position), 0) << i;
        EXPECT_EQ(mirrored[i].texture.u, 1 - plain[i].texture.u);
        EXPECT_EQ(mirrored[i].texture.v, plain[i].texture.v);
    }
    EXPECT_EQ(plain[0].position, (NQVector3{-1, 2, -3}));
}

TEST(Shapes, ATubeFacesInwardsAndWrapsItsTextureOnce) {
    std::array<Vertex, TubeShape::kVertexCount> vertices;
    std::array<uint16_t, TubeShape::kIndexCount> indices;
    TubeShape{{{0, 0, 2}, 0.25f}, {{0, 0, 3}, 0.5f}}.WriteVertices(vertices);
    TubeShape::WriteIndices(indices, 0);

    for (size_t i = 0; i < indices.size(); i += 3) {
        const Vertex& corner = vertices[indices[i]];
        // The tube runs along the z axis, so a clearly negative product means that the face looks
        // back towards that axis.
        EXPECT_LT(Dot(FrontOf(corner, vertices[indices[i + 1]], vertices[indices[i + 2]]), corner.position), -0.9f);
    }
    // A ring has 25 vertices: the last repeats the position of the first but carries v = 1 instead
    // of 0, so the texture closes without running backwards. Vertex 25 starts the second ring,
    // with its own u.
    EXPECT_THAT(vertices[24].position, IsNearVector(vertices[0].position));
    EXPECT_THAT(vertices[24].texture, testing::FieldsAre(0.25f, 1.0f));
    EXPECT_THAT(vertices[25].texture, testing::FieldsAre(0.5f, 0.0f));
}

}  // namespace
