#pragma once
// Helpers shared by the animation tests: a journal of state callbacks and a receiver of
// animation events.
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/Anim.h"
#include "support/TestWorld.h"

namespace anim_test {

using Journal = std::vector<std::string>;

// Writes "enter A", "update A", "exit A" (with "@layer" beyond the base layer) into a journal.
class RecordingBehaviour : public eng::StateMachineBehaviour {
public:
    Journal* journal = nullptr;
    std::string label;

    void OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&, int layer) override { Note("enter", layer); }
    void OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo&, int layer) override { Note("update", layer); }
    void OnStateExit(eng::Animator&, const eng::AnimatorStateInfo&, int layer) override { Note("exit", layer); }

private:
    void Note(const char* what, int layer) {
        if (!journal) return;
        std::string line = std::string(what) + " " + label;
        if (layer > 0) line += "@" + std::to_string(layer);
        journal->push_back(line);
    }
};

inline void Record(eng::AnimatorState& state, Journal* journal) {
    std::string label = state.name;
    state.AddBehaviour<RecordingBehaviour>([journal, label](RecordingBehaviour& b) {
        b.journal = journal;
        b.label = label;
    });
}

// Counts the named events it hears, with their last argument.
class EventReceiver : public eng::Behaviour {
public:
    std::vector<std::pair<std::string, eng::MessageArg>> calls;

    void Listen(const std::string& name) {
        RegisterMessage(name, [this, name](const eng::MessageArg& arg) { calls.emplace_back(name, arg); });
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += c.first == name;
        return n;
    }
};

inline testing_support::TestWorldOptions Frames(float frameTime) {
    testing_support::TestWorldOptions options;
    options.frameTime = frameTime;
    return options;
}

// Exact in binary, so that normalised times land on round values.
inline constexpr float kFrame = 1.0f / 16.0f;

}  // namespace anim_test
