/*
 * Tests the shortcut functions in two stages. At compile time the shared member list is expanded
 * against each of the four families, which proves that they offer the same names and signatures.
 * At run time the behaviour is tested in depth through the scene object family, mostly on one
 * small fixed tree, and a last pass shows that the component and contact families reach the same
 * object. Tests create an Engine before any scene object, and destruction is observed only after
 * the engine has been stepped.
 */
#include "util/ExtensionSceneObject.h"

#include <gtest/gtest.h>

#include "ExtensionMemberList.h"
#include "platform/render/mesh_renderer.h"
#include "util/ExtensionBody.h"
#include "util/ExtensionOther.h"

namespace nb {
namespace {

// ---- the member list is complete, with the same signatures, in all four families

template <class Ret, class R, class Sig> struct MemberPtr;
// Takes a parameter list apart and puts the receiver in front. The macros write "void Params",
// which for (float, float) spells the function type void(float, float); with R = SceneObject* and
// Ret = void the result is void (*)(SceneObject*, float, float).
template <class Ret, class R, class... A> struct MemberPtr<Ret, R, void(A...)> {
    using type = Ret (*)(R, A...);
};

// Expands the list into one static_assert and one increment per entry, so the function does its
// checking while compiling and returns the number of entries. Being a template, its body is
// checked for a family only once it is instantiated for it.
template <class F> constexpr int CheckFamily() {
    int count = 0;
// The static_cast picks the one overload with exactly this signature, which a bare &F::Name could
// not do for names such as Parent. Inside the requires expression, a cast that does not fit gives
// false and the readable message rather than a raw template error.
#define NB_PLAIN(Ret, Name, Params)                                                                          \
    static_assert(                                                                                           \
        requires { static_cast<typename MemberPtr<Ret, typename F::R, void Params>::type>(&F::Name); },      \
        #Name #Params " is missing or has another signature");                                               \
    ++count;
// The same check for members with a type parameter, tried with T = Transform. The word template is
// needed because F is a dependent type, and without it the < would be read as less-than.
#define NB_GENERIC(Ret, Name, Params)                                                                        \
    static_assert(                                                                                           \
        requires {                                                                                           \
            static_cast<typename MemberPtr<Ret, typename F::R, void Params>::type>(                          \
                &F::template Name<Transform>);                                                               \
        },                                                                                                   \
        #Name "<T>" #Params " is missing or has another signature");                                         \
    ++count;
    NB_EXT_MEMBERS(NB_PLAIN, NB_GENERIC)
#undef NB_PLAIN
#undef NB_GENERIC
    return count;
}

// These lines instantiate the checks. The fixed total also guards the list itself: deleting an
// entry would otherwise just quietly drop its check. Whoever adds or removes an entry must change
// all four numbers.
static_assert(CheckFamily<ExtensionSceneObject>() == 200);
static_assert(CheckFamily<ExtensionComponent>() == 200);
static_assert(CheckFamily<ExtensionCollision>() == 200);
static_assert(CheckFamily<ExtensionCollision2D>() == 200);

using Ext = ExtensionSceneObject;

// An empty component that is present only where a test adds it, so a lookup result can be traced
// to one object.
class Marker : public Behaviour {};

// root
//   a0            a1 (Marker)          a2
//   ├ b0 b1 b2                         └ c0
//        └ d0 d1
struct Tree {
    // Members are initialised in the order declared, so the engine exists before the first object,
    // and each parent before its children. Keep that order when extending the tree.
    Engine engine;
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a0 = root->CreateChild("a0");
    SceneObject* a1 = root->CreateChild("a1");
    SceneObject* a2 = root->CreateChild("a2");
    SceneObject* b0 = a0->CreateChild("b0");
    SceneObject* b1 = a0->CreateChild("b1");
    SceneObject* b2 = a0->CreateChild("b2");
    SceneObject* c0 = a2->CreateChild("c0");
    SceneObject* d0 = b2->CreateChild("d0");
    SceneObject* d1 = b2->CreateChild("d1");
    Marker* marker = a1->AddComponent<Marker>();
};

TEST(ExtensionSceneObject, ChildPathsAsTextAndArrayAgree) {
    Tree t;
    // Slash, space, hyphen and comma all separate indices, also when mixed or doubled. Text
    // without digits gives an empty path, just like "".
    const std::pair<std::string_view, std::vector<int>> cases[] = {
        {"0/2/1", {0, 2, 1}},
        {"0 2 1", {0, 2, 1}},
        {"0-2-1", {0, 2, 1}},
        {" 0, 2 ,1 ", {0, 2, 1}},
        {"2 0", {2, 0}},
        {"1", {1}},
        {"", {}},
        {"x", {}},
    };
    for (const auto& [text, path] : cases) {
        SceneObject* byArray = Ext::ChildGo(t.root, path);
        // Agreement between the two forms is tested for every case; the checks after the loop then
        // tie some of them to known objects, since two equal but wrong results would pass here.
        EXPECT_EQ(Ext::ChildGo(t.root, text), byArray) << "'" << text << "'";
        EXPECT_EQ(Ext::Child(t.root, text), byArray->transform());
    }
    EXPECT_EQ(Ext::ChildGo(t.root, "0/2/1"), t.d1);
    EXPECT_EQ(Ext::ChildGo(t.root, ""), t.root); // an empty path is the start itself
    EXPECT_EQ(Ext::Child<Marker>(t.root, "1"), t.a1->GetComponent<Marker>());
    // The child exists but has no Marker, which gives null rather than an exception.
    EXPECT_EQ(Ext::Child<Marker>(t.root, "0"), nullptr);
    // Levels count from 0 for the direct parent: b2, a0, root. From the root, child 2 is a2 and
    // its child 0 is c0.
    EXPECT_EQ(Ext::ParentChildGo(t.d0, 2, "2 0"), t.c0); // two levels above b2 is the root
    EXPECT_EQ(Ext::ParentChild(t.d0, 0, std::vector<int>{1}), t.d1->transform());
    // a0 has three children, so index 3 does not exist.
    EXPECT_THROW(Ext::ChildGo(t.root, "0 3"), std::out_of_range);
    // The number does not fit in an int; it must be rejected, not wrapped to some valid index.
    EXPECT_THROW(Ext::ChildGo(t.root, "99999999999"), std::out_of_range);
    EXPECT_THROW(Ext::ParentChildGo(t.root, 0, "0"), NullError); // the root has no parent
}

TEST(ExtensionSceneObject, ParentsSiblingsChildrenAndFind) {
    Tree t;
    EXPECT_EQ(Ext::Parent(t.d0, 0), t.b2->transform());
    EXPECT_EQ(Ext::ParentGo(t.d0, 1), t.a0);
    EXPECT_EQ(Ext::ParentGo(t.d0, 2), t.root);
    // Walking up past the root gives null, whereas a path or sibling lookup that needs a parent
    // which is not there throws NullError.
    EXPECT_EQ(Ext::ParentGo(t.d0, 3), nullptr);
    EXPECT_EQ(Ext::Parent<Marker>(t.c0, 0), nullptr);
    // The number is the position among all children of the parent, not a distance from the
    // receiver, so it can name the receiver itself.
    EXPECT_EQ(Ext::Sibling(t.b1, 0), t.b0->transform());
    EXPECT_EQ(Ext::SiblingGo(t.b0, 0), t.b0); // possibly itself
    EXPECT_EQ(Ext::Sibling<Marker>(t.a0, 1), t.a1->GetComponent<Marker>());
    EXPECT_THROW(Ext::Sibling(t.root, 0), NullError);
    EXPECT_EQ(Ext::ChildGos(t.a0), (std::vector<SceneObject*>{t.b0, t.b1, t.b2}));
    EXPECT_EQ(Ext::Childs(t.a2), (std::vector<Transform*>{t.c0->transform()}));
    // The typed form looks at direct children and leaves out those without the component: a0 and
    // a2 leave no null entries.
    EXPECT_EQ(Ext::Childs<Marker>(t.root), (std::vector<Marker*>{t.a1->GetComponent<Marker>()}));
    EXPECT_EQ(Ext::FindGo(t.root, "a0/b2/d1"), t.d1);
    EXPECT_EQ(Ext::Find(t.root, "nothing"), nullptr);
    EXPECT_EQ(Ext::Find<Marker>(t.root, "a1"), t.a1->GetComponent<Marker>());
}

TEST(ExtensionSceneObject, ComponentLookUps) {
    Tree t;
    Marker* onA0 = t.a0->AddComponent<Marker>();
    Marker* onB1 = t.b1->AddComponent<Marker>();
    EXPECT_EQ(Ext::Gc<Marker>(t.a0), onA0);
    EXPECT_TRUE(Ext::Contains<Marker>(t.a0));
    EXPECT_FALSE(Ext::Contains<Marker>(t.b0));
    EXPECT_EQ(Ext::Gcic<Marker>(t.b1), onB1);
    // The search climbs from d0 through b2 to a0, the first object on the way that has a Marker.
    EXPECT_EQ(Ext::Gcip<Marker>(t.d0), onA0);
    // The downward search lists the object's own component first, and the upward search below does
    // so too, then moves away from it. Both comparisons depend on that order.
    EXPECT_EQ(Ext::Gcsic<Marker>(t.a0), (std::vector<Marker*>{onA0, onB1}));
    EXPECT_EQ(Ext::Gcsip<Marker>(t.b1), (std::vector<Marker*>{onB1, onA0}));
    // Gca: the object's own T, then everything below including itself again.
    EXPECT_EQ(Ext::Gca<Marker>(t.a0), (std::vector<Marker*>{onA0, onA0, onB1}));
    // The root has no Marker of its own, so nothing is doubled: only those on a0, b1 and a1 are
    // counted.
    EXPECT_EQ(Ext::Gca<Marker>(t.root).size(), 3u);
}

TEST(ExtensionSceneObject, ActivationReachesTheNamedObjectOnly) {
    Tree t;
    Ext::SiblingHide(t.b0, 2);
    EXPECT_FALSE(t.b2->activeSelf());
    EXPECT_TRUE(t.b0->activeSelf());
    Ext::SiblingShow(t.b0, 2);
    EXPECT_TRUE(t.b2->activeSelf());
    // Level 1 above d0 is a0. The child b2 keeps its own flag, because activeSelf does not reflect
    // a hidden parent.
    Ext::ParentHide(t.d0, 1);
    EXPECT_FALSE(t.a0->activeSelf());
    EXPECT_TRUE(t.b2->activeSelf());
    Ext::ChildHide(t.root, "2/0");
    EXPECT_FALSE(t.c0->activeSelf());
    // Level 1 above c0 is the root, whose child 0 is a0, so this undoes the ParentHide above.
    Ext::ParentChildShow(t.c0, 1, std::vector<int>{0});
    EXPECT_TRUE(t.a0->activeSelf());
    Ext::Hide(t.a2);
    EXPECT_FALSE(Ext::Enabled(t.a2));
    // Enabled accepts null and answers false, so it can serve as a combined test for existing and
    // active; Hide on null throws.
    EXPECT_FALSE(Ext::Enabled(nullptr));
    EXPECT_TRUE(Ext::Enabled(t.b0));
    EXPECT_THROW(Ext::Hide(nullptr), NullError);
}

TEST(ExtensionSceneObject, PlacementPropertiesWriteOnce) {
    Engine engine;
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* go = parent->CreateChild("go");
    // The offset parent makes world and local positions differ, so a mix-up of the two would show.
    parent->transform()->SetPosition({10, 0, 0});
    Ext::Tp(go, 1, 2, 3);
    Ext::TpY(go, 5);
    EXPECT_EQ(Ext::Tp(go), Vec3(1, 5, 3));
    // World x = 1 under a parent at x = 10 is local x = 1 - 10 = -9.
    EXPECT_EQ(Ext::Tlp(go), Vec3(-9, 5, 3));
    // D adds to the present value: the scale of x goes from 1 to 2 and the other axes stay.
    Ext::TlsDx(go, 1);
    EXPECT_EQ(Ext::Tls(go), Vec3(2, 1, 1));
    Ext::TpDyz(go, 1, -1);
    EXPECT_EQ(Ext::Tp(go), Vec3(1, 6, 2));
    // Only local x and z are set to 0, which puts the object at the parent's world x of 10, while
    // y keeps its 6.
    Ext::TlpXz(go, 0, 0);
    EXPECT_EQ(Ext::Tp(go), Vec3(10, 6, 0));
    Ext::TleY(go, 90);
    EXPECT_NEAR(Ext::Tle(go).y, 90, 1e-3f);
    EXPECT_NEAR(Ext::TfDir(go, 0, 0, 1).x, 1, 1e-5f); // forward turned to +x
    // Transforming a point out and back must return it, here with rotation, scale and offset all
    // in play.
    EXPECT_EQ(Ext::TfInvPnt(go, Ext::TfPnt(go, 1, 2, 3)), Vec3(1, 2, 3));
    parent->transform()->SetLocalScale({3, 3, 3});
    // The world scale multiplies the parent's by the object's own: 3 * (2, 1, 1) = (6, 3, 3).
    EXPECT_EQ(Ext::Ts(go), Vec3(6, 3, 3));
    Ext::Tr(go, Quat::identity);
    EXPECT_EQ(Ext::Tlr(go), Quat::identity);
}

TEST(ExtensionSceneObject, OrderParentAndDestruction) {
    Tree t;
    // The order goes b2 b0 b1, then back to b0 b1 b2 with SibLast, and finally b1 b0 b2 once b1 is
    // moved to index 0.
    Ext::SibFirst(t.b2);
    EXPECT_EQ(Ext::SibIdx(t.b2), 0);
    Ext::SibLast(t.b2);
    Ext::SibIdx(t.b1, 0);
    EXPECT_EQ(Ext::ChildGos(t.a0), (std::vector<SceneObject*>{t.b1, t.b0, t.b2}));
    t.c0->transform()->SetPosition({1, 2, 3});
    Ext::Parent(t.c0, t.a1->transform());
    EXPECT_EQ(t.c0->transform()->parent(), t.a1->transform());
    // Changing the parent keeps the world position.
    EXPECT_EQ(Ext::Tp(t.c0), Vec3(1, 2, 3));

    // The two numbers are the first and last index, both included, and -1 stands for the last
    // child. Here b0 and b2 go, since b1 was moved to the front.
    Ext::DestroyChilds(t.a0, 1, -1); // every direct child but the first
    EXPECT_THROW(Ext::DestroyChilds(t.a0, 0, 4), std::out_of_range);
    t.engine.Step(0.02f);
    EXPECT_EQ(Ext::ChildGos(t.a0), (std::vector<SceneObject*>{t.b1}));
    // Only a1 carries a Marker, so it goes, and c0, which was moved under it, goes with it.
    Ext::DestroyChilds<Marker>(t.root); // only the children that have one
    // After one step 0.02 of the 0.05 delay has passed and a2 is still there; three more steps
    // bring it to 0.08 and it is gone.
    Ext::Destroy(t.a2, 0.05f);
    t.engine.Step(0.02f);
    EXPECT_EQ(Ext::ChildGos(t.root), (std::vector<SceneObject*>{t.a0, t.a2}));
    t.engine.RunFrames(3, 0.02f);
    EXPECT_EQ(Ext::ChildGos(t.root), (std::vector<SceneObject*>{t.a0}));
}

TEST(ExtensionSceneObject, RigidBodyShortcuts) {
    Engine engine;
    SceneObject* go = SceneObject::Create("body");
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    EXPECT_EQ(Ext::Rb(go), rb);
    // Plain function pointers let one loop run all four presets. The values are bit sums: 14 = 2 +
    // 4 + 8, 112 = 16 + 32 + 64, and 126 is both together.
    const std::pair<void (*)(SceneObject*), int> sets[] = {
        {&Ext::RbFreezeAll, 126}, {&Ext::RbFreezePos, 14}, {&Ext::RbFreezeRot, 112}, {&Ext::RbNone, 0}};
    for (auto [set, bits] : sets) {
        set(go);
        EXPECT_EQ(rb->constraints(), bits);
    }
    // The six flags stand for the bits 2, 4, 8, 16, 32 and 64 in that order, so the first, third
    // and fifth give 42.
    Ext::RbConstraints(go, true, false, true, false, true, false);
    EXPECT_EQ(rb->constraints(), 2 + 8 + 32);
    Ext::RbNoG(go);
    EXPECT_FALSE(rb->useGravity());
    Ext::RbUseG(go, true);
    EXPECT_TRUE(rb->useGravity());
    Ext::RbV0(go);
    EXPECT_EQ(rb->velocity(), Vec3::zero);
    EXPECT_THROW(Ext::RbFreezeAll(SceneObject::Create("no body")), NullError);
}

TEST(ExtensionSceneObject, RenderingShortcuts) {
    Engine engine;
    SceneObject* go = SceneObject::Create("shape");
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto shared = std::make_shared<Material>("Standard");
    // Two materials on one renderer let the test tell the single-material shortcuts, which use the
    // first, from those that return all.
    renderer->sharedMaterials = {shared, std::make_shared<Material>("Unlit")};
    SceneObject* child = go->CreateChild("part");
    child->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Standard"));

    Ext::RenMatCol(go, Color::red);
    EXPECT_EQ(Ext::RenMatCol(go), Color::red);
    EXPECT_EQ(shared->color(), Color::white); // the renderer's own copy changed, not the shared one
    Ext::RenMatCol(go, "_EmissionColor", Color::blue);
    EXPECT_EQ(Ext::RenMatCol(go, "_EmissionColor"), Color::blue);
    EXPECT_EQ(Ext::RenMats(go).size(), 2u);
    // The same pointer from both calls shows that the renderer's copies are made once and then
    // reused; a fresh copy per call would lose the colours set before.
    EXPECT_EQ(Ext::RenMats(go)[0], Ext::RenMat(go));

    std::vector<Material*> faded = Ext::MatLisTransparent(go);
    ASSERT_EQ(faded.size(), 2u + 2u + 1u); // own renderer twice (Gca), then the child's
    for (Material* m : faded)
        EXPECT_TRUE(m->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    EXPECT_EQ(Ext::UiCol(go, Color::green), Color::green); // no UI graphic, no 3D text
    // Setting or reading a colour needs a renderer and throws without one, while asking for the
    // material itself just gives null.
    EXPECT_THROW(Ext::RenMatCol(child->CreateChild("bare")), NullError);
    EXPECT_EQ(Ext::RenMat(child->CreateChild("bare")), nullptr);
    go->SetTag("Player");
    EXPECT_TRUE(Ext::Tag(go, "Player"));
    EXPECT_FALSE(Ext::Tag(child, "Player"));
}

// The same members through a component, a 3D contact and a 2D contact act on the same object.
TEST(ExtensionSceneObject, EveryFamilyReachesTheSameObject) {
    Tree t;
    Marker* marker = t.a1->GetComponent<Marker>();
    Collision contact;
    contact.sceneObject = t.a1;
    Collision2D contact2D;
    contact2D.sceneObject = t.a1;

    // Runs the same steps for any family. The first argument is an empty object used only for its
    // type, and the receiver is taken by reference because it may be a pointer or a whole contact.
    auto check = [&](auto family, auto&& receiver, const char* name) {
        using F = decltype(family);
        // All four runs fail on the same lines, so the trace adds which family was being tested.
        SCOPED_TRACE(name);
        F::TpY(receiver, 7);
        // Read through the tree and not through the receiver, which proves that the write landed
        // on a1 itself.
        EXPECT_EQ(t.a1->transform()->position().y, 7);
        EXPECT_EQ(F::template Gc<Marker>(receiver), marker);
        EXPECT_EQ(F::SiblingGo(receiver, 2), t.a2);
        // The parent of a1 is the root, and the path 0, 2, 1 from there leads through a0 and b2 to
        // d1.
        EXPECT_EQ(F::ParentChildGo(receiver, 0, "0 2 1"), t.d1);
        F::Hide(receiver);
        EXPECT_FALSE(t.a1->activeSelf());
        F::Show(receiver);
        EXPECT_TRUE(F::Enabled(receiver));
        // Puts y back to 0, so that the next family's check for 7 cannot pass on a value left by
        // this one. Show above restores the active flag for the same reason.
        F::TpY(receiver, 0);
    };
    check(ExtensionSceneObject{}, t.a1, "scene object");
    check(ExtensionComponent{}, marker, "component");
    check(ExtensionCollision{}, contact, "3D contact");
    check(ExtensionCollision2D{}, contact2D, "2D contact");

    // A contact without an object behaves like a null receiver: Enabled answers false and the
    // other shortcut throws.
    Collision gone;
    EXPECT_FALSE(ExtensionCollision::Enabled(gone));
    EXPECT_THROW(ExtensionCollision::Tp(gone), NullError);
    EXPECT_THROW(ExtensionComponent::Tp(nullptr), NullError);
}

TEST(ExtensionOther, NullAndDefault) {
    Engine engine;
    SceneObject* go = SceneObject::Create("go");
    // The cast gives the null a pointer type, since a bare nullptr would be deduced as
    // std::nullptr_t.
    EXPECT_TRUE(ExtensionOther::Null(static_cast<SceneObject*>(nullptr)));
    EXPECT_TRUE(ExtensionOther::NotNull(go));
    EXPECT_TRUE(ExtensionOther::Null(Ref<SceneObject>()));
    // A plain number can never be null, so the answer is false whatever its value.
    EXPECT_FALSE(ExtensionOther::Null(3));
    // Default means all zero here, not what the default constructor yields: Color() has full alpha
    // and so does not count, and neither does the identity rotation, whose w is 1.
    EXPECT_TRUE(ExtensionOther::IsDefault(Color(0, 0, 0, 0)));
    EXPECT_FALSE(ExtensionOther::IsDefault(Color(0, 0, 0, 0.5f)));
    EXPECT_FALSE(ExtensionOther::IsDefault(Color()));           // opaque black
    EXPECT_FALSE(ExtensionOther::IsDefault(Vec3(1e-7f, 0, 0))); // exact, not within tolerance
    EXPECT_TRUE(ExtensionOther::IsDefault(Vec3()));
    EXPECT_FALSE(ExtensionOther::IsDefault(Quat::identity));
    EXPECT_TRUE(ExtensionOther::IsDefault(0));
    EXPECT_TRUE(ExtensionOther::IsDefault(std::string()));
    // An empty reference counts as default, and one that points to a live object does not.
    EXPECT_TRUE(ExtensionOther::IsDefault(Ref<SceneObject>()));
    EXPECT_FALSE(ExtensionOther::IsDefault(Ref<SceneObject>(go)));
}

} // namespace
} // namespace nb
