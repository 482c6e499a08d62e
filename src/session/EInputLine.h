#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EScript.h"

class EList;
class EToolSet;

// What the text of an input bar reads as, against the steps as they are.
struct EInputReading {
    // The text reads as a command (a blank or a comment reads as nothing).
    bool read = false;
    EStepCommand command;
    // Where the text goes wrong, in characters from 1; 0 when nowhere.
    int32_t column = 0;
    // "Column 11: ')' expected" in the user's language; empty when it reads.
    std::string error;

    bool IsStep() const { return read && command.kind == EStepCommand::Kind::Step; }
    bool IsNothing() const { return read && command.kind == EStepCommand::Kind::Nothing; }
};

// What completion offers for the word before the cursor.
struct ECompletion {
    // The word starts at this character (counted in code points).
    int32_t from = 0;
    std::string word;
    // Every completion of the word, in order: tools' and operations' names
    // with their "(", and the names of the steps.
    std::vector<std::string> words;
    // As far as every completion agrees; the word itself when none.
    std::string common;

    // A list worth showing: something other than the word as it is.
    bool Offered() const { return !words.empty() && !(words.size() == 1 && words.front() == word); }
    // Tab has something to do: without it, Tab moves on to the next control.
    bool TabCompletes() const { return Offered(); }
};

// The rules of a line of step text typed by hand, for every front end: how
// it reads, the step it previews while typed, what Enter says, the
// completions and the history walked by Up and Down. The front end keeps the
// field, the caret and the list that shows the completions.
class EInputLine {
public:
    // The most entries the history keeps.
    static constexpr std::size_t kHistoryLength = 100;

    EInputReading Read(std::string_view text, const EList& list, const EToolSet* tools);

    // What the text being typed does to the pending step: it becomes the
    // step the text reads as; a pending step the text made goes when the
    // text no longer reads as one; a choice made elsewhere stays (no
    // operation). The operation answers whether the choice changed.
    std::function<bool(EList&)> PreviewOperation(const EInputReading& reading);
    // The pending step is the text's.
    bool IsPreviewing() const { return m_previewing; }

    // The operation Enter runs for what was read: one step, a given point,
    // or a tool's use as one group.
    static bool Construct(EList& list, const EInputReading& reading);
    // After Enter made the last step of `list` from `text`: the history
    // keeps the text (once, as the latest), the preview is over, and the
    // answer is what to show: "Made cAB: Circ(pA,pB)".
    std::string Entered(std::string_view text, const EList& list);
    // Why Enter made nothing when nobody said why.
    static std::string CannotText();

    // Up (-1) and Down (+1) through what was entered, the text being typed
    // (`typing`) kept below the latest entry; nothing past either end.
    std::optional<std::string> Recall(int direction, std::string_view typing);
    const std::vector<std::string>& History() const { return m_history; }

    // The completions of the word that ends at `cursor` (a code point
    // index) in `text`; none for a word that starts with a digit (a step's
    // number or a coordinate).
    ECompletion CompleteAt(std::string_view text, int32_t cursor, const EList& list, const EToolSet* tools);

    // Another list is shown: nothing it read before holds (the history does).
    void Forget();

private:
    const EStepNames& Names(const EList& list);
    // Every word completion offers, sorted.
    const std::vector<std::string>& Words(const EList& list, const EToolSet* tools);

    EStepNames m_names;
    const EList* m_pNamesList = nullptr;
    uint64_t m_nNamesRevision = UINT64_MAX;
    std::vector<std::string> m_words;
    std::vector<std::string> m_wordsTools;
    const EList* m_pWordsList = nullptr;
    uint64_t m_nWordsRevision = UINT64_MAX;
    bool m_previewing = false;
    std::vector<std::string> m_history;
    std::size_t m_nShown = 0;  // the entry shown; m_history.size(): the text being typed
    std::string m_typing;
};

// A number typed for a coordinate, in the user's locale.
struct ENumberFormat {
    std::string decimal = ".";
    std::string minus = "-";
    std::string plus = "+";
    std::string exponent = "e";
};
// The locale's decimal separator, or either of '.' and ',', an optional sign
// and exponent, blanks around, and nothing else: no group separators, so
// "1,5" is never read as 15. False for anything else and for numbers beyond
// the double range.
bool ReadTypedNumber(std::string_view text, const ENumberFormat& format, double* value);
// The value as a field shows it: seven significant digits, in the locale.
std::string TypedNumberText(double value, const ENumberFormat& format);
// The field's number: the exact `start` while the text is still the one
// TypedNumberText showed for it, else what ReadTypedNumber reads.
bool TypedNumberValue(std::string_view text, double start, const ENumberFormat& format, double* value);
// Why Place Point cannot take the fields as they are.
std::string TypedNumbersRefusalText();
