/*
 * Runs the whole build in one call: check the input, flatten it into Recast's arrays, voxelise,
 * cut out the obstacles, shrink by the agent's radius, trace regions into polygons and pack them
 * into a single Detour tile. Each stage feeds the next, and their order matters. The mesh is put
 * into the result only at the very end, so each early return hands back a null mesh with the
 * reason in `error`. Recast's intermediate data sits in owning pointers and is freed on every way
 * out.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Format.h"

namespace eng::navdetail {

namespace {

// Recast reports its own failures through the context; keep the first error for our message.
class BuildContext final : public rcContext {
public:
    // The base constructor's argument turns on both logging and timing; only the log is used here.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
    }
};

// The free function is part of the type, so the deleter holds no state and each pointer below is
// released by its own Recast call.
template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Detour's filter skips polygons whose flags share no bit with its include mask, so a polygon with
// flags 0 is never walked on.
constexpr unsigned short kWalkFlag = 1;
// Above this many cells a side one tile gets too heavy for a room; a coarser cell size fits.
constexpr int kMaxGridSide = 2048;
// Islands smaller than this (square metres) are dropped: they are tops of clutter, not floor.
constexpr float kMinIslandArea = 1.0f;
// Regions below this size (square metres) are joined to a neighbour where that is possible.
constexpr float kMergeRegionArea = 4.0f;

// Footprint of a box seen from above, as a convex polygon (x, y, z triples, y unused).
std::vector<float> Footprint(const NavObstacle& box) {
    Vector3 c[8];
    BoxCorners(box, c);
    std::vector<Vector2> pts;
    // The height is dropped, so z sits in the Vector2's y from here on. An upright box yields each
    // of its four points twice.
    for (const Vector3& p : c) pts.push_back({p.x, p.z});
    std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // monotone chain hull
    std::vector<Vector2> hull(pts.size() * 2);
    size_t k = 0;
    // Left to right along one side of the hull. Popping at a cross product of 0 as well removes
    // repeated points and points on a straight edge.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Back from right to left along the other side; t keeps this pass from popping points the
    // first one settled.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The last point is the first one again and is dropped. An upright box ends with k at 5, so 4
    // points and 12 floats are returned.
    hull.resize(k > 0 ? k - 1 : 0);
    std::vector<float> out;
    for (Vector2 p : hull) {
        out.push_back(p.x);
        out.push_back(0.0f);
        out.push_back(p.y);
    }
    return out;
}

std::string CheckSettings(const NavBuildSettings& s) {
    // The comparisons are written negated so that a NaN setting fails them too.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) return "the cell size and height must be above 0";
    if (!(s.agentHeight > 0.0f) || !(s.agentRadius >= 0.0f) || !(s.maxClimb >= 0.0f))
        return "the agent size must be positive";
    if (!(s.maxSlope >= 0.0f && s.maxSlope < 90.0f)) return "the slope limit must be in [0, 90) degrees";
    // With the defaults an agent is 2.0 / 0.05 = 40 cells tall.
    if (s.agentHeight / s.cellHeight < 3.0f) return "the agent must be at least three cells tall";
    if (s.agentRadius / s.cellSize >= 254.0f || s.maxClimb / s.cellHeight >= 254.0f)
        return "the cells are too small for the agent";
    return {};
}

}  // namespace

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

BuiltNavMesh BuildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings, std::string& error) {
    BuiltNavMesh result;
    error = geometry.Validate();
    // Settings are checked before any size is worked out, because the cell sizes are divided by
    // below.
    if (error.empty()) error = CheckSettings(settings);
    if (!error.empty()) return result;

    // walkable triangles first, then the obstacles' faces, which are never walkable
    std::vector<float> verts;
    std::vector<int> tris(geometry.triangles);
    for (const Vector3& v : geometry.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    const int walkableTris = static_cast<int>(tris.size() / 3);
    // AddFloorBox serves here only to make faces. What keeps them unwalkable is their place after
    // the first walkableTris triangles.
    NavGeometry obstacleFaces;
    for (const NavObstacle& b : geometry.boxes) obstacleFaces.AddFloorBox(b.center, b.halfExtents, b.rotation);
    const int base = static_cast<int>(geometry.vertices.size());
    for (const Vector3& v : obstacleFaces.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    // The obstacle faces count their vertices from 0, so their indices move up past the floor's
    // vertices.
    for (int i : obstacleFaces.triangles) tris.push_back(base + i);
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.maxSlope;
    // Height and radius round up and the climb rounds down, so rounding never lets an agent
    // through where it does not fit. With the defaults the radius is 0.5 / 0.15 = 3.3, taken as 4
    // cells, and the climb is 8 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells: at 0.15 a cell covers 0.0225 square metres, so 1 square metre
    // becomes 44 cells and the merge size 177.
    cfg.minRegionArea = static_cast<int>(kMinIslandArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(kMergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    // Adds room for an agent standing on the highest surface. The bounds kept in the result
    // include it.
    cfg.bmax[1] += settings.agentHeight;
    result.boundsMin = {cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]};
    result.boundsMax = {cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]};
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Tested before the grid is allocated. At the default cell size 2048 cells are about 307
    // metres.
    if (cfg.width > kMaxGridSide || cfg.height > kMaxGridSide) {
        error = Format("the area is {0} by {1} cells, more than {2} a side; use a larger cell size", cfg.width,
                       cfg.height, kMaxGridSide);
        return result;
    }

    BuildContext ctx;
    auto fail = [&](const char* step) {
        // Names the step that failed and adds Recast's own first error when it logged one.
        error = ctx.firstError.empty() ? Format("{0} failed", step) : Format("{0} failed: {1}", step, ctx.firstError);
        return std::move(result);
    };

    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("creating the height field");
    // Everything starts unwalkable; the call below marks only floor triangles that face up within
    // the slope limit.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), walkableTris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return fail("rasterising the triangles");
    // This filter can make spans walkable, while the two after it only take walkability away. Run
    // last, it could bring back ledges they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compacting the height field");
    // The compact field holds what the later steps need, so the larger one is released early.
    solid.reset();
    // The faces alone leave the floor inside a box open; its whole volume is taken out, and a
    // step's worth below it so that a box resting a little above the floor still counts.
    for (const NavObstacle& b : geometry.boxes) {
        Vector3 c[8];
        BoxCorners(b, c);
        float lo = c[0].y, hi = c[0].y;
        for (const Vector3& p : c) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
        std::vector<float> poly = Footprint(b);
        // Fewer than three points (9 floats) means the box is a line or a point from above and
        // covers no area. For the height range, a box whose underside is 0.3 above the floor is
        // marked from 0.1 below the floor with the default climb of 0.4, so the floor under it is
        // taken out.
        if (poly.size() >= 9) {
            rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(poly.size() / 3), lo - settings.maxClimb, hi,
                                 RC_NULL_AREA, *chf);
        }
    }
    // Erosion follows the cutting out, so the radius is kept from obstacles as well as from the
    // floor's edges.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return fail("keeping the agents' radius from the walls");
    // The regions grow along this distance field, so it has to exist first.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("building the distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("building the regions");

    ContoursPtr cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("tracing the contours");
    PolyMeshPtr pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("building the polygons");
    DetailPtr dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("building the height detail");
    // Recast does not treat an empty mesh as an error, so it is caught here with a message that
    // helps.
    if (pmesh->npolys == 0) {
        error = "no walkable area is left: the floor is covered by obstacles or narrower than the agents";
        return result;
    }
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, not in the cell counts that cfg holds.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = Format("packing the mesh failed ({0} vertices, {1} polygons; one tile holds 65535 vertices)",
                       pmesh->nverts, pmesh->npolys);
        return result;
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        error = "out of memory for the nav mesh";
        return result;
    }
    // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds. Until then it is ours,
    // which is why both failure branches free it.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "the nav mesh would not take its tile";
        return result;
    }
    result.mesh = std::move(mesh);
    result.polygons = pmesh->npolys;
    return result;
}

}  // namespace eng::navdetail
