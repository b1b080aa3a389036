/*
 * Turns an argument kind into a phrase, article included, that fits inside a message.
 */
#include "platform/core/Methods.h"

namespace Engine {

const char* DescribeArgumentKind(MethodArgumentKind kind) {
    switch (kind) {
        case MethodArgumentKind::None:
            return "no argument";
        case MethodArgumentKind::Int:
            return "an int";
        case MethodArgumentKind::Float:
            return "a float";
        case MethodArgumentKind::Bool:
            return "a bool";
        case MethodArgumentKind::Text:
            return "text";
        case MethodArgumentKind::Object:
            return "an object";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "an unknown argument";
}

}  // namespace Engine
