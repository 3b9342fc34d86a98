/*
 * Checks how a locator finds an object by its type: from a slot that was set, or else from a
 * provided look-up, or else as null. A slot is tied to the life of a component or an owner, and a
 * destroyed one is no longer returned.
 */
#include "core/locator.h"

#include "core/core_fixture.h"
#include "core/singleton.h"

#include <gtest/gtest.h>

#include <vector>

namespace nb {
namespace {

using test::CoreTest;

// A single instance that fills its slot when enabled, as the components above core do.
class Rig : public Singleton<Rig> {
  public:
    std::vector<int> marks;
    void OnEnable() override {
        Locator<Rig>::Set(this);
        // The vector is no component, so this is passed as the owner whose end empties the slot.
        Locator<std::vector<int>>::Set(&marks, this);
    }
};
// A namespace-scope constant, so the look-up is registered during static initialisation, before a
// test asks for a Rig.
const bool kRigLocated = Locator<Rig>::Provide(&Rig::Instance);

// Declared only: what core sees of a higher layer's component.
class Unknown;

using LocatorTest = CoreTest;

TEST_F(LocatorTest, TheEnabledComponentIsFoundUntilItIsGoneThenTheLookUpRuns) {
    ASSERT_TRUE(kRigLocated);
    SceneObject* first = SceneObject::Create("First");
    Rig* placed = first->AddComponent<Rig>();
    EXPECT_EQ(Locator<Rig>::Get(), placed);
    EXPECT_EQ(Locator<std::vector<int>>::Get(), &placed->marks) << "a part of it, as long as it lives";

    first->SetActive(false);
    EXPECT_EQ(Locator<Rig>::Get(), placed) << "a disabled component is still the one, as Instance() keeps it";

    DestroyImmediate(first);
    Rig* made = Locator<Rig>::Get();
    ASSERT_NE(made, nullptr) << "the look-up creates one, as Instance() does";
    EXPECT_EQ(made->go()->name, "Rig") << "a new one, not the destroyed \"First\"";
    EXPECT_EQ(Locator<Rig>::Get(), made) << "the made one enabled itself into the slot";
    EXPECT_EQ(Locator<std::vector<int>>::Get(), &made->marks);
}

TEST_F(LocatorTest, AnIncompleteTypeWithNothingProvidedReadsNull) {
    EXPECT_EQ(Locator<Unknown>::Get(), nullptr);
    // Outlives the owner, so the null read at the end comes from the owner's destruction and not
    // from the value's.
    int value = 3;
    SceneObject* owner = SceneObject::Create("Owner");
    Locator<int>::Set(&value, owner);
    EXPECT_EQ(Locator<int>::Get(), &value);
    DestroyImmediate(owner);
    EXPECT_EQ(Locator<int>::Get(), nullptr) << "a part goes with its owner";
}

} // namespace
} // namespace nb
