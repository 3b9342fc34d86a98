// VarTime<T> and the fields VarTimeSet reaches by name: a delayed assignment in which the last
// request on a field wins.
//
//   class Door : public MB { public: VarTime<float> openness; };
//   const bool kDoorFields = VarTimeFields::Add("openness", &Door::openness);   // in door.cpp
//   A::GC()->VarTimeSet(door, "openness", Boxed{1.0f}, 0.5f);   // 0.5 s later, unless re-set
//
// VarTimeSet stamps the field's holder with the game clock at once (keeping its value) and
// assigns the value `time` seconds later only if no later request has stamped it meanwhile.
// T must be one of Boxed's value types.
//
// Depends on: core/game_controller.h, platform/reflection.h (Boxed), platform/engine.h (time).
#pragma once

#include "core/game_controller.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/reflection.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace nb {

class Object;

template <class T> struct VarTime {
    T value{};
    float time = 0; // game clock (scaled seconds) when the value was set

    VarTime() = default;
    VarTime(T value_, float time_) : value(std::move(value_)), time(time_) {}

    void Set(T newValue); // with the current game clock
    void Set(T newValue, float newTime) { value = std::move(newValue), time = newTime; }
    // Forwards to the game controller's VarTimeSet.
    static void Set(Object* obj, const std::string& name, T newValue, float time);
};

// One registered VarTime field: how to reach its holder on an object of the owning type.
struct VarTimeField {
    std::string name;
    std::function<bool(const Object&)> owns;                  // the object is of the owning type
    std::function<float(const Object&)> stamp;                // the holder's time
    std::function<void(Object&, float)> restamp;              // keep the value, new time
    std::function<void(Object&, const Boxed&, float)> assign; // nb::CastError for another type
};

class VarTimeFields {
  public:
    template <class C, class T> static bool Add(std::string name, VarTime<T> C::*member) {
        VarTimeField field;
        field.name = std::move(name);
        field.owns = [](const Object& o) { return dynamic_cast<const C*>(&o) != nullptr; };
        field.stamp = [member](const Object& o) { return (dynamic_cast<const C&>(o).*member).time; };
        field.restamp = [member](Object& o, float t) { (dynamic_cast<C&>(o).*member).time = t; };
        field.assign = [member](Object& o, const Boxed& v, float t) {
            (dynamic_cast<C&>(o).*member).Set(Unbox<T>(v), t);
        };
        Register(std::move(field));
        return true;
    }
    // A static holder of the owning type C.
    template <class C, class T> static bool AddStatic(std::string name, VarTime<T>* holder) {
        VarTimeField field;
        field.name = std::move(name);
        field.owns = [](const Object& o) { return dynamic_cast<const C*>(&o) != nullptr; };
        field.stamp = [holder](const Object&) { return holder->time; };
        field.restamp = [holder](Object&, float t) { holder->time = t; };
        field.assign = [holder](Object&, const Boxed& v, float t) { holder->Set(Unbox<T>(v), t); };
        Register(std::move(field));
        return true;
    }

    // The field `name` of obj's type (or a base's); nullptr when there is none.
    static const VarTimeField* Find(const Object& obj, std::string_view name);

  private:
    template <class T> static T Unbox(const Boxed& v) {
        if (const T* held = std::get_if<T>(&v)) return *held;
        throw CastError(std::string("VarTimeSet: a ") + BoxedTypeName(v) +
                        " cannot go into this VarTime field");
    }
    static void Register(VarTimeField field);
};

template <class T> void VarTime<T>::Set(T newValue) { Set(std::move(newValue), Time::time()); }

template <class T> void VarTime<T>::Set(Object* obj, const std::string& name, T newValue, float time) {
    GameController::Instance()->VarTimeSet(obj, name, Boxed{std::move(newValue)}, time);
}

} // namespace nb
