/*
 * Binds component methods named in JSON to components and calls them in list order. Load sizes the
 * list, then gives each object reference to detail::LoadObjectRef with a callback that picks the
 * component and sets passesValue. InvokeWith uses that flag to choose which of the type's two
 * method tables to search. Methods are kept by name and looked up again at each call, so an entry
 * whose method is not found is skipped without a message.
 */
#include "engine/core/CallbackList.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

namespace {

const char* ValueName(std::type_index t) {
    if (t == typeid(float)) return "a number";
    if (t == typeid(int)) return "a whole number";
    if (t == typeid(bool)) return "true or false";
    if (t == typeid(std::string)) return "a text";
    return "a value";
}

}  // namespace

void CallbackList::InvokeWith(const void* value) const {
    auto copy = calls;  // a callback may change the list it was called from
    for (auto& call : copy) {
        Component* c = call.target.get();
        if (!c) continue;
        std::function<void()> run;
        if (call.passesValue) {
            // The value is null for a plain Invoke and also when its type differs from the list's:
            // an int given to a float list is not converted, so the entries taking a value are
            // skipped.
            const ValueMethod* m = value ? c->type().FindValueMethod(call.method, valueType_) : nullptr;
            if (!m) continue;
            run = [m, c, value] { m->call(*c, value); };
        } else {
            auto* m = c->type().FindMethod(call.method);
            if (!m) continue;
            run = [m, c] { (*m)(*c); };
        }
        // Outside a world the method is called directly, and an exception from it goes to the
        // caller of Invoke and ends the list there.
        if (c->inWorld())
            c->world().RunGuarded(c, call.method.c_str(), run);
        else
            run();
    }
}

void FieldTraits<CallbackList>::Load(CallbackList& v, const Json& j, const LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of {\"object\", \"component\", \"method\"}");
    // All entries exist before any reference is resolved, because the callbacks below write to
    // them by index. They also hold the list's address, so the list must not move or shrink until
    // they have run.
    v.calls.assign(j.size(), {});
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Each entry gets its own context so that an error names it: the third entry of "onClick"
        // reports as "onClick[2]".
        LoadContext item = ctx;
        item.field = ctx.field + "[" + std::to_string(i) + "]";
        const Json& e = j[i];
        if (!e.is_object() || !e.contains("method") || !e["method"].is_string())
            item.Fail("expected {\"object\": path, \"method\": name}");
        std::string method = e["method"].get<std::string>();
        v.calls[i].method = method;
        CallbackList* list = &v;
        std::type_index valueType = v.valueType();
        detail::LoadObjectRef(
            e, item, [list, i, method, item, valueType](Object* o, const std::string& type) {
                bool withValue = valueType != typeid(void);
                Component* c = detail::FindComponentForRef(o, type, [&](Component* x) {
                    return x->type().FindMethod(method) ||
                           (withValue && x->type().FindValueMethod(method, valueType));
                });
                if (!c) {
                    std::string takes = withValue ? std::string(" taking nothing or ") + ValueName(valueType)
                                                  : " taking nothing";
                    item.Fail("no component on '" + o->path() + "' has a method '" + method + "'" + takes);
                }
                list->calls[i].target.Reset(c);
                // A method without arguments wins if the name is declared both ways. On a float
                // list, a name declared only with a float gives true here.
                list->calls[i].passesValue = !c->type().FindMethod(method);
            });
    }
}

// Targets go through ctx.Map to find their counterpart for the copy. The value type of dst is left
// as it was constructed.
void FieldTraits<CallbackList>::Copy(CallbackList& dst, const CallbackList& src, const CloneContext& ctx) {
    dst.calls.clear();
    for (auto& c : src.calls)
        dst.calls.push_back({Ref<Component>(ctx.Map(c.target.get())), c.method, c.passesValue});
}

// passesValue is not written, since Load works it out from the declared methods. An entry whose
// target is gone keeps its method name, with null for object and component.
Json FieldTraits<CallbackList>::Dump(const CallbackList& v) {
    Json out = Json::array();
    for (auto& c : v.calls) {
        Component* t = c.target.get();
        out.push_back(Json{{"object", t ? Json(t->object().path()) : Json()},
                           {"component", t ? Json(t->type().name) : Json()},
                           {"method", c.method}});
    }
    return out;
}

}  // namespace engine
