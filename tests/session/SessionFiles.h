#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "ToolFile.h"

// The built-in tools and the bytes of a file, for the session's suites.
inline const EToolSet& BuiltIn()
{
    static const EToolFolder folder = LoadToolFolder(TESMAR_TOOLS);
    return folder.tools;
}

inline std::vector<unsigned char> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
