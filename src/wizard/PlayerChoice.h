// Which program plays a file: the desktop's handler for its media type, found as the desktop does
// (mimeapps.list defaults, added and removed associations, then each applications folder's
// mimeinfo.cache), passing over this program's own entry, so "Play" never opens the file here
// again. Plain logic over the folders given; GUI thread.
#pragma once

#include <string>
#include <vector>

namespace mw {

struct TDesktopFolders {
    // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS (each holds mimeapps.list).
    std::vector<std::string> Config;
    // $XDG_DATA_HOME, then $XDG_DATA_DIRS (each holds applications/).
    std::vector<std::string> Data;
};

// The path of the desktop entry of the first handler for mimeType that is not ownId ("x.desktop")
// and whose entry file exists; "" when there is none.
std::string PlayerEntryFor(const std::string& mimeType, const TDesktopFolders& folders,
                           const std::string& ownId);

// The program and arguments of a desktop entry's Exec line for one local file: quoting undone,
// %f %F %u %U become the file (a file: address for %u %U), the other field codes go, and the file
// is appended when the line has no field for it. Empty for an empty or unbalanced line.
std::vector<std::string> ExecArguments(const std::string& exec, const std::string& file,
                                       const std::string& url);

} // namespace mw
