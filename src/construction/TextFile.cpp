/*
 * Sorts out the path by its file type first, then appends the file to the caller's string in
 * blocks of 64 KiB until it ends or the limit is passed.
 */
#include "TextFile.h"

#include <fstream>
#include <system_error>

bool ReadTextFile(const std::filesystem::path& path, std::size_t most, std::string& text, std::string& error)
{
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(path, ec).type();
    if (type == std::filesystem::file_type::directory) {
        error = "is a folder";
        return false;
    }
    // A pipe would block the reader until someone writes, a device may never
    // end: only regular files are read.
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found) {
        error = "is not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    // A missing file passes the type tests above and is reported here.
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    char buffer[65536];
    // The last, short block makes read() fail, yet its bytes count: gcount() keeps them.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > most)
            break;
    }
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    return true;
}
