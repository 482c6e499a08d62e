#pragma once

#include <string>
#include <string_view>

// JSON of the construction's texts and numbers, for the programs that print
// or hand them on (tesmar-cli, the browser's module).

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
