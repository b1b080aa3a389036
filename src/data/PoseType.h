#pragma once
// PoseType: the paint pose a character is shown in, handed to its animator as "PaintPose_ID".
// There is no member for 0; a value without a member is still a valid pose number.
#include <cstdint>
#include <string>

namespace Project::Core {

enum class PoseType : std::int32_t {
    Pose1 = 1,
    Pose2 = 2,
    Pose3 = 3,
    Pose4 = 4,
    Pose5 = 5,
};

// The member name ("Pose2"), or the decimal number for a value that has no member ("0").
inline std::string PoseTypeName(PoseType pose) {
    const auto value = static_cast<std::int32_t>(pose);
    if (value >= 1 && value <= 5) return "Pose" + std::to_string(value);
    return std::to_string(value);
}

}  // namespace Project::Core
