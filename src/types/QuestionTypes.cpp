// The handler of every question-type code, from the table of types
// (TypeTable.h). The table lives apart from the exam window, which knows only
// the declarations of QuestionType.h: the handlers of every folder depend on
// the exam window's host interface, and this table on them, never the other
// way.

#include <QHash>
#include <QStringList>
#include <QVector>

#include "exam/ChoiceQuestion.h"
#include "exam/OwnWindowQuestion.h"
#include "exam/QuestionType.h"
#include "questions/DragTextQuestion.h"
#include "questions/FillPictureQuestion.h"
#include "questions/FillTextQuestion.h"
#include "questions/HotspotQuestion.h"
#include "questions/MatchingQuestion.h"
#include "questions/TreeViewQuestion.h"
#include "questions/frmsimudragdrop.h"
#include "simulation/SimletQuestion.h"
#include "simulation/TestletQuestion.h"
#include "simulation/frmsimultor.h"
#include "types/TypeTable.h"

namespace {

struct Entry {
    QString code;
    QuestionTypeFactory make;
};

// Takes the handler of each line of the table, under its type's code.
struct HandlerTable {
    QVector<Entry> entries;

    template <class Handler, class... HandlerArgs>
    void add(const TypeRules& rules, HandlerArgs... args) {
        entries.append({rules.code, [=] { return std::unique_ptr<QuestionType>(new Handler(args...)); }});
    }
};

const QVector<Entry>& table() {
    static const QVector<Entry> entries = [] {
        HandlerTable t;
        questiontypes::listTypes(t);
        return t.entries;
    }();
    return entries;
}

QHash<QString, QuestionTypeFactory>& replacements() {
    static QHash<QString, QuestionTypeFactory> r;
    return r;
}

QuestionTypeFactory factoryFor(const QString& code) {
    if (const auto it = replacements().constFind(code); it != replacements().constEnd()) return *it;
    for (const Entry& e : table())
        if (e.code == code) return e.make;
    return {};
}

}  // namespace

namespace questiontypes {

QStringList codes() {
    QStringList out;
    for (const Entry& e : table()) out << e.code;
    for (auto it = replacements().constBegin(); it != replacements().constEnd(); ++it)
        if (!out.contains(it.key())) out << it.key();
    return out;
}

std::unique_ptr<QuestionType> create(const QString& code) {
    const QuestionTypeFactory make = factoryFor(code);
    return make ? make() : nullptr;
}

QuestionTypeFactory replace(const QString& code, QuestionTypeFactory factory) {
    QuestionTypeFactory previous = replacements().value(code);
    if (factory)
        replacements().insert(code, std::move(factory));
    else
        replacements().remove(code);
    return previous;
}

}  // namespace questiontypes
