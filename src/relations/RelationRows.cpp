/*
 * Prepares a relation search on a construction list and puts its outcome into sentences.
 * RelationInputOf counts the visible steps and takes the copy a search runs on; RelationRows then
 * words what was found, cut to the row limit, and the text functions cover the cases with nothing,
 * too much or more to list.
 */
#include "RelationRows.h"

#include <algorithm>

#include "CoreTexts.h"
#include "EList.h"
#include "ExerciseCheck.h"

ERelationInput RelationInputOf(const EList& list)
{
    ERelationInput input;
    for (int32_t n = 1; n <= list.stepCount(); ++n)
        if (!list.IsHidden(n)) {
            ++input.shown;
            input.points += list.KindOf(n) == kPoint ? 1 : 0;
        }
    // records and visible stay empty on this path, so a caller has to ask TooLarge() before it
    // searches.
    if (input.TooLarge())
        return input;
    input.records = RecordsOf(list);
    input.visible.resize(input.records.size());
    for (int32_t n = 1; n <= list.stepCount(); ++n)
        input.visible[static_cast<std::size_t>(n - 1)] = !list.IsHidden(n);
    return input;
}

std::vector<ERelationRow> RelationRows(const std::vector<ERelation>& relations, const EList& list)
{
    const RelationNames names = ListNames(list);
    std::vector<ERelationRow> rows;
    // With 620 relations found, the first 500 become rows and MoreRelationsText(620) announces the
    // other 120.
    const std::size_t count = std::min(relations.size(), kMostRelationRows);
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        rows.push_back({RelationWords(relations[i], names), relations[i].always, relations[i].steps});
    return rows;
}

std::string RelationsTooLargeText(const ERelationInput& input)
{
    // The step limit is tested first: a construction over both limits is explained by its steps.
    // Otherwise the points are blamed without a test, so the input must be TooLarge().
    if (input.shown > kMostRelationSteps)
        return FillText(CoreText("Relations",
                                 QT_TRANSLATE_N_NOOP("Relations", "%n visible steps are too many to look for relations "
                                                                  "among (at most %1): hide some to see what holds."),
                                 input.shown),
                        std::to_string(kMostRelationSteps));
    return FillText(CoreText("Relations",
                             QT_TRANSLATE_N_NOOP("Relations", "%n visible points are too many to look for relations "
                                                              "among (at most %1): hide some to see what holds."),
                             input.points),
                    std::to_string(kMostRelationPoints));
}

std::string MoreRelationsText(std::size_t found)
{
    if (found <= kMostRelationRows)
        return {};
    return CoreText("Relations", QT_TRANSLATE_N_NOOP("Relations", "%n more relations hold and are not listed."),
                    static_cast<int>(found - kMostRelationRows));
}

std::string NoRelationsText()
{
    return CoreText("Relations",
                    QT_TRANSLATE_NOOP("Relations", "Nothing holds here beyond what the steps are made to do."));
}
