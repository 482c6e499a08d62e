#include "EString.h"

#include <array>
#include <cstdio>
#include <cstring>

EString::EString(const char* text) : EString(text ? std::string_view(text) : std::string_view())
{
    if (!text)
        m_text.reset();
}

EString::EString(std::string_view text) : m_text(std::make_unique<char[]>(text.size() + 1)), m_length(text.size())
{
    // An empty view may have no data at all (EString(nullptr)), which memcpy
    // must not be given even for no bytes.
    if (!text.empty())
        std::memcpy(m_text.get(), text.data(), text.size());
    m_text[text.size()] = '\0';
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
    s.m_length = static_cast<std::size_t>(n);
    return s;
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

namespace {

// Code page 437's pictures of the codes 0x00-0x1F (0x00 drawn blank there,
// here as the space's own picture is missing: a middle dot).
constexpr std::array<char16_t, 32> kCp437Low = {
    0x00B7, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00-07
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08-0F
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10-17
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18-1F
};
constexpr char16_t kCp437Del = 0x2302;
constexpr char16_t kReplacement = 0xFFFD;

// Writes one to three bytes, which is enough because the codes passed here come from single bytes
// or 16-bit table entries. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
        return;
    }
    if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (code & 0x3F));
}

void AppendEscaped(std::string& out, unsigned char byte)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

}  // namespace

std::string ToDisplayUtf8(std::string_view text, EControls controls)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        const char32_t code = byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte;
        // Tested on the mapped code, not the byte: 0x80 has become 0x20AC and is printable, while
        // 0x81 maps to itself and still counts as a control.
        const bool control = code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0);
        if (!control || controls == EControls::Keep)
            AppendUtf8(out, code);
        else if (controls == EControls::Escape)
            AppendEscaped(out, byte);
        else
            AppendUtf8(out, code < 0x20 ? kCp437Low[code] : code == 0x7F ? kCp437Del : kReplacement);
    }
    return out;
}

std::string EscapeControls(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F)
                AppendEscaped(out, byte);
            else
                out += text[i];
            ++i;
            continue;
        }
        // A whole UTF-8 sequence is copied unless it is a C1 control; a byte
        // that starts no sequence is escaped, as a Latin-1 terminal would take
        // 0x80-0x9F for controls.
        const std::size_t length = byte >= 0xF0 && byte < 0xF5 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
        // The length above comes out as 3 for 0xF5 to 0xFF too, so these are ruled out here. The
        // size test comes before any following byte is read.
        bool whole = length > 0 && byte < 0xF5 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // A broken sequence gives up one byte and reading resumes at the next, so E2 41 becomes
        // "\xe2A".
        if (!whole) {
            AppendEscaped(out, byte);
            ++i;
        } else if (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // U+0080 to U+009F are encoded as C2 followed by the code itself, so the second byte
            // is what gets shown: C2 9B becomes "\x9b".
            AppendEscaped(out, static_cast<unsigned char>(text[i + 1]));
            i += 2;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}
