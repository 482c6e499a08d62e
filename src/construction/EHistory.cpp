/*
 * Keeps one row of entries with an index between the done and the redoable ones, and turns each
 * recorded change of a list into one entry. Step changes are run and recorded by Apply, hiding is
 * carried out by SetHidden, and moves and slides arrive already made. Undo and Redo shift the
 * index by one and hand the entry to Swap, which picks the list call for its kind. Entries refer
 * to steps by number, so they fit the list only while it is changed in step with this history.
 */
#include "EHistory.h"

#include <algorithm>

#include "CoreTexts.h"
#include "EList.h"

std::vector<int32_t> OddOnes(std::vector<int32_t> steps)
{
    // Sorting brings equal numbers together, so a run's length tells how often a step was named:
    // 5,3,5,5,3 becomes 3,3,5,5,5, the pair of 3s drops out and a single 5 stays.
    std::sort(steps.begin(), steps.end());
    std::vector<int32_t> odd;
    for (std::size_t i = 0; i < steps.size();) {
        std::size_t j = i;
        while (j < steps.size() && steps[j] == steps[i])
            ++j;
        if ((j - i) % 2 == 1)
            odd.push_back(steps[i]);
        i = j;
    }
    return odd;
}

namespace {
// A label inside an entry's name reads as the list shows it: the letters
// beyond "Z" as the file's code page has them.
std::string Shown(const EString& text)
{
    return ToDisplayUtf8(text.View());
}

std::string Named(const char* pattern, const EString& what)
{
    return FillText(CoreText("History", pattern), Shown(what));
}
}  // namespace

void EHistory::Push(Entry entry)
{
    // A new change drops what could be redone; a saved state among it is gone.
    if (m_clean > static_cast<std::ptrdiff_t>(m_index))
        m_clean = -1;
    // Cuts off the redoable entries. The clean mark must be tested before this: with the index at
    // 2, a mark of 4 lies among the dropped entries, while a mark of 2 or less can still be
    // reached by undoing.
    m_entries.resize(m_index);
    m_entries.push_back(std::move(entry));
    ++m_index;
}

EHistory::Applied EHistory::Apply(EList& list, const std::function<bool(EList&)>& operation, const ChangeCheck& check)
{
    Applied applied;
    const uint64_t revision = list.Revision();
    list.StartRecord();
    applied.result = operation(list);
    EList::Record record = list.TakeRecord();
    // An unchanged revision means that no step changed, so the operation's own result is passed on
    // and the redoable entries stay.
    if (list.Revision() == revision)
        return applied;
    const int32_t keep = record.keep;
    if (check) {
        // The check runs on the changed list. On a refusal the removed steps take the place of
        // whatever now follows `keep`; as Push has not run, the redoable entries survive.
        applied.refused = check(list, keep, record.removed);
        if (!applied.refused.empty()) {
            list.SwapTail(keep, record.removed);
            applied.result = false;
            return applied;
        }
    }
    Entry entry;
    // Steps were only added, so the first new one names the entry. If a tool appended steps 6 to 8
    // after a keep of 5, step 6 has group index 0 and its tool's use is the name.
    if (record.removed.empty() && list.stepCount() > keep) {
        const EItem& added = *list.StepPtr(keep + 1);
        if (added.IsGivenPoint())
            entry.text = CoreText("History", QT_TRANSLATE_NOOP("History", "Give Point"));
        else if (added.group && added.groupIndex == 0 && !added.group->tool.empty())
            entry.text =
                FillText(CoreText("History", QT_TRANSLATE_NOOP("History", "Construct %1")), list.UseText(*added.group));
        else
            entry.text = Named(QT_TRANSLATE_NOOP("History", "Construct %1"), list.Describe(keep + 1));
    } else if (!record.removed.empty()) {
        // The removed step is no longer in the list, but its parents have lower numbers and
        // remain, so its label can still be read from them.
        entry.text = Named(QT_TRANSLATE_NOOP("History", "Delete %1"), list.Label(record.removed.front()));
    } else {
        // Reached when nothing old was altered and nothing new is left, as when an operation
        // appends a step and deletes it again.
        entry.text = CoreText("History", QT_TRANSLATE_NOOP("History", "Change"));
    }
    entry.keep = keep;
    // For a pure construction this tail is empty; the first undo fills it with the steps it takes
    // out.
    entry.tail = std::move(record.removed);
    Push(std::move(entry));
    applied.stepsChanged = true;
    return applied;
}

bool EHistory::SetHidden(EList& list, int32_t n, bool hidden)
{
    if (!list.SetHidden(n, hidden))
        return false;
    Entry entry;
    entry.kind = Entry::kHide;
    entry.text = hidden ? Named(QT_TRANSLATE_NOOP("History", "Hide %1"), list.Label(n))
                        : Named(QT_TRANSLATE_NOOP("History", "Show %1"), list.Label(n));
    entry.step = n;
    // Holds the state after the change. The list accepted the call only because the flag differed,
    // so undo can simply apply the opposite.
    entry.hidden = hidden;
    Push(std::move(entry));
    return true;
}

bool EHistory::RecordMove(EList& list, int32_t n, const EPoint& from, const std::vector<int32_t>& swapped)
{
    const EItem* step = list.StepPtr(n);
    if (!step || !step->object.point)
        return false;
    const EPoint& to = *step->object.point;
    std::vector<int32_t> odd = OddOnes(swapped);
    // A point back at its start still needs an entry if some crossing ended up swapped, since the
    // steps then differ from before.
    if (to.SameBits(from) && odd.empty())
        return false;
    Entry entry;
    entry.kind = Entry::kMove;
    entry.text = Named(QT_TRANSLATE_NOOP("History", "Move %1"), list.Label(n));
    entry.step = n;
    entry.from = from;
    entry.to = to;
    entry.swapped = std::move(odd);
    Push(std::move(entry));
    return true;
}

bool EHistory::RecordSlide(EList& list, int32_t n, double from, const std::vector<int32_t>& swapped)
{
    const EItem* step = list.StepPtr(n);
    if (!step || !step->IsPointOn())
        return false;
    std::vector<int32_t> odd = OddOnes(swapped);
    // Compares bits, not values: 0.0 and -0.0 are equal as numbers but count as a change here,
    // because undo restores the exact bits.
    if (__builtin_bit_cast(uint64_t, step->along) == __builtin_bit_cast(uint64_t, from) && odd.empty())
        return false;
    Entry entry;
    entry.kind = Entry::kSlide;
    entry.text = Named(QT_TRANSLATE_NOOP("History", "Move %1"), list.Label(n));
    entry.step = n;
    entry.alongFrom = from;
    entry.alongTo = step->along;
    entry.swapped = std::move(odd);
    Push(std::move(entry));
    return true;
}

// Only the values depend on the direction. SwapTail exchanges the two tails, and swapping the same
// parents a second time restores their order, so the tail and the `swapped` list serve both ways.
void EHistory::Swap(EList& list, Entry& entry, bool undo)
{
    switch (entry.kind) {
    case Entry::kSteps: list.SwapTail(entry.keep, entry.tail); break;
    case Entry::kHide: list.SetHidden(entry.step, undo ? !entry.hidden : entry.hidden); break;
    case Entry::kMove: list.PlaceGiven(entry.step, undo ? entry.from : entry.to, entry.swapped); break;
    case Entry::kSlide: list.PlaceOn(entry.step, undo ? entry.alongFrom : entry.alongTo, entry.swapped); break;
    }
}

bool EHistory::Undo(EList& list)
{
    if (!CanUndo())
        return false;
    // The entry to undo is the one before the index, so the index drops first; Redo uses the entry
    // at the index and raises it afterwards.
    --m_index;
    Swap(list, m_entries[m_index], true);
    return true;
}

bool EHistory::Redo(EList& list)
{
    if (!CanRedo())
        return false;
    Swap(list, m_entries[m_index], false);
    ++m_index;
    return true;
}

std::string EHistory::UndoText() const
{
    return CanUndo() ? m_entries[m_index - 1].text : std::string();
}

std::string EHistory::RedoText() const
{
    return CanRedo() ? m_entries[m_index].text : std::string();
}

void EHistory::Clear()
{
    m_entries.clear();
    m_index = 0;
    // Equal to the index, so an empty history counts as saved.
    m_clean = 0;
}
