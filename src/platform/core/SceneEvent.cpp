/*
 * Binds events to component methods named as "Type.Method", and saves, loads and calls those
 * bindings. A binding made in code is resolved at once through AddPersistentCall; one read from
 * JSON is checked for form first and gets its objects in a deferred step of the load. Both routes
 * end in ResolveOn, which stores the component and method that InvokeCalls later uses. A call
 * passes either its own fixed argument or, when dynamic, the value the event was raised with.
 * Failures are reported as text that names the offending path, type or value.
 */
#include "platform/core/SceneEvent.h"

#include <cmath>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

namespace Engine {

namespace {

// Builds the "@Root/Child" form the readers accept by walking up the parents: Button under Panel
// under Canvas gives "@Canvas/Panel/Button". A component gives the path of its object; null or
// another kind of object gives an empty string.
std::string ScenePath(const Object* o) {
    const GameObject* g = dynamic_cast<const GameObject*>(o);
    if (!g) {
        const auto* c = dynamic_cast<const Component*>(o);
        if (!c) return "";
        g = c->gameObject();
    }
    std::string path = g->name();
    for (Transform* t = g->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return "@" + path;
}

// Splits "Type.Method" and finds both; false with the reason.
bool FindMethod(const std::string& method, const TypeInfo** type, const MethodInfo** info,
                std::string* why) {
    // Exactly one dot with text on both sides is required: "Door.Open" splits at 4 into "Door" and
    // "Open", while "Door", ".Open", "Door." and "A.B.C" are refused. The returns here use the
    // comma operator to set the reason and yield false.
    const size_t dot = method.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == method.size() ||
        method.find('.', dot + 1) != std::string::npos)
        return *why = "\"method\" is \"Type.Method\", not \"" + method + "\"", false;
    const std::string typeName = method.substr(0, dot);
    *type = TypeRegistry::Find(typeName);
    // A registered type that offers no way to fetch its component from an object cannot be a call
    // target, so it counts as unknown.
    if (!*type || !(*type)->getComponent)
        return *why = "unknown component type \"" + typeName + "\" in \"" + method + "\"", false;
    *info = (*type)->FindMethod(method.substr(dot + 1));
    if (!*info)
        return *why = typeName + " has no bindable method \"" + method.substr(dot + 1) + "\"",
               false;
    return true;
}

// Reads a fixed argument of `kind` from its file form; objects only check the form here.
bool ReadArgument(const Json& j, const std::string& method, const MethodInfo& info,
                  MethodArgument* out, std::string* why) {
    // The kind comes from the method, not from the JSON, so the stored argument matches what the
    // method expects.
    out->kind = info.argument;
    const std::string wanted = method + " takes " +
                               (info.argument == MethodArgumentKind::Object
                                    ? "a " + info.objectType
                                    : std::string(DescribeArgumentKind(info.argument)));
    // A case that breaks out has found the wrong JSON type and shares the message at the end;
    // other failures return their own.
    switch (info.argument) {
        case MethodArgumentKind::None:
            return *why = method + " takes no argument, but \"argument\" is given", false;
        case MethodArgumentKind::Int:
            // A number written with a fraction part, such as 3.0, is not an integer here and is
            // refused.
            if (!j.is_number_integer() && !j.is_number_unsigned()) break;
            // Compared as long long before narrowing: 3000000000 fits there but not in a 32-bit
            // int, and would otherwise be stored as a different number.
            if (j.get<long long>() < std::numeric_limits<int>::min() ||
                j.get<long long>() > std::numeric_limits<int>::max())
                return *why = wanted + ", and " + j.dump() + " is out of its range", false;
            out->intValue = j.get<int>();
            return true;
        case MethodArgumentKind::Float:
            // Whole numbers are accepted too, so 2 is a valid float argument.
            if (!j.is_number()) break;
            out->floatValue = j.get<float>();
            return true;
        case MethodArgumentKind::Bool:
            if (!j.is_boolean()) break;
            out->boolValue = j.get<bool>();
            return true;
        case MethodArgumentKind::Text:
            if (!j.is_string()) break;
            out->text = j.get<std::string>();
            return true;
        case MethodArgumentKind::Object:
            // The rfind call at position 0 tests for a leading "@". The object itself stays unset
            // until ResolveOn.
            if (j.is_null() || (j.is_string() && j.get<std::string>().rfind('@', 0) == 0))
                return true;
            return *why = wanted + " (\"@Root/Child\" or null), not " + j.dump(), false;
    }
    return *why = wanted + ", not " + JsonKind(j) + " " + j.dump(), false;
}

// Finds the component the call goes to and, for an object argument, the object; false with
// the reason.
bool ResolveOn(PersistentCall& call, GameObject* target, GameObject* argumentObject,
               bool argumentGiven, std::string* why) {
    // Looks the method up again from its name, so callers only need to have filled in call.method.
    const TypeInfo* type = nullptr;
    const MethodInfo* info = nullptr;
    if (!FindMethod(call.method, &type, &info, why)) return false;
    Component* component = type->getComponent(*target);
    if (!component)
        return *why = ScenePath(target) + " has no " + type->name + " component for " + call.method,
               false;
    call.target = Ref<GameObject>(target);
    call.component = Ref<Component>(component);
    call.info = *info;
    // A null argument object is allowed and leaves the argument null. Otherwise the method's own
    // lookup picks what it needs from the named object, for example a component on it.
    if (info->argument == MethodArgumentKind::Object && argumentGiven && argumentObject) {
        Object* object = info->objectOn(*argumentObject);
        if (!object)
            return *why = ScenePath(argumentObject) + " has no " + info->objectType +
                          " for the argument of " + call.method,
                   false;
        call.argument.object = Ref<Object>(object);
    }
    return true;
}

// Goes through the JSON writer, so a float is shown the way it is written in a file.
std::string FormatFloat(float f) {
    Json j = f;
    return j.dump();
}

}  // namespace

// No text means there is no fixed argument: the call is dynamic or its method takes none. A null
// object gives "null" instead, which keeps the two apart.
std::optional<std::string> PersistentCall::ArgumentText() const {
    if (dynamic) return std::nullopt;
    switch (argument.kind) {
        case MethodArgumentKind::None:
            return std::nullopt;
        case MethodArgumentKind::Int:
            return std::to_string(argument.intValue);
        case MethodArgumentKind::Float:
            return FormatFloat(argument.floatValue);
        case MethodArgumentKind::Bool:
            return argument.boolValue ? "true" : "false";
        case MethodArgumentKind::Text:
            return argument.text;
        case MethodArgumentKind::Object:
            return argument.object ? ScenePath(argument.object.get()) : std::string("null");
    }
    return std::nullopt;
}

bool PersistentCalls::InvokeCalls(const MethodArgument* value) const {
    if (calls_.empty()) return true;
    // Catches direct recursion and loops through other events, such as A calling B and B calling
    // A. Only the nested run is dropped; the outer one carries on with its remaining calls.
    if (invoking_) {
        Debug::LogError("A bound event calls itself through " + calls_.front().method +
                        (calls_.front().target ? " on " + calls_.front().target->name() : "") +
                        "; the repeat is skipped");
        return false;
    }
    invoking_ = true;
    // A call may destroy objects or rebind this event; work on a copy.
    const std::vector<PersistentCall> calls = calls_;
    for (const PersistentCall& call : calls) {
        Component* component = call.component.get();
        // Skips calls whose component is gone, and those that were never resolved and so have no
        // function to invoke.
        if (!component || !call.info.invoke) continue;
        if (call.dynamic) {
            // A dynamic call is skipped when the event was raised without a value.
            if (value) call.info.invoke(*component, *value);
        } else {
            call.info.invoke(*component, call.argument);
        }
    }
    invoking_ = false;
    return true;
}

// Checks run in a chain on ok, so the first failure keeps its reason and the later steps are
// skipped. The list changes only when the whole call has been resolved.
bool PersistentCalls::AddPersistentCall(GameObject* target, const std::string& method,
                                        const Json* argument, std::string* error) {
    std::string why;
    PersistentCall call;
    call.method = method;
    const TypeInfo* type = nullptr;
    const MethodInfo* info = nullptr;
    bool ok = target != nullptr;
    if (!ok) why = "no target object for " + method;
    ok = ok && FindMethod(method, &type, &info, &why);
    // A JSON null counts as no argument here. It is an error for number, bool and text methods,
    // means a null object for object methods, and is accepted by methods that take nothing.
    const bool given = argument && !argument->is_null();
    if (ok && info->argument != MethodArgumentKind::None &&
        info->argument != MethodArgumentKind::Object && !given)
        ok = false, why = method + " takes " + DescribeArgumentKind(info->argument);
    if (ok && argument && (given || info->argument == MethodArgumentKind::Object))
        ok = ReadArgument(*argument, method, *info, &call.argument, &why);
    else if (ok)
        call.argument.kind = info->argument;
    GameObject* argumentObject = nullptr;
    if (ok && info->argument == MethodArgumentKind::Object && given) {
        // ReadArgument has already made sure of the leading "@", which substr removes. The object
        // must exist now, as nothing is deferred on this route.
        argumentObject = GameObject::Find(argument->get<std::string>().substr(1));
        if (!argumentObject) ok = false, why = "no object at " + argument->dump();
    }
    ok = ok && ResolveOn(call, target, argumentObject, given, &why);
    if (!ok) {
        if (error) *error = why;
        return false;
    }
    calls_.push_back(std::move(call));
    return true;
}

// Replaces the list with the calls in the JSON and reports problems with their index, such as
// "[2]". It goes on after a bad entry so that one load shows the errors of the other entries too.
bool PersistentCalls::ReadCalls(const Json& j, const ReadState& s) {
    if (!j.is_array())
        return s.Error(
                   "expected a list of calls ({\"target\": \"@Path\", \"method\": "
                   "\"Type.Method\"}), found " +
                   JsonKind(j)),
               false;
    calls_.clear();
    // Sized once up front because the deferred steps keep pointers to these elements. The list
    // must not be resized or replaced before they have run. A rejected entry keeps its slot, and
    // InvokeCalls passes over it.
    calls_.resize(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        const ReadState at{s.context, s.where + "[" + std::to_string(i) + "]"};
        const Json& c = j[i];
        PersistentCall& call = calls_[i];
        if (!c.is_object()) {
            at.Error("a call is {\"target\": \"@Path\", \"method\": \"Type.Method\"}, not " +
                     JsonKind(c));
            ok = false;
            continue;
        }
        // Collects problems that do not prevent further checks, so one call can report several. A
        // missing or unknown method ends the checks early, since the rest depend on the method's
        // details.
        bool good = true;
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "target" && it.key() != "method" && it.key() != "argument" &&
                it.key() != "dynamic")
                at.Error("unknown field \"" + it.key() + "\""), good = false;
        if (!c.contains("target") || !c["target"].is_string() ||
            c["target"].get<std::string>().rfind('@', 0) != 0) {
            at.Error("a call needs a \"target\" naming an object (\"@Root/Child\")");
            good = false;
        }
        if (!c.contains("method") || !c["method"].is_string()) {
            at.Error("a call needs a \"method\" (\"Type.Method\")");
            ok = false;
            continue;
        }
        call.method = c["method"].get<std::string>();
        const TypeInfo* type = nullptr;
        const MethodInfo* info = nullptr;
        std::string why;
        if (!FindMethod(call.method, &type, &info, &why)) {
            at.Error(why);
            ok = false;
            continue;
        }
        if (c.contains("dynamic")) {
            if (!c["dynamic"].is_boolean()) {
                at.Error("field \"dynamic\": expected true or false");
                good = false;
            } else {
                call.dynamic = c["dynamic"].get<bool>();
            }
        }
        // Unlike in AddPersistentCall, an explicit null counts as given: it is valid for an object
        // argument and a type error for the other kinds.
        const bool given = c.contains("argument");
        if (call.dynamic) {
            if (given) {
                at.Error("a dynamic call takes the event's value; drop \"argument\"");
                good = false;
            } else if (dynamicKind_ == MethodArgumentKind::None) {
                at.Error("this event carries no value a dynamic call could pass");
                // placeholder
                good = false;
            } else if (info->argument != dynamicKind_) {
                // The kinds must be equal, with no conversion: an event that passes an int cannot
                // drive a method that takes a float.
                at.Error(call.method + " takes " +
                         (info->argument == MethodArgumentKind::Object
                              ? "a " + info->objectType
                              : std::string(DescribeArgumentKind(info->argument))) +
                         ", but this event passes " + DescribeArgumentKind(dynamicKind_));
                good = false;
            }
        } else if (given) {
            if (!ReadArgument(c["argument"], call.method, *info, &call.argument, &why))
                at.Error(why), good = false;
        } else if (info->argument != MethodArgumentKind::None) {
            at.Error(call.method + " takes " +
                     (info->argument == MethodArgumentKind::Object
                          ? "a " + info->objectType
                          : std::string(DescribeArgumentKind(info->argument))) +
                     "; give it as \"argument\"");
            good = false;
        }
        if (!good) {
            ok = false;
            continue;
        }
        const std::string target = c["target"].get<std::string>();
        // Stays empty for a null object argument, which the deferred step then treats as no object
        // to look up.
        const std::string argumentPath =
            info->argument == MethodArgumentKind::Object && given && c["argument"].is_string()
                ? c["argument"].get<std::string>()
                : "";
        PersistentCall* slot = &call;
        // Objects named here may not have been built yet, so the lookup waits for the loader. The
        // paths are captured by value and do not depend on the JSON still being there.
        s.context.Defer([slot, target, argumentPath, at](LoadContext& context) {
            // Without a resolver the target counts as not found and is reported like a wrong path.
            GameObject* object = context.resolver ? context.resolver(target.substr(1)) : nullptr;
            if (!object) return at.Error("no object at \"" + target + "\"");
            GameObject* argumentObject = nullptr;
            if (!argumentPath.empty()) {
                argumentObject =
                    context.resolver ? context.resolver(argumentPath.substr(1)) : nullptr;
                if (!argumentObject) return at.Error("no object at \"" + argumentPath + "\"");
            }
            std::string why;
            if (!ResolveOn(*slot, object, argumentObject, !argumentPath.empty(), &why))
                at.Error(why);
        });
    }
    // Covers only the checks made above. Failures in the deferred steps are reported through their
    // own errors and cannot change this result.
    return ok;
}

// Writes the form ReadCalls takes. Paths are built from the current hierarchy, so a renamed or
// moved target is saved under its new path.
Json PersistentCalls::WriteCalls() const {
    Json out = Json::array();
    for (const PersistentCall& call : calls_) {
        Json c = Json::object();
        c["target"] = call.target ? Json(ScenePath(call.target.get())) : Json(nullptr);
        c["method"] = call.method;
        // The flag is written only when true, and without an argument, because the reader refuses
        // the two together.
        if (call.dynamic) {
            c["dynamic"] = true;
        } else {
            switch (call.argument.kind) {
                // The key is left out entirely, since the reader rejects an argument for a method
                // that takes none.
                case MethodArgumentKind::None:
                    break;
                case MethodArgumentKind::Int:
                    c["argument"] = call.argument.intValue;
                    break;
                case MethodArgumentKind::Float:
                    c["argument"] = call.argument.floatValue;
                    break;
                case MethodArgumentKind::Bool:
                    c["argument"] = call.argument.boolValue;
                    break;
                case MethodArgumentKind::Text:
                    c["argument"] = call.argument.text;
                    break;
                case MethodArgumentKind::Object:
                    // An unset or destroyed object is written as null, which reads back as a null
                    // argument.
                    c["argument"] = call.argument.object
                                        ? Json(ScenePath(call.argument.object.get()))
                                        : Json(nullptr);
                    break;
            }
        }
        out.push_back(std::move(c));
    }
    return out;
}

// Forwards to the list itself, which knows the kind of value its event passes and needs it to
// check dynamic calls.
bool PersistentCallsCodec::Read(const Json& j, PersistentCalls& v, const ReadState& s) {
    return v.ReadCalls(j, s);
}

Json PersistentCallsCodec::Write(const PersistentCalls& v) {
    return v.WriteCalls();
}

}  // namespace Engine
