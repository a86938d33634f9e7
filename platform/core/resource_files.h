#pragma once
// File helpers of Resources: finding a resources path on disk and reading a file.
#include <filesystem>
#include <optional>
#include <string>

namespace platform::resource_files {

// The relative path as it is spelt on disk, or none. Looked up exactly first and
// then without regard to ASCII letter case, one component at a time.
std::optional<std::string> OnDisk(const std::filesystem::path& root, const std::string& relative);

bool IsFile(const std::filesystem::path& file);
// The bytes of a file, or none when it cannot be opened.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace platform::resource_files
