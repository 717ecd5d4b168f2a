// The handler of every question-type code. A type's handler is plugged in
// here, in its line of the table; the exam window's dispatch stays as it is.
// The table lives apart from the exam window, which knows only the
// declarations of QuestionType.h: the handlers of every folder depend on the
// exam window's host interface, and this table on them, never the other way.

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

namespace {

struct Entry {
    QString code;
    QuestionTypeFactory make;
};

template <class T, class... Args>
QuestionTypeFactory factory(Args... args) {
    return [=] { return std::unique_ptr<QuestionType>(new T(args...)); };
}

const QVector<Entry>& table() {
    static const QVector<Entry> entries = {
        {QStringLiteral("S"), factory<ChoiceQuestion>(ChoiceKind::Single)},
        {QStringLiteral("M"), factory<ChoiceQuestion>(ChoiceKind::Multiple)},
        {QStringLiteral("D"), factory<HeaderOnlyQuestion>()},    // matching kind without a display
        {QStringLiteral("DT"), factory<DragTextQuestion>()},
        {QStringLiteral("DT1"), factory<OwnWindowQuestion<frmsimudragdrop>>(ExamFlashCard::AsHeaderLeftIt)},
        {QStringLiteral("DT2"), factory<MatchingQuestion>()},
        {QStringLiteral("F1"), factory<FillTextQuestion>()},
        {QStringLiteral("F2"), factory<FillPictureQuestion>()},
        {QStringLiteral("HS"), factory<HotspotQuestion>()},
        {QStringLiteral("TW"), factory<TreeViewQuestion>()},
        {QStringLiteral("TL"), factory<TestletQuestion>()},
        {QStringLiteral("SML"), factory<SimletQuestion>()},
        {QStringLiteral("SIM"), factory<OwnWindowQuestion<frmsimultor>>(ExamFlashCard::Disabled)},
    };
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

bool isKnown(const QString& code) { return bool(factoryFor(code)); }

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
