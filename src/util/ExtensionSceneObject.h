// The scene-object shortcut families: one list of 200 short members for finding components,
// walking the hierarchy by index paths, showing and hiding, reading and writing placements
// component by component, recolouring renderers and freezing rigid bodies.
//
//   ExtensionSceneObject   receiver SceneObject*          acts on the receiver itself
//   ExtensionComponent     receiver const Component*      acts on the component's object
//   ExtensionCollision     receiver const Collision&      acts on the other object of the contact
//   ExtensionCollision2D   receiver const Collision2D&    acts on the other object of the contact
//
// All four are ExtensionFamily<Receiver>: the members are written once, over the scene object
// the receiver stands for, so the four lists cannot drift apart.
//
//   Ext::TpY(go, 5);                       world position y = 5, x and z kept
//   Ext::ChildGo(go, "0/2/1");             the same as ChildGo(go, {0, 2, 1}): every run of
//                                          digits is one index ("0 2 1", "0-2-1" too)
//   ExtensionComponent::Hide(this);        hides the component's object
//   ExtensionCollision::Gc<Bot>(contact);  a component of the other object
//
// Placements are Transform (ExtensionFamily returns Transform* for them); members ending in
// Go return the scene object; the generic <T> forms return the T found on the object reached.
// Parent(a, 0) is the direct parent, Parent(a, 1) the grandparent (nullptr past the root).
// Every placement write reads the current value, changes it and writes it back once.
//
// Errors: a receiver that stands for no object, a walk from a missing start, a missing
// renderer or rigid body to change: nb::NullError; a child index outside the children:
// std::out_of_range. Look-ups that find nothing return nullptr / empty lists.
//
// Depends on: platform/scene_object.h, platform/engine.h, platform/physics (Rigidbody,
// Collision), platform/render (Renderer, Material), util/Collision2D.h; util/ExtensionBody,
// util/Mat, util/V3, util/Rgx in the source.
#pragma once

#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/scene_object.h"
#include "util/Collision2D.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

class Renderer;

// Receiver policies: the receiver type and the scene object it stands for (nullptr when none).
struct SceneObjectReceiver {
    using Type = SceneObject*;
    static SceneObject* Object(SceneObject* a) { return a; }
};
struct ComponentReceiver {
    using Type = const Component*;
    static SceneObject* Object(const Component* a) { return a ? a->sceneObject() : nullptr; }
};
struct CollisionReceiverOf3D {
    using Type = const Collision&;
    static SceneObject* Object(const Collision& a) { return a.sceneObject.get(); }
};
struct CollisionReceiverOf2D {
    using Type = const Collision2D&;
    static SceneObject* Object(const Collision2D& a) { return a.sceneObject.get(); }
};

// Declares the 17 members of one placement property L (read, whole writes, component writes,
// whole additions, component additions).
#define NB_EXT_PLACEMENT_SET(L)                                                                              \
    static Vec3 T##L(R a);                                                                                   \
    static void T##L(R a, Vec3 v);                                                                           \
    static void T##L(R a, float x, float y, float z);                                                        \
    static void T##L##X(R a, float x);                                                                       \
    static void T##L##Y(R a, float y);                                                                       \
    static void T##L##Z(R a, float z);                                                                       \
    static void T##L##Xy(R a, float x, float y);                                                             \
    static void T##L##Xz(R a, float x, float z);                                                             \
    static void T##L##Yz(R a, float y, float z);                                                             \
    static void T##L##D(R a, Vec3 v);                                                                        \
    static void T##L##D(R a, float x, float y, float z);                                                     \
    static void T##L##Dx(R a, float x);                                                                      \
    static void T##L##Dy(R a, float y);                                                                      \
    static void T##L##Dz(R a, float z);                                                                      \
    static void T##L##Dxy(R a, float x, float y);                                                            \
    static void T##L##Dxz(R a, float x, float z);                                                            \
    static void T##L##Dyz(R a, float y, float z);

template <class Receiver> class ExtensionFamily {
  public:
    using R = typename Receiver::Type;
    using Path = std::vector<int>;

    // ---- component look-ups
    template <class T> static T* Gc(R a) { return Of(a).template GetComponent<T>(); }
    template <class T> static T* Gcic(R a) { return Of(a).template GetComponentInChildren<T>(); }
    template <class T> static T* Gcip(R a) { return Of(a).template GetComponentInParent<T>(); }
    template <class T> static std::vector<T*> Gcs(R a) { return Of(a).template GetComponents<T>(); }
    template <class T> static std::vector<T*> Gcsic(R a) {
        return Of(a).template GetComponentsInChildren<T>();
    }
    template <class T> static std::vector<T*> Gcsip(R a) { return Of(a).template GetComponentsInParent<T>(); }
    // Gcs then Gcsic when the object has a T itself (its own T come twice), otherwise Gcsic.
    template <class T> static std::vector<T*> Gca(R a);
    template <class T> static bool Contains(R a) { return Gc<T>(a) != nullptr; }

    // ---- hierarchy: placement, scene object (Go) and component <T> forms
    static Transform* Parent(R a, int parent); // parent + 1 levels up; nullptr past the root
    static SceneObject* ParentGo(R a, int parent);
    template <class T> static T* Parent(R a, int parent) { return GcOf<T>(ParentGo(a, parent)); }
    static Transform* Sibling(R a, int sibling); // child `sibling` of the direct parent
    static SceneObject* SiblingGo(R a, int sibling);
    template <class T> static T* Sibling(R a, int sibling) { return GcOf<T>(SiblingGo(a, sibling)); }
    static Transform* Child(R a, const Path& childs);
    static Transform* Child(R a, std::string_view childs);
    static SceneObject* ChildGo(R a, const Path& childs);
    static SceneObject* ChildGo(R a, std::string_view childs);
    template <class T> static T* Child(R a, const Path& childs) { return GcOf<T>(ChildGo(a, childs)); }
    template <class T> static T* Child(R a, std::string_view childs) { return GcOf<T>(ChildGo(a, childs)); }
    static Transform* ParentChild(R a, int parent, const Path& childs);
    static Transform* ParentChild(R a, int parent, std::string_view childs);
    static SceneObject* ParentChildGo(R a, int parent, const Path& childs);
    static SceneObject* ParentChildGo(R a, int parent, std::string_view childs);
    template <class T> static T* ParentChild(R a, int parent, const Path& childs) {
        return GcOf<T>(ParentChildGo(a, parent, childs));
    }
    template <class T> static T* ParentChild(R a, int parent, std::string_view childs) {
        return GcOf<T>(ParentChildGo(a, parent, childs));
    }
    static std::vector<Transform*> Childs(R a);
    static std::vector<SceneObject*> ChildGos(R a);
    template <class T> static std::vector<T*> Childs(R a); // the T of each child that has one
    static Transform* Find(R a, std::string_view name);    // a name or a slash path of names
    static SceneObject* FindGo(R a, std::string_view name);
    template <class T> static T* Find(R a, std::string_view name) { return GcOf<T>(FindGo(a, name)); }

    // ---- activation (Hide = Active false, Show = Active true)
    static void Active(R a, bool active);
    static void Hide(R a);
    static void Show(R a);
    static void SiblingActive(R a, bool active, int sibling);
    static void SiblingHide(R a, int sibling);
    static void SiblingShow(R a, int sibling);
    static void ParentActive(R a, bool active, int parent);
    static void ParentHide(R a, int parent);
    static void ParentShow(R a, int parent);
    static void ChildActive(R a, bool active, const Path& childs);
    static void ChildActive(R a, bool active, std::string_view childs);
    static void ChildHide(R a, const Path& childs);
    static void ChildHide(R a, std::string_view childs);
    static void ChildShow(R a, const Path& childs);
    static void ChildShow(R a, std::string_view childs);
    static void ParentChildActive(R a, bool active, int parent, const Path& childs);
    static void ParentChildActive(R a, bool active, int parent, std::string_view childs);
    static void ParentChildHide(R a, int parent, const Path& childs);
    static void ParentChildHide(R a, int parent, std::string_view childs);
    static void ParentChildShow(R a, int parent, const Path& childs);
    static void ParentChildShow(R a, int parent, std::string_view childs);

    // ---- placement calculations: directions (rotation), points (all), vectors (rotation, scale)
    static Vec3 TfDir(R a, Vec3 v); // local -> world
    static Vec3 TfDir(R a, float x, float y, float z);
    static Vec3 TfInvDir(R a, Vec3 v); // world -> local
    static Vec3 TfInvDir(R a, float x, float y, float z);
    static Vec3 TfPnt(R a, Vec3 v);
    static Vec3 TfPnt(R a, float x, float y, float z);
    static Vec3 TfInvPnt(R a, Vec3 v);
    static Vec3 TfInvPnt(R a, float x, float y, float z);
    static Vec3 TfVec(R a, Vec3 v);
    static Vec3 TfVec(R a, float x, float y, float z);
    static Vec3 TfInvVec(R a, Vec3 v);
    static Vec3 TfInvVec(R a, float x, float y, float z);

    // ---- motions (own space unless a space or another placement is given)
    static void TfLookAt(R a, const Transform* tf); // forward axis at tf, up (0, 1, 0)
    static void TfLookAt(R a, const Transform* tf, Vec3 up);
    static void TfLookAt(R a, Vec3 pos);
    static void TfLookAt(R a, Vec3 pos, Vec3 up);
    static void TfRot(R a, float x, float y, float z); // Euler degrees
    static void TfRot(R a, Vec3 rot);
    static void TfRot(R a, float x, float y, float z, Space space);
    static void TfRot(R a, Vec3 rot, Space space);
    static void TfRot(R a, Vec3 axis, float ang); // ang degrees about axis
    static void TfRot(R a, Vec3 axis, float ang, Space space);
    static void TfRotAround(R a, Vec3 pnt, Vec3 axis, float ang); // about the axis through pnt (world)
    static void TfTra(R a, float x, float y, float z);
    static void TfTra(R a, Vec3 tra);
    static void TfTra(R a, float x, float y, float z, Space space);
    static void TfTra(R a, Vec3 tra, Space space);
    static void TfTra(R a, float x, float y, float z, const Transform* relativeTo); // nullptr: world
    static void TfTra(R a, Vec3 tra, const Transform* relativeTo);

    // ---- order, parent and destruction
    static void SibIdx(R a, int i); // clamped to the sibling range
    static int SibIdx(R a);
    static void SibFirst(R a);
    static void SibLast(R a);
    static void Parent(R a, Transform* parTf); // keeps the world placement; nullptr: to the root
    static void Destroy(R a, float t = 0);     // t seconds of game time later
    // The objects of the entries sta up to (not including) end of Childs<T>(a); end < 0 means
    // the list's count. std::out_of_range when the range leaves the list.
    template <class T> static void DestroyChilds(R a, int sta = 0, int end = -1);
    static void DestroyChilds(R a, int sta = 0, int end = -1);

    // ---- rendering and tests
    static Material* RenMat(R a);               // the renderer's own material; nullptr without one
    static std::vector<Material*> RenMats(R a); // all of the renderer's materials, in order
    static void RenMatCol(R a, Color col);      // main colour
    static void RenMatCol(R a, const std::string& name, Color col);
    static Color RenMatCol(R a);
    static Color RenMatCol(R a, const std::string& name);
    // The colour of the UI graphic (image, text), else of the 3D text, else col.
    static Color UiCol(R a, Color col);
    static std::vector<Material*> MatLis(R a);            // the materials of every renderer in Gca
    static std::vector<Material*> MatLisTransparent(R a); // MatLis, each switched to Transparent
    static bool Enabled(R a);                             // present and its own active flag set
    static bool Tag(R a, std::string_view tag);

    // ---- rigid body (ExtensionBody on Gc<Rigidbody>)
    static Rigidbody* Rb(R a);
    static void RbConstraints(R a, bool isFrzPosX, bool isFrzPosY, bool isFrzPosZ, bool isFrzRotX,
                              bool isFrzRotY, bool isFrzRotZ);
    static void RbFreezeAll(R a);
    static void RbFreezePos(R a);
    static void RbFreezeRot(R a);
    static void RbNone(R a);
    static void RbV0(R a);
    static void RbUseG(R a, bool useGravity);
    static void RbNoG(R a);

    // ---- placement properties: p world position, lp local position, ls local scale,
    // e world Euler angles, le local Euler angles (degrees); r / lr rotations; s lossy scale
    NB_EXT_PLACEMENT_SET(p)
    NB_EXT_PLACEMENT_SET(lp)
    NB_EXT_PLACEMENT_SET(ls)
    NB_EXT_PLACEMENT_SET(e)
    NB_EXT_PLACEMENT_SET(le)
    static Quat Tr(R a);
    static void Tr(R a, Quat v);
    static Quat Tlr(R a);
    static void Tlr(R a, Quat v);
    static Vec3 Ts(R a);

  private:
    static SceneObject& Of(R a); // nb::NullError when the receiver stands for no object
    template <class T> static T* GcOf(SceneObject* go) {
        return go ? go->template GetComponent<T>() : nullptr;
    }
};

#undef NB_EXT_PLACEMENT_SET

template <class Receiver> template <class T> std::vector<T*> ExtensionFamily<Receiver>::Gca(R a) {
    std::vector<T*> found;
    if (Contains<T>(a)) found = Gcs<T>(a);
    for (T* t : Gcsic<T>(a))
        found.push_back(t);
    return found;
}

template <class Receiver> template <class T> std::vector<T*> ExtensionFamily<Receiver>::Childs(R a) {
    std::vector<T*> found;
    for (Transform* child : Of(a).transform()->children())
        if (T* t = child->sceneObject()->template GetComponent<T>()) found.push_back(t);
    return found;
}

template <class Receiver>
template <class T>
void ExtensionFamily<Receiver>::DestroyChilds(R a, int sta, int end) {
    std::vector<T*> lis = Childs<T>(a);
    if (end < 0) end = int(lis.size());
    if (sta < 0 || end > int(lis.size()))
        throw std::out_of_range("DestroyChilds: range [" + std::to_string(sta) + ", " + std::to_string(end) +
                                ") is outside the " + std::to_string(lis.size()) + " children");
    for (int i = sta; i < end; ++i)
        nb::Destroy(lis[size_t(i)]->sceneObject());
}

// The members are compiled once per receiver in ExtensionSceneObject.cpp.
extern template class ExtensionFamily<SceneObjectReceiver>;
extern template class ExtensionFamily<ComponentReceiver>;
extern template class ExtensionFamily<CollisionReceiverOf3D>;
extern template class ExtensionFamily<CollisionReceiverOf2D>;

using ExtensionSceneObject = ExtensionFamily<SceneObjectReceiver>;
using ExtensionComponent = ExtensionFamily<ComponentReceiver>;
using ExtensionCollision = ExtensionFamily<CollisionReceiverOf3D>;
using ExtensionCollision2D = ExtensionFamily<CollisionReceiverOf2D>;

} // namespace nb
