// Sentences with numbered placeholders, the way the translations carry them.
#pragma once

#include <string>
#include <vector>

namespace mw {

// text with its "%1".."%9" replaced by values[0..8], in one pass: a value that holds "%2" stays
// as it is; a placeholder without a value stays too.
std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& values);

} // namespace mw
