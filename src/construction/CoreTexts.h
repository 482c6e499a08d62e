#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The sentences the core decides (history names, why a step cannot be made,
// the exercise's words, the move count) are English patterns written where
// they are decided, each marked with QT_TRANSLATE_NOOP(context, text) so that
// the translation tool finds it as it finds the window's own texts. A front
// end installs one translation for them all: the window Qt's translator, the
// page a catalogue made from the same translation files. Without one the
// patterns stay English (the command line, the tests).
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif
#ifndef QT_TRANSLATE_N_NOOP
#define QT_TRANSLATE_N_NOOP(context, text) text
#endif

// `english` of `context` in the user's language; `count` >= 0 picks the
// plural form of a pattern with "%n" (-1: none).
using ECoreTranslation = std::function<std::string(const char* context, const char* english, int count)>;

// Installs the translation every later CoreText uses; an empty one gives the
// English patterns. Set once by the front end before it shows anything.
void SetCoreTranslation(ECoreTranslation translation);

// The pattern in the user's language, with "%n" (when count >= 0) replaced by
// the count.
std::string CoreText(const char* context, const char* english, int count = -1);

// "%1", "%2" and "%3" in `pattern` replaced by `one`, `two` and `three`.
std::string FillText(const std::string& pattern, const std::string& one, const std::string& two = {},
                     const std::string& three = {});
