// SceneManager: scene builders by name, and scene loading.
//
//   SceneManager::Register("Main", [](Scene& scene) { BuildMain(); });  // at start-up
//   SceneManager::LoadScene("Main");      // replaces the active scene at the end of the frame
//   SceneManager::GetActiveScene().name()
//   SceneManager::Names()                 every registered name, in alphabetical order
//
// Loading destroys every object of the active scene (OnDisable/OnDestroy run), then runs the
// builder into a fresh scene of that name; objects passed to DontDestroyOnLoad stay. The new
// objects get OnCreate/OnEnable once the builder has returned, and OnStart in the next frame.
// Loading a name that was never registered throws nb::UsageError at the LoadScene call.
//
// Depends on: engine.h, scene.h.
#pragma once

#include "platform/scene.h"

#include <functional>
#include <string>
#include <vector>

namespace nb {

using SceneBuilder = std::function<void(Scene&)>;

struct SceneManager {
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> Names();
    static const SceneBuilder& Builder(const std::string& name); // nb::UsageError when missing
    static void LoadScene(const std::string& name);
    static Scene& GetActiveScene();
};

} // namespace nb
