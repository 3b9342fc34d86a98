/*
 * Keeps object templates by path and copies object trees. Register stores a builder, Load runs it
 * on first use and keeps the detached result, and CopyTree makes a placed copy of such a template
 * or of a live object. ObjectCopier does the copying in passes that share one map from original
 * ids to copied ids. CopyTree then places the copy inside a creation batch, which holds callbacks
 * back until it stands in its place.
 */
#include "platform/resources.h"

#include "platform/engine.h"
#include "platform/errors.h"

#include <map>

namespace nb {

// ---------------------------------------------------------------------------------- templates
namespace {
struct TemplateEntry {
    TemplateBuilder builder;
    Ref<SceneObject> built;
};

// Being local to the function, the map exists even if Register is called during static
// initialisation. Adding paths leaves references to entries valid, which Load needs while a
// builder runs.
std::map<std::string, TemplateEntry>& Templates() {
    static std::map<std::string, TemplateEntry> templates;
    return templates;
}

std::string LastSegment(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

void Resources::Register(const std::string& path, TemplateBuilder builder) {
    // A new path gets an empty entry here. For a known path the built template is destroyed, so
    // the next Load uses the new builder.
    TemplateEntry& entry = Templates()[path];
    if (entry.built) DestroyImmediate(entry.built.get());
    entry = {std::move(builder), {}};
}

bool Resources::IsRegistered(const std::string& path) { return Templates().count(path) != 0; }

SceneObject* Resources::Load(const std::string& path) {
    auto found = Templates().find(path);
    if (found == Templates().end()) {
        Engine::Warn("Resources::Load: no template is registered at \"" + path + "\"");
        return nullptr;
    }
    TemplateEntry& entry = found->second;
    if (!entry.built) {
        SceneObject* root = SceneObject::CreateDetached(LastSegment(path));
        // Stored before the builder runs, so a builder that loads its own path gets the root under
        // construction instead of recursing without end.
        entry.built = root;
        entry.builder(*root);
    }
    return entry.built.get();
}

std::vector<SceneObject*> Resources::LoadAll(const std::string& folder) {
    // "Shop" becomes "Shop/", which keeps "Shopping/Cart" out; an empty folder matches every path.
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // Collected first, because Load runs builders and these may register more templates while the
    // map is being walked.
    std::vector<std::string> paths;
    for (const auto& [path, entry] : Templates())
        if (path.rfind(prefix, 0) == 0) paths.push_back(path);
    std::vector<SceneObject*> loaded;
    for (const std::string& path : paths)
        loaded.push_back(Load(path));
    return loaded;
}

void Resources::Clear() {
    for (auto& [path, entry] : Templates())
        if (entry.built) DestroyImmediate(entry.built.get());
}

// ------------------------------------------------------------------------------------ copies
// Builds a copy of a tree in three passes: the objects and placements, then an id for every
// component copy (so a Ref may point at a component copied later), then the components with
// the id remap active, so each Ref copy lands on its copied target.
class ObjectCopier {
  public:
    // Gives a whole copy or throws: on failure the ids that no clone has taken are released and
    // the partial tree is destroyed.
    SceneObject* Copy(const SceneObject& original) {
        SceneObject* root = CopyObjects(original);
        try {
            ReserveComponentIds(original);
            CopyComponents(original, *root);
        } catch (...) {
            for (ObjectId id : unusedIds_)
                IdReservation::Release(id);
            DestroyImmediate(root);
            throw;
        }
        return root;
    }
    const detail::IdRemap& remap() const { return remap_; }

    static void PlaceAsRoot(SceneObject* copy, Scene* scene) {
        scene->roots_.push_back(copy->transform());
        copy->MoveToScene(scene);
        copy->RefreshTree();
    }

  private:
    // Appends children in the original's order. CopyComponentsOf later pairs the two trees by
    // child index, so the order has to match.
    SceneObject* CopyObjects(const SceneObject& original) {
        auto* copy = SceneObject::CreateDetached(original.name);
        copy->activeSelf_ = original.activeSelf_;
        copy->layer_ = original.layer_;
        copy->tag_ = original.tag_;
        const Transform& from = *original.transform_;
        Transform& to = *copy->transform_;
        to.localPosition_ = from.localPosition_;
        to.localRotation_ = from.localRotation_;
        to.localScale_ = from.localScale_;
        to.Changed();
        remap_.copies[original.id().key()] = copy->id();
        remap_.copies[from.id().key()] = to.id();
        for (const Transform* child : from.children_) {
            SceneObject* childCopy = CopyObjects(*child->sceneObject());
            childCopy->transform_->parent_ = &to;
            to.children_.push_back(childCopy->transform_);
        }
        return copy;
    }

    void ReserveComponentIds(const SceneObject& original) {
        // Index 0 is skipped here and in CopyComponentsOf, since CopyObjects has already paired
        // the transform. A missing cloner is found before any component is copied.
        for (size_t i = 1; i < original.components_.size(); ++i) {
            const Component& c = *original.components_[i];
            if (!c.cloner_)
                throw UsageError("Instantiate: a component on \"" + original.name +
                                 "\" cannot be copied; give its class a copy constructor");
            ObjectId id = IdReservation::Reserve();
            unusedIds_.push_back(id);
            remap_.copies[c.id().key()] = id;
        }
        for (const Transform* child : original.transform_->children_)
            ReserveComponentIds(*child->sceneObject());
    }

    void CopyComponents(const SceneObject& original, SceneObject& copy) {
        // The active remap is global, so the destructor clears it even when a copy constructor
        // throws; otherwise later Ref copies would still be remapped.
        struct ActiveRemap {
            explicit ActiveRemap(const detail::IdRemap* remap) { detail::g_activeRemap = remap; }
            ~ActiveRemap() { detail::g_activeRemap = nullptr; }
        } active(&remap_);
        CopyComponentsOf(original, copy);
    }

    void CopyComponentsOf(const SceneObject& original, SceneObject& copy) {
        for (size_t i = 1; i < original.components_.size(); ++i) {
            const Component& from = *original.components_[i];
            ObjectId id = remap_.copies.at(from.id().key());
            // The clone takes the id claimed here, the one that copied Refs already point to. The
            // id leaves unusedIds_ only once the clone exists, so Copy can release it if the copy
            // constructor throws.
            IdReservation::ClaimNext(id);
            std::unique_ptr<Component> clone = from.cloner_(from);
            std::erase(unusedIds_, id);
            clone->cloner_ = from.cloner_;
            clone->object_ = &copy;
            copy.components_.push_back(std::move(clone));
        }
        const auto& fromChildren = original.transform_->children_;
        const auto& toChildren = copy.transform_->children_;
        for (size_t i = 0; i < fromChildren.size(); ++i)
            CopyComponentsOf(*fromChildren[i]->sceneObject(), *toChildren[i]->sceneObject());
    }

    detail::IdRemap remap_;
    std::vector<ObjectId> unusedIds_;
};

namespace detail {

SceneObject* CopyTree(const SceneObject* original, const CopyPlacement& placement, ObjectId* track) {
    if (!original)
        throw NullError("Instantiate: the original is missing; check the template path given to "
                        "Resources::Load (register it with Resources::Register) or the Ref it came from");
    Engine* engine = Engine::TryCurrent();
    Scene* scene =
        placement.parent ? placement.parent->sceneObject()->scene() : &Engine::Current().activeScene();

    // Read from the original, because a detached copy knows only its local placement: a child at
    // local x 1 under a parent at x 10 is at world x 11, but its copy alone stands at 1.
    Vec3 worldPosition = original->transform()->position();
    Quat worldRotation = original->transform()->rotation();
    ObjectCopier copier;
    SceneObject* copy = copier.Copy(*original);
    copy->name += "(Clone)";
    // On entry track holds an id from the original tree, on return its copy's id; an id from
    // elsewhere makes at() throw.
    if (track) *track = copier.remap().copies.at(track->key());

    // Callbacks wait until the copy stands complete at its place.
    if (engine) engine->BeginCreationBatch();
    struct BatchEnd {
        Engine* engine;
        ~BatchEnd() {
            if (engine) engine->EndCreationBatch();
        }
    } batchEnd{engine};

    Transform* t = copy->transform();
    if (placement.parent) {
        t->SetParent(placement.parent, false);
        // SetParent has kept the local placement; this restores the original's world position and
        // rotation. Local scale is untouched, so world size follows the new parent.
        if (placement.worldPositionStays) t->SetPositionAndRotation(worldPosition, worldRotation);
    } else if (scene) {
        ObjectCopier::PlaceAsRoot(copy, scene);
    }
    if (placement.atWorldPlacement) t->SetPositionAndRotation(placement.position, placement.rotation);
    return copy;
}

} // namespace detail

} // namespace nb
