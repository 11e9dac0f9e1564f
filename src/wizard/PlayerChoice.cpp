#include "wizard/PlayerChoice.h"

#include "app/ProfileFile.h"
#include "app/UtilFuncs.h"

#include <algorithm>

namespace mw {

namespace {

std::vector<std::string> EntryIds(const std::string& value) {
    std::vector<std::string> ids;
    for (const std::string& id : SplitByDelimiter(value, ";"))
        if (!Trim(id).empty()) ids.push_back(Trim(id));
    return ids;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// An entry id names applications/a-b.desktop as "a-b.desktop" or, below a sub-folder, "a-b.desktop"
// for applications/a/b.desktop; the plain form is looked for first.
std::string EntryPath(const std::string& id, const TDesktopFolders& folders) {
    if (id.find('/') != std::string::npos || id.rfind('.', 0) == 0) return ""; // never outside the folders
    for (const std::string& data : folders.Data) {
        const std::string apps = AddTrailingBackslash(data) + "applications/";
        if (FileExists(apps + id)) return apps + id;
        const size_t dash = id.find('-');
        if (dash != std::string::npos) {
            std::string nested = id;
            nested[dash] = '/';
            if (FileExists(apps + nested)) return apps + nested;
        }
    }
    return "";
}

} // namespace

std::string PlayerEntryFor(const std::string& mimeType, const TDesktopFolders& folders,
                           const std::string& ownId) {
    std::vector<std::string> lists;
    for (const std::string& c : folders.Config)
        lists.push_back(AddTrailingBackslash(c) + "mimeapps.list");
    for (const std::string& d : folders.Data)
        lists.push_back(AddTrailingBackslash(d) + "applications/mimeapps.list");
    std::vector<std::string> candidates, removed;
    for (const std::string& path : lists) {
        const TProfileFile list(path);
        if (!list.Exists()) continue;
        for (const std::string& id : EntryIds(list.ReadString("Default Applications", mimeType, "")))
            candidates.push_back(id);
    }
    for (const std::string& path : lists) {
        const TProfileFile list(path);
        if (!list.Exists()) continue;
        for (const std::string& id : EntryIds(list.ReadString("Added Associations", mimeType, "")))
            if (!Contains(removed, id)) candidates.push_back(id);
        for (const std::string& id : EntryIds(list.ReadString("Removed Associations", mimeType, "")))
            removed.push_back(id);
    }
    for (const std::string& data : folders.Data) {
        const TProfileFile cache(AddTrailingBackslash(data) + "applications/mimeinfo.cache");
        for (const std::string& id : EntryIds(cache.ReadString("MIME Cache", mimeType, "")))
            if (!Contains(removed, id)) candidates.push_back(id);
    }
    for (const std::string& id : candidates) {
        if (id == ownId) continue;
        const std::string path = EntryPath(id, folders);
        if (!path.empty()) return path;
    }
    return "";
}

std::vector<std::string> ExecArguments(const std::string& exec, const std::string& file,
                                       const std::string& url) {
    std::vector<std::string> args;
    std::string word;
    bool inWord = false, quoted = false, placed = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (c == '%' && i + 1 < exec.size()) {
            const char code = exec[++i];
            inWord = true;
            if (code == '%')
                word += '%';
            else if (code == 'f' || code == 'F')
                word += file, placed = true;
            else if (code == 'u' || code == 'U')
                word += url, placed = true;
            else if (word.empty() && !quoted)
                inWord = false; // %i %c %k and the deprecated ones: nothing
        } else if (quoted) {
            if (c == '"')
                quoted = false;
            else if (c == '\\' && i + 1 < exec.size())
                word += exec[++i];
            else
                word += c;
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) args.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return {};
    if (inWord) args.push_back(word);
    if (args.empty()) return {};
    if (!placed) args.push_back(file);
    return args;
}

} // namespace mw
