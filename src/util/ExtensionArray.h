// ExtensionArray: the operations of ExtensionList over arrays (std::vector used as a fixed
// array). The one difference: Add leaves the first array as it was and returns a new one.
//
// Depends on: util/ExtensionList.h.
#pragma once

#include <vector>

#include "util/ExtensionList.h"

namespace nb {

class ExtensionArray : public ExtensionList {
  public:
    template <class T> static std::vector<T> Add(const std::vector<T>& a, const std::vector<T>& add) {
        std::vector<T> joined = a;
        joined.insert(joined.end(), add.begin(), add.end());
        return joined;
    }
};

} // namespace nb
