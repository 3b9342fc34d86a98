/*
 * Checks look-ups of objects by name, path and tag, and of components by type on an object, in its
 * children, in its parents and anywhere in the engine. Searches by name or type skip inactive
 * objects unless a true argument asks for them, and a type also matches the classes derived from
 * it. The tests build small trees, deactivate one part and compare what is found.
 */
#include "platform/engine.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

class Marker : public Behaviour {};
class Special : public Marker {};

TEST(SceneObject, FindsObjectsByNamePathAndTag) {
    Engine engine;
    SceneObject* canvas = SceneObject::Create("Canvas");
    SceneObject* menu = canvas->CreateChild("Menu");
    SceneObject* play = menu->CreateChild("Play");
    SceneObject* camera = SceneObject::Create("Camera");
    camera->SetTag("MainCamera");

    EXPECT_EQ(SceneObject::Find("Canvas"), canvas);
    EXPECT_EQ(SceneObject::Find("Play"), play);
    EXPECT_EQ(SceneObject::Find("Canvas/Menu/Play"), play);
    // A path without a leading slash may begin below a root.
    EXPECT_EQ(SceneObject::Find("Menu/Play"), play);
    EXPECT_EQ(SceneObject::Find("/Menu/Play"), nullptr); // a leading slash starts at a root
    // Each part must be a direct child of the one before, and Menu lies between.
    EXPECT_EQ(SceneObject::Find("Canvas/Play"), nullptr);
    EXPECT_EQ(SceneObject::FindWithTag("MainCamera"), camera);

    menu->SetActive(false); // finding skips inactive objects
    EXPECT_EQ(SceneObject::Find("Canvas/Menu/Play"), nullptr);
    EXPECT_EQ(SceneObject::Find("Play"), nullptr);
    EXPECT_THROW(camera->SetLayer(32), std::out_of_range);
}

TEST(SceneObject, ComponentLookUpsHonourTheInactiveSwitch) {
    Engine engine;
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = root->CreateChild("child");
    SceneObject* hidden = root->CreateChild("hidden");
    Marker* onChild = child->AddComponent<Marker>();
    Special* onHidden = hidden->AddComponent<Special>();
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), onChild);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{onChild, onHidden}));
    // The search begins at hidden itself, which is inactive; the true below finds the component on
    // that same object.
    EXPECT_EQ(hidden->GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInParent<Special>(true), onHidden);
    EXPECT_EQ(onChild->GetComponent<Transform>(), child->transform());

    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Special>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Special>(true), onHidden);
}

} // namespace
} // namespace nb
