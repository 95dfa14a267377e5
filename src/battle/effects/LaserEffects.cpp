/*
 * Drives two beams drawn with a LineRenderer, both shaped by curves read at a progress value.
 * LaserLine does its ray cast, explosion and embers once in Start, and afterwards Update only
 * advances the progress and redraws width and shader value. ConLaser rebuilds its points every
 * frame from a history of directions that OnEnable must have filled, then looks for a hit along
 * those same segments.
 */
#include "battle/effects/LaserEffects.h"

#include <algorithm>

#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

// Times outside the keys read the first or last value. With keys (0, 0) and (0.5, 1), a time of
// 0.25 gives 0.5 and a time of 2 gives 1. The search takes the first key not before t, so the keys
// must be in time order.
float EffectCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].first) continue;
        const auto& [t0, v0] = keys[i - 1];
        const auto& [t1, v1] = keys[i];
        return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
    }
    return keys.back().second;
}

// ---- LaserLine

void LaserLine::Start() {
    spawnExplosion = false;
    lr = gameObject()->GetComponent<eng::LineRenderer>();
    HitLength = 0.0f;
    particleSpawnPositions.clear();
    const eng::Vector3 origin = transform()->position();
    const eng::Vector3 forward = transform()->forward();
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(origin, forward, hit, maxLength)) {
        HitLength = hit.distance;
        // The explosion is pulled back from the surface toward the emitter, but never past it.
        positionForExplosion = eng::Vector3::MoveTowards(hit.point, origin, moveHitToSource);
        spawnExplosion = true;
        // Two embers per unit of length: a hit at 3.2 gives 6 positions.
        const int embers = eng::Mathf::RoundToInt(2.0f * hit.distance);
        particleSpawnPositions.assign(static_cast<size_t>(std::max(0, embers)), eng::Vector3::zero());
        endPoint = hit.point;
    }
    if (eng::LineRenderer* line = lr.get()) {
        // A HitLength of 0 stands for a miss, and the line then runs its full maxLength.
        line->SetPositions({origin, origin + forward * (HitLength != 0.0f ? HitLength : maxLength)});
    }
    Draw();
    if (spawnExplosion && explosionPrefab) explosionPrefab.Instantiate(positionForExplosion, eng::Quaternion::identity());
    const size_t n = particleSpawnPositions.size();
    for (size_t i = 0; i < n; ++i) {
        // Dividing by n leaves out the end point: with 6 positions the last lies at 5/6 of the
        // way.
        const float fraction = std::min(static_cast<float>(i) / static_cast<float>(n), 1.0f);
        particleSpawnPositions[i] = eng::Vector3::Lerp(origin, endPoint, fraction);
        if (!psEmbers) continue;
        psEmbers->transform()->SetPosition(particleSpawnPositions[i]);
        psEmbers->Emit(trailParticleCount);
    }
}

void LaserLine::Draw() {
    eng::LineRenderer* line = lr.get();
    if (line == nullptr) return;
    if (eng::Material* m = line->material()) m->SetFloat("_Progress", shaderProgressCurve.Evaluate(globalProgress));
    line->widthMultiplier = lineWidthCurve.Evaluate(globalProgress);
}

void LaserLine::Update() {
    if (globalProgress >= 1.0f) return;
    // The last step may pass 1; the curves then read their last key, so the final draw still
    // settles on the end values.
    globalProgress += eng::Time::deltaTime() * globalProgressSpeed;
    Draw();
}

// ---- ConLaser

void ConLaser::OnEnable() {
    globalProgress = 1.0f;
    lr = gameObject()->GetComponent<eng::LineRenderer>();
    const int segments = std::max(1, segmentCount);
    if (eng::LineRenderer* line = lr.get()) line->SetPositions(std::vector<eng::Vector3>(segments, transform()->position()));
    // Filling the whole history with the present direction makes the beam start straight and drops
    // directions kept from an earlier enable.
    resultVectors.assign(static_cast<size_t>(segments) + 1, transform()->forward());
}

void ConLaser::Update() {
    const int segments = static_cast<int>(resultVectors.size()) - 1;
    // An empty history gives -1 here, so nothing is drawn before OnEnable has run.
    if (segments < 1) return;
    const float s = maxLength / static_cast<float>(segments);
    // the history of directions: the beam's far segments keep where the emitter pointed earlier
    for (int k = segments - 1; k >= 1; --k) resultVectors[k] = resultVectors[k - 1];
    // Written after the shift, which runs from the far end down so that no entry is overwritten
    // before it is copied. Segment k thus points where the emitter did k frames ago.
    resultVectors[0] = transform()->forward();
    resultVectors[segments] = resultVectors[segments - 1];

    const eng::Vector3 origin = transform()->position();
    std::vector<eng::Vector3> points(static_cast<size_t>(segments));
    eng::Vector3 at = origin;
    for (int k = 0; k < segments; ++k) {
        points[k] = at;
        at = at + resultVectors[k] * s;
    }
    if (eng::LineRenderer* line = lr.get()) line->SetPositions(points);

    // Segments are tested from the emitter outward and the first hit ends the search, so the
    // effect sits at the nearest obstacle along the bend.
    for (int k = 0; k < segments; ++k) {
        eng::RaycastHit hit;
        if (!eng::Physics::Raycast(points[k], resultVectors[k], hit, s, kHitMask)) continue;
        const eng::Vector3 point = points[k] + resultVectors[k] * hit.distance;
        hitPosition = eng::Vector3::MoveTowards(point, origin, moveHitToSource);
        if (hitEffect) hitEffect->transform()->SetPosition(hitPosition);
        // This is the straight distance to the pulled-back point, not the length along the beam: a
        // straight hit at 10 with a pull of 0.5 gives 9.5.
        dist = eng::Vector3::Distance(hitPosition, origin);
        break;
    }
    if (hitEffect) {
        for (auto& ps : hitPsArray)
            if (ps) ps->emission.enabled = globalProgress < 0.75f;
    }
    const float progress = shaderProgressCurve.Evaluate(globalProgress);
    if (eng::Renderer* own = gameObject()->GetComponent<eng::Renderer>()) {
        if (eng::Material* m = own->material()) {
            m->SetFloat("_Distance", dist);
            m->SetVector("_Position", eng::Vector4(origin.x, origin.y, origin.z, 0));
            m->SetFloat("_Progress", progress);
        }
    }
    if (meshRenderer1 && meshRenderer2) {
        if (eng::Material* m = meshRenderer1->material()) m->SetFloat("_Progress", progress);
        if (eng::Material* m = meshRenderer2->material()) m->SetFloat("_Progress", progress);
    }
    if (eng::LineRenderer* line = lr.get()) line->widthMultiplier = lineWidthCurve.Evaluate(globalProgress);
    if (eng::Input::GetMouseButtonDown(0) && hitEffect && hitPsArray.size() > 1 && hitPsArray[1]) hitPsArray[1]->Emit(100);
}
