#include "grading/SavedAnswerKeys.h"

#include <algorithm>

#include "grading/TypeRules.h"
#include "platform/Cp1252.h"

using namespace savedlabels;

namespace {

// Two values read back alike: numbers are written in one form, texts come
// back as the file's code page has them.
bool sameBack(const QString& a, const QString& b) { return a == b || cp1252::encode(a) == cp1252::encode(b); }

}  // namespace

namespace savedanswers {

bool KeyedLines::needed(const TypeRules& rules) {
    return !rules.savedColumns.isEmpty() ||
        std::any_of(rules.savedRows.begin(), rules.savedRows.end(),
                    [](const auto& row) { return row.second == SavedRow::TypedCommand; });
}

KeyedLines::Key KeyedLines::keyOf(const QVariant& value, const Line& line) {
    Key key;
    key.value = line.written.toLongLong();  // an empty key reads as 0; one that reads as no number is refused anyway
    // Only a whole number is equal to the number the replay looks it up by.
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        key.finds = !value.isNull();
        break;
    default:
        break;
    }
    key.line = line;
    return key;
}

void KeyedLines::line(const LabelInfo& info, const QString& label, Kind kind, const QVariant& value,
                      const QString& written) {
    const Line line{&label, written};
    if (info.label == Label::AnsId || info.label == Label::SelAnsId) {
        m_answer = keyOf(value, line);
        for (const auto& [l, row] : m_rules->savedRows)
            if (l == info.label && row == SavedRow::TypedCommand && !m_answer.finds && m_fault.isEmpty())
                m_fault = QStringLiteral("the typed command \"%1\" cannot be kept: the replay finds no row by it")
                              .arg(line.text());
        return;
    }
    if (m_rules->subQuestionLabel && *m_rules->subQuestionLabel == info.label) {
        m_sub = keyOf(value, line);
        return;
    }
    for (qsizetype c = 0; c < m_rules->savedColumns.size(); ++c) {
        const SavedColumn& column = m_rules->savedColumns[c];
        if (column.label != info.label) continue;
        const bool text = kind == Kind::Text;
        const Value read{text || !written.isEmpty() ? written : QStringLiteral("0"), line};
        const bool bySub = column.keys.size() == 3;
        const Key* lost = !m_answer.finds ? &m_answer : bySub && !m_sub.finds ? &m_sub : nullptr;
        // A row not found keeps the value it starts with.
        const bool atStart = text ? written.isEmpty() : read.back == QLatin1String("0");
        if (lost && !atStart && m_fault.isEmpty())
            m_fault = QStringLiteral("\"%1\" cannot be kept: the replay finds no row by \"%2\"")
                          .arg(line.text(), lost->line.text());
        // The value goes to the rows the keys as read back find, whichever they are.
        const Place place{c, bySub ? m_sub.value : 0, m_answer.value};
        auto at = m_at.constFind(place);
        if (at == m_at.cend()) {
            at = m_at.insert(place, m_held.size());
            m_held.append(Held{});
        }
        Held& held = m_held[*at];
        if (!lost) held.found.append(read);
        held.last = read;
        return;
    }
}

QString KeyedLines::fault() const {
    if (!m_fault.isEmpty()) return m_fault;
    for (const Held& held : m_held)
        for (const Value& value : held.found)
            if (!sameBack(value.back, held.last.back))
                return QStringLiteral("\"%1\" cannot be kept: the later \"%2\" goes to the same row")
                    .arg(value.line.text(), held.last.line.text());
    return {};
}

}  // namespace savedanswers
