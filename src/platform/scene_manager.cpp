/*
 * Keeps scene builders in one process-wide table by name, and passes loading and the active scene
 * on to Engine::Current(), so registering a builder touches no Engine.
 */
#include "platform/scene_manager.h"

#include "platform/engine.h"
#include "platform/errors.h"

#include <map>

namespace nb {

namespace {
// Built on first use, so Register also works from static initialisers of other source files.
std::map<std::string, SceneBuilder>& Builders() {
    static std::map<std::string, SceneBuilder> builders;
    return builders;
}
} // namespace

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its earlier builder.
    Builders()[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return Builders().count(name) != 0; }

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders())
        names.push_back(name);
    return names;
}

const SceneBuilder& SceneManager::Builder(const std::string& name) {
    auto found = Builders().find(name);
    if (found == Builders().end())
        throw UsageError("no scene \"" + name + "\" is registered; call SceneManager::Register(\"" + name +
                         "\", builder) at start-up");
    return found->second;
}

void SceneManager::LoadScene(const std::string& name) { Engine::Current().RequestSceneLoad(name); }

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

} // namespace nb
