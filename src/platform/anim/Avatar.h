#pragma once
// A humanoid bone map: which child transform of the animated object is which body bone.
// Models have no rig files here; their bones are named children, found by path or name.
#include <map>
#include <string>
#include <utility>

namespace eng {

// Numbered as the game's humanoid rig numbers them (the head is 10, the shoulders 11 and 12).
enum class HumanBodyBones {
    Hips = 0,
    LeftUpperLeg = 1,
    RightUpperLeg = 2,
    LeftLowerLeg = 3,
    RightLowerLeg = 4,
    LeftFoot = 5,
    RightFoot = 6,
    Spine = 7,
    Chest = 8,
    Neck = 9,
    Head = 10,
    LeftShoulder = 11,
    RightShoulder = 12,
    LeftUpperArm = 13,
    RightUpperArm = 14,
    LeftLowerArm = 15,
    RightLowerArm = 16,
    LeftHand = 17,
    RightHand = 18,
    LeftToes = 19,
    RightToes = 20,
    LeftEye = 21,
    RightEye = 22,
    Jaw = 23,
    UpperChest = 54,
    LastBone = 55,
};

class Avatar {
public:
    explicit Avatar(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // `path` is a child path ("Root/Global/Position/Hips") or a bare name found at any depth.
    Avatar& SetBone(HumanBodyBones bone, std::string path) {
        bones_[bone] = std::move(path);
        return *this;
    }
    const std::string* BonePath(HumanBodyBones bone) const {
        auto it = bones_.find(bone);
        return it == bones_.end() ? nullptr : &it->second;
    }
    bool isHuman() const { return !bones_.empty(); }

private:
    std::string name_;
    std::map<HumanBodyBones, std::string> bones_;
};

}  // namespace eng
