// Pasted text onto the link list, on both roads.
#include "download/LinkList.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class TAlwaysOK : public mw::ILinkListPrompt {
  public:
    bool ShowLinkMessage(const std::string&) override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TAlwaysOK prompt;
    for (bool anySite : {false, true}) {
        mw::TLinkList list;
        list.AnySite = anySite;
        list.Paste(text, prompt);
        if (!list.Links.empty()) list.Remove({0, static_cast<int>(list.Links.size()) - 1});
    }
    return 0;
}
