#pragma once
// Tables of test cases that must hold every type of the table (TypeRules.h)
// on both sides of a rule: right and wrong, answered and not.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "grading/TypeRules.h"

// Fails naming each type of the table of which `cases` hold no case whose
// `side` is true (`whatTrue`), or none whose `side` is false (`whatFalse`).
// A case whose side is none counts for neither.
template <class Case>
void expectEveryTypeOnBothSides(const std::vector<Case>& cases, std::optional<bool> Case::*side, const char* whatTrue,
                                const char* whatFalse) {
    for (const TypeRules* rules : typerules::all()) {
        bool yes = false, no = false;
        for (const Case& c : cases)
            if (c.type == rules->code && c.*side) (*(c.*side) ? yes : no) = true;
        EXPECT_TRUE(yes) << rules->code.toStdString() << " has no " << whatTrue;
        EXPECT_TRUE(no) << rules->code.toStdString() << " has no " << whatFalse;
    }
}
