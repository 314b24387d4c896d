#pragma once
// What every tool card shares: the kind bits that say which list a card
// lives in, the statistic types of a module result, and the rule that names
// a module's OK-limit nodes.
#include <QString>

// A card's kind: its list, and whether it is or sits in a branch card.
enum ToolCardFlags {
    TOOL_CARD_RUN = 1,    // the run page's list
    TOOL_CARD_EDIT = 2,   // the wizard's tool step
    TOOL_CARD_BRANCH = 4, // a branch card or a card inside one
};

// "SINGLE_rst_module_type" of a module result.
enum StatisticType {
    STATISTIC_NONE = 0,
    STATISTIC_EXIST = 1,
    STATISTIC_NUMBER = 2,
    STATISTIC_SIMILARITY = 3,
    STATISTIC_MEASURE = 4,
};

// The branch tool's module name.
inline const QString kBranchModuleName = QStringLiteral("ifmodule");

// Prefix of a module's limit nodes ("<prefix>NumberLimitLow" ...): the
// module name with its first letter raised, except the two names the camera
// spells with an inner capital.
QString ToolNodePrefix(const QString& moduleName);

#include <QList>
#include <QPair>

#include "TqLoResultRecords.h"
#include "TqLoToolBoxInfo.h"

// A card's record and last result, which a reorder carries to a new card.
using ToolCardState = QPair<TqLoToolBox::BaseToolInfo, MODULE_RESULT>;

// What rows min(oldRow, newRow) .. max(oldRow, newRow) hold, in order, once
// the card of oldRow moved to newRow; stateOf(row) reads a row's card (an
// empty record, ids -1, for a row without one).
template <typename StateOf>
QList<ToolCardState> MovedRange(int oldRow, int newRow, const ToolCardState& moved, StateOf stateOf)
{
    QList<ToolCardState> range;
    if (newRow < oldRow) {
        range << moved;
        for (int r = newRow; r < oldRow; ++r)
            range << stateOf(r);
    } else {
        for (int r = oldRow + 1; r <= newRow; ++r)
            range << stateOf(r);
        range << moved;
    }
    return range;
}

// The state a row without a card contributes.
ToolCardState EmptyCardState();

// The first result of the module, or null.
const MODULE_RESULT* FindModuleResult(const QVector<MODULE_RESULT>& results, int moduleId);
