// Crt: creation of scene objects from object templates (platform/resources.h) or primitive
// shapes, placed by a Tf record (world position t, rotation q, local scale s), optionally
// destroyed after a delay, and random objects scattered over a box with an optional spacing.
//
// A missing template or parent follows Instantiate's rules (nb::NullError for a missing
// template); Crt adds no checks of its own. Created objects need a running Engine.
//
// Depends on: platform/resources.h, platform/engine.h, platform/render (meshes, renderers),
// util/Rnd.h, util/Tf.h, util/Q.h.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/scene_object.h"
#include "util/Tf.h"

namespace nb {

// How RndGo turns the object it creates.
enum class RotType { Def = 0, Rnd = 1, Rot = 2 }; // the template's own, a random heading, the given one

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Crt {
  public:
    // The "Main/Effect" template at pos under parent (the game gives its game controller's
    // placement), tinted col, gone 1 s later.
    static void Effect(Vec3 pos, Color col, Transform* parent);

    // A primitive shape (mesh and renderer, no collider) at tf, tinted col — white when col is
    // exactly (0, 0, 0, 0) — renamed when name is not empty, then put under parTf keeping its
    // world placement.
    static SceneObject* Pri(PrimitiveType type, const Tf& tf, Color col = Color::clear,
                            const std::string& name = "", Transform* parTf = nullptr);

    // goPf copied under parTf at tf (world position and rotation, local scale), renamed when
    // name is not empty; returns the copy's T (the copy itself for SceneObject).
    template <class T = SceneObject>
    static T* Go(const SceneObject* goPf, const Tf& tf, const std::string& name = "",
                 Transform* parTf = nullptr) {
        return Pick<T>(Place(goPf, tf, name, parTf));
    }
    // As Go, destroyed time seconds later.
    template <class T = SceneObject>
    static T* DstGo(const SceneObject* goPf, const Tf& tf, float time, const std::string& name = "",
                    Transform* parTf = nullptr) {
        SceneObject* go = Place(goPf, tf, name, parTf);
        Destroy(go, time);
        return Pick<T>(go);
    }
    // As Go, T taken from the descendant reached by the child indices childs.
    template <class T = SceneObject>
    static T* GoChild(const SceneObject* goPf, const Tf& tf, const std::vector<int>& childs,
                      const std::string& name = "", Transform* parTf = nullptr) {
        return Pick<T>(Descendant(Place(goPf, tf, name, parTf), childs));
    }
    template <class T = SceneObject>
    static T* DstGoChild(const SceneObject* goPf, const Tf& tf, float time, const std::vector<int>& childs,
                         const std::string& name = "", Transform* parTf = nullptr) {
        SceneObject* go = Place(goPf, tf, name, parTf);
        Destroy(go, time);
        return Pick<T>(Descendant(go, childs));
    }

    using Templates = std::vector<const SceneObject*>;

    // A template drawn from goPfs, at pos, turned as rt says, under parTf.
    static SceneObject* RndGo(Vec3 pos, const Templates& goPfs, RotType rt = RotType::Def, Quat rot = {},
                              Transform* parTf = nullptr);
    static SceneObject* RndGo(Vec3 a, Vec3 b, const Templates& goPfs, RotType rt = RotType::Def,
                              Quat rot = {},
                              Transform* parTf = nullptr); // at a random point of the box a..b
    static std::vector<SceneObject*> RndGos(Vec3 a, Vec3 b, const Templates& goPfs, int n,
                                            RotType rt = RotType::Def, Quat rot = {},
                                            Transform* parTf = nullptr);
    // Spaced: the new objects and the objects of gos (which count toward n) stay at least dis
    // apart. Gives up after 100000 draws in all and returns the objects made so far.
    static std::vector<SceneObject*> RndGos(Vec3 a, Vec3 b, const Templates& goPfs, int n, float dis,
                                            RotType rt = RotType::Def, Quat rot = {},
                                            Transform* parTf = nullptr);
    static std::vector<SceneObject*> RndGos(Vec3 a, Vec3 b, const std::vector<SceneObject*>& gos,
                                            const Templates& goPfs, int n, float dis,
                                            RotType rt = RotType::Def, Quat rot = {},
                                            Transform* parTf = nullptr);

  private:
    static SceneObject* Place(const SceneObject* goPf, const Tf& tf, const std::string& name,
                              Transform* parTf);
    static SceneObject* Descendant(SceneObject* go,
                                   const std::vector<int>& childs); // std::out_of_range past a child
    template <class T> static T* Pick(SceneObject* go) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return go;
        } else {
            return go->GetComponent<T>();
        }
    }
};

} // namespace nb
