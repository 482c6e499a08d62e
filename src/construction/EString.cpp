#include "EString.h"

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
