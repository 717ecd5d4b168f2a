#pragma once
// The rules of the picture drag-and-drop question ("DT1"), kept apart from its
// window: what the question bank gives it, what a save writes, what a saved
// answer restores, what Show Answer and the picture of correct answers show.
//
// Pairing: the question's option rows (AnsCtlVisible = 1, in AnsSrNo order)
// are paired by position with the drop slots, which are the question's
// "Label" rows of Coordinates (CtlVisible = 1, in stored order). The window has
// twelve slots and twelve option labels: rows and places past the twelfth are
// never used.

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <optional>

struct TypeRules;

namespace picturedrop {

constexpr int kMaxSlots = 12;
constexpr int kMaxOptions = 12;

// The caption of an empty slot.
inline QString emptySlot() { return QStringLiteral("PlaceHolder"); }

// Colours (&HBBGGRR).
constexpr std::uint32_t kIdleColour = 0xC0E0FF;    // a slot
constexpr std::uint32_t kOptionColour = 0xC0FFFF;  // an option
constexpr std::uint32_t kRightColour = 0xC0FFC0;   // right, or shown by Show Answer
constexpr std::uint32_t kWrongColour = 0xC0C0FF;   // wrong or empty in review

// The question's row of Type1ImagePath.
struct Question {
    QString picture;     // ImgPathType1, relative to the program folder
    QString text;        // QName
    QString configFile;  // conf_filepath, "NA" when there is none
    bool hasConfigFile() const { return !configFile.trimmed().isEmpty() && configFile != QLatin1String("NA"); }
};
// None when the question has no such row.
std::optional<Question> readQuestion(int qid);

// The places of the slots on the picture, in twips, at most twelve.
QVector<QRect> readSlotPlaces(int qid);

// One row of DragDropType1.
struct Row {
    int serial = 0;   // AnsSrNo
    QString answer;   // Answer
    bool option = false;  // AnsCtlVisible = 1
    int correct = 0;  // Dispcoranssrno: the number of the right option, 0 for none
    int chosen = 0;   // AnsSel
};
// Every row of the question, in AnsSrNo order.
QVector<Row> readRows(int qid);
// The rows paired with slots 0, 1, ...: the option rows, at most twelve.
QVector<Row> slotRows(const QVector<Row>& rows);

// What a slot shows: its caption and the number of the option in it (its tag).
struct Slot {
    QString caption;
    QString tag;
};

// What Save and Close writes: AnsSel of each slot row (by AnsSrNo) and
// whether the question becomes attempted.
struct SaveDecision {
    QVector<QPair<int, int>> answers;  // (AnsSrNo, AnsSel)
    bool attempted = false;
};
// Only the slots placed on the picture are written: slot k's row stores 0 when
// the slot is empty, its own number when the slot shows its own text (letter
// case counting), else the number the slot's tag carries (0 for none).
// `placed` are the placed slots, in slot order.
SaveDecision decideSave(const QVector<Row>& slotRows, const QVector<Slot>& placed);
// Writes a decision in one transaction: first every stored option order of
// every picture question is cleared (the next opening of any of them draws
// afresh), then the answers, then the Attempted flag when it is due.
void save(int qid, const SaveDecision& decision);

// A saved answer as the slots show it when the window opens.
struct Restored {
    int slot = 0;
    QString caption;  // the chosen option's text; PlaceHolder when it names no row
    std::optional<int> tag;  // the stored AnsSel when it names a row
    bool right = false;  // AnsSel equals the row's correct number
};
// For each slot row that has a correct option, among the first `slotCount`.
QVector<Restored> restore(const QVector<Row>& rows, int slotCount);

// The right answer: every row with a correct option holds it. A question
// without any such row is right. The grader's rule, through the grader.
bool isCorrect(int qid);

// What Show Answer puts into the slots: (slot, text) for every row numbered as
// the correct option of a slot among the first `slotCount`; a numbering with
// gaps leaves those slots as they are.
QVector<QPair<int, QString>> shownAnswers(const QVector<Row>& rows, int slotCount);

// The captions of the correct-answer picture's labels: the texts of the rows
// with a correct option, in AnsSrNo order, at most twelve.
QStringList correctPictureTexts(const QVector<Row>& rows);

// Everything the rest of the program needs of the type (TypeRules.h).
const TypeRules& typeRules();

}  // namespace picturedrop
