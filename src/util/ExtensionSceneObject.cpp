/*
 * Implements one set of scene-object shortcuts as a template over the receiver type, instantiated
 * at the end for four receivers. A call normally resolves its receiver to a SceneObject through
 * Of, then works on that object's Transform, Renderer or Rigidbody. The navigation members supply
 * the targets for the activation members: Hide and Show variants call an Active variant, which
 * finds the object and calls SetActive on it. Rigid-body changes are handed on to ExtensionBody.
 * The definitions here store nothing between calls, so each call looks up its object and
 * components afresh.
 */
#include "util/ExtensionSceneObject.h"

#include "platform/errors.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/graphic.h"
#include "util/ExtensionBody.h"
#include "util/Mat.h"
#include "util/Rgx.h"
#include "util/V3.h"

#include <charconv>

namespace nb {

namespace {

// Every run of digits is one index; anything else separates them.
std::vector<int> ParsePath(std::string_view text) {
    // "0/2/1" and "0, 2, 1" both give {0, 2, 1}. A minus sign is a separator like any other, so
    // "-1" gives {1} and a negative index cannot be written. Text without digits gives an empty
    // path, which Walk treats as the start object itself.
    std::vector<int> path;
    for (const std::string& piece : Rgx::Split(text, "\\D+")) {
        // A separator at the start or end, as in "/2/", can leave an empty piece. from_chars would
        // fail on it, and the text would be wrongly reported as an index that is too large.
        if (piece.empty()) continue;
        int index = 0;
        // from_chars reports overflow through ec instead of throwing: where int has 32 bits,
        // 2147483647 is accepted and 2147483648 reaches the throw below.
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), index);
        if (ec != std::errc() || end != piece.data() + piece.size())
            throw std::out_of_range("child path index " + piece + " is too large");
        path.push_back(index);
    }
    return path;
}

// Follows the path one level per index, each index counting among the children of the object
// reached so far: {1, 0} takes child 1 of start, then child 0 of that child. An empty path returns
// start. The null test matters for the ParentChild members, whose start comes from ParentGo and
// may be nullptr. The member argument only labels the error message.
SceneObject* Walk(SceneObject* start, const std::vector<int>& childs, const char* member) {
    if (!start) throw NullError(std::string(member) + ": the start object of the child path is missing");
    Transform* at = start->transform();
    for (int index : childs)
        at = at->GetChild(index);
    return at->sceneObject();
}

// Needed where a lookup reports absence by returning nullptr, as ParentGo does, but the caller has
// to act on the object. It turns that result into a NullError naming the member.
SceneObject& Existing(SceneObject* go, const char* member) {
    if (!go) throw NullError(std::string(member) + ": the object is missing");
    return *go;
}

// Used by the RenMatCol overloads, which cannot do their work without a renderer. RenMat and
// RenMats look the component up themselves, because for them its absence is an ordinary result.
Renderer& RendererOf(SceneObject& go, const char* member) {
    Renderer* r = go.GetComponent<Renderer>();
    if (!r) throw NullError(std::string(member) + ": '" + go.name + "' has no renderer; add one first");
    return *r;
}

// Returns nullptr for an object without a body. That result is passed on as it is, and
// ExtensionBody raises the error once a change is attempted.
Rigidbody* BodyOf(SceneObject& go) { return go.GetComponent<Rigidbody>(); }

} // namespace

// Gives the members below a reference they can use without a null test of their own. Enabled
// deliberately does not come through here, since it answers false for a missing object instead of
// throwing.
template <class Rc> SceneObject& ExtensionFamily<Rc>::Of(R a) {
    SceneObject* go = Rc::Object(a);
    if (!go) throw NullError("the receiver stands for no scene object (missing or destroyed)");
    return *go;
}

// ---- hierarchy

template <class Rc> Transform* ExtensionFamily<Rc>::Parent(R a, int parent) {
    // The count starts above the direct parent: 0 gives the parent, 1 the grandparent, and a
    // negative value behaves like 0. Testing at before each step stops the climb at the root, so
    // asking for more ancestors than exist returns nullptr.
    Transform* at = Of(a).transform()->parent();
    for (int up = 0; at && up < parent; ++up)
        at = at->parent();
    return at;
}
template <class Rc> SceneObject* ExtensionFamily<Rc>::ParentGo(R a, int parent) {
    Transform* t = Parent(a, parent);
    return t ? t->sceneObject() : nullptr;
}
// The index counts among all children of the parent, so the receiver itself can be the result. A
// root object has no parent to index into and throws, unlike Parent, which returns nullptr there.
template <class Rc> Transform* ExtensionFamily<Rc>::Sibling(R a, int sibling) {
    Transform* parent = Of(a).transform()->parent();
    if (!parent) throw NullError("Sibling: '" + Of(a).name + "' has no parent to take a sibling from");
    return parent->GetChild(sibling);
}
template <class Rc> SceneObject* ExtensionFamily<Rc>::SiblingGo(R a, int sibling) {
    return Sibling(a, sibling)->sceneObject();
}
// With an empty path this is the receiver's own transform, because ChildGo then returns the start
// object.
template <class Rc> Transform* ExtensionFamily<Rc>::Child(R a, const Path& childs) {
    return ChildGo(a, childs)->transform();
}
template <class Rc> Transform* ExtensionFamily<Rc>::Child(R a, std::string_view childs) {
    return ChildGo(a, childs)->transform();
}
template <class Rc> SceneObject* ExtensionFamily<Rc>::ChildGo(R a, const Path& childs) {
    return Walk(&Of(a), childs, "Child");
}
template <class Rc> SceneObject* ExtensionFamily<Rc>::ChildGo(R a, std::string_view childs) {
    return Walk(&Of(a), ParsePath(childs), "Child");
}
template <class Rc> Transform* ExtensionFamily<Rc>::ParentChild(R a, int parent, const Path& childs) {
    return ParentChildGo(a, parent, childs)->transform();
}
template <class Rc> Transform* ExtensionFamily<Rc>::ParentChild(R a, int parent, std::string_view childs) {
    return ParentChildGo(a, parent, childs)->transform();
}
// Climbs first and then descends, with parent counted as in Parent: parent 0 and path {2} reach
// the same object as Sibling with index 2. If the climb runs past the root, ParentGo returns
// nullptr and Walk throws, even when the path is empty.
template <class Rc> SceneObject* ExtensionFamily<Rc>::ParentChildGo(R a, int parent, const Path& childs) {
    return Walk(ParentGo(a, parent), childs, "ParentChild");
}
template <class Rc>
SceneObject* ExtensionFamily<Rc>::ParentChildGo(R a, int parent, std::string_view childs) {
    return Walk(ParentGo(a, parent), ParsePath(childs), "ParentChild");
}
template <class Rc> std::vector<Transform*> ExtensionFamily<Rc>::Childs(R a) {
    return Of(a).transform()->children();
}
// Same order and length as Childs, with each Transform replaced by its object.
template <class Rc> std::vector<SceneObject*> ExtensionFamily<Rc>::ChildGos(R a) {
    std::vector<SceneObject*> gos;
    for (Transform* child : Of(a).transform()->children())
        gos.push_back(child->sceneObject());
    return gos;
}
template <class Rc> Transform* ExtensionFamily<Rc>::Find(R a, std::string_view name) {
    return Of(a).transform()->Find(name);
}
// A name without a match gives nullptr, so callers must test the result. A missing receiver still
// throws, through Find.
template <class Rc> SceneObject* ExtensionFamily<Rc>::FindGo(R a, std::string_view name) {
    Transform* t = Find(a, name);
    return t ? t->sceneObject() : nullptr;
}

// ---- activation

template <class Rc> void ExtensionFamily<Rc>::Active(R a, bool active) { Of(a).SetActive(active); }
template <class Rc> void ExtensionFamily<Rc>::Hide(R a) { Active(a, false); }
template <class Rc> void ExtensionFamily<Rc>::Show(R a) { Active(a, true); }
// Switches just the one sibling at that index, which may be the receiver itself. An object without
// a parent throws in Sibling.
template <class Rc> void ExtensionFamily<Rc>::SiblingActive(R a, bool active, int sibling) {
    SiblingGo(a, sibling)->SetActive(active);
}
template <class Rc> void ExtensionFamily<Rc>::SiblingHide(R a, int sibling) {
    SiblingActive(a, false, sibling);
}
template <class Rc> void ExtensionFamily<Rc>::SiblingShow(R a, int sibling) {
    SiblingActive(a, true, sibling);
}
// ParentGo may return nullptr, so Existing has to stand between it and SetActive. For example,
// parent = 1 on an object whose parent is a root finds no grandparent and throws NullError.
template <class Rc> void ExtensionFamily<Rc>::ParentActive(R a, bool active, int parent) {
    Existing(ParentGo(a, parent), "ParentActive").SetActive(active);
}
template <class Rc> void ExtensionFamily<Rc>::ParentHide(R a, int parent) { ParentActive(a, false, parent); }
template <class Rc> void ExtensionFamily<Rc>::ParentShow(R a, int parent) { ParentActive(a, true, parent); }
// An empty path switches the receiver itself, since the walk then ends where it began. Only the
// object at the end of the path gets the SetActive call, not those passed on the way.
template <class Rc> void ExtensionFamily<Rc>::ChildActive(R a, bool active, const Path& childs) {
    ChildGo(a, childs)->SetActive(active);
}
template <class Rc> void ExtensionFamily<Rc>::ChildActive(R a, bool active, std::string_view childs) {
    ChildGo(a, childs)->SetActive(active);
}
template <class Rc> void ExtensionFamily<Rc>::ChildHide(R a, const Path& childs) {
    ChildActive(a, false, childs);
}
template <class Rc> void ExtensionFamily<Rc>::ChildHide(R a, std::string_view childs) {
    ChildActive(a, false, childs);
}
template <class Rc> void ExtensionFamily<Rc>::ChildShow(R a, const Path& childs) {
    ChildActive(a, true, childs);
}
template <class Rc> void ExtensionFamily<Rc>::ChildShow(R a, std::string_view childs) {
    ChildActive(a, true, childs);
}
// Needs no Existing test, unlike ParentActive: Walk has already thrown if the ancestor is missing.
template <class Rc>
void ExtensionFamily<Rc>::ParentChildActive(R a, bool active, int parent, const Path& childs) {
    ParentChildGo(a, parent, childs)->SetActive(active);
}
template <class Rc>
void ExtensionFamily<Rc>::ParentChildActive(R a, bool active, int parent, std::string_view childs) {
    ParentChildGo(a, parent, childs)->SetActive(active);
}
template <class Rc> void ExtensionFamily<Rc>::ParentChildHide(R a, int parent, const Path& childs) {
    ParentChildActive(a, false, parent, childs);
}
template <class Rc> void ExtensionFamily<Rc>::ParentChildHide(R a, int parent, std::string_view childs) {
    ParentChildActive(a, false, parent, childs);
}
template <class Rc> void ExtensionFamily<Rc>::ParentChildShow(R a, int parent, const Path& childs) {
    ParentChildActive(a, true, parent, childs);
}
template <class Rc> void ExtensionFamily<Rc>::ParentChildShow(R a, int parent, std::string_view childs) {
    ParentChildActive(a, true, parent, childs);
}

// ---- placement calculations

#define NB_EXT_CALC(Name, Call)                                                                              \
    template <class Rc> Vec3 ExtensionFamily<Rc>::Name(R a, Vec3 v) { return Of(a).transform()->Call(v); }   \
    template <class Rc> Vec3 ExtensionFamily<Rc>::Name(R a, float x, float y, float z) {                     \
        return Name(a, Vec3(x, y, z));                                                                       \
    }
// Each line defines two overloads: one hands its Vec3 to the named Transform method and returns
// the result, the other packs three floats and calls the first. A change to the Vec3 form
// therefore reaches both.
NB_EXT_CALC(TfDir, TransformDirection)
NB_EXT_CALC(TfInvDir, InverseTransformDirection)
NB_EXT_CALC(TfPnt, TransformPoint)
NB_EXT_CALC(TfInvPnt, InverseTransformPoint)
NB_EXT_CALC(TfVec, TransformVector)
NB_EXT_CALC(TfInvVec, InverseTransformVector)
#undef NB_EXT_CALC

// ---- motions

template <class Rc> void ExtensionFamily<Rc>::TfLookAt(R a, const Transform* tf) {
    TfLookAt(a, tf, Vec3::up);
}
template <class Rc> void ExtensionFamily<Rc>::TfLookAt(R a, const Transform* tf, Vec3 up) {
    // Must come before the call below, which dereferences tf to pass it by reference. It also runs
    // before the receiver is resolved, so when both are missing the error reported is the one
    // about tf.
    if (!tf) throw NullError("TfLookAt: the placement to look at is missing");
    Of(a).transform()->LookAt(*tf, up);
}
template <class Rc> void ExtensionFamily<Rc>::TfLookAt(R a, Vec3 pos) { TfLookAt(a, pos, Vec3::up); }
template <class Rc> void ExtensionFamily<Rc>::TfLookAt(R a, Vec3 pos, Vec3 up) {
    Of(a).transform()->LookAt(pos, up);
}
template <class Rc> void ExtensionFamily<Rc>::TfRot(R a, float x, float y, float z) {
    TfRot(a, Vec3(x, y, z));
}
template <class Rc> void ExtensionFamily<Rc>::TfRot(R a, Vec3 rot) { TfRot(a, rot, Space::Self); }
template <class Rc> void ExtensionFamily<Rc>::TfRot(R a, float x, float y, float z, Space space) {
    TfRot(a, Vec3(x, y, z), space);
}
// The overloads taking three angles, as floats or as a Vec3, all end here. Those without a space
// argument pass Space::Self.
template <class Rc> void ExtensionFamily<Rc>::TfRot(R a, Vec3 rot, Space space) {
    Of(a).transform()->Rotate(rot, space);
}
template <class Rc> void ExtensionFamily<Rc>::TfRot(R a, Vec3 axis, float ang) {
    TfRot(a, axis, ang, Space::Self);
}
// A Vec3 followed by a float is an axis and an angle, not three angles, and goes to a different
// Rotate overload. The form without a space again means Space::Self.
template <class Rc> void ExtensionFamily<Rc>::TfRot(R a, Vec3 axis, float ang, Space space) {
    Of(a).transform()->Rotate(axis, ang, space);
}
template <class Rc> void ExtensionFamily<Rc>::TfRotAround(R a, Vec3 pnt, Vec3 axis, float ang) {
    Of(a).transform()->RotateAround(pnt, axis, ang);
}
template <class Rc> void ExtensionFamily<Rc>::TfTra(R a, float x, float y, float z) {
    TfTra(a, Vec3(x, y, z));
}
template <class Rc> void ExtensionFamily<Rc>::TfTra(R a, Vec3 tra) { TfTra(a, tra, Space::Self); }
template <class Rc> void ExtensionFamily<Rc>::TfTra(R a, float x, float y, float z, Space space) {
    TfTra(a, Vec3(x, y, z), space);
}
template <class Rc> void ExtensionFamily<Rc>::TfTra(R a, Vec3 tra, Space space) {
    Of(a).transform()->Translate(tra, space);
}
template <class Rc>
void ExtensionFamily<Rc>::TfTra(R a, float x, float y, float z, const Transform* relativeTo) {
    TfTra(a, Vec3(x, y, z), relativeTo);
}
// A null relativeTo is allowed and means Space::World. This differs from leaving the argument out,
// which selects the overload that uses Space::Self, so the two calls can move a rotated object in
// different directions.
template <class Rc> void ExtensionFamily<Rc>::TfTra(R a, Vec3 tra, const Transform* relativeTo) {
    if (relativeTo)
        Of(a).transform()->Translate(tra, *relativeTo);
    else
        Of(a).transform()->Translate(tra, Space::World);
}

// ---- order, parent and destruction

template <class Rc> void ExtensionFamily<Rc>::SibIdx(R a, int i) { Of(a).transform()->SetSiblingIndex(i); }
// Shares its name with the setter above; passing an index writes the position, passing none reads
// it.
template <class Rc> int ExtensionFamily<Rc>::SibIdx(R a) { return Of(a).transform()->GetSiblingIndex(); }
template <class Rc> void ExtensionFamily<Rc>::SibFirst(R a) { Of(a).transform()->SetAsFirstSibling(); }
template <class Rc> void ExtensionFamily<Rc>::SibLast(R a) { Of(a).transform()->SetAsLastSibling(); }
// Overloads the Parent lookup, and the type of the second argument decides between them. Parent(a,
// 0) is an exact match for int and returns the direct parent, while Parent(a, nullptr) comes here
// and hands a null parent to SetParent.
template <class Rc> void ExtensionFamily<Rc>::Parent(R a, Transform* parTf) {
    Of(a).transform()->SetParent(parTf, true);
}
// The nb:: prefix is required: inside the class, plain Destroy would find this member and hide the
// namespace function. Going through Of means a missing receiver throws here.
template <class Rc> void ExtensionFamily<Rc>::Destroy(R a, float t) { nb::Destroy(&Of(a), t); }
// The explicit <Transform> selects the member template of the same name. Without it, overload
// resolution would prefer this non-template function and the call would recurse without end.
template <class Rc> void ExtensionFamily<Rc>::DestroyChilds(R a, int sta, int end) {
    DestroyChilds<Transform>(a, sta, end);
}

// ---- rendering and tests

template <class Rc> Material* ExtensionFamily<Rc>::RenMat(R a) {
    // Of(a) depends on the template parameter, so the template keyword is needed for the parser to
    // read < as the start of an argument list. UiCol does without it by first binding a plain
    // SceneObject reference.
    Renderer* r = Of(a).template GetComponent<Renderer>();
    return r ? r->material() : nullptr;
}
// Empty slots are kept as nullptr, so index i here matches index i of sharedMaterials, and callers
// must test each entry. An object without a renderer gives an empty list.
template <class Rc> std::vector<Material*> ExtensionFamily<Rc>::RenMats(R a) {
    std::vector<Material*> mats;
    if (Renderer* r = Of(a).template GetComponent<Renderer>())
        for (const auto& m : r->sharedMaterials)
            mats.push_back(m.get());
    return mats;
}
// The four RenMatCol overloads differ by arguments: with a Color they write, without one they
// read, and a name selects a particular colour of the material. All of them throw NullError when
// there is no renderer.
template <class Rc> void ExtensionFamily<Rc>::RenMatCol(R a, Color col) {
    RendererOf(Of(a), "RenMatCol").material()->SetColor(col);
}
template <class Rc> void ExtensionFamily<Rc>::RenMatCol(R a, const std::string& name, Color col) {
    RendererOf(Of(a), "RenMatCol").material()->SetColor(name, col);
}
template <class Rc> Color ExtensionFamily<Rc>::RenMatCol(R a) {
    return RendererOf(Of(a), "RenMatCol").material()->color();
}
template <class Rc> Color ExtensionFamily<Rc>::RenMatCol(R a, const std::string& name) {
    return RendererOf(Of(a), "RenMatCol").material()->GetColor(name);
}
// Only reads: col is the fallback returned when the object has neither component, and is not
// applied to anything. A Graphic wins over a TextMesh if both are present.
template <class Rc> Color ExtensionFamily<Rc>::UiCol(R a, Color col) {
    SceneObject& go = Of(a);
    if (Graphic* g = go.GetComponent<Graphic>()) return g->color;
    if (TextMesh* t = go.GetComponent<TextMesh>()) return t->color;
    return col;
}
// Gathers across all renderers that Gca yields and drops empty slots, so positions do not
// correspond to sharedMaterials as they do in RenMats. A material used by two of those renderers
// appears twice.
template <class Rc> std::vector<Material*> ExtensionFamily<Rc>::MatLis(R a) {
    std::vector<Material*> mats;
    for (Renderer* r : Gca<Renderer>(a))
        for (const auto& m : r->sharedMaterials)
            if (m) mats.push_back(m.get());
    return mats;
}
// Changes the materials themselves, not copies, so other renderers sharing one of them are
// affected too. The loop relies on MatLis having left out null entries. A material listed twice
// has its mode set twice, to the same value.
template <class Rc> std::vector<Material*> ExtensionFamily<Rc>::MatLisTransparent(R a) {
    std::vector<Material*> mats = MatLis(a);
    for (Material* m : mats)
        Mat::RenMode(m, RenderingMode::Transparent);
    return mats;
}
// Asks Rc::Object directly so that a missing or destroyed object counts as not enabled. The answer
// is the object's activeSelf, not the state of a component, even when the receiver is a component.
template <class Rc> bool ExtensionFamily<Rc>::Enabled(R a) {
    SceneObject* go = Rc::Object(a);
    return go && go->activeSelf();
}
template <class Rc> bool ExtensionFamily<Rc>::Tag(R a, std::string_view tag) { return Of(a).CompareTag(tag); }

// ---- rigid body

template <class Rc> Rigidbody* ExtensionFamily<Rc>::Rb(R a) { return BodyOf(Of(a)); }
// Two different absences end in NullError for the Rb changes: a missing object throws in Of, and
// an object without a body throws in ExtensionBody, which receives the nullptr from Rb. Callers
// that only want to know whether there is a body can test Rb itself.
template <class Rc>
void ExtensionFamily<Rc>::RbConstraints(R a, bool isFrzPosX, bool isFrzPosY, bool isFrzPosZ, bool isFrzRotX,
                                        bool isFrzRotY, bool isFrzRotZ) {
    ExtensionBody::Constraints(Rb(a), isFrzPosX, isFrzPosY, isFrzPosZ, isFrzRotX, isFrzRotY, isFrzRotZ);
}
template <class Rc> void ExtensionFamily<Rc>::RbFreezeAll(R a) { ExtensionBody::FreezeAll(Rb(a)); }
template <class Rc> void ExtensionFamily<Rc>::RbFreezePos(R a) { ExtensionBody::FreezePos(Rb(a)); }
template <class Rc> void ExtensionFamily<Rc>::RbFreezeRot(R a) { ExtensionBody::FreezeRot(Rb(a)); }
template <class Rc> void ExtensionFamily<Rc>::RbNone(R a) { ExtensionBody::None(Rb(a)); }
template <class Rc> void ExtensionFamily<Rc>::RbV0(R a) { ExtensionBody::V0(Rb(a)); }
template <class Rc> void ExtensionFamily<Rc>::RbUseG(R a, bool useGravity) {
    ExtensionBody::UseG(Rb(a), useGravity);
}
template <class Rc> void ExtensionFamily<Rc>::RbNoG(R a) { ExtensionBody::NoG(Rb(a)); }

// ---- placement properties: each write reads once, changes, writes back once

#define NB_EXT_PLACEMENT_SET(L, Get, Set)                                                                    \
    template <class Rc> Vec3 ExtensionFamily<Rc>::T##L(R a) { return Of(a).transform()->Get(); }             \
    template <class Rc> void ExtensionFamily<Rc>::T##L(R a, Vec3 v) { Of(a).transform()->Set(v); }           \
    template <class Rc> void ExtensionFamily<Rc>::T##L(R a, float x, float y, float z) {                     \
        Of(a).transform()->Set(Vec3(x, y, z));                                                               \
    }                                                                                                        \
    template <class Rc> void ExtensionFamily<Rc>::T##L##X(R a, float x) {                                    \
        Transform* t = Of(a).transform();                                                                    \
        t->Set(V3::X(t->Get(), x));                                                                          \
    }                                                                                                        \
    template <class Rc> void ExtensionFamily<Rc>::T##L##Y(R a, float y) {                                    \
        Transform* t = Of(a).transform();                                                                    \
        t->Set(V3::Y(t->Get(), y));                                                                          \
    }                                                                                                        \
    template <class Rc> void ExtensionFamily<Rc>::T##L##Z(R a, float z) {                                    \
        Transform* t = Of(a).transform();                                                                    \
        t->Set(V3::Z(t->Get(), z));                                                                          \
    }                                                                                                        \
    template <class Rc> void ExtensionFamily<Rc>::T##L##Xy(R a, float x, float y) {                          \
        Transform* t = Of(a).transform();                                                                    \
        t->Set(V3::Xy(t->Get(), x, y));                                                                      \
    }                                                                                                        \
    template <class Rc> void ExtensionFamily<Rc>::T##L##Xz(R a, float x, float z) {                          \
        Transform* t = Of(a).transform();                                                                    \
        t->Set(V3::Xz(t->Get(), x, z));                                                                      \
    }                                                                                                        \
    template <class Rc> void ExtensionFamily<Rc>::T##L##Yz(R a, float y, float z) {                          \
        Transform* t = Of(a).transform();                                                                    \
        t->Set(V3::Yz(t->Get(), y, z));                                                                      \
    }                                                                                                        \
    template <class Rc> void ExtensionFamily<Rc>::T##L##D(R a, Vec3 v) {                                     \
        Transform* t = Of(a).transform();                                                                    \
        t->Set(t->Get() + v);                                                                                \
    }                                                                                                        \
    template <class Rc> void ExtensionFamily<Rc>::T##L##D(R a, float x, float y, float z) {                  \
        T##L##D(a, Vec3(x, y, z));                                                                           \
    }                                                                                                        \
    template <class Rc> void ExtensionFamily<Rc>::T##L##Dx(R a, float x) { T##L##D(a, Vec3(x, 0, 0)); }      \
    template <class Rc> void ExtensionFamily<Rc>::T##L##Dy(R a, float y) { T##L##D(a, Vec3(0, y, 0)); }      \
    template <class Rc> void ExtensionFamily<Rc>::T##L##Dz(R a, float z) { T##L##D(a, Vec3(0, 0, z)); }      \
    template <class Rc> void ExtensionFamily<Rc>::T##L##Dxy(R a, float x, float y) {                         \
        T##L##D(a, Vec3(x, y, 0));                                                                           \
    }                                                                                                        \
    template <class Rc> void ExtensionFamily<Rc>::T##L##Dxz(R a, float x, float z) {                         \
        T##L##D(a, Vec3(x, 0, z));                                                                           \
    }                                                                                                        \
    template <class Rc> void ExtensionFamily<Rc>::T##L##Dyz(R a, float y, float z) {                         \
        T##L##D(a, Vec3(0, y, z));                                                                           \
    }
// Each line generates the whole family for one property: Tp, Tlp, Tls, Te and Tle. The Transform
// setters take a full vector, so a partial write has to start from the current value. The D
// members add an offset, and their shorter forms fill the other axes with 0: at position (1, 5,
// 3), TpDx with 2 adds (2, 0, 0) and writes (3, 5, 3). To change two axes, TpXy reads and writes
// once, where TpX followed by TpY does so twice.
NB_EXT_PLACEMENT_SET(p, position, SetPosition)
NB_EXT_PLACEMENT_SET(lp, localPosition, SetLocalPosition)
NB_EXT_PLACEMENT_SET(ls, localScale, SetLocalScale)
NB_EXT_PLACEMENT_SET(e, eulerAngles, SetEulerAngles)
NB_EXT_PLACEMENT_SET(le, localEulerAngles, SetLocalEulerAngles)
#undef NB_EXT_PLACEMENT_SET

template <class Rc> Quat ExtensionFamily<Rc>::Tr(R a) { return Of(a).transform()->rotation(); }
// Takes the rotation as a quaternion; Te and Tle generated above cover the same Transform's Euler
// angles.
template <class Rc> void ExtensionFamily<Rc>::Tr(R a, Quat v) { Of(a).transform()->SetRotation(v); }
template <class Rc> Quat ExtensionFamily<Rc>::Tlr(R a) { return Of(a).transform()->localRotation(); }
template <class Rc> void ExtensionFamily<Rc>::Tlr(R a, Quat v) { Of(a).transform()->SetLocalRotation(v); }
// Has no writing counterpart here, as lossyScale is only read; scale is written through the Tls
// members, which set localScale.
template <class Rc> Vec3 ExtensionFamily<Rc>::Ts(R a) { return Of(a).transform()->lossyScale(); }

// The member definitions live in this source file, so other translation units can link only
// against the receivers instantiated here; a new receiver type needs its own line. These lines
// must stay below the definitions, because an explicit instantiation covers only members already
// defined at that point. Member templates are not covered by it.
template class ExtensionFamily<SceneObjectReceiver>;
template class ExtensionFamily<ComponentReceiver>;
template class ExtensionFamily<CollisionReceiverOf3D>;
template class ExtensionFamily<CollisionReceiverOf2D>;

} // namespace nb
