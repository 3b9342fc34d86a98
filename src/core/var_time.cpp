#include "core/var_time.h"

#include <deque>

namespace nb {

namespace {
// A deque: routines keep pointers to fields while later ones register.
std::deque<VarTimeField>& Fields() {
    static std::deque<VarTimeField> fields;
    return fields;
}
} // namespace

void VarTimeFields::Register(VarTimeField field) { Fields().push_back(std::move(field)); }

const VarTimeField* VarTimeFields::Find(const Object& obj, std::string_view name) {
    for (const VarTimeField& field : Fields())
        if (field.name == name && field.owns(obj)) return &field;
    return nullptr;
}

} // namespace nb
