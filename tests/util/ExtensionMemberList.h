// The shortcut families' member list, written once: (result, name, parameter types after the
// receiver). Generic members take T = Transform here. ExtensionSceneObject_test.cpp checks
// every entry against each of the four families, so a member missing from one of them, or one
// with another signature, fails the build.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One block of 17 entries for a vector-valued property: a getter and 16 setters. L is pasted into
// the names, so p yields Tp, TpX, TpXy, TpDyz and so on; the leading T is a plain token here, not
// the type parameter. Names with D add to the present value, the others replace it. The
// parentheses around the parameter types keep a list such as (float, float) a single macro
// argument. The block is used five times, giving 85 of the 200 entries, so one line added here
// means five more members in each family and a total of 205.
#define NB_EXT_PLACEMENT_MEMBERS(M, L)                                                                       \
    M(Vec3, T##L, ())                                                                                        \
    M(void, T##L, (Vec3))                                                                                    \
    M(void, T##L, (float, float, float))                                                                     \
    M(void, T##L##X, (float))                                                                                \
    M(void, T##L##Y, (float))                                                                                \
    M(void, T##L##Z, (float))                                                                                \
    M(void, T##L##Xy, (float, float))                                                                        \
    M(void, T##L##Xz, (float, float))                                                                        \
    M(void, T##L##Yz, (float, float))                                                                        \
    M(void, T##L##D, (Vec3))                                                                                 \
    M(void, T##L##D, (float, float, float))                                                                  \
    M(void, T##L##Dx, (float))                                                                               \
    M(void, T##L##Dy, (float))                                                                               \
    M(void, T##L##Dz, (float))                                                                               \
    M(void, T##L##Dxy, (float, float))                                                                       \
    M(void, T##L##Dxz, (float, float))                                                                       \
    M(void, T##L##Dyz, (float, float))

// M(result, name, (params)) for plain members, G(result, name, (params)) for members generic in T.
#define NB_EXT_MEMBERS(M, G)                                                                                 \
    G(Transform*, Gc, ())                                                                                    \
    G(Transform*, Gcic, ())                                                                                  \
    G(Transform*, Gcip, ())                                                                                  \
    G(std::vector<Transform*>, Gcs, ())                                                                      \
    G(std::vector<Transform*>, Gcsic, ())                                                                    \
    G(std::vector<Transform*>, Gcsip, ())                                                                    \
    G(std::vector<Transform*>, Gca, ())                                                                      \
    G(bool, Contains, ())                                                                                    \
    M(Transform*, Parent, (int))                                                                             \
    M(SceneObject*, ParentGo, (int))                                                                         \
    G(Transform*, Parent, (int))                                                                             \
    M(Transform*, Sibling, (int))                                                                            \
    M(SceneObject*, SiblingGo, (int))                                                                        \
    G(Transform*, Sibling, (int))                                                                            \
    M(Transform*, Child, (const std::vector<int>&))                                                          \
    M(Transform*, Child, (std::string_view))                                                                 \
    M(SceneObject*, ChildGo, (const std::vector<int>&))                                                      \
    M(SceneObject*, ChildGo, (std::string_view))                                                             \
    G(Transform*, Child, (const std::vector<int>&))                                                          \
    G(Transform*, Child, (std::string_view))                                                                 \
    M(Transform*, ParentChild, (int, const std::vector<int>&))                                               \
    M(Transform*, ParentChild, (int, std::string_view))                                                      \
    M(SceneObject*, ParentChildGo, (int, const std::vector<int>&))                                           \
    M(SceneObject*, ParentChildGo, (int, std::string_view))                                                  \
    G(Transform*, ParentChild, (int, const std::vector<int>&))                                               \
    G(Transform*, ParentChild, (int, std::string_view))                                                      \
    M(std::vector<Transform*>, Childs, ())                                                                   \
    M(std::vector<SceneObject*>, ChildGos, ())                                                               \
    G(std::vector<Transform*>, Childs, ())                                                                   \
    M(Transform*, Find, (std::string_view))                                                                  \
    M(SceneObject*, FindGo, (std::string_view))                                                              \
    G(Transform*, Find, (std::string_view))                                                                  \
    M(void, Active, (bool))                                                                                  \
    M(void, Hide, ())                                                                                        \
    M(void, Show, ())                                                                                        \
    M(void, SiblingActive, (bool, int))                                                                      \
    M(void, SiblingHide, (int))                                                                              \
    M(void, SiblingShow, (int))                                                                              \
    M(void, ParentActive, (bool, int))                                                                       \
    M(void, ParentHide, (int))                                                                               \
    M(void, ParentShow, (int))                                                                               \
    M(void, ChildActive, (bool, const std::vector<int>&))                                                    \
    M(void, ChildActive, (bool, std::string_view))                                                           \
    M(void, ChildHide, (const std::vector<int>&))                                                            \
    M(void, ChildHide, (std::string_view))                                                                   \
    M(void, ChildShow, (const std::vector<int>&))                                                            \
    M(void, ChildShow, (std::string_view))                                                                   \
    M(void, ParentChildActive, (bool, int, const std::vector<int>&))                                         \
    M(void, ParentChildActive, (bool, int, std::string_view))                                                \
    M(void, ParentChildHide, (int, const std::vector<int>&))                                                 \
    M(void, ParentChildHide, (int, std::string_view))                                                        \
    M(void, ParentChildShow, (int, const std::vector<int>&))                                                 \
    M(void, ParentChildShow, (int, std::string_view))                                                        \
    M(Vec3, TfDir, (Vec3))                                                                                   \
    M(Vec3, TfDir, (float, float, float))                                                                    \
    M(Vec3, TfInvDir, (Vec3))                                                                                \
    M(Vec3, TfInvDir, (float, float, float))                                                                 \
    M(Vec3, TfPnt, (Vec3))                                                                                   \
    M(Vec3, TfPnt, (float, float, float))                                                                    \
    M(Vec3, TfInvPnt, (Vec3))                                                                                \
    M(Vec3, TfInvPnt, (float, float, float))                                                                 \
    M(Vec3, TfVec, (Vec3))                                                                                   \
    M(Vec3, TfVec, (float, float, float))                                                                    \
    M(Vec3, TfInvVec, (Vec3))                                                                                \
    M(Vec3, TfInvVec, (float, float, float))                                                                 \
    M(void, TfLookAt, (const Transform*))                                                                    \
    M(void, TfLookAt, (const Transform*, Vec3))                                                              \
    M(void, TfLookAt, (Vec3))                                                                                \
    M(void, TfLookAt, (Vec3, Vec3))                                                                          \
    M(void, TfRot, (float, float, float))                                                                    \
    M(void, TfRot, (Vec3))                                                                                   \
    M(void, TfRot, (float, float, float, Space))                                                             \
    M(void, TfRot, (Vec3, Space))                                                                            \
    M(void, TfRot, (Vec3, float))                                                                            \
    M(void, TfRot, (Vec3, float, Space))                                                                     \
    M(void, TfRotAround, (Vec3, Vec3, float))                                                                \
    M(void, TfTra, (float, float, float))                                                                    \
    M(void, TfTra, (Vec3))                                                                                   \
    M(void, TfTra, (float, float, float, Space))                                                             \
    M(void, TfTra, (Vec3, Space))                                                                            \
    M(void, TfTra, (float, float, float, const Transform*))                                                  \
    M(void, TfTra, (Vec3, const Transform*))                                                                 \
    M(void, SibIdx, (int))                                                                                   \
    M(int, SibIdx, ())                                                                                       \
    M(void, SibFirst, ())                                                                                    \
    M(void, SibLast, ())                                                                                     \
    M(void, Parent, (Transform*))                                                                            \
    M(void, Destroy, (float))                                                                                \
    G(void, DestroyChilds, (int, int))                                                                       \
    M(void, DestroyChilds, (int, int))                                                                       \
    M(Material*, RenMat, ())                                                                                 \
    M(std::vector<Material*>, RenMats, ())                                                                   \
    M(void, RenMatCol, (Color))                                                                              \
    M(void, RenMatCol, (const std::string&, Color))                                                          \
    M(Color, RenMatCol, ())                                                                                  \
    M(Color, RenMatCol, (const std::string&))                                                                \
    M(Color, UiCol, (Color))                                                                                 \
    M(std::vector<Material*>, MatLis, ())                                                                    \
    M(std::vector<Material*>, MatLisTransparent, ())                                                         \
    M(bool, Enabled, ())                                                                                     \
    M(bool, Tag, (std::string_view))                                                                         \
    M(Rigidbody*, Rb, ())                                                                                    \
    M(void, RbConstraints, (bool, bool, bool, bool, bool, bool))                                             \
    M(void, RbFreezeAll, ())                                                                                 \
    M(void, RbFreezePos, ())                                                                                 \
    M(void, RbFreezeRot, ())                                                                                 \
    M(void, RbNone, ())                                                                                      \
    M(void, RbV0, ())                                                                                        \
    M(void, RbUseG, (bool))                                                                                  \
    M(void, RbNoG, ())                                                                                       \
    NB_EXT_PLACEMENT_MEMBERS(M, p)                                                                           \
    NB_EXT_PLACEMENT_MEMBERS(M, lp)                                                                          \
    NB_EXT_PLACEMENT_MEMBERS(M, ls)                                                                          \
    NB_EXT_PLACEMENT_MEMBERS(M, e)                                                                           \
    NB_EXT_PLACEMENT_MEMBERS(M, le)                                                                          \
    M(Quat, Tr, ())                                                                                          \
    M(void, Tr, (Quat))                                                                                      \
    M(Quat, Tlr, ())                                                                                         \
    M(void, Tlr, (Quat))                                                                                     \
    M(Vec3, Ts, ())
