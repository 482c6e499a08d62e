#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EItem.h"
#include "EPoint.h"

class EList;

// The steps named an odd number of times, in increasing order: a step whose
// parents swapped twice is as it was.
std::vector<int32_t> OddOnes(std::vector<int32_t> steps);

// The undo history of a construction, for every front end: entries named
// after what they did ("Construct Line(pA,pB)", "Delete cAB", "Give Point",
// "Move pB", "Hide cAB", "Show cAB", in the user's language through
// CoreText), each undone and redone exactly
// (EList::SwapTail, EList::SetHidden, EList::PlaceGiven), and the clean state
// a save marks. The list is passed in on every call: the history holds none.
class EHistory {
public:
    // Why a change of the steps may not stay: given the list as the change
    // left it, the steps it kept before the first it touched and those it
    // removed, a reason, or the empty text.
    using ChangeCheck = std::function<std::string(const EList& list, int32_t keep, const std::vector<EItem>& removed)>;

    struct Applied {
        bool result = false;        // the operation's own
        bool stepsChanged = false;  // a new entry was made
        std::string refused;        // the check's reason, when it took the change back
    };
    // Runs a user operation on the list. A change of the steps that the check
    // lets pass becomes one entry; one it refuses is taken back at once
    // (result false). A change of the choice alone makes no entry.
    Applied Apply(EList& list, const std::function<bool(EList&)>& operation, const ChangeCheck& check = {});
    // Hides or shows step n as one entry; false, with no entry, when nothing changed.
    bool SetHidden(EList& list, int32_t n, bool hidden);
    // A move already made on the list (a drag): records its entry from
    // `from` to where the point is now; none when it ended where it began.
    // `swapped` as EList::MoveGiven appends them.
    bool RecordMove(EList& list, int32_t n, const EPoint& from, const std::vector<int32_t>& swapped);
    // The same for a point on a curve that slid from the parameter `from`
    // (EList::MoveOn); undone and redone by EList::PlaceOn.
    bool RecordSlide(EList& list, int32_t n, double from, const std::vector<int32_t>& swapped);

    bool Undo(EList& list);
    bool Redo(EList& list);
    bool CanUndo() const { return m_index > 0; }
    bool CanRedo() const { return m_index < m_entries.size(); }
    // The entries, done and undone.
    std::size_t Count() const { return m_entries.size(); }
    // The entry's name ("Construct Line(pA,pB)"), empty when there is none.
    std::string UndoText() const;
    std::string RedoText() const;

    // A new construction: no entries, clean.
    void Clear();
    // The list as it is now is saved.
    void SetClean() { m_clean = static_cast<std::ptrdiff_t>(m_index); }
    bool IsClean() const { return m_clean == static_cast<std::ptrdiff_t>(m_index); }

private:
    struct Entry {
        enum Kind { kSteps, kHide, kMove, kSlide };
        Kind kind = kSteps;
        std::string text;
        int32_t keep = 0;  // kSteps: the steps kept; the tail swapped in and out
        std::vector<EItem> tail;
        int32_t step = 0;  // kHide, kMove
        bool hidden = false;
        EPoint from;
        EPoint to;
        double alongFrom = 0.0;  // kSlide
        double alongTo = 0.0;
        std::vector<int32_t> swapped;
    };
    void Push(Entry entry);
    static void Swap(EList& list, Entry& entry, bool undo);

    std::vector<Entry> m_entries;
    std::size_t m_index = 0;  // entries before it are done
    // The index that was saved; -1 once the saved state cannot come back.
    std::ptrdiff_t m_clean = 0;
};
