// Transform: the placement every scene object has exactly one of (SceneObject::transform()).
//
// It holds the parent, the ordered children and the local position, rotation and scale; the
// world values are derived through the parents on each read, so they are always current.
//
//   Hierarchy   parent(), SetParent(p, worldPositionStays = true), childCount(), GetChild(i),
//               GetSiblingIndex(), SetSiblingIndex(i), SetAsFirstSibling(), SetAsLastSibling(),
//               Find("a/b/c") (direct children by name, slash-separated path), root(), IsChildOf
//   Local       localPosition/localRotation/localScale/localEulerAngles + Set* writers
//   World       position/rotation/eulerAngles/lossyScale + Set* writers (lossy scale is read-only)
//   Axes        forward(), right(), up() (world), SetForward/SetRight/SetUp
//   Spaces      TransformPoint/Direction/Vector and InverseTransformPoint/Direction/Vector;
//               localToWorldMatrix(), worldToLocalMatrix()
//   Motion      Translate(v, space), Translate(v, relativeTo), Rotate(euler, space),
//               Rotate(axis, angle, space), RotateAround(point, axis, angle), LookAt(target, up)
//
// Directions carry rotation only, vectors rotation and scale, points everything. Space::Self
// (the default of Translate and Rotate) means the object's own axes.
//
// Depends on: component.h, values.h.
#pragma once

#include "platform/component.h"
#include "platform/values.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace nb {

enum class Space { World, Self };
void DestroyImmediate(Object* target);

class Transform final : public Component {
  public:
    // --- hierarchy
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const; // std::out_of_range outside [0, childCount)
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index); // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Find(std::string_view path) const; // nullptr when no such child
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const; // true for itself too

    // --- local placement
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Changed();
    }
    void SetLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        Changed();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Changed();
    }
    void SetLocalEulerAngles(Vec3 e) {
        localRotation_ = Quat::Euler(e);
        Changed();
    }

    // --- world placement
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    void SetPositionAndRotation(Vec3 p, Quat q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vec3 forward() const { return rotation() * Vec3::forward; }
    Vec3 right() const { return rotation() * Vec3::right; }
    Vec3 up() const { return rotation() * Vec3::up; }
    void SetForward(Vec3 v) { SetRotation(Quat::LookRotation(v)); }
    void SetRight(Vec3 v) { SetRotation(Quat::FromToRotation(Vec3::right, v)); }
    void SetUp(Vec3 v) { SetRotation(Quat::FromToRotation(Vec3::up, v)); }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 TransformVector(Vec3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vec3 InverseTransformDirection(Vec3 d) const { return Quat::Inverse(rotation()) * d; }
    Vec3 InverseTransformVector(Vec3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

    // --- motion
    void Translate(Vec3 translation, Space space = Space::Self);
    void Translate(Vec3 translation, const Transform& relativeTo);
    void Rotate(Vec3 eulers, Space space = Space::Self);
    void Rotate(Vec3 axis, float angle, Space space = Space::Self);
    void RotateAround(Vec3 point, Vec3 axis, float angle);
    void LookAt(Vec3 target, Vec3 worldUp = Vec3::up);
    void LookAt(const Transform& target, Vec3 worldUp = Vec3::up) { LookAt(target.position(), worldUp); }

    // A stamp that moves on whenever this placement or one of its parents' changes (or the
    // parent itself does): equal stamps mean the world placement reads exactly as before, so
    // followers such as physics bodies can skip re-reading it.
    uint64_t worldStamp() const {
        uint64_t stamp = changed_;
        for (const Transform* at = parent_; at; at = at->parent_)
            stamp = at->changed_ > stamp ? at->changed_ : stamp;
        return stamp;
    }

  private:
    friend class SceneObject;
    friend class Engine;
    friend class ObjectCopier;
    friend void DestroyImmediate(Object* target);
    Transform() = default;
    Transform(const Transform& other)
        : Component(other), localPosition_(other.localPosition_), localRotation_(other.localRotation_),
          localScale_(other.localScale_), changed_(++changeCount_) {}

    std::vector<Transform*>& siblingList() const;
    void Turn(Quat turn, Space space);
    // Every change takes a new number from one process-wide count, so the largest along a chain
    // of parents grows whenever any of them changes.
    void Changed() { changed_ = ++changeCount_; }
    static inline uint64_t changeCount_ = 0;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one;
    uint64_t changed_ = ++changeCount_;
};

} // namespace nb

#include "platform/scene_object.h"
