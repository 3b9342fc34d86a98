/*
 * Keeps the object tree and converts between local and world placement. Only local values are
 * stored; world reads climb through the parents, and world writes are turned into local values
 * against the current parent. Each placement write takes a new change stamp. Hierarchy edits must
 * keep the parent pointer in step with the one list that holds the transform: its parent's
 * children or its scene's roots.
 */
#include "platform/transform.h"

#include "platform/errors.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace nb {

// A root outside a scene is in no list, so callers that accept one test for it before asking.
std::vector<Transform*>& Transform::siblingList() const {
    if (parent_) return parent_->children_;
    Scene* scene = sceneObject()->scene();
    if (!scene) throw UsageError("a detached root has no siblings; give it a parent or place it in a scene");
    return scene->roots_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the transform itself, so this also refuses making it its own parent. A
    // cycle would leave the walks up the parents without an end.
    if (parent && parent->IsChildOf(this))
        throw UsageError("SetParent: \"" + name() + "\" cannot become a child of its own descendant \"" +
                         parent->name() + "\"; detach that descendant first");
    // Read before the parent changes, because these values are derived through the old one.
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();

    SceneObject* go = sceneObject();
    Scene* oldScene = go->scene();
    // The old list has to be found while parent_ still names the old parent.
    if (parent_ || oldScene) {
        auto& siblings = siblingList();
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    // Without a new parent the object becomes a root of the scene it was in, or stays outside any
    // scene.
    Scene* newScene = parent ? parent->sceneObject()->scene() : oldScene;
    if (parent) {
        parent->children_.push_back(this);
    } else if (newScene) {
        newScene->roots_.push_back(this);
    }
    if (newScene != oldScene) go->MoveToScene(newScene);

    if (worldPositionStays) {
        // These setters convert against the new parent, which is already in place.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vec3 parentScale = parent ? parent->lossyScale() : Vec3::one;
        // A world scale of 6 under a parent scale of 2 becomes 3 locally; under a parent scale of
        // 0 the world value is kept, avoiding a division by zero.
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
    }
    // Needed even when the local values are kept, since the world placement can differ under the
    // new parent.
    Changed();
    go->RefreshTree();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("Transform::GetChild(" + std::to_string(index) + ") on \"" + name() +
                                "\" with " + std::to_string(childCount()) + " children");
    return children_[size_t(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_ && !sceneObject()->scene()) return 0;
    const auto& siblings = siblingList();
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_ && !sceneObject()->scene()) return;
    auto& siblings = siblingList();
    // Taken out first, so the index counts positions among the others: moving A to 1 in A, B, C
    // gives B, A, C.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, int(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (!parent_ && !sceneObject()->scene()) return;
    // The size is one past the end once this transform is taken out; the clamp in SetSiblingIndex
    // brings it back.
    SetSiblingIndex(int(siblingList().size()));
}

// Each part picks the first child with that name, without trying a later namesake if the rest of
// the path fails. Empty parts are skipped, so "a//b" equals "a/b", and a path without any name
// gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : at->children_)
            if (child->sceneObject()->name == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform* Transform::root() const {
    const Transform* at = this;
    while (at->parent_)
        at = at->parent_;
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* at = this; at; at = at->parent_)
        if (at == ancestor) return true;
    return false;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vec3 Transform::lossyScale() const {
    // The scale left after taking the world rotation out of the world matrix's 3x3 part; exact
    // for hierarchies without skew, an approximation (as the name says) otherwise.
    Mat4 world = localToWorldMatrix();
    Quat inverse = Quat::Inverse(rotation());
    Vec3 x = inverse * world.MultiplyVector(Vec3::right);
    Vec3 y = inverse * world.MultiplyVector(Vec3::up);
    Vec3 z = inverse * world.MultiplyVector(Vec3::forward);
    return {x.x, y.y, z.z};
}

void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Changed();
}

void Transform::SetRotation(Quat q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = (parent_ ? Quat::Inverse(parent_->rotation()) * q : q).normalized();
    Changed();
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::Translate(Vec3 translation, Space space) {
    // Self turns the offset by the rotation only, so scale does not change the distance moved.
    SetPosition(position() + (space == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Translate(Vec3 translation, const Transform& relativeTo) {
    SetPosition(position() + relativeTo.TransformDirection(translation));
}

void Transform::Rotate(Vec3 eulers, Space space) { Turn(Quat::Euler(eulers), space); }

void Transform::Rotate(Vec3 axis, float angle, Space space) { Turn(Quat::AngleAxis(angle, axis), space); }

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Turn(Quat turn, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float angle) {
    Quat turn = Quat::AngleAxis(angle, axis);
    // Turns the offset from the point: at (3, 0, 0), half a turn about the up axis through (1, 0,
    // 0) leads to (-1, 0, 0).
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 direction = target - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quat::LookRotation(direction, worldUp));
}

} // namespace nb
