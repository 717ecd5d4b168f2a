#include "platform/CodePageGuard.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>

#include <algorithm>

#include "platform/Cp1252.h"
#include "platform/Twips.h"

namespace codepage {

namespace {

constexpr int kNamedAtMost = 6;  // letters named; the rest are counted
// Around a named letter: it reads in its own direction and turns nothing around it.
constexpr QChar kIsolate(0x2068);     // FIRST STRONG ISOLATE
constexpr QChar kIsolateEnd(0x2069);  // POP DIRECTIONAL ISOLATE

// Whether a character shows as itself when it stands alone.
bool showsAlone(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        return true;
    }
}

}  // namespace

QString leftOutNote(const QString& lacked, const std::function<bool(char32_t)>& inFont) {
    QStringList names;
    for (qsizetype at = 0; at < lacked.size(); ++at) {
        char32_t c = lacked[at].unicode();
        QString name(lacked[at]);
        if (lacked[at].isHighSurrogate() && at + 1 < lacked.size() && lacked[at + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(lacked[at], lacked[at + 1]);
            name += lacked[++at];
        }
        const QString number = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        if (!showsAlone(c)) {
            names << number;
            continue;
        }
        name = kIsolate + name + kIsolateEnd;
        names << (inFont && !inFont(c) ? QStringLiteral("%1 (%2)").arg(name, number) : name);
    }
    if (names.isEmpty()) return {};
    const bool one = names.size() == 1;
    if (names.size() > kNamedAtMost) {
        const qsizetype more = names.size() - kNamedAtMost;
        names.resize(kNamedAtMost);
        names << QStringLiteral("%1 more").arg(more);
    }
    const QString last = names.takeLast();
    const QString listed = names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return QStringLiteral("%1 cannot be kept in a saved result and %2 left out")
        .arg(listed, one ? QStringLiteral("was") : QStringLiteral("were"));
}

std::function<bool(char32_t)> inFontOf(const QWidget* note) {
    return [metrics = QFontMetrics(note->font())](char32_t c) { return metrics.inFontUcs4(c); };
}

LeftOutLabel::LeftOutLabel(QLabel* label) : m_label(label) {
    m_label->setTextFormat(Qt::PlainText);
    m_label->setLayoutDirection(Qt::LeftToRight);
    setForeColor(m_label, 0x0000C0);  // dark red
    m_label->hide();
}

void LeftOutLabel::add(QWidget* input, QStringView lacked) {
    if (lacked.isEmpty()) return;
    if (input != m_input) {
        hide();
        m_input = input;
        input->installEventFilter(this);
    }
    m_lacked = cp1252::lacked(m_lacked + lacked.toString());
    m_label->setText(leftOutNote(m_lacked, inFontOf(m_label)));
    m_label->show();
}

void LeftOutLabel::hide() {
    if (m_input) m_input->removeEventFilter(this);
    m_input.clear();
    m_lacked.clear();
    m_label->hide();
}

bool LeftOutLabel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_input) return false;
    if (event->type() == QEvent::FocusOut) {
        // Another window, or the input's own menu (to paste, say), takes the
        // focus for a while: the candidate has not left the input.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) hide();
    } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
        hide();  // the input is gone from the window, not the window minimised
    }
    return false;
}

namespace {

const char* const kGuarded = "codePageGuarded";
const char* const kShown = "codePageShown";  // the box's text before the candidate's next edit

bool isLineBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// The text after an edit that put text in just before `cursor` (typed,
// pasted, dropped), without the line breaks that start or end what was put
// in; `before` is the text before the edit, and `cursor` follows the text.
QString withoutOuterBreaks(const QString& after, const QString& before, int* cursor) {
    const qsizetype end = *cursor;  // what was put in ends here
    const qsizetype tail = after.size() - end;  // what follows was there before
    if (tail > before.size() || !before.endsWith(QStringView(after).mid(end))) return after;
    // It starts where the text first differs from what was there, at the
    // latest where the text before the tail ended.
    const qsizetype latest = std::min<qsizetype>(end, before.size() - tail);
    qsizetype start = 0;
    while (start < latest && after[start] == before[start]) ++start;
    qsizetype first = start;
    qsizetype last = end;
    while (first < last && isLineBreak(after[first])) ++first;
    while (last > first && isLineBreak(after[last - 1])) --last;
    if (first == start && last == end) return after;
    *cursor = int(start + last - first);
    return after.left(start) + after.mid(first, last - first) + after.mid(end);
}

}  // namespace

BoxGuard::BoxGuard(QLabel* note, QObject* parent) : QObject(parent), m_note(note) {
    // It stands over the question for a while, as a tip does: readable over
    // the text under it, and letting a click through to a box there.
    setBackColor(note, 0xE1FFFF);  // pale yellow
    note->setFrameShape(QFrame::Box);
    note->setMargin(1);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BoxGuard::watch(QLineEdit* box) {
    if (box->property(kGuarded).toBool()) return;
    box->setProperty(kGuarded, true);
    m_boxes.removeIf([](const QPointer<QLineEdit>& b) { return b.isNull(); });  // boxes unloaded since
    m_boxes.append(box);
    box->setProperty(kShown, box->text());
    // What the box shows, whoever put it there; a candidate's edit is told
    // of (textEdited) before the new text is (textChanged).
    connect(box, &QLineEdit::textChanged, this, [box] { box->setProperty(kShown, box->text()); });
    // Only the candidate's edits are guarded: a text put in by the program
    // (a stored answer, the answer shown) is shown as it is.
    connect(box, &QLineEdit::textEdited, this, [this, box](const QString& text) { edited(box, text); });
}

void BoxGuard::edited(QLineEdit* box, const QString& typed) {
    int cursor = box->cursorPosition();
    QString text = withoutOuterBreaks(typed, box->property(kShown).toString(), &cursor);
    // A line break (pasted) between words shows as a blank in a one-line box:
    // a blank is kept, which the file holds where a line break would end the line.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString beforeCursor = cp1252::composed(QStringView(text).left(cursor));
    text = cp1252::composed(text);
    const QString lacked = cp1252::lacked(text);
    if (text != typed || !lacked.isEmpty()) {
        // The box keeps the rest, the cursor after the same kept letters.
        box->setText(cp1252::held(text));
        box->setCursorPosition(int(cp1252::held(beforeCursor).size()));
    }
    if (!lacked.isEmpty()) {
        m_note.add(box, lacked);
        relayout();
    } else if (box->text().isEmpty() && m_note.input() == box) {
        m_note.hide();  // nothing is left of the text it spoke of
    }
}

void BoxGuard::hideNote() { m_note.hide(); }

void BoxGuard::relayout() {
    QLabel* note = m_note.label();
    const QWidget* box = m_note.input();
    if (!box || note->isHidden()) return;
    // Within what the frame shows: left of its scroll bar, above a bar along its foot.
    const QWidget* frame = note->parentWidget();
    QRect area = frame->contentsRect();
    for (const QScrollBar* bar : frame->findChildren<const QScrollBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->isHidden()) continue;
        if (bar->orientation() == Qt::Vertical)
            area.setRight(std::min(area.right(), bar->x() - 1));
        else
            area.setBottom(std::min(area.bottom(), bar->y() - 1));
    }
    note->setWordWrap(false);
    QSize size = note->sizeHint();
    if (size.width() > area.width()) {
        note->setWordWrap(true);
        size = QSize(area.width(), note->heightForWidth(area.width()));
    }
    const QRect at(box->mapTo(frame, QPoint(0, 0)), box->size());
    const int left = std::clamp(at.left(), area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    // Under the box, or over it, whichever the frame shows whole and covers
    // no other box; failing that, whichever the frame shows whole.
    const QRect under(QPoint(left, at.bottom() + 1), size);
    const QRect over(QPoint(left, at.top() - size.height()), size);
    const auto coversABox = [&](const QRect& place) {
        for (const QPointer<QLineEdit>& other : m_boxes)
            if (other && other != box && other->isVisible() &&
                place.intersects(QRect(other->mapTo(frame, QPoint(0, 0)), other->size())))
                return true;
        return false;
    };
    QRect place = under;
    if (!area.contains(under) || coversABox(under)) {
        if (area.contains(over) && !coversABox(over))
            place = over;
        else if (!area.contains(under) && area.contains(over))
            place = over;
    }
    // A frame too small for either keeps the note in what it shows.
    place.moveTop(std::clamp(place.top(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    note->setGeometry(place);
    note->raise();
}

}  // namespace codepage
