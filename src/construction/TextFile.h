#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// Reads a text file of the core's formats (exercises, tools) into `text`,
// stopping one byte past `most` so that the format's parser can tell the
// file too large without reading it whole. False with `error` set ("is a
// folder", "is not a regular file", "cannot be opened", "cannot be read")
// when it cannot be read; a pipe or a device is refused without opening it.
bool ReadTextFile(const std::filesystem::path& path, std::size_t most, std::string& text, std::string& error);
