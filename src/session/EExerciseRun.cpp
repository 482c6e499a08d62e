/*
 * Opens an exercise, measures a construction against it and puts the outcome into words. Open
 * empties the result and the hint state, then builds the start; it does not check, so the stars
 * and texts speak of a construction only once Recheck has stored its result. ShowHint adds a hint
 * that lasts until the next Recheck, Open or Leave. The text methods compute nothing about the
 * construction themselves: they read the stored result, the exercise and the hint count.
 */
#include "EExerciseRun.h"

#include <algorithm>
#include <utility>

#include "CoreTexts.h"
#include "EList.h"
#include "ETool.h"

namespace {

constexpr const char* kContext = "Exercise";

std::string Text(const char* english, int count = -1)
{
    return CoreText(kContext, english, count);
}

// A phrase as the start of a sentence: its first letter upper case, for the
// letters of the Latin alphabets the translations use (ASCII and Latin-1's
// "é", "ü"; others are left as they are).
void Capitalise(std::string& text)
{
    if (text.empty())
        return;
    // Plain char may be signed, and then a byte such as 0xC3 would be negative and never equal the
    // constant; hence the unsigned view.
    auto& first = reinterpret_cast<unsigned char&>(text[0]);
    if (first >= 'a' && first <= 'z') {
        first = static_cast<unsigned char>(first - 'a' + 'A');
        return;
    }
    if (first == 0xC3 && text.size() > 1) {
        auto& second = reinterpret_cast<unsigned char&>(text[1]);
        // In UTF-8 these letters are 0xC3 and a second byte, 0x20 above that of their capital: "é"
        // is C3 A9 and becomes C3 89. The range stops before 0xBF, "ÿ", whose capital lies outside
        // Latin-1.
        if (second >= 0xA0 && second <= 0xBE && second != 0xB7)  // U+00E0..U+00FE but the division sign
            second = static_cast<unsigned char>(second - 0x20);
    }
}

}  // namespace

EChange EExerciseRun::Open(std::span<const unsigned char> bytes, std::string name, std::string_view language,
                           EList& start)
{
    return Open(ParseExercise(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())),
                std::move(name), language, start);
}

EChange EExerciseRun::Open(EExerciseLoad load, std::string name, std::string_view language, EList& start)
{
    EChange change;
    // Returning before Reset keeps the exercise that was open, with its result and hints, when the
    // new one cannot be read.
    if (!load.ok()) {
        change.refused = load.error;
        return change;
    }
    Reset();
    m_exercise = std::move(*load.exercise);
    if (!language.empty())
        m_exercise->UseLanguage(language);
    m_name = std::move(name);
    BuildStart(*m_exercise, start);
    change.done = true;
    change.replaced = true;
    change.exerciseChanged = true;
    return change;
}

EChange EExerciseRun::Leave()
{
    EChange change;
    // With nothing open the report stays empty, so a front end has nothing to update.
    if (!m_exercise)
        return change;
    m_exercise.reset();
    m_name.clear();
    Reset();
    change.done = true;
    change.exerciseChanged = true;
    return change;
}

void EExerciseRun::Reset()
{
    m_result = {};
    m_hint.Clear();
    m_hintsUsed = 0;
    m_hintShown = false;
}

EChange EExerciseRun::Recheck(const EList& list, const EToolSet* tools)
{
    EChange change;
    if (!m_exercise)
        return change;
    // The hint goes but m_hintsUsed stays: hints count over the whole exercise, and only Reset
    // sets them back to 0.
    m_hint.Clear();
    m_hintShown = false;
    // Has to be read before the result is overwritten, as justSolved is the step from unsolved to
    // solved. A construction that is spoilt and solved again reports it again.
    const bool wasSolved = m_result.solved;
    m_result = CheckExercise(*m_exercise, list, tools);
    change.done = true;
    change.exerciseChanged = true;
    change.justSolved = m_result.solved && !wasSolved;
    return change;
}

EChange EExerciseRun::ShowHint(const EList& list)
{
    EChange change;
    if (!m_exercise)
        return change;
    if (m_hintShown) {
        change.done = true;
        return change;
    }
    // A step of 0 means there is nothing to show, so the count and the flag are left alone and
    // done stays false.
    if (HintStep(*m_exercise, list, m_hint) == 0)
        return change;
    ++m_hintsUsed;
    m_hintShown = true;
    change.done = true;
    change.exerciseChanged = true;
    return change;
}

std::string EExerciseRun::HintText() const
{
    if (!m_exercise || !m_hintShown || m_hintsUsed == 0 || m_exercise->hints.empty())
        return {};
    // The first hint shows text 0, and the index stops at the last text: with 2 texts, the third
    // hint gives min(2, 1) = 1. The test above for no hints used keeps the subtraction from going
    // below 0.
    const std::size_t index =
        std::min<std::size_t>(static_cast<std::size_t>(m_hintsUsed - 1), m_exercise->hints.size() - 1);
    return m_exercise->hints[index];
}

std::optional<std::set<std::string>> EExerciseRun::AllowedTools() const
{
    // No value and an empty set differ: the first allows every tool, the second none.
    if (!m_exercise)
        return std::nullopt;
    std::set<std::string> allowed;
    // Without a locked-tool function nothing counts as locked, and the exercise's own list stands.
    for (const std::string& tool : m_exercise->tools)
        if (!m_locked || !m_locked(tool))
            allowed.insert(tool);
    return allowed;
}

std::string EExerciseRun::RefuseChange(const EList& list, int32_t keep, const std::vector<EItem>& removed) const
{
    if (!m_exercise)
        return {};
    return RefusedChange(*m_exercise, list, keep, removed);
}

EHistory::ChangeCheck EExerciseRun::ChangeCheck() const
{
    return [this](const EList& list, int32_t keep, const std::vector<EItem>& removed) {
        return RefuseChange(list, keep, removed);
    };
}

bool EExerciseRun::StarInCurves() const
{
    return m_exercise && m_result.solved && m_result.Curves() <= m_exercise->par;
}

bool EExerciseRun::StarInMoves() const
{
    // HasParInMoves comes first because it also tests that an exercise is open, which the access
    // to parMoves relies on.
    return HasParInMoves() && m_result.solved && m_result.Moves() <= m_exercise->parMoves;
}

std::string EExerciseRun::StateText() const
{
    return m_result.solved ? Text(QT_TRANSLATE_NOOP("Exercise", "Solved!"))
                           : Text(QT_TRANSLATE_NOOP("Exercise", "Not solved yet"));
}

std::string EExerciseRun::MovesText() const
{
    const EMoves moves{m_result.moves, m_result.lines, m_result.circles};
    // The scope operator is needed: inside the class the plain name finds this method, not the
    // free function that words the counts.
    return FillText(Text(QT_TRANSLATE_NOOP("Exercise", "Moves so far: %1")), ::MovesText(moves));
}

std::string EExerciseRun::ParText() const
{
    if (!m_exercise)
        return {};
    const std::string par = std::to_string(m_exercise->par);
    // With a par in moves beside it, the par says what it counts.
    //: The par in lines and circles (L, C), shown above the par in moves.
    return FillText(HasParInMoves() ? Text(QT_TRANSLATE_NOOP("Exercise", "par %1 L + C"))
                                    : Text(QT_TRANSLATE_NOOP("Exercise", "par %1")),
                    par);
}

std::string EExerciseRun::ParMovesText() const
{
    if (!HasParInMoves())
        return {};
    // A text of its own for one, as "%n" alone would say "1 moves" in English.
    return m_exercise->parMoves == 1 ? Text(QT_TRANSLATE_NOOP("Exercise", "par 1 move"))
                                     : Text(QT_TRANSLATE_N_NOOP("Exercise", "par %n moves"), m_exercise->parMoves);
}

std::string EExerciseRun::StarText() const
{
    return HasParInMoves() ? Text(QT_TRANSLATE_NOOP("Exercise", "At or under par in lines and circles"))
                           : Text(QT_TRANSLATE_NOOP("Exercise", "At or under par"));
}

std::string EExerciseRun::StarMovesText() const
{
    return Text(QT_TRANSLATE_NOOP("Exercise", "At or under par in moves"));
}

std::string EExerciseRun::HintsText() const
{
    return FillText(Text(QT_TRANSLATE_NOOP("Exercise", "Hints used: %1")), std::to_string(m_hintsUsed));
}

std::string EExerciseRun::MissingText() const
{
    if (!m_exercise || m_result.solved)
        return {};
    // The reasons come as a phrase without capital or full stop, which are added here; an empty
    // phrase must not become a lone full stop.
    std::string missing = ReasonWords(*m_exercise, m_result);
    if (missing.empty())
        return missing;
    Capitalise(missing);
    return missing + '.';
}
