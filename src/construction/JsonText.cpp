/*
 * Writes texts, numbers and whole steps as JSON straight onto the end of a caller's string, with
 * no tree in between. AppendStepJson builds its row from the other helpers: it opens the object
 * with the step's number, and each later field brings its own leading comma, so the order after
 * the number is free and optional fields can simply be left out.
 */
#include "JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "EList.h"
#include "EString.h"

namespace {

// The comma comes first, so this may only follow a member already written; the key goes in as it
// is and must need no escaping.
void AppendKey(std::string& out, const char* key)
{
    out += ",\"";
    out += key;
    out += "\":";
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // Decoding comes first: the loop below works on UTF-8 bytes, and one program letter may have
    // become several of them.
    const std::string utf8 = ToDisplayUtf8(text, EControls::Keep);
    out += '"';
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // U+0080..U+009F are the two bytes C2 80..C2 9F.
        const bool c1 = byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0;
        switch (byte) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (byte < 0x20 || byte == 0x7F || c1) {
                const unsigned code = c1 ? static_cast<unsigned char>(utf8[++i]) : byte;
                out += "\\u00";
                out += kHex[code >> 4];
                out += kHex[code & 0xF];
            } else {
                out += utf8[i];
            }
        }
    }
    out += '"';
}

void AppendJsonUtf8(std::string& out, std::string_view utf8)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendJsonNumber(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
#if defined(__EMSCRIPTEN__)
    // Emscripten's libc++ has no to_chars for floating point: 15 digits when
    // they read back as the same double, else 17, which always do (its
    // locale is always "C").
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    // 0.1 passes with 15 digits; 0.1 + 0.2 prints as 0.3, reads back as another double and is
    // printed again as 0.30000000000000004.
    if (std::strtod(buffer, nullptr) != value)
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
    out += buffer;
#else
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the text's end comes from its result; on an error
    // the range is empty.
    out.append(buffer, ec == std::errc() ? end : buffer);
#endif
}

void AppendStepJson(std::string& out, const EList& list, int32_t n)
{
    const EItem& s = *list.StepPtr(n);
    const auto pair = [&out](const char* key, const EPoint& p) {
        AppendKey(out, key);
        out += '[';
        AppendJsonNumber(out, p.x.Value());
        out += ',';
        AppendJsonNumber(out, p.y.Value());
        out += ']';
    };
    const auto number = [&out](const char* key, double value) {
        AppendKey(out, key);
        AppendJsonNumber(out, value);
    };
    out += "{\"number\":" + std::to_string(s.number);
    AppendKey(out, "label");
    AppendJsonString(out, list.Label(n).View());
    AppendKey(out, "description");
    AppendJsonString(out, list.Describe(n).View());
    AppendKey(out, "line");
    // The line as the panel's buffer holds it, cut to fit; by its length, so
    // that a letter 0 (point 192's) stays in it.
    const EString line = list.ListLine(n);
    // At most 255 bytes, one of the 256 being left for the terminating zero. The cut comes before
    // decoding, so escapes and longer UTF-8 letters do not count against it.
    AppendJsonString(out, line.View().substr(0, kPanelLineSize - 1));
    for (const auto& [key, value] : {std::pair{"kind", s.kind}, std::pair{"parentA", s.parentA},
                                     std::pair{"parentB", s.parentB}, std::pair{"pointNo", s.pointNo}}) {
        AppendKey(out, key);
        out += std::to_string(value);
    }
    if (s.IsPointOn())
        number("along", s.along);
    // At most one shape is written; a step whose object holds none gets no geometry keys.
    if (s.object.point) {
        number("x", s.object.point->x.Value());
        number("y", s.object.point->y.Value());
    } else if (s.object.line) {
        pair("p1", s.object.line->P1());
        pair("p2", s.object.line->P2());
    } else if (s.object.circ) {
        number("cx", s.object.circ->CentreX().Value());
        number("cy", s.object.circ->CentreY().Value());
        number("radius", s.object.circ->Radius().Value());
    }
    if (s.hidden)
        out += ",\"hidden\":true";
    out += '}';
}
