/*
 * Checks what renderers, text meshes and particle systems do, seen through the draw calls they
 * append and the counts and flags they report. Each test makes an Engine before its first scene
 * object. The particle tests that move time do so by hand with Step, so ages and counts follow
 * from adding up the steps. The renderer tests look at which objects share a mesh or material
 * after copying or editing, and read the DrawCall list directly, so no window is opened and no
 * pixel is drawn.
 */
#include "platform/engine.h"
#include "platform/render/basic_meshes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/resources.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// The two emitted particles are 0.1 s old when Play is called, and the burst then adds four. The
// next steps bring the pair to 0.15, 0.25 and 0.35 s, past the 0.3 s lifetime at the third, while
// the burst is 0.1 s younger and needs one step more.
TEST(ParticleSystem, ParticlesLiveTheirLifetimeAndANonLoopingRunEnds) {
    Engine engine;
    auto* ps = SceneObject::Create("fx")->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying()); // plays on creation by default
    // The system already runs with its default settings, so it is halted before they change;
    // otherwise the defaults could add particles to the exact counts below.
    ps->Stop(true);
    ps->main.startLifetime = 0.3f;
    ps->main.loop = false;
    ps->main.duration = 0.1f;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 4}};
    ps->Emit(2); // outside a run: they age all the same
    engine.Step(0.1f);
    EXPECT_EQ(ps->particleCount(), 2);
    // Living particles alone do not make the system play; a run must have been started.
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    engine.Step(0.05f); // the burst at t = 0
    EXPECT_EQ(ps->particleCount(), 6);
    engine.Step(0.1f); // the run's 0.1 s are over; particles still live
    // Playing outlasts emitting: 0.15 s after Play the 0.1 s run is over, but the system counts as
    // playing until its last particle has died.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    engine.Step(0.1f);
    EXPECT_EQ(ps->particleCount(), 4); // the first two are 0.35 s old
    engine.Step(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystem, RateAndGravityMoveParticles) {
    Engine engine;
    auto* ps = SceneObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->Stop(true);
    // Without a start speed, the fall measured at the end can come from gravity alone.
    ps->main.startSpeed = 0;
    ps->main.gravityModifier = 1;
    ps->main.simulationSpace = SimulationSpace::World;
    ps->emission.rateOverTime = 20;
    ps->Play();
    engine.Step(0.05f);
    engine.Step(0.05f);
    EXPECT_EQ(ps->particleCount(), 2); // 20 per second for 0.1 s
    ps->Stop();
    engine.Step(0.1f);
    EXPECT_EQ(ps->particleCount(), 2); // stopping ends emission only
    EXPECT_LT(ps->particles()[0].position.y, -0.05f);
}

TEST(ParticleSystem, CopiesTakeTheSettingsNotTheParticles) {
    Engine engine;
    auto* ps = SceneObject::Create("burst")->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startColor = Color::blue;
    // The flag above is set after this system has begun to play, so it is stopped by hand. The
    // copy takes the flag over and does not start by itself.
    ps->Stop(true);
    ps->Emit(5);
    ParticleSystem* copy = Instantiate(ps, Vec3(1, 0, 0), Quat::identity);
    EXPECT_EQ(copy->main.startColor, Color::blue);
    EXPECT_EQ(copy->particleCount(), 0);
    EXPECT_FALSE(copy->isPlaying());
    copy->Play();
    copy->Emit(1);
    EXPECT_EQ(copy->particleCount(), 1);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST(Renderer, CopiesShareMeshesAndMaterialsButNotOwnCopies) {
    Engine engine;
    SceneObject* go = SceneObject::Create("thing");
    auto* filter = go->AddComponent<MeshFilter>();
    filter->sharedMesh = MakeCubeMesh();
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::make_shared<Material>("Standard"));
    SceneObject* copy = Instantiate(go);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh, filter->sharedMesh);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(), r->sharedMaterial());

    // mesh() and material() give the object instances of its own, which then take the place of the
    // shared ones. A later copy must not point at such a mesh, or an edit through one object would
    // change the other.
    filter->mesh()->name = "own";
    r->material()->SetColor(Color::red);
    SceneObject* second = Instantiate(go);
    auto* secondFilter = second->GetComponent<MeshFilter>();
    EXPECT_NE(secondFilter->sharedMesh, filter->sharedMesh); // its own copy of the own mesh
    EXPECT_EQ(secondFilter->sharedMesh->name, "own");
    auto* secondRenderer = second->GetComponent<MeshRenderer>();
    secondRenderer->material()->SetColor(Color::green); // makes its own instance
    EXPECT_EQ(r->material()->color(), Color::red);
}

TEST(Renderer, MaterialInstanceLeavesTheSharedMaterialAlone) {
    Engine engine;
    auto shared = std::make_shared<Material>("Standard");
    auto* a = SceneObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = SceneObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // From here on a's sharedMaterial() is its own instance, so b and the local pointer still see
    // the white original.
    a->material()->SetColor(Color::red);
    EXPECT_EQ(a->material(), a->sharedMaterial().get()); // made once, then kept
    EXPECT_EQ(shared->color(), Color::white);
    EXPECT_EQ(b->sharedMaterial()->color(), Color::white);

    // A renderer that was given no material still answers material() with one on the Standard
    // shader, not with null.
    auto* none = SceneObject::Create("c")->AddComponent<MeshRenderer>();
    EXPECT_EQ(none->material()->shader()->name, "Standard");
}

TEST(Renderer, DrawCallsFollowPlacementMaterialsAndSwitches) {
    Engine engine;
    SceneObject* go = SceneObject::Create("cube");
    go->transform()->SetPosition({1, 2, 3});
    go->AddComponent<MeshFilter>()->sharedMesh = MakeCubeMesh();
    auto* r = go->AddComponent<MeshRenderer>();
    auto fade = std::make_shared<Material>("Standard");
    fade->SetRenderMode(RenderMode::Fade);
    r->SetSharedMaterial(fade);

    CameraView view;
    std::vector<DrawCall> calls;
    r->AppendDrawCalls(view, calls);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].queue, 3000);
    EXPECT_TRUE(calls[0].lit);
    EXPECT_EQ(calls[0].sortPoint, Vec3(1, 2, 3));

    auto live = Renderer::All();
    // The exact count holds only if no renderer from an earlier test is still listed.
    EXPECT_EQ(live.size(), 1u);
    r->SetEnabled(false);
    EXPECT_TRUE(Renderer::All().empty());
    r->SetEnabled(true);
    // The renderer is enabled again first, so the empty list that follows can only be due to the
    // inactive object.
    go->SetActive(false);
    EXPECT_TRUE(Renderer::All().empty());
}

TEST(SkinnedMeshRenderer, WeightsMoveTheDrawnVerticesAndCheckTheIndex) {
    Engine engine;
    auto mesh = MakeQuadMesh();
    std::vector<Vec3> push(4, Vec3(0, 0, 0));
    // The frame is reached in full at weight 100, where vertex 0 has moved by 1 along z. A weight
    // of 50 therefore moves it by 0.5, and the other three vertices stay where they are.
    push[0] = {0, 0, 1};
    mesh->AddBlendShapeFrame("push", 100, push);
    auto* skin = SceneObject::Create("body")->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = mesh;
    EXPECT_THROW(skin->SetBlendShapeWeight(1, 50), std::out_of_range);

    std::vector<DrawCall> calls;
    skin->AppendDrawCalls(CameraView{}, calls);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].mesh); // no weight: the cached mesh

    skin->SetBlendShapeWeight(0, 50);
    EXPECT_EQ(skin->GetBlendShapeWeight(0), 50);
    // AppendDrawCalls adds to the list, so the earlier call must go for calls[0] to be the new
    // one.
    calls.clear();
    skin->AppendDrawCalls(CameraView{}, calls);
    ASSERT_EQ(calls.size(), 1u);
    // Deformed vertices travel in the call itself, with the mesh pointer left null; the six
    // indices are the quad's two triangles.
    EXPECT_FALSE(calls[0].mesh);
    EXPECT_EQ(calls[0].vertices[0].position, Vec3(-0.5f, -0.5f, 0.5f));
    EXPECT_EQ(calls[0].indices.size(), 6u);
}

TEST(TextMesh, AnchorPlacesTheBlockAroundTheOrigin) {
    Engine engine;
    auto* text = SceneObject::Create("label")->AddComponent<TextMesh>();
    text->text = "88";
    text->fontSize = 40;
    text->characterSize = 0.1f;
    text->anchor = TextAnchor::MiddleCenter;
    text->alignment = TextAlign::Center;
    std::vector<DrawCall> calls;
    text->AppendDrawCalls(CameraView{}, calls);
    ASSERT_EQ(calls.size(), 1u);
    // The start values lie far outside the block, so the first vertex replaces all four.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : calls[0].vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // With the origin in the middle of the block, opposite edges have the same distance from it
    // and opposite signs.
    EXPECT_NEAR(minX, -maxX, 0.02f);
    EXPECT_NEAR(minY, -maxY, 0.02f);
    Vec2 size = text->localSize();
    EXPECT_NEAR(maxY - minY, size.y, 0.02f); // glyph cells are a line high
    EXPECT_GT(size.x, 0.2f);                 // 40 px at 0.01 units per px: about 0.5 wide
}

} // namespace
} // namespace nb
