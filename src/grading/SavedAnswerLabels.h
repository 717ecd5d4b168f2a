#pragma once
// The labels of the saved-answer file, how their values are written and how
// they are read: shared by the writer, which checks every value as the replay
// will read it, the check of the rows its lines go back to, and the replay.

#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace savedlabels {

enum class Label : quint8 { Qid, QType, AnsId, SelAnsId, AnsRand, SimSubQid, ScSubQid, AnsSel, Answer, LinkNodeId,
                   Name, Type, Top, Left, Width, Height, Path };
// A selection is text where the type takes typed answers, else an integer.
enum class Kind { Integer, Real, Text, Selection };

struct LabelInfo {
    QLatin1String name;
    Label label;
    Kind kind;
};

inline constexpr LabelInfo kLabels[] = {
    {QLatin1String("qid"), Label::Qid, Kind::Integer},
    {QLatin1String("qtype"), Label::QType, Kind::Text},
    {QLatin1String("ansid"), Label::AnsId, Kind::Integer},
    {QLatin1String("selansid"), Label::SelAnsId, Kind::Integer},
    {QLatin1String("ansrand"), Label::AnsRand, Kind::Integer},
    {QLatin1String("simsubqid"), Label::SimSubQid, Kind::Integer},
    {QLatin1String("scsubqid"), Label::ScSubQid, Kind::Integer},
    {QLatin1String("anssel"), Label::AnsSel, Kind::Selection},
    {QLatin1String("answer"), Label::Answer, Kind::Text},
    {QLatin1String("linknodeid"), Label::LinkNodeId, Kind::Integer},
    {QLatin1String("Name"), Label::Name, Kind::Text},
    {QLatin1String("Type"), Label::Type, Kind::Text},
    {QLatin1String("Top"), Label::Top, Kind::Real},
    {QLatin1String("Left"), Label::Left, Kind::Real},
    {QLatin1String("Width"), Label::Width, Kind::Real},
    {QLatin1String("Height"), Label::Height, Kind::Real},
    {QLatin1String("Path"), Label::Path, Kind::Text},
};

// Reads a number; an empty value reads as 0. Integers written with a
// fraction are taken to the nearest integer, halves to the even one; an
// integer must fit the 32-bit columns it goes to.
bool readNumber(QStringView value, bool integer, double* out);

// A column's value in the plain text form a line holds it in: integers in
// decimal, a real number in the shortest form that reads back as itself,
// texts as stored, nothing for Null.
QString plainText(const QVariant& v);

// The label of that name; null for a name the file never holds.
const LabelInfo* labelNamed(QStringView name);
// The label of a line written under `label` as a type's saved query gives it
// (blanks and colon included: "ansid : ").
const LabelInfo* labelOfLine(QStringView label);

// How a label's value is read in a block of a type whose selections are
// typed text or not.
Kind kindOf(const LabelInfo& info, bool typedSelections);

// A line's value as the writer writes it, and why it would not come back.
struct LineValue {
    QString text;  // as written
    QString why;   // empty where the replay reads the value back as it is
};

// The value a line of `label` (as written, blanks and colon included; `info`
// its label, null for a name the file never holds) holds for a column's
// `value` read as `kind`. A key's value needs only to be read as a number
// (the rows it finds are compared whole, SavedAnswerKeys.h) and is written
// as stored; any other number is written in its own form, and one that is
// no number, or none at all (Null, a blank text), would not come back.
LineValue lineValue(const QVariant& value, const LabelInfo* info, const QString& label, Kind kind, bool key);

}  // namespace savedlabels
