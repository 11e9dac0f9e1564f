// Replacing a small file so that a crash or a power cut leaves either the old or the new text,
// never a mix or an empty file: a temporary file beside it, flushed to the disk, renamed over the
// old one, and the folder flushed so that the rename itself is kept.
#pragma once

#include <string>

namespace mw {

// False with the system's reason in error (the old file is then as it was, and no temporary file
// is left).
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string& error);

} // namespace mw
