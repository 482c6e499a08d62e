#pragma once

#include <functional>
#include <string>

// Texts of the core that the window shows in the user's language. They are
// marked as the window's own texts are, in the context "GoalWords", so that
// the translation tool finds them here; the core reads them as they are.
// Included by the core's sources only.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

// "%1" and "%2" in `pattern` replaced by `one` and `two`.
std::string FillText(const std::string& pattern, const std::string& one, const std::string& two = {});
