/*
 * Checks the life of a Ref: it gives its target while that lives and reads as null after
 * DestroyImmediate. Conversions go up to a base type directly and back down through As, which
 * tests the real type. Each test builds its Engine first, before any object.
 */
#include "platform/engine.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

class Base : public Behaviour {};
class Derived : public Base {
  public:
    int value = 7;
};

TEST(Ref, ReadsEmptyOnceTheTargetIsDestroyed) {
    Engine engine;
    SceneObject* go = SceneObject::Create("a");
    Ref<SceneObject> objectRef = go;
    Ref<Derived> componentRef = go->AddComponent<Derived>();
    Ref<Transform> transformRef = go->transform();
    ASSERT_TRUE(objectRef && componentRef && transformRef);
    EXPECT_EQ(componentRef->value, 7);

    DestroyImmediate(go);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(componentRef.get(), nullptr);
    EXPECT_TRUE(componentRef == nullptr);
    // The arrow operator throws before value is reached, so no destroyed component is written.
    EXPECT_THROW(componentRef->value++, NullError);

    // A new object reusing the freed slot is not mistaken for the old one.
    Ref<SceneObject> fresh = SceneObject::Create("b");
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(fresh);
}

TEST(Ref, ConvertsBetweenBaseAndDerived) {
    Engine engine;
    SceneObject* go = SceneObject::Create("a");
    Ref<Derived> derived = go->AddComponent<Derived>();
    Ref<Component> asComponent = derived;
    Ref<Base> asBase = derived;
    EXPECT_EQ(asComponent.As<Derived>().get(), derived.get());
    EXPECT_EQ(asBase.As<Derived>()->value, 7);
    // A Transform is a Component but no Derived, so As gives an empty Ref.
    EXPECT_FALSE(Ref<Component>(go->transform()).As<Derived>());
    EXPECT_TRUE(Ref<Derived>() == Ref<Derived>(nullptr));
}

} // namespace
} // namespace nb
