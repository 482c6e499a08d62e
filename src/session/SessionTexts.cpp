/*
 * Turns a move or placement that failed into a translated sentence. StopText and NotThereText give
 * a general sentence for step 0, and otherwise a pattern that FailedStepText fills with the step's
 * number, its label and the reason worded by WhyNotText. The reason is not passed in but read as
 * the list's last refusal, so the sentence has to be built before another attempt can replace it.
 */
#include "SessionTexts.h"

#include "CoreTexts.h"
#include "EList.h"

namespace {

constexpr const char* kContext = "Session";

// A sentence naming step `failed` (%1 its number, %2 its label) and why (%3).
std::string FailedStepText(const char* pattern, const EList& list, int32_t failed)
{
    return FillText(CoreText(kContext, pattern), std::to_string(failed), ToDisplayUtf8(list.Label(failed).View()),
                    WhyNotText(list.LastRefusal(), list.KindOf(failed)));
}

}  // namespace

std::string WhyNotText(EWhyNot why, int32_t kind)
{
    // Comes before the switch, which words the same reason by where the object lies; for a circle
    // it is the radius that is named.
    if (why == EWhyNot::kBeyondNumbers && kind == kCirc)
        return CoreText(kContext, QT_TRANSLATE_NOOP("Session", "its radius would be beyond the largest number"));
    switch (why) {
    case EWhyNot::kCoincide: return CoreText(kContext, QT_TRANSLATE_NOOP("Session", "its two points would coincide"));
    case EWhyNot::kParallel: return CoreText(kContext, QT_TRANSLATE_NOOP("Session", "its two lines would be parallel"));
    case EWhyNot::kApart: return CoreText(kContext, QT_TRANSLATE_NOOP("Session", "its two curves would not meet"));
    case EWhyNot::kBeyondNumbers:
        return CoreText(kContext, QT_TRANSLATE_NOOP("Session", "it would lie beyond the largest number"));
    // Names no failure, so it falls to the general sentence after the switch.
    case EWhyNot::kMade: break;
    }
    return CoreText(kContext, QT_TRANSLATE_NOOP("Session", "it could not be made"));
}

std::string StopText(const EList& list, int32_t failed)
{
    // Step 0 has to return here, as there is no step whose number, label and kind could fill the
    // pattern.
    if (failed == 0)
        return CoreText(kContext, QT_TRANSLATE_NOOP("Session", "The point cannot go further there."));
    return FailedStepText(QT_TRANSLATE_NOOP("Session", "Stopped: step %1, %2, could not be made further on (%3)."),
                          list, failed);
}

std::string NotThereText(const EList& list, int32_t failed)
{
    if (failed == 0)
        return CoreText(kContext, QT_TRANSLATE_NOOP("Session", "The point cannot be placed there."));
    return FailedStepText(QT_TRANSLATE_NOOP("Session", "Not there: step %1, %2, could not be made (%3)."), list,
                          failed);
}
