#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "EItem.h"
#include "EPending.h"
#include "EString.h"

// The letter of the point with this rank: (64 + pointNo) modulo 256, so the
// letters run on past "Z" ("[" for the 27th point) without wrapping to "A".
char PointLetter(int32_t pointNo);

// "Op(a,b)": an operation on two labels, whatever letters they hold.
EString OperationText(const char* op, const EString& a, const EString& b);

// The construction: steps numbered 1..stepCount by position, the point count
// and the embedded pending step, which is bound to this list for its whole life. Not copyable or
// movable, since the pending step points back at it.
//
// Steps live in one contiguous array: a lookup by number is O(1), and a
// deletion with its whole cascade and renumbering is one linear pass without
// recursion. Lookups for callers outside the list return copies; the list's
// own loops (picking, cascade, replay) read the stored steps in place.
class EList {
public:
    EList();
    EList(const EList&) = delete;
    EList& operator=(const EList&) = delete;

    bool Seed();
    void Clear();
    bool AddGiven(const EObject& object);
    bool AddStep(int32_t a, int32_t b, int32_t code);
    // A point on the line or circle step `carrier` at `along` (EDerive.h's
    // PointOnCurve). False, without any change, where the carrier is no line
    // or circle or the point cannot be made there.
    bool AddOn(int32_t carrier, double along);
    // Deletes step n with every step that depends on it. A step of a group
    // takes its whole group with it, and a group goes whole when any of its
    // steps or inputs goes: no step leaves its group alone.
    bool DeleteStep(int32_t n);
    EItem GetStep(int32_t n) const;
    EItem StepAtIndex(int32_t i) const;
    int32_t KindOf(int32_t n) const;
    int32_t DefaultCode(int32_t a, int32_t b) const;
    // The object the step (a, b, code) would have, the crossing named by the
    // order of a and b as in the file (DeriveStep).
    bool Derive(int32_t a, int32_t b, int32_t code, EObject& out) const;
    EPending& Pending() { return pending; }
    const EPending& Pending() const { return pending; }

    int32_t stepCount() const { return static_cast<int32_t>(m_steps.size()); }
    int32_t pointCount() const { return m_pointCount; }
    // Steps of kind line and of kind circle, kept with the steps like the
    // point count (the panel's move count reads them on every refresh).
    int32_t lineCount() const { return m_lineCount; }
    int32_t circleCount() const { return m_circleCount; }
    // Groups (uses of tools), and the lines and circles inside them.
    int32_t groupCount() const { return m_groupCount; }
    int32_t groupedCurveCount() const { return m_groupedCurveCount; }
    // Grows by one with every change of the steps (append, deletion, clearing),
    // never with changes of the pending step alone: the document compares it
    // to tell a change of the construction from a change of the choice.
    uint64_t Revision() const { return m_revision; }

    // Read-only access in place, for loops that must not copy (drawing, file
    // writing). nullptr for a number that names no step.
    const EItem* StepPtr(int32_t n) const;
    void Reserve(std::size_t steps) { m_steps.reserve(steps); }

    // Hides or shows step n. A hidden step stays in the list (and in the
    // file) but is not drawn, gives no prospective objects and cannot be
    // picked in the drawing. False, without any change, when n names no step
    // or the step already is as asked.
    bool SetHidden(int32_t n, bool hidden);

    // Makes the `group->size` steps from `first` on one group (a tool's use):
    // none of them in a group yet, its inputs steps before `first`, its
    // outputs positions within it. False, without any change, otherwise.
    bool MakeGroup(int32_t first, std::shared_ptr<const EGroup> group);
    // The first step of the group that step n belongs to; 0 when n is in none.
    int32_t GroupFirst(int32_t n) const;
    bool HasGroups() const;
    // A tool's use as it is named in the list and the history: the tool
    // applied to its inputs' labels, "PerpBisector(pA,pB)", the letters
    // beyond "Z" as the file's code page has them (UTF-8).
    std::string UseText(const EGroup& group) const;
    bool IsHidden(int32_t n) const;
    bool HasHiddenSteps() const;

    // Undo and redo: the steps after `keep` leave the list into `tail` as
    // they were, and tail's steps take their place, each with its own object,
    // parents and kind; numbers and point letters are given by appending, as
    // for any new step. Swapping the same tail back restores the list
    // exactly, so one undo entry needs to hold only one tail at a time. False,
    // without any change, when keep is out of range or a tail step names a
    // parent that would not be earlier than itself.
    bool SwapTail(int32_t keep, std::vector<EItem>& tail);

    // What a change overwrote, for its undo entry. Between StartRecord and
    // TakeRecord, every change of the steps first saves what it is about to
    // alter: afterwards `keep` steps are untouched and `removed` holds copies
    // of the steps after them as they were before. An append alters nothing
    // that was there, so it records only the count it grew from; a deletion
    // records the steps from the deleted one on.
    struct Record {
        int32_t keep = 0;
        std::vector<EItem> removed;
    };
    void StartRecord();
    Record TakeRecord();

    // The lowest step number whose step changed, went or came since the last
    // call (0 when none), for views that show one row per step and bring
    // only the rows from there on up to date. A new or cleared list reports
    // 1: all of it is new to whoever shows it.
    int32_t TakeChangedFrom();

    // Moving a given point: true for a point step without parents (A, B or a
    // point placed with the Cross).
    bool IsGivenPoint(int32_t n) const;
    // Puts the given point n at `to` and derives every later step that depends
    // on it again, in step order, each crossing following its curves: the
    // move is taken in stages (FollowInStages), and a crossing keeps the one
    // of its two points nearest where it was, its parents swapping where that
    // is not the one their order names. All or nothing: when any step cannot
    // be derived on the way, the result is false, the list is exactly as it
    // was (bit for bit, parent orders and revision included), *failedStep,
    // when given, names the first step that could not be made and
    // LastRefusal() says why. The numbers of the steps whose parents swapped are appended to
    // *swapped, when given. The pending step is kept. Linear in the steps
    // after n for each stage; one stage for a small move. A line whose two
    // points, or a circle whose radius, would come below `minSize` (and
    // shrink on the way) fails as if its points coincided: a view passes what
    // it can still draw apart, 0 lets everything that can be made pass.
    bool MoveGiven(int32_t n, const EPoint& to, int32_t* failedStep = nullptr, std::vector<int32_t>* swapped = nullptr,
                   double minSize = 0.0);
    // Puts the given point n at `to` after swapping the parents of the steps
    // named in `swapped` (each once for every time it is named), deriving
    // without following: what undo and redo of a move need to restore a
    // state bit for bit. All or nothing as MoveGiven.
    bool PlaceGiven(int32_t n, const EPoint& to, const std::vector<int32_t>& swapped);
    // A point on a curve: slides along its carrier. MoveOn takes step n to
    // `along` as MoveGiven takes a given point, in stages of the parameter,
    // all or nothing; PlaceOn, as PlaceGiven, sets it without following.
    bool IsPointOn(int32_t n) const;
    bool MoveOn(int32_t n, double along, int32_t* failedStep = nullptr, std::vector<int32_t>* swapped = nullptr,
                double minSize = 0.0);
    bool PlaceOn(int32_t n, double along, const std::vector<int32_t>& swapped);
    // Why the last refused MoveGiven could not make the step it named
    // (kMade when it named none).
    EWhyNot LastRefusal() const { return m_lastRefusal; }

    // Texts. A number that names no step reads as the empty step.
    EString Label(int32_t n) const;
    // The label of a step as this list would give it, its parents' letters
    // read from this list (for a step just removed, whose parents remain).
    EString Label(const EItem& step) const;
    EString Describe(int32_t n) const;
    EString ListLine(int32_t n) const;
    // Copies ListLine(n) into the caller's buffer of `size` bytes, cut to fit
    // and always terminated (when size > 0). Returns what the buffer holds,
    // a letter 0 included.
    std::string_view ListLineInto(int32_t n, char* buffer, std::size_t size) const;
    char Letter(int32_t n) const;

    // Picking at a plane point: points before curves, ambiguity gives nothing.
    int32_t StepAt(const EPoint& pt) const;
    bool PairAt(const EPoint& pt, int32_t& a, int32_t& b) const;
    bool PendingAt(const EPoint& pt) const;
    // Where a press of the ordinary reach takes what a finger at `pt` meant,
    // for a pointer coarser than the window's (`reach` plane units, wider
    // than the hit distance): the pending object's nearest place when it lies
    // within reach, else the nearest point, else the nearest crossing of two
    // curves, else the nearest place on the nearest curve. Hidden steps are
    // not there. False, `place` untouched, when nothing lies within reach.
    bool ReachedPlace(const EPoint& pt, double reach, EPoint& place) const;
    // The steps shown within `reach` plane units of `pt`: the points, then
    // the lines and circles, each nearest first (points before curves, as
    // the hit test has them): what a key steps through at a cursor point.
    std::vector<int32_t> StepsNear(const EPoint& pt, double reach) const;
    // Not const: describing a pair tries a temporary pending step bound to
    // this list.
    EString HoverText(const EPoint& pt);
    EString PairText(int32_t a, int32_t b);

private:
    void Append(EItem&& step);
    // Every change of the steps from number `from` on (also appending at
    // stepCount() + 1) announces itself here first: it lowers the mark that
    // TakeChangedFrom reports and saves what the change will overwrite when
    // a record is running.
    void Touch(int32_t from);
    // Keeps the kind counts in step with a step that comes (+1) or goes (-1).
    void Count(const EItem& step, int32_t sign);

    // What PairAt finds at one place: its result and the outputs it writes
    // (none when it finds nothing or two points there).
    struct Pick {
        bool found = false;
        bool writes = false;
        int32_t a = 0;
        int32_t b = 0;
    };
    Pick PickAt(const EPoint& pt) const;

    // The view asks PairAt and then HoverText at the same place on every
    // mouse move, and each walks every step; the second asks this memo of the
    // first. It is valid while the revision is unchanged, so every change of
    // the steps must go through a change of m_revision.
    struct PickMemo {
        uint64_t revision = 0;
        double x = 0.0;
        double y = 0.0;
        Pick pick;
        bool valid = false;
    };
    mutable PickMemo m_pickMemo;

    // Working space of MoveGiven, kept between calls so that dragging a point
    // allocates no index anew on every mouse movement.
    std::vector<EObject> m_moveScratch;
    std::vector<int32_t> m_moveSlot;
    std::vector<int8_t> m_moveCrossing;
    EWhyNot m_lastRefusal = EWhyNot::kMade;
    // One pass of a move: every step that depends on n derived into the
    // scratch with n at `to`, following crossings from where they are when
    // `reach` >= 0 (how far n moved since), plainly otherwise.
    EStage DeriveMoved(int32_t n, const EPoint& to, double reach, bool sure, int32_t* failedStep, double minSize = 0.0);
    // Swaps the scratch in and takes the crossings it chose, appending the
    // swapped steps to *swapped.
    void KeepMoved(int32_t n, std::vector<int32_t>* swapped);
    // Step n (a given point or a point on a curve) put at `to` after the
    // crossings named in `swapped` were swapped, derived without following.
    bool PlaceMovable(int32_t n, const EPoint& to, const std::vector<int32_t>& swapped);
    // The end of a move in stages: the steps it swapped handed on when it was
    // made; when it failed after stages were `kept`, n back at `start` with
    // every step as it was, the revision and change mark as before.
    bool EndMove(int32_t n, bool made, bool kept, const EPoint& start, const std::vector<int32_t>& flips,
                 std::vector<int32_t>* swapped, uint64_t revision, int32_t changedFrom);

    std::vector<EItem> m_steps;
    int32_t m_pointCount = 0;
    int32_t m_lineCount = 0;
    int32_t m_circleCount = 0;
    int32_t m_groupCount = 0;
    int32_t m_groupedCurveCount = 0;
    static constexpr int32_t kNothingChanged = INT32_MAX;
    int32_t m_changedFrom = 1;
    bool m_recording = false;
    Record m_record;
    uint64_t m_revision = 0;
    EPending pending;
};

// The rows of the object list, one a line (no line break after the last), in
// UTF-8 as the list shows them: what Copy Step List puts on the clipboard.
std::string StepListText(const EList& list);
