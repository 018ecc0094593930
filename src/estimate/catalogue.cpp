#include "estimate/catalogue.h"

namespace estimate {

std::optional<layout::Material> materialOfKey(std::string_view key) {
    for (const Material& m : kCatalogue) {
        if (m.key == key) return m.count;
    }
    return std::nullopt;
}

}  // namespace estimate
