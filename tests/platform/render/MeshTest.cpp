/*
 * Checks the built-in meshes by their data alone, with no world and no drawing. One parameterized
 * test runs once for each listed primitive and compares its bounds with an expected size and its
 * triangle winding with its normals. A separate test builds the humanoid body and its bone list,
 * which come from two separate calls.
 */
#include <gtest/gtest.h>

#include "platform/render/Mesh.h"

using namespace eng;

namespace {
struct PrimitiveCase {
    const char* name;
    PrimitiveType type;
    Vector3 size;
};
// cases print by name in test listings
inline void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveMesh : public testing::TestWithParam<PrimitiveCase> {};
}  // namespace

// The cross product of two edges gives the side a triangle faces, and the sum of its three corner
// normals gives the side it ought to face. A dot product of zero or less counts as wrong, so
// normals that cancel out fail as well.
TEST_P(PrimitiveMesh, HasTheEnginesSizeAndFacesOutwards) {
    const auto& c = GetParam();
    auto mesh = Mesh::Primitive(c.type);
    EXPECT_LT(Vector3::Distance(mesh->bounds().size(), c.size), 1e-4f) << mesh->bounds().size();
    ASSERT_EQ(mesh->triangles.size() % 3, 0u);
    int wrong = 0;
    for (size_t i = 0; i < mesh->triangles.size(); i += 3) {
        Vector3 a = mesh->vertices[mesh->triangles[i]], b = mesh->vertices[mesh->triangles[i + 1]],
                d = mesh->vertices[mesh->triangles[i + 2]];
        Vector3 face = Vector3::Cross(b - a, d - a);
        // A triangle with two corners in one place has a zero cross product and no side to
        // compare; without this skip its dot product of 0 would count as wrong.
        if (face.sqrMagnitude() < 1e-12f) continue;  // the poles' slivers
        Vector3 n = mesh->normals[mesh->triangles[i]] + mesh->normals[mesh->triangles[i + 1]] +
                    mesh->normals[mesh->triangles[i + 2]];
        if (Vector3::Dot(face, n) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "triangles wound against their normals";
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveMesh,
                         testing::ValuesIn(std::vector<PrimitiveCase>{
                             {"Cube", PrimitiveType::Cube, {1, 1, 1}},
                             {"Sphere", PrimitiveType::Sphere, {1, 1, 1}},
                             {"Capsule", PrimitiveType::Capsule, {1, 2, 1}},
                             {"Cylinder", PrimitiveType::Cylinder, {1, 2, 1}},
                             {"Plane", PrimitiveType::Plane, {10, 0, 10}},
                             {"Quad", PrimitiveType::Quad, {1, 1, 0}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mesh, HumanoidStandsOnItsFeetWithTheBonesTheGameLooksUp) {
    auto body = HumanoidMesh({.height = 1.8f});
    EXPECT_NEAR(body->bounds().min().y, 0.0f, 0.05f);
    EXPECT_NEAR(body->bounds().max().y, 1.8f, 0.05f);
    EXPECT_EQ(body->colors.size(), body->vertices.size());
    auto bones = HumanoidBones(2.0f);
    auto find = [&](const std::string& n) {
        for (const auto& b : bones)
            if (b.name == n) return &b;
        // The cast gives both returns the type const HumanoidBone*, which the lambda's deduced
        // return type requires.
        return static_cast<const HumanoidBone*>(nullptr);
    };
    for (const char* name : {"Head", "LeftShoulder", "RightShoulder", "Hips"}) EXPECT_NE(find(name), nullptr) << name;
    EXPECT_GT(find("Head")->position.y, find("LeftShoulder")->position.y);
    EXPECT_LT(find("LeftShoulder")->position.x, 0);  // left is -x in the engine
}
