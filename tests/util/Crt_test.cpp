/*
 * Checks the helpers that copy templates into the scene, build primitives, scatter random copies
 * and show an effect, plus the list helpers that work on scene objects. The fixture registers
 * small templates under resource paths before each test and clears them afterwards, so no asset
 * files are needed. Tests create copies through Crt and then read back name, parent, transform and
 * components. Those about limited lifetimes advance time with Frame and watch the objects through
 * Ref.
 */
#include "util/Crt.h"

#include <gtest/gtest.h>

#include "core/a.h"
#include "core/core_fixture.h"
#include "platform/random.h"
#include "platform/render/mesh_renderer.h"
#include "support/near.h"
#include "util/AList.h"

namespace nb {
namespace {

// The id tells from which object of a copy a component was taken: 1 sits on the root of the crate,
// 3 on its handle.
class Marker : public Behaviour {
  public:
    int id = 0;
};

class CrtTest : public test::CoreTest {
  protected:
    // The base fixture is set up first and the templates are registered on top of it. The fixed
    // seed makes the scattering tests repeatable.
    void SetUp() override {
        CoreTest::SetUp();
        Random::InitState(3);
        Resources::Register("Test/Crate", [](SceneObject& root) {
            root.AddComponent<Marker>()->id = 1;
            // Two levels below the root, so that a child path needs two indices to reach it.
            root.CreateChild("Lid")->CreateChild("Handle")->AddComponent<Marker>()->id = 3;
            // The template's own turn, which copies keep unless a test asks for another rotation.
            root.transform()->SetLocalRotation(Quat::Euler(0, 30, 0));
        });
        Resources::Register("Main/Effect", [](SceneObject& root) {
            root.AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Standard"));
        });
        crate = Resources::Load("Test/Crate");
    }
    // Undoes SetUp in reverse order: the templates go before the base fixture does.
    void TearDown() override {
        Resources::Clear();
        CoreTest::TearDown();
    }
    // An object called like a function, which carries the tolerance of 1e-4 for the vector checks.
    static constexpr test::Near ExpectNear{1e-4f};
    const SceneObject* crate = nullptr;
};

TEST_F(CrtTest, GoPlacesRenamesAndPicksTheComponent) {
    SceneObject* parent = SceneObject::Create("Parent");
    // Moved away from the origin so that the position check below can tell world from local
    // placement: a local (1, 2, 3) would end up at (11, 2, 3).
    parent->transform()->SetPosition({10, 0, 0});
    Tf tf({1, 2, 3}, Vec3(0, 90, 0), {2, 2, 2});
    Marker* m = Crt::Go<Marker>(crate, tf, "Box", parent->transform());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->id, 1);
    SceneObject* go = m->sceneObject();
    EXPECT_EQ(go->name, "Box");
    EXPECT_EQ(go->transform()->parent(), parent->transform());
    ExpectNear(go->transform()->position(), {1, 2, 3});
    EXPECT_TRUE(go->transform()->rotation() == Quat::Euler(0, 90, 0));
    ExpectNear(go->transform()->localScale(), {2, 2, 2});

    EXPECT_EQ(Crt::Go(crate, Tf())->name, crate->name + "(Clone)"); // no name given: not renamed
    // The path {0, 0} goes to the first child, Lid, and then to its first child, Handle. The crate
    // has a single child, so index 1 in the next line is out of range.
    EXPECT_EQ(Crt::GoChild<Marker>(crate, Tf(), {0, 0})->id, 3);
    EXPECT_THROW(Crt::GoChild<Marker>(crate, Tf(), {1}), std::out_of_range);
    EXPECT_THROW(Crt::Go(nullptr, Tf()), NullError);
}

TEST_F(CrtTest, TimedCopiesGoAway) {
    // Held as Ref because it turns false once its object is destroyed, where a plain pointer would
    // dangle.
    Ref<SceneObject> timed = Crt::DstGo(crate, Tf(), 0.5f);
    Ref<Marker> handle = Crt::DstGoChild<Marker>(crate, Tf(), 0.5f, {0, 0});
    Frame(20);
    EXPECT_TRUE(timed && handle);
    Frame(20);
    // Uses || so that the check fails if even one of the two is still there.
    EXPECT_FALSE(timed || handle);
}

TEST_F(CrtTest, PrimitivesAreWhiteUnlessTinted) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform()->SetPosition({0, 5, 0});
    // The parent is both moved and scaled, so a local placement of (1, 0, 0) would show up in the
    // world as (2, 5, 0).
    parent->transform()->SetLocalScale({2, 2, 2});
    // Color::clear stands for no tint and must come out as white, and the empty name leaves the
    // primitive its own.
    SceneObject* plain = Crt::Pri(PrimitiveType::Cube, Tf({1, 0, 0}), Color::clear, "", parent->transform());
    SceneObject* red = Crt::Pri(PrimitiveType::Capsule, Tf(), Color::red, "Pill");
    EXPECT_EQ(plain->name, "Cube");
    EXPECT_EQ(red->name, "Pill");
    EXPECT_TRUE(plain->GetComponent<MeshRenderer>()->material()->color() == Color::white);
    EXPECT_TRUE(red->GetComponent<MeshRenderer>()->material()->color() == Color::red);
    ExpectNear(plain->transform()->position(), {1, 0, 0}); // world placement kept under the parent
    EXPECT_EQ(plain->transform()->parent(), parent->transform());
    for (PrimitiveType type :
         {PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad}) {
        EXPECT_GT(Crt::Pri(type, Tf())->GetComponent<MeshFilter>()->sharedMesh->vertexCount(), 0);
    }
}

TEST_F(CrtTest, RandomCopiesTurnAsAsked) {
    const Crt::Templates pfs{crate};
    // With no rotation type given, the copy keeps the template's 30 degrees. RotType::Rot replaces
    // that turn with the given one and does not add to it.
    EXPECT_TRUE(Crt::RndGo({0, 0, 0}, pfs)->transform()->rotation() == Quat::Euler(0, 30, 0));
    EXPECT_TRUE(Crt::RndGo({0, 0, 0}, pfs, RotType::Rot, Quat::Euler(10, 0, 0))->transform()->rotation() ==
                Quat::Euler(10, 0, 0));
    // Repeated because the turn is random, and a single draw could be near upright by luck.
    for (int i = 0; i < 20; ++i) {
        Quat q = Crt::RndGo({0, 0, 0}, pfs, RotType::Rnd)->transform()->rotation();
        ExpectNear(q * Vec3::up, Vec3::up); // a turn about the vertical only
    }
    std::vector<SceneObject*> many = Crt::RndGos({-1, 0, -1}, {1, 2, 1}, pfs, 6);
    ASSERT_EQ(many.size(), 6u);
    for (SceneObject* go : many) {
        Vec3 p = go->transform()->position();
        EXPECT_TRUE(p.x >= -1 && p.x <= 1 && p.y >= 0 && p.y <= 2 && p.z >= -1 && p.z <= 1);
    }
}

TEST_F(CrtTest, SpacedScattering) {
    const Crt::Templates pfs{crate};
    std::vector<SceneObject*> spaced = Crt::RndGos({0, 0, 0}, {20, 0, 20}, pfs, 8, 3.0f);
    ASSERT_EQ(spaced.size(), 8u);
    for (size_t i = 0; i < spaced.size(); ++i) {
        for (size_t j = i + 1; j < spaced.size(); ++j) {
            // Compares pairs with j > i, so each pair is measured once and no copy against itself.
            EXPECT_GE(Vec3::Distance(spaced[i]->transform()->position(), spaced[j]->transform()->position()),
                      3.0f);
        }
    }
    // Existing objects count toward n.
    std::vector<SceneObject*> three(spaced.begin(), spaced.begin() + 3);
    // Three objects already meet the wanted total of 3, so nothing is made. With a total of 4 in
    // the next line, one copy is missing and one is returned.
    EXPECT_TRUE(Crt::RndGos({0, 0, 0}, {20, 0, 20}, three, pfs, 3, 1.0f).empty());
    EXPECT_EQ(Crt::RndGos({0, 0, 0}, {20, 0, 20}, three, pfs, 4, 0.0f).size(), 1u);
    // A spacing the box cannot hold gives up with what it made.
    EXPECT_EQ(Crt::RndGos({0, 0, 0}, {1, 0, 1}, pfs, 5, 100.0f).size(), 1u);
}

TEST_F(CrtTest, EffectIsATintedPassingChildOfTheGameController) {
    GameController* gc = AddController();
    Crt::Effect({1, 2, 3}, Color::green, gc->transform());
    ASSERT_EQ(gc->transform()->childCount(), 1);
    // Taken while the effect exists, so the checks after each Frame call can see whether it has
    // gone.
    Ref<SceneObject> effect = gc->transform()->GetChild(0)->sceneObject();
    EXPECT_TRUE(effect->GetComponent<Renderer>()->material()->color() == Color::green);
    ExpectNear(effect->transform()->position(), {1, 2, 3});
    Frame(50);
    EXPECT_TRUE(effect);
    Frame(20);
    EXPECT_FALSE(effect);
}

TEST_F(CrtTest, ListHelpersMeasureSceneObjectsByWorldPosition) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    SceneObject* hidden = SceneObject::Create("Hidden");
    a->transform()->SetPosition({5, 0, 0});
    b->transform()->SetPosition({1, 0, 0});
    Marker* ma = a->AddComponent<Marker>();
    Marker* mb = b->AddComponent<Marker>();
    hidden->AddComponent<Marker>();
    // Switched off after its Marker is added, so the two searches below can differ: FOsOT skips it
    // and finds 2, FOsOTA includes it and finds 3.
    hidden->SetActive(false);

    // b is 1 away from the origin and a is 5, so the answer is index 1. Measured from (4, 0, 0)
    // two lines down, a is 1 away and b is 3, so it is index 0.
    EXPECT_EQ(AList::GetPosNearIdx(std::vector<SceneObject*>{a, b}, Vec3::zero), 1);
    // The searched object is itself in the list and wins with distance 0, and the null entry must
    // be passed over.
    EXPECT_EQ(AList::GetNearIdx(std::vector<Marker*>{ma, mb, nullptr}, ma), 0);
    EXPECT_EQ(AList::GetPosNearIdx(std::vector<Ref<Marker>>{ma, mb}, {4, 0, 0}), 0);
    EXPECT_EQ(*AList::DisSort(std::vector<SceneObject*>{a, b}, static_cast<SceneObject*>(hidden)),
              (std::vector<SceneObject*>{b, a}));
    EXPECT_EQ(AList::FOsOT<Marker>().size(), 2u);
    EXPECT_EQ(AList::FOsOTA<Marker>().size(), 3u);
    // No template is registered under this path, and the result is null, not an exception.
    EXPECT_EQ(AList::LoadAsset<Marker>("Any/Path"), nullptr);
}

} // namespace
} // namespace nb
