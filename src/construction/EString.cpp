#include "EString.h"

#include <array>
#include <cstdio>
#include <cstring>

EString::EString(const char* text)
{
    if (!text)
        return;
    const std::size_t n = std::strlen(text);
    m_text = std::make_unique<char[]>(n + 1);
    std::memcpy(m_text.get(), text, n + 1);
}

EString EString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    EString s = FormatV(format, args);
    va_end(args);
    return s;
}

EString EString::FormatV(const char* format, va_list args)
{
    EString s;
    va_list counting;
    va_copy(counting, args);
    const int n = std::vsnprintf(nullptr, 0, format, counting);
    va_end(counting);
    if (n < 0)
        return s;
    s.m_text = std::make_unique<char[]>(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(s.m_text.get(), static_cast<std::size_t>(n) + 1, format, args);
    return s;
}

std::size_t EString::Length() const
{
    return m_text ? std::strlen(m_text.get()) : 0;
}

namespace {

// Windows-1252 at 0x80-0x9F; the undefined codes keep their Latin-1 value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

std::string ToDisplayUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) {
            out += ch;
            continue;
        }
        const char32_t code = byte < 0xA0 ? kCp1252High[byte - 0x80] : byte;
        if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}
