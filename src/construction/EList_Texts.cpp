// Labels, descriptions and the object panel's list lines.
#include <algorithm>
#include <cstring>
#include <string>

#include "EList.h"

// Adds 64, so pointNo 1 gives 'A' and 26 gives 'Z'; later numbers run on through the other bytes
// and wrap at 256. 236 gives ',' (300 - 256 = 44) and 192 gives byte 0, so code that handles
// labels can't assume letters.
char PointLetter(int32_t pointNo)
{
    return static_cast<char>(static_cast<unsigned char>((64 + pointNo) % 256));
}

// Appends by view and length rather than through a "%s" format, which would stop at a zero byte
// inside a label.
EString OperationText(const char* op, const EString& a, const EString& b)
{
    std::string text = op;
    text += '(';
    text += a.View();
    text += ',';
    text += b.View();
    text += ')';
    return EString(std::string_view(text));
}

char EList::Letter(int32_t n) const
{
    const EItem* s = StepPtr(n);
    // A missing step counts as pointNo 0, which comes out as '@'.
    return PointLetter(s ? s->pointNo : 0);
}

EString EList::Label(int32_t n) const
{
    const EItem* s = StepPtr(n);
    return s ? Label(*s) : Label(EItem());
}

EString EList::Label(const EItem& s) const
{
    switch (s.kind) {
    case kVoid: return EString::Format("%s", "vX");
    case kPoint: return EString::Format("p%c", PointLetter(s.pointNo));
    case kLine:
    case kCirc:
        // The name is spelled from the parents' letters, so a line or circle lacking either parent
        // has none to show.
        if (s.parentA == 0 || s.parentB == 0)
            return EString::Format("%s", "uX");
        return EString::Format(s.kind == kLine ? "l%c%c" : "c%c%c", Letter(s.parentA), Letter(s.parentB));
    default: return EString::Format("%s", "uX");
    }
}

EString EList::Describe(int32_t n) const
{
    const EItem* s = StepPtr(n);
    // A missing step is treated as kVoid, so the return below also guards each later use of s.
    const int32_t kind = s ? s->kind : kVoid;
    if (kind == kVoid)
        return EString::Format("%s", "Void");
    const bool derived = s->parentA != 0 && s->parentB != 0;
    if (s->IsPointOn()) {
        const std::string text =
            "On(" + std::string(Label(s->parentA).View()) + "," + EString::Format("%g", s->along).Text() + ")";
        return EString(std::string_view(text));
    }
    if (kind == kPoint && !derived) {
        const EPoint p = s->object.point ? *s->object.point : EPoint();
        return EString::Format("Give(%1.2f,%1.2f)", p.x.Value(), p.y.Value());
    }
    if ((kind == kPoint || kind == kLine || kind == kCirc) && derived) {
        // A parent inside another step's tool use shares its label with the
        // like steps of other uses (every PerpBisector makes a hidden cAB):
        // its number tells it apart.
        const auto parent = [&](int32_t p) {
            const EItem* of = StepPtr(p);
            // A parent in the same use as this step keeps its plain label; GroupFirst tells one
            // use from another.
            const bool inside = of && of->group && !of->group->IsOutput(of->groupIndex) &&
                                !(s->group && s->GroupFirst() == of->GroupFirst());
            if (!inside)
                return Label(p);
            const std::string numbered = std::string(Label(p).View()) + " (step " + std::to_string(p) + ")";
            return EString(std::string_view(numbered));
        };
        const char* op = kind == kPoint ? "Point" : kind == kLine ? "Line" : "Circ";
        return OperationText(op, parent(s->parentA), parent(s->parentB));
    }
    return EString::Format("%s", "Unknown");
}

EString EList::ListLine(int32_t n) const
{
    // "%2d) %-3s  %s", by hand: a label may hold the letter 0.
    std::string line = EString::Format("%2d) ", n).Text();
    const EString label = Label(n);
    line += label.View();
    // Pads to three characters: "pA" gets one space, "lAB" none. The test keeps the unsigned
    // subtraction from wrapping on longer labels.
    line.append(label.Length() < 3 ? 3 - label.Length() : 0, ' ');
    line += "  ";
    line += Describe(n).View();
    return EString(std::string_view(line));
}

std::string_view EList::ListLineInto(int32_t n, char* buffer, std::size_t size) const
{
    if (!buffer || size == 0)
        return {};
    const EString line = ListLine(n);
    // One byte is kept for the terminator, so size 1 yields an empty text. The view returned
    // refers to the caller's buffer, as line ends with this call.
    const std::size_t len = std::min(line.Length(), size - 1);
    std::memcpy(buffer, line.Text(), len);
    buffer[len] = '\0';
    return {buffer, len};
}
