/*
 * Checks how Resources builds templates from registered functions and how Instantiate copies them
 * or live objects. Load runs the function once, keeps the resulting tree outside any scene without
 * callbacks, and returns the same tree on later calls. Instantiate copies a tree, points handles
 * that lead inside it at the copies, places it and only then lets the callbacks run. The fixture
 * registers one template that covers the handle cases; the last test has its own registration
 * because it must control when the engine ends.
 */
#include "platform/engine.h"
#include "platform/resources.h"

#include "recorder.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using Log = std::vector<std::string>;

class Badge : public Behaviour {
  public:
    int power = 1;
};

// Points inside its tree (badge, hand, own object) and outside it (target).
class Bot : public Behaviour {
  public:
    float speed = 1;
    Ref<Badge> badge;
    Ref<SceneObject> hand;
    Ref<Bot> self;
    Ref<SceneObject> target;
    std::vector<Ref<Badge>> badges;
    bool created = false;
    // Taken inside OnCreate, so a test can tell whether placement came before the callback.
    Vec3 positionAtCreate;
    void OnCreate() override {
        created = true;
        positionAtCreate = transform()->position();
    }
};

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::Register("Test/Bot", [](SceneObject& root) {
            Bot* bot = root.AddComponent<Bot>();
            bot->speed = 3;
            SceneObject* hand = root.CreateChild("Hand");
            Badge* badge = hand->CreateChild("Badge")->AddComponent<Badge>();
            badge->power = 7;
            bot->badge = badge;
            // The same handle twice, to check that remapping treats each element of a vector and
            // keeps duplicates equal.
            bot->badges = {badge, badge};
            bot->hand = hand;
            bot->self = bot;
            root.transform()->SetLocalScale({2, 2, 2});
        });
    }
    // gtest calls this before it destroys the fixture's members, so the templates are cleared
    // while the engine still exists.
    void TearDown() override { Resources::Clear(); }
    test::CallLog log; // outlives the engine, whose teardown still reports
    Engine engine;
};

TEST_F(ResourcesTest, TemplatesAreBuiltOnceOutsideAnyScene) {
    SceneObject* bot = Resources::Load("Test/Bot");
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot, Resources::Load("Test/Bot"));
    EXPECT_EQ(bot->name, "Bot");
    EXPECT_EQ(bot->scene(), nullptr);
    EXPECT_FALSE(bot->GetComponent<Bot>()->created); // templates get no callbacks
    // The true includes inactive objects, so the template is missing because it is in no scene,
    // not because it is inactive.
    EXPECT_EQ(FindObjectOfType<Bot>(true), nullptr);
    EXPECT_EQ(Resources::Load<Bot>("Test/Bot")->speed, 3);
    EXPECT_EQ(Resources::LoadAll("Test"), (std::vector<SceneObject*>{bot}));

    std::string warning;
    Engine::SetWarningHandler([&](const std::string& w) { warning = w; });
    EXPECT_EQ(Resources::Load("Test/Missing"), nullptr);
    EXPECT_NE(warning.find("Test/Missing"), std::string::npos);
    // The handler holds a reference to the local warning and must be removed before that goes out
    // of scope.
    Engine::SetWarningHandler(nullptr);
    EXPECT_THROW(Instantiate(Resources::Load("Test/Missing")), NullError);
}

TEST_F(ResourcesTest, CopiesRemapHandlesInsideTheTreeAndKeepOthers) {
    SceneObject* outside = SceneObject::Create("Outside");
    // Load returns the shared template itself, so this assignment changes what the Instantiate
    // below copies.
    Resources::Load<Bot>("Test/Bot")->target = outside;
    const Bot* original = Resources::Load<Bot>("Test/Bot");

    SceneObject* copy = Instantiate(Resources::Load("Test/Bot"), {0, 0, 30}, Quat::identity);
    Bot* bot = copy->GetComponent<Bot>();
    EXPECT_EQ(copy->name, "Bot(Clone)");
    EXPECT_EQ(copy->scene(), &engine.activeScene());
    EXPECT_EQ(bot->speed, 3);
    EXPECT_EQ(bot->badge->power, 7);
    EXPECT_EQ(bot->badge.get(), copy->transform()->Find("Hand/Badge")->sceneObject()->GetComponent<Badge>());
    EXPECT_EQ(bot->badges[1].get(), bot->badge.get());
    EXPECT_EQ(bot->hand.get(), copy->transform()->GetChild(0)->sceneObject());
    EXPECT_EQ(bot->self.get(), bot);
    EXPECT_EQ(bot->target.get(), outside);                             // outside the tree: kept
    EXPECT_EQ(original->badge.get()->sceneObject()->scene(), nullptr); // the template is untouched

    EXPECT_TRUE(bot->created);
    EXPECT_EQ(bot->positionAtCreate, (Vec3{0, 0, 30})); // placed before its first callback
    EXPECT_EQ(copy->transform()->localScale(), (Vec3{2, 2, 2}));
}

TEST_F(ResourcesTest, PlacementOverloads) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    SceneObject* live = SceneObject::Create("Live");
    live->transform()->SetPosition({1, 2, 3});

    SceneObject* underParent = Instantiate(live, parent->transform());
    EXPECT_EQ(underParent->transform()->parent(), parent->transform());
    // Live's local position (1, 2, 3) is kept under a parent at x = 10, so the world position is
    // 10 + 1 = 11.
    EXPECT_EQ(underParent->transform()->position(), (Vec3{11, 2, 3})); // local placement kept

    // With true the world position is kept instead, so the local x must become 1 - 10 = -9.
    SceneObject* worldKept = Instantiate(live, parent->transform(), true);
    EXPECT_EQ(worldKept->transform()->position(), (Vec3{1, 2, 3}));

    SceneObject* placed = Instantiate(live, {5, 5, 5}, Quat::Euler(0, 90, 0), parent->transform());
    EXPECT_EQ(placed->transform()->position(), (Vec3{5, 5, 5}));
    EXPECT_EQ(placed->transform()->forward(), Vec3::right);

    // Given a component, Instantiate copies its whole object and returns the matching component of
    // the copy.
    Bot* bot = Instantiate(Resources::Load<Bot>("Test/Bot"));
    EXPECT_EQ(bot->sceneObject()->name, "Bot(Clone)");
    EXPECT_EQ(bot->badge->sceneObject()->transform()->root(), bot->transform());
}

TEST_F(ResourcesTest, CopiesOfLiveObjectsStartFresh) {
    SceneObject* live = SceneObject::Create("Live");
    live->AddComponent<test::Recorder>(&log, "r");
    engine.Step(0.005f); // too short for a physics step, here and below
    live->SetActive(false);
    // Drops the original's entries, so whatever follows comes from the copy.
    log.Clear();
    SceneObject* copy = Instantiate(live);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(log.entries.empty());
    // The copy was made inactive, so create waits for this activation although the original had
    // already been created and started.
    copy->SetActive(true);
    engine.Step(0.005f);
    EXPECT_EQ(log.entries, (Log{"r:create", "r:enable", "r:start", "r:frame", "r:after", "r:gui"}));
}

class NotCopyable : public Behaviour {
  public:
    NotCopyable() = default;
    NotCopyable(const NotCopyable&) = delete;
};

TEST_F(ResourcesTest, AComponentWithoutCopyConstructorIsReported) {
    SceneObject* live = SceneObject::Create("Live");
    // On a child, so the failure arises below the root and the copy's root must be cleaned up too.
    live->CreateChild("child")->AddComponent<NotCopyable>();
    size_t before = Object::LiveCount();
    EXPECT_THROW(Instantiate(live), UsageError);
    EXPECT_EQ(Object::LiveCount(), before); // the half-made copy is gone
}

// Nothing else owns a built template: the engine's end destroys it, after the scene objects
// that may point at it, and the next engine builds it again.
TEST(ResourcesLifetime, TheEngineDestroysTheBuiltTemplatesAfterItsScenes) {
    Resources::Register("Test/Lifetime", [](SceneObject& root) {
        root.AddComponent<Bot>()->badge = root.CreateChild("Badge")->AddComponent<Badge>();
    });
    const size_t before = Object::LiveCount();
    Ref<SceneObject> built;
    {
        Engine engine;
        built = Resources::Load("Test/Lifetime");
        // The copy's target points back at the template, so the destruction order matters here.
        Instantiate(built.get())->GetComponent<Bot>()->target = built.get();
        ASSERT_GT(Object::LiveCount(), before);
    }
    EXPECT_FALSE(built);
    EXPECT_EQ(Object::LiveCount(), before);

    Engine engine;
    EXPECT_NE(Resources::Load("Test/Lifetime"), nullptr);
}

} // namespace
} // namespace nb
