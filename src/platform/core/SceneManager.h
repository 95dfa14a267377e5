#pragma once
// Scenes are builder functions registered by name. A load replaces the active scene: its
// objects are destroyed (those kept across loads stay) and the builder makes the new ones.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

struct Scene {
    std::string name;
    int handle = 0;
    bool IsValid() const { return handle != 0; }
};

// A background load. Progress climbs to 0.9 over a few frames and holds there until
// allowSceneActivation is true; the switch then happens at the end of that frame.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    // True when the scene name was unknown: the operation ends at once and nothing changes.
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;
    int priority = 0;
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class World;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool isDone_ = false;
    bool failed_ = false;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    // Process-wide: scenes are part of the program, like its code.
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Every name registered so far, in order.
    static std::vector<std::string> RegisteredNames();

    // Replaces the active scene at the end of this frame.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene GetActiveScene();
    static std::vector<GameObject*> GetRootGameObjects();

    // Called after each load with the new scene; returns an id for RemoveSceneLoaded.
    static int AddSceneLoaded(std::function<void(const Scene&)> callback);
    static void RemoveSceneLoaded(int id);
};

}  // namespace eng
