#include "app/Placeholders.h"

namespace mw {

std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const size_t n = text[i] == '%' && next >= '1' && next <= '9' ? size_t(next - '1') : values.size();
        if (n < values.size()) {
            out += values[n];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace mw
