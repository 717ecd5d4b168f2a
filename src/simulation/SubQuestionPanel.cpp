/*
 * Builds the sub-question panel shared by testlets and simlets. A static design fixes its names,
 * rectangles, colours and gaps, and the constructor creates the caption, the numbered buttons from
 * a hidden template, the text label, the hidden row templates and the bar. load reads the
 * sub-question rows and shows the first. numberClicked saves the current sub-question outside
 * review mode and swaps in the one whose SubQid matches the button. showText and showOptions place
 * the text and one row per stored option through m_column; arrange and scrolled move them after
 * resizes and scrolling. save writes chosen AnsIds, scores and remarks in one transaction. clear
 * and hide forget the question so that a later save writes nothing.
 */
#include "simulation/SubQuestionPanel.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "exam/ExamLayout.h"
#include "grading/MarkingRules.h"
#include "platform/Db.h"
#include "platform/Text.h"
#include "simulation/SubQuestionLayout.h"
#include "ui/Controls.h"

using namespace examlayout;
namespace layout = subquestionlayout;

namespace {

constexpr std::uint32_t kGreen = 0x00FF00;       // the button of the sub-question on screen
constexpr std::uint32_t kWhite = 0xFFFFFF;       // the other usable buttons after a switch
constexpr std::uint32_t kGrey = 0xC0C0C0;        // buttons of no sub-question
// Left edges in twips, indexed by button number. Index 0 belongs to the hidden template, which is
// placed at the design's hiddenButtonLeft instead.
constexpr int kButtonLefts[] = {0, 3960, 4680, 5400, 6120};

// Creates a child widget of type W with an object name and places it in twips from the rectangle.
template <class W>
W* make(QWidget* parent, const QString& name, const QRect& r) {
    auto* w = new W(parent);
    w->setObjectName(name);
    twips::place(w, r.x(), r.y(), r.width(), r.height());
    return w;
}

QLabel* wrappingLabel(QWidget* parent, const QString& name, const QRect& r) {
    auto* l = make<QLabel>(parent, name, r);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

}  // namespace

// Built on the first call and shared by every testlet panel. The returned reference stays valid
// for the rest of the program.
const SubQuestionPanelDesign& testletPanelDesign() {
    static const SubQuestionPanelDesign d{
        SubQuestionSet::Testlet,
        QStringLiteral("fratestletqus"),    QRect(0, 5040, 12135, 2055),
        QStringLiteral("txttestletqus"),    QRect(120, 240, 3540, 285),
        QStringLiteral("cmdscqus"),         7920,
        QStringLiteral("lbltestletsubqus"), QRect(120, 720, 7875, 300),
        QStringLiteral("lbltestltans"),     QRect(480, 1320, 1395, 300),
        QStringLiteral("optansoptn"),       QRect(120, 1080, 255, 255),
        QStringLiteral("chkansoptn"),       QRect(120, 1320, 255, 255),
        QStringLiteral("lbltestletexpln"),  QRect(2160, 1560, 3375, 375),
        QStringLiteral("VSctestletsubqus"), QRect(11880, 120, 255, 1935),
        0x80000005,  // window background
        layout::kTemplateGap + 100,
        true,
        true,
    };
    return d;
}

const SubQuestionPanelDesign& simletPanelDesign() {
    static const SubQuestionPanelDesign d{
        SubQuestionSet::Simlet,
        QStringLiteral("framsimletqus"), QRect(0, 5040, 12135, 1935),
        QStringLiteral("txtsimletqus"),  QRect(120, 240, 3540, 285),
        QStringLiteral("cmdsimletqus"),  6840,
        QStringLiteral("lblsimletqus"),  QRect(240, 720, 4965, 300),
        QStringLiteral("lblsimltans"),   QRect(840, 1200, 885, 600),
        QStringLiteral("optsimans"),     QRect(360, 1560, 255, 300),
        QStringLiteral("chksimans"),     QRect(360, 1200, 255, 255),
        QString(),                       QRect(),
        QStringLiteral("VScsimletqus"),  QRect(11880, 120, 255, 1815),
        kWhite,
        layout::kTemplateGap,
        false,
        false,
    };
    return d;
}

// The frame takes its top from the caller and the rest of its rectangle from the design. Every
// other control is a child of the frame, so it moves and hides with it.
SubQuestionPanel::SubQuestionPanel(const SubQuestionPanelDesign& design, SubQuestionHost host, QWidget* parent,
                                   int frameTop)
    : QObject(parent), m_design(design), m_host(std::move(host)), m_column(options, boxes, answers) {
    const SubQuestionPanelDesign& d = m_design;
    frame = make<QFrame>(parent, d.frame, QRect(d.frameRect.x(), frameTop, d.frameRect.width(), d.frameRect.height()));
    setBackColor(frame, kWhite);
    frame->hide();

    caption = make<QLabel>(frame, d.caption, d.captionRect);
    setPlainText(caption, QStringLiteral("Select Question Number"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    // Sizing the caption to its text fixes the height that scrolled uses to place the caption
    // above the text.
    caption->adjustSize();

    // Index 0 of the button array is a hidden, disabled template. buttons.load(i) creates the
    // visible numbered buttons from it.
    auto* hidden = make<QPushButton>(frame, d.buttons, QRect(d.hiddenButtonLeft, 240, 615, 375));
    hidden->hide();
    hidden->setEnabled(false);
    buttons.reset(d.buttons, hidden);
    for (int i = 1; i <= subquestions::kMaxSubQuestions; ++i) {
        QPushButton* b = buttons.load(i);
        twips::move(b, kButtonLefts[i], 240);
        b->setText(QString::number(i));
        b->setAccessibleName(QStringLiteral("Question %1").arg(i));
        // Every number button starts grey and disabled. load enables only as many as there are
        // sub-question rows.
        setBackColor(b, kGrey);
        b->setEnabled(false);
        b->show();
        connect(b, &QPushButton::clicked, this, [this, i] { numberClicked(i); });
    }

    text = wrappingLabel(frame, d.text + QStringLiteral("(0)"), d.textRect);
    setBackColor(text, kWhite);

    // The answer, option and box templates at index 0 stay hidden. Visible rows start at index 1
    // and are created by m_column.addRow.
    auto* answer = wrappingLabel(frame, d.answers, d.answerRect);
    setBackColor(answer, kWindowColour);
    answer->hide();
    answers.reset(d.answers, answer);
    auto* option = make<QRadioButton>(frame, d.options, d.optionRect);
    option->hide();
    options.reset(d.options, option);
    auto* box = make<QCheckBox>(frame, d.boxes, d.boxRect);
    box->hide();
    boxes.reset(d.boxes, box);

    if (!d.explanation.isEmpty()) {
        explanation = wrappingLabel(frame, d.explanation, d.explanationRect);
        explanation->hide();
    }

    bar = make<QScrollBar>(frame, d.bar, d.barRect);
    bar->setOrientation(Qt::Vertical);
    bar->setSingleStep(layout::kScrollStep);
    bar->setPageStep(layout::kScrollStep);
    // The range stays 0 to 0 until showOptions or arrange finds rows reaching below the frame.
    bar->setRange(0, 0);
    bar->hide();
    connect(bar, &QScrollBar::valueChanged, this, &SubQuestionPanel::scrolled);
}

// "S" means single, "M" means multiple, and any other value means no kind, including the empty
// type after forget. Without a kind, no rows are built and save stores no choice.
std::optional<ChoiceKind> SubQuestionPanel::kind() const {
    if (m_subType == u"S") return ChoiceKind::Single;
    if (m_subType == u"M") return ChoiceKind::Multiple;
    return std::nullopt;
}

// Returns the radio button or check box of row i, depending on the kind, and null when there is no
// kind.
QAbstractButton* SubQuestionPanel::choice(int i) const {
    if (!kind()) return nullptr;
    return *kind() == ChoiceKind::Single ? static_cast<QAbstractButton*>(options[i]) : boxes[i];
}

int SubQuestionPanel::rowCount() const { return m_column.count(); }

QLabel* SubQuestionPanel::lastAnswer() const { return answers[answers.ubound()]; }

// The stored options in the order selected by the design's optionsByAnsId flag. showOptions and
// markCorrect pair row i with entry i − 1 of this list.
QList<SubQuestionOption> SubQuestionPanel::storedOptions() const {
    return subQuestionOptions(
        m_design.set, m_qid, m_subQid,
        m_design.optionsByAnsId ? SubQuestionOptionOrder::ByAnsId : SubQuestionOptionOrder::Stored);
}

// Reads the sub-question rows in rowid order and shows the first one. The colour count is kept for
// colourButtons.
void SubQuestionPanel::load(int qid, int buttonCount, int colourCount) {
    const subquestions::Tables& t = subquestions::tables(m_design.set);
    m_qid = qid;
    m_colourCount = colourCount;
    m_subs.clear();
    auto rs = gconDb().OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE Qid = ? ORDER BY rowid").arg(t.subColumns, t.subs), {qid});
    for (; !rs.Eof(); rs.MoveNext())
        m_subs.push_back({rs.Fields(subquestions::kSubId).toInt(), rs.Fields(subquestions::kSubText).toString(),
                          rs.Fields(subquestions::kSubKind).toString()});
    // Without sub-question rows nothing of an earlier question stays on screen.
    const Sub first = m_subs.isEmpty() ? Sub{0, QString(), QString()} : m_subs.first();
    m_subQid = first.subQid;
    m_subText = first.text;
    m_subType = first.type;

    // Usable buttons are enabled, with button 1 green and the rest in the design's colour. Buttons
    // past the usable count keep their state from the constructor or from clear.
    const int usable = subquestions::usableCount(buttonCount);
    for (int i = 1; i <= usable; ++i) {
        buttons[i]->setEnabled(true);
        setBackColor(buttons[i], i == 1 ? kGreen : m_design.otherButtonsAtLoad);
        buttons[i]->raise();
    }
    showText();
    showOptions();
    frame->show();
    frame->raise();
}

// Resets m_tops and records the text's top as the origin for scrolled. The text sits 100 twips
// under button 1. The templates go to templateTop; for example, a text top of 720 and a height of
// 300 give 1120.
void SubQuestionPanel::showText() {
    m_tops = {};
    setPlainText(text, bankLines(m_subText));
    twips::place(text, twips::left(caption), bottom(buttons[1]) + 100, twips::width(frame) - 2500, twips::height(text));
    setPoints(text, m_host.fontSize());
    fitHeight(text);
    m_tops.push_back(twips::top(text));
    const int top = layout::templateTop(twips::top(text), twips::height(text));
    twips::move(answers[0], twips::left(answers[0]), top);
    twips::move(options[0], twips::left(caption) + 240, top);
    twips::move(boxes[0], twips::left(caption) + 240, top);
}

// Stacks rows 1 to rowCount from firstTop. For example, heights of 300 and 600 from a firstTop of
// 1200 give tops of 1200 and 1700.
void SubQuestionPanel::placeRows(int firstTop) {
    QVector<int> heights;
    for (int i = 1; i <= rowCount(); ++i) heights.push_back(twips::height(answers[i]));
    const QVector<int> tops = layout::stackTops(firstTop, heights);
    for (int i = 1; i <= rowCount(); ++i) m_column.moveRow(i, tops[i - 1]);
}

// Rebuilds the option rows of the current sub-question. The chosen state comes from storage, and
// the correct option with the smallest AnsId is noted for colouring in review.
void SubQuestionPanel::showOptions() {
    const bool review = m_host.reviewMode();
    const int frameWidth = twips::width(frame);
    const int points = m_host.fontSize();
    std::optional<int> firstCorrect;
    QVector<int> chosenAnswers;
    const QList<SubQuestionOption> stored = storedOptions();
    if (const std::optional<ChoiceKind> k = kind()) {  // a kind without options on screen shows none
        for (const SubQuestionOption& option : stored) {
            if (option.correct && (!firstCorrect || option.answerId < *firstCorrect)) firstCorrect = option.answerId;
            // The top of 100 is provisional. placeRows below moves every row once all heights are
            // known.
            const int i = m_column.addRow(*k, option.text, twips::left(caption) + 240, 100, frameWidth - 2500, points);
            QAbstractButton* b = m_column.choice(i);
            b->setProperty("AnsId", option.answerId);
            if (option.chosen) {
                setChosen(b, true);
                chosenAnswers.push_back(i);
            }
        }
    }
    placeRows(bottom(text) + m_design.firstRowGap);
    // In review, each chosen row is coloured by comparing its AnsId with the smallest correct
    // AnsId only.
    if (review && firstCorrect) {
        for (int row : chosenAnswers) {
            const int chosenId = choice(row)->property("AnsId").toInt();
            setBackColor(answers[row], chosenId == *firstCorrect ? kCorrectColour : kWrongColour);
        }
    }

    QLabel* last = lastAnswer();
    const int frameHeight = twips::height(frame);
    std::optional<int> max;
    // The explanation sits 50 twips below the last row, aligned with the last choice, or caption +
    // 240 when there is none. Its bar maximum subtracts 361: a bottom of 2500 in a frame of 1935
    // gives 2139.
    if (review && explanation) {
        setPlainText(explanation, bankLines(m_host.explanation()));
        QAbstractButton* lastChoice = choice(rowCount());
        const int left = lastChoice ? twips::left(lastChoice) : twips::left(caption) + 240;
        twips::place(explanation, left, bottom(last) + 50, frameWidth - 2500, twips::height(explanation));
        setPoints(explanation, points);
        fitHeight(explanation);
        explanation->show();
        max = layout::barMaximum(bottom(explanation), frameHeight, layout::kScrollStep + 1);
    } else {
        max = layout::barMaximum(bottom(last), frameHeight);
    }
    // The bar is never hidden here: it keeps its last range on a shorter sub-question.
    if (max) {
        bar->setMaximum(*max);
        bar->show();
    }
    if (review) markCorrect();
}

// Walks the rows alongside the stored options and unchecks each incorrect row. For a single-answer
// sub-question it returns the first correct row; otherwise, or with no kind, it returns 0.
int SubQuestionPanel::markCorrect() {
    const QList<SubQuestionOption> stored = storedOptions();
    for (int row = 1; row <= qMin(rowCount(), int(stored.size())); ++row) {
        QAbstractButton* b = choice(row);
        if (!b) return 0;
        if (!stored[row - 1].correct) {
            setChosen(b, false);
            continue;
        }
        m_column.markCorrect(row);
        if (m_subType == u"S") return row;
    }
    return 0;
}

// Acts only when both n and the colour count lie between 1 and kMaxSubQuestions. Button n turns
// green and buttons 1 to count turn white; higher buttons keep their colours.
void SubQuestionPanel::colourButtons(int n) {
    const int count = m_colourCount;
    if (count < 1 || count > subquestions::kMaxSubQuestions || n < 1 || n > count) return;
    for (int i = 1; i <= count; ++i) setBackColor(buttons[i], i == n ? kGreen : kWhite);
}

// Show Ans goes off first, and the bar returns to 0 so the new rows are placed unscrolled. The
// current choice is saved before the rows are cleared. When no row's SubQid equals n, the current
// sub-question stays and its options are rebuilt.
void SubQuestionPanel::numberClicked(int n) {
    if (m_host.showAnsOn()) m_host.showAnsOffByColour();
    bar->setValue(0);
    if (!m_host.reviewMode()) save();
    clearOptions();
    for (const Sub& s : m_subs) {
        if (s.subQid != n) continue;
        m_subQid = s.subQid;
        m_subText = s.text;
        showText();
        m_subType = s.type;
        break;
    }
    showOptions();
    colourButtons(n);
    disableForReview();
}

// A qid of 0 means nothing is loaded, so nothing is written. The choice, the score and the remark
// are committed together. Attempted is marked only after the commit, and only when an option was
// chosen.
void SubQuestionPanel::save() {
    if (m_qid == 0) return;
    const subquestions::Tables& t = subquestions::tables(m_design.set);
    db::Connection& con = gconDb();
    db::Transaction tx(con);
    bool anyChosen = false;
    if (kind()) {
        QList<int> chosen;
        for (int row : m_column.chosenRows()) chosen << m_column.choice(row)->property("AnsId").toInt();
        storeSubQuestionChoice(m_design.set, m_qid, m_subQid, chosen);
        anyChosen = !chosen.isEmpty();
    }
    subquestions::scoreStored(m_design.set, m_qid, m_subQid);
    marking::remark(m_qid, t.code);
    tx.commit();
    if (anyChosen) m_host.markAttempted();
}

// Clears only the current sub-question's checks and its stored choice.
void SubQuestionPanel::reset() {
    m_column.clearChosen();
    clearSubQuestionChoice(m_design.set, m_qid, m_subQid);
}

// The bar moves only when that row's bottom falls below the frame. For example, a template option
// top of 1200 gives a bar value of 1050.
void SubQuestionPanel::showCorrect() {
    // The first correct option of a single-answer sub-question is brought into view.
    if (const int row = markCorrect()) {
        if (const auto v = layout::showAnswerValue(bottom(choice(row)), twips::height(frame), twips::top(options[0])))
            bar->setValue(*v);
    }
}

// Unchecks the rows on screen but clears the stored answers of the whole question, not just the
// current sub-question.
void SubQuestionPanel::hideAnswer() {
    m_column.clearChosen();
    clearSubQuestionAnswers(m_design.set, m_qid);
}

// Only sizes change here; positions wait for arrange. The explanation is refitted only in review
// mode.
void SubQuestionPanel::setFont() {
    const int points = m_host.fontSize();
    for (QWidget* w : {static_cast<QWidget*>(caption), static_cast<QWidget*>(text)}) setPoints(w, points);
    caption->adjustSize();
    fitHeight(text);
    for (int i = 0; i < buttons.count(); ++i) setPoints(buttons[i], points);
    m_column.setTextSize(points);
    if (explanation && m_host.reviewMode()) {
        setPoints(explanation, points);
        fitHeight(explanation);
    }
}

// Re-places the text and rows for the current frame size, starting from an unscrolled bar. With no
// kind, it returns before rows are placed and the bar is left as it is; otherwise the bar is
// hidden and reset when everything fits.
void SubQuestionPanel::arrange() {
    bar->setValue(0);
    caption->adjustSize();
    const int frameWidth = twips::width(frame);
    twips::place(text, twips::left(text), bottom(buttons[1]) + 100, frameWidth - 2500, twips::height(text));
    fitHeight(text);
    const int top = layout::templateTop(twips::top(text), twips::height(text));
    for (QWidget* w :
         {static_cast<QWidget*>(answers[0]), static_cast<QWidget*>(options[0]), static_cast<QWidget*>(boxes[0])})
        twips::move(w, twips::left(w), top);
    if (m_subType != u"S" && m_subType != u"M") return;
    m_column.placeAcross(twips::left(caption) + 240, 255, 100, frameWidth - 2500);
    placeRows(bottom(text) + m_design.firstRowGap);

    QLabel* last = lastAnswer();
    std::optional<int> max;
    if (m_host.reviewMode() && explanation) {
        QAbstractButton* lastChoice = choice(rowCount());
        const int left = lastChoice ? twips::left(lastChoice) : twips::left(caption) + 240;
        twips::place(explanation, left, bottom(last) + 50, frameWidth - 2500, twips::height(explanation));
        fitHeight(explanation);
        max = layout::barMaximum(bottom(explanation), twips::height(frame), layout::kScrollStep + 1);
    } else {
        max = layout::barMaximum(bottom(last), twips::height(frame));
    }
    if (max) {
        bar->setMaximum(*max);
        bar->show();
    } else {
        bar->setValue(0);
        bar->hide();
    }
}

// Moves the text up by the bar value from its recorded top; for example, 960 − 360 = 600. The
// caption and the buttons go 150 twips above the text. Rows stack from the template top, computed
// before any design-flagged move of the text.
void SubQuestionPanel::scrolled(int value) {
    if (m_tops.isEmpty()) return;
    twips::move(text, twips::left(text), m_tops.first() - value);
    const int top = layout::templateTop(twips::top(text), twips::height(text));
    for (QWidget* w :
         {static_cast<QWidget*>(answers[0]), static_cast<QWidget*>(options[0]), static_cast<QWidget*>(boxes[0])})
        twips::move(w, twips::left(w), top);
    const int captionTop = twips::top(text) - twips::height(caption) - 150;
    twips::move(caption, twips::left(caption), captionTop);
    for (int i = 0; i < buttons.count(); ++i) twips::move(buttons[i], twips::left(buttons[i]), captionTop);
    if (m_design.textUnderButtonsOnScroll) twips::move(text, twips::left(text), bottom(buttons[1]) + 100);
    if (m_subType != u"S" && m_subType != u"M") return;
    placeRows(top + 100);
    if (explanation && m_host.reviewMode())
        twips::move(explanation, twips::left(explanation), bottom(lastAnswer()) + 50);
}

// Does nothing outside review mode. In review, the text and every option row are disabled.
void SubQuestionPanel::disableForReview() {
    if (!m_host.reviewMode()) return;
    text->setEnabled(false);
    m_column.setEnabled(false);
}

void SubQuestionPanel::clearOptions() { m_column.unload(); }

// Disables and greys every button, including the hidden template at index 0, and unloads the
// option rows.
void SubQuestionPanel::clear() {
    for (int i = 0; i < buttons.count(); ++i) {
        buttons[i]->setEnabled(false);
        setBackColor(buttons[i], kGrey);
    }
    clearOptions();
    forget();  // a later save without a display of its own writes nothing
    if (explanation) explanation->hide();
}

void SubQuestionPanel::forget() {
    m_qid = 0;
    m_subs.clear();
    m_subQid = 0;
    m_subText.clear();
    m_subType.clear();
}

// Clears the rows and forgets the question before hiding, so nothing of the last question survives
// into the next show.
void SubQuestionPanel::hide() {
    clearOptions();  // whatever a caller left of the last question goes now
    forget();
    bar->hide();
    frame->hide();
    if (explanation) explanation->hide();
}

// Setting a new value emits valueChanged, so scrolled restores the unscrolled layout.
void SubQuestionPanel::resetScroll() { bar->setValue(0); }
