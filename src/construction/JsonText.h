#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// JSON of the construction's texts and numbers, for the programs that print
// or hand them on (tesmar-cli, the browser's module).

class EList;

// The object panel copies each line into a buffer of this size, cutting what
// does not fit; the listings give the same lines.
constexpr std::size_t kPanelLineSize = 256;

// A JSON string of a program text, read as a person reads it: the letters run
// through the whole byte range and are decoded as in the window, so the output
// is UTF-8 whatever they are. Control characters (C0, DEL and the C1 codes
// that Windows-1252 leaves undefined) are escaped, so none reaches a terminal.
void AppendJsonString(std::string& out, std::string_view text);
// A JSON string of a text that is UTF-8 already (a row decoded for display),
// control characters escaped.
void AppendJsonUtf8(std::string& out, std::string_view utf8);
// The shortest text that reads back as the same double (17 digits at most
// where the standard library has no std::to_chars for it); null for infinity
// and NaN, which JSON has not (far-off given points can produce them).
void AppendJsonNumber(std::string& out, double value);

// Step n of the list as one JSON object, the row that `tesmar-cli show
// --json` and the browser's module both give: number, label, description, the
// object panel's line (cut as the panel cuts it), kind (1 point, 2 line,
// 3 circle), parentA, parentB, pointNo, "along" for a point on a curve (its
// carrier parentA, parentB 0), the geometry (x and y; p1 and p2; cx,
// cy and radius) and "hidden":true for a hidden step, absent otherwise so
// readers of earlier output see no change.
void AppendStepJson(std::string& out, const EList& list, int32_t n);
