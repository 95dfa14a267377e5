// Small opaque draws joined into one: each lands in the world where its own draw would have put
// it, in its own colours, lit the same way, facing the same way, whatever its object's scale.
#include "platform/render/DrawJoining.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

using namespace eng;

namespace {

// Reads three floats of one vertex in the flat array, where a vertex takes kJoinedFloats places.
// first selects the part: 0 for the position, 3 for the normal; the colour read in the tests
// starts at 8.
Vector3 At(const JoinedMesh& j, size_t vertex, size_t first = 0) {
    const float* v = &j.vertices[vertex * kJoinedFloats + first];
    return {v[0], v[1], v[2]};
}

// the face's own normal from its winding
Vector3 Winding(Vector3 a, Vector3 b, Vector3 c) { return Vector3::Cross(b - a, c - a).normalized(); }

TEST(DrawJoining, EachDrawLandsWhereItsOwnWouldWithItsColourLightAndFacing) {
    const auto cube = Mesh::Primitive(PrimitiveType::Cube);
    const struct {
        std::string name;
        Matrix4x4 model;
    } cases[] = {
        {"in place", Matrix4x4::identity()},
        {"moved and turned", Matrix4x4::TRS({3, 1, -2}, Quaternion::Euler(0, 90, 30), Vector3::one())},
        {"squashed", Matrix4x4::TRS({0, 2, 0}, Quaternion::Euler(0, 45, 0), {4, 0.25f, 1})},
        {"mirrored", Matrix4x4::TRS({-1, 0, 5}, Quaternion::identity(), {-1, 1, 1})},
        {"mirrored twice, not at all", Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(10, 0, 0), {-2, -1, 1})},
    };
    // which way the engine's winding turns against the outward normal, from the cube as it is made
    const auto& t0 = cube->triangles;
    // Plus or minus one, measured on a triangle of the untouched cube, so the facing check below
    // works with either winding order.
    const float convention = Vector3::Dot(Winding(cube->vertices[t0[0]], cube->vertices[t0[1]], cube->vertices[t0[2]]),
                                          cube->normals[t0[0]]) > 0 ? 1.0f : -1.0f;
    // Mirroring one axis turns a triangle's winding over, so its indices must be reordered to keep
    // it facing out. With two mirrored axes the scales multiply to -2 * -1 * 1 = 2, and the
    // winding must stay: the sign of the product decides, not the presence of a negative scale.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshDraw draw{cube, c.model, {}, true, true};
        draw.surface.color = {0.5f, 0.25f, 1.0f, 1.0f};
        // A fresh target for each case keeps joined vertex i matched with the cube's vertex i.
        JoinedMesh joined;
        AppendJoined(joined, draw);
        ASSERT_EQ(joined.vertexCount(), cube->vertices.size());
        ASSERT_EQ(joined.indices.size(), cube->triangles.size());
        for (size_t i = 0; i < cube->vertices.size(); ++i) {
            const Vector3 want = c.model.MultiplyPoint3x4(cube->vertices[i]);
            EXPECT_LT((At(joined, i) - want).magnitude(), 1e-4f) << "vertex " << i;
            const float* colour = &joined.vertices[i * kJoinedFloats + 8];
            EXPECT_FLOAT_EQ(colour[0], 0.5f);
            EXPECT_FLOAT_EQ(colour[1], 0.25f);
            EXPECT_FLOAT_EQ(colour[3], 1.0f);
        }
        // every face keeps facing out: its winding agrees with its lighting normal, and that
        // normal stands square to the face however the cube was squashed
        for (size_t t = 0; t < joined.indices.size(); t += 3) {
            const Vector3 a = At(joined, joined.indices[t]), b = At(joined, joined.indices[t + 1]),
                          d = At(joined, joined.indices[t + 2]);
            // Taken from the positions and index order as joined, independently of the stored
            // normal it is compared with. A dot product above 0.999 allows less than 3 degrees
            // between them.
            const Vector3 face = Winding(a, b, d);
            const Vector3 lighting = At(joined, joined.indices[t], 3).normalized();
            EXPECT_GT(convention * Vector3::Dot(face, lighting), 0.999f) << "triangle " << t / 3;
        }
    }
}

TEST(DrawJoining, LaterDrawsFollowTheEarlierOnesAndKeepTheirOwnVertexColours) {
    auto quad = Mesh::Quad(1, 1);
    quad->colors.assign(quad->vertices.size(), Color(1, 0, 0, 1));
    const auto cube = Mesh::Primitive(PrimitiveType::Cube);
    JoinedMesh joined;
    // The cube goes in first so that the quad does not start at vertex 0. Its indices must be
    // raised by the cube's vertex count: after 24 vertices, the quad's index 2 becomes 26.
    AppendJoined(joined, {cube, Matrix4x4::identity(), {}, true, true});
    MeshDraw second{quad, Matrix4x4::TRS({0, 3, 0}, Quaternion::identity(), Vector3::one()), {}, true, true};
    second.surface.color = {0.5f, 0.5f, 0.5f, 1};
    AppendJoined(joined, second);
    ASSERT_EQ(joined.vertexCount(), cube->vertices.size() + quad->vertices.size());
    ASSERT_EQ(joined.indices.size(), cube->triangles.size() + quad->triangles.size());
    for (size_t i = 0; i < quad->triangles.size(); ++i)
        EXPECT_EQ(joined.indices[cube->triangles.size() + i], cube->vertices.size() + quad->triangles[i]);
    // The first vertex of the quad, just past those of the cube. Red 1 times 0.5 gives 0.5, and
    // green 0 stays 0.
    const float* colour = &joined.vertices[cube->vertices.size() * kJoinedFloats + 8];
    EXPECT_FLOAT_EQ(colour[0], 0.5f) << "the vertex's red times the surface's grey";
    EXPECT_FLOAT_EQ(colour[1], 0.0f);
    EXPECT_NEAR(At(joined, cube->vertices.size()).y, 3 + quad->vertices[0].y, 1e-5f);
    // Both lists have to be emptied: indices left over would point at vertices that are gone.
    joined.Clear();
    EXPECT_EQ(joined.vertexCount(), 0u);
    EXPECT_TRUE(joined.indices.empty());
}

TEST(DrawJoining, OnlySmallOpaqueUntexturedDrawsAreJoined) {
    const auto small = Mesh::Primitive(PrimitiveType::Cube);
    const auto large = Mesh::Plane(10, 10, 40);  // 3,200 triangles
    // The variants below copy this draw and change one thing, so a refusal can be put down to that
    // one difference.
    MeshDraw plain{small, Matrix4x4::identity(), {}, true, true};
    MeshDraw textured = plain;
    // Having a texture is enough to be refused, even a plain white one.
    textured.surface.texture = Texture::White();
    MeshDraw seeThrough = plain;
    seeThrough.surface.color.a = 0.5f;
    MeshDraw unlit = plain;
    // Lighting does not decide: an unlit draw is expected to join as well.
    unlit.surface.lit = false;
    MeshDraw big{large, Matrix4x4::identity(), {}, true, true};
    // A draw without a mesh must be answered with false, before its triangles are counted.
    MeshDraw none{nullptr, Matrix4x4::identity(), {}, true, true};
    const struct {
        const char* name;
        const MeshDraw* draw;
        bool joined;
    } cases[] = {{"plain", &plain, true},       {"unlit", &unlit, true},  {"textured", &textured, false},
                 {"see-through", &seeThrough, false}, {"large", &big, false}, {"no mesh", &none, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Joinable(*c.draw), c.joined);
    }
    // Guards the "large" case: if the limit were raised to 3,200 or more, that mesh would no
    // longer test the size rule, and this line would say so.
    ASSERT_GT(large->triangles.size() / 3, kJoinTriangles);
}

}  // namespace
