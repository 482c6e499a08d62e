#pragma once

#include <cstdarg>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// The program's own heap string: a zero-terminated single-byte buffer of
// exactly the text's length plus one, or none. The length is kept, not
// counted: point 192's letter is the byte 0, and a label holding it goes on
// past it.
class EString {
public:
    EString() = default;
    explicit EString(const char* text);
    explicit EString(std::string_view text);

    // printf-style: a counting pass sizes the buffer exactly, then the text is
    // formatted into it.
    [[gnu::format(printf, 1, 2)]] static EString Format(const char* format, ...);
    static EString FormatV(const char* format, va_list args);

    // As a C string, up to a letter 0 (for formats); View() is the whole text.
    const char* Text() const { return m_text ? m_text.get() : ""; }
    std::string_view View() const { return {Text(), m_length}; }
    bool IsNull() const { return !m_text; }
    std::size_t Length() const { return m_length; }

private:
    std::unique_ptr<char[]> m_text;
    std::size_t m_length = 0;
};

// The program's texts are single bytes, and point letters run through the
// whole byte range. People read them as the platform the program came from
// did, in its ANSI code page Windows-1252: 0x80-0x9F are printable there
// (0x80 the euro sign), where Latin-1 has control characters. The five codes
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as
// Latin-1. Returns the text as UTF-8, for every place a person reads a label:
// drawing, panel, status bar, undo texts, clipboard and the command line.
// Stored files hold no text and are not affected.
//
// Letters past 191 wrap round to the control codes. Those never reach a
// terminal or the window as they are: `controls` says how they appear.
enum class EControls {
    Picture,  // C0 and DEL as the console's code page 437 draws them (ESC "←",
              // LF "◙", DEL "⌂"), the five undefined codes as U+FFFD: the window
    Escape,   // as "\x1b": text a terminal prints
    Keep,     // as they are, for output that escapes them itself (JSON)
};
std::string ToDisplayUtf8(std::string_view text, EControls controls = EControls::Picture);

// A name from outside (a file name) for a terminal: control characters (C0,
// DEL, C1) as "\x1b", the rest as it is.
std::string EscapeControls(std::string_view text);
