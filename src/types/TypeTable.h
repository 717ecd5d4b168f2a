#pragma once
// Every question type the bank may hold, one line a type: its handler on the
// exam window (with the handler's arguments) and its rules for the rest of
// the program (grading/TypeRules.h). A type is added here once; the rules
// (src/types/TypeRegistry.cpp) and the handlers (src/types/QuestionTypes.cpp)
// are both read from this one list, so that neither can lack a type the
// other has.
//
// The handlers are only named here: this header is read without the
// windows, by the rules, which never use them.

#include "exam/ChoiceRules.h"
#include "grading/SubQuestionRules.h"
#include "grading/TypeRules.h"
#include "questions/DragTextRules.h"
#include "questions/FillPictureRules.h"
#include "questions/FillTextRules.h"
#include "questions/HotspotRules.h"
#include "questions/MatchingRules.h"
#include "questions/PictureDropRules.h"
#include "questions/TreeRules.h"
#include "simulation/SimRules.h"

class ChoiceQuestion;
class DragTextQuestion;
class FillPictureQuestion;
class FillTextQuestion;
class HeaderOnlyQuestion;
class HotspotQuestion;
class MatchingQuestion;
class SimletQuestion;
class TestletQuestion;
class TreeViewQuestion;
class frmsimudragdrop;
class frmsimultor;
template <class Window>
class OwnWindowQuestion;

namespace questiontypes {

// Calls table.add<Handler>(rules, handler arguments...) for every type, in
// the order of the table.
template <class Table>
void listTypes(Table& table) {
    table.template add<ChoiceQuestion>(choice::typeRules(ChoiceKind::Single), ChoiceKind::Single);
    table.template add<ChoiceQuestion>(choice::typeRules(ChoiceKind::Multiple), ChoiceKind::Multiple);
    table.template add<HeaderOnlyQuestion>(matching::byIndexTypeRules());  // a matching kind without a display
    table.template add<DragTextQuestion>(dragtext::typeRules());
    table.template add<OwnWindowQuestion<frmsimudragdrop>>(picturedrop::typeRules());
    table.template add<MatchingQuestion>(matching::typeRules());
    table.template add<FillTextQuestion>(filltext::typeRules());
    table.template add<FillPictureQuestion>(fillpicture::typeRules());
    table.template add<HotspotQuestion>(hotspot::typeRules());
    table.template add<TreeViewQuestion>(tree::typeRules());
    table.template add<TestletQuestion>(subquestions::typeRules(SubQuestionSet::Testlet));
    table.template add<SimletQuestion>(subquestions::typeRules(SubQuestionSet::Simlet));
    table.template add<OwnWindowQuestion<frmsimultor>>(simanswers::typeRules());
}

}  // namespace questiontypes
