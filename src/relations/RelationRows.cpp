#include "RelationRows.h"

#include "CoreTexts.h"
#include "EList.h"
#include "ExerciseCheck.h"

ERelationInput RelationInputOf(const EList& list)
{
    ERelationInput input;
    for (int32_t n = 1; n <= list.stepCount(); ++n)
        input.shown += list.IsHidden(n) ? 0 : 1;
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
    const WordsTranslation say = [](const char* english) { return CoreText("GoalWords", english); };
    std::vector<ERelationRow> rows;
    rows.reserve(relations.size());
    for (const ERelation& r : relations)
        rows.push_back({RelationWords(r, names, say), r.always, r.steps});
    return rows;
}

std::string RelationsTooLargeText(int32_t shown)
{
    return FillText(CoreText("Relations",
                             QT_TRANSLATE_N_NOOP("Relations", "%n visible steps are too many to look for relations "
                                                              "among (at most %1): hide some to see what holds."),
                             shown),
                    std::to_string(kMostRelationSteps));
}

std::string NoRelationsText()
{
    return CoreText("Relations",
                    QT_TRANSLATE_NOOP("Relations", "Nothing holds here beyond what the steps are made to do."));
}
