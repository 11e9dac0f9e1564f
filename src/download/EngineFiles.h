// File steps of the engine manager: bounded reads, new files only (never through a link, never
// over an existing file), the SHA-256 of a file and the one program taken out of a zip archive.
// No Qt; any thread.
#pragma once

#include <cstdint>
#include <string>

namespace mw {

// The whole file when it is a regular file of at most maxBytes; false otherwise.
bool ReadSmallFile(const std::string& path, size_t maxBytes, std::string& text);
// Creates the file (it must not exist) and writes all of it; on failure nothing is left behind.
bool WriteNewFile(const std::string& path, const std::string& data, unsigned mode, std::string& error);
// Copies a regular file of at most maxBytes into a new file.
bool CopyFileExclusive(const std::string& from, const std::string& to, uint64_t maxBytes, std::string& error);
// Lower-case hex of the file's SHA-256; "" when it cannot be read.
std::string FileSha256(const std::string& path);
// The archive's one regular file whose name (its last path part) is `name`, written to `to` (a
// new file, mode 0600) when it holds at most maxBytes. No path of the archive is used as a path;
// every other member is skipped. False with a one-line reason when there is not exactly one.
bool ExtractZipMember(const std::string& zip, const std::string& name, const std::string& to, uint64_t maxBytes,
                      std::string& error);

} // namespace mw
