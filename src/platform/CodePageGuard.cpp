#include "platform/CodePageGuard.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include "platform/Cp1252.h"

namespace codepage {

namespace {

constexpr int kNamedAtMost = 6;  // letters named; the rest are counted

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
        if (!showsAlone(c))
            names << number;
        else if (inFont && !inFont(c))
            names << QStringLiteral("%1 (%2)").arg(name, number);
        else
            names << name;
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

BoxGuard::BoxGuard(QLabel* note, Place place, QObject* parent)
    : QObject(parent), m_note(note), m_place(std::move(place)) {
    m_note->setTextFormat(Qt::PlainText);
    m_note->hide();
}

void BoxGuard::watch(QLineEdit* box) {
    static const char* const kGuarded = "codePageGuarded";
    if (box->property(kGuarded).toBool()) return;
    box->setProperty(kGuarded, true);
    // Only the candidate's edits: a text put in by the program (a stored
    // answer, the answer shown) is shown as it is.
    connect(box, &QLineEdit::textEdited, this, [this, box](const QString& text) { edited(box, text); });
}

void BoxGuard::edited(QLineEdit* box, const QString& typed) {
    // A line break (pasted) shows as a blank in a one-line box: a blank is
    // kept, which the file holds where a line break would end the line.
    QString text = typed;
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString lacked = cp1252::lacked(text);
    if (text != typed || !lacked.isEmpty()) {
        // The box keeps the rest, the cursor after the same kept letters.
        const int cursor = int(cp1252::held(QStringView(text).left(box->cursorPosition())).size());
        box->setText(cp1252::held(text));
        box->setCursorPosition(cursor);
    }
    if (lacked.isEmpty()) {
        hideNote();
        return;
    }
    m_note->setText(leftOutNote(lacked, inFontOf(m_note)));
    m_box = box;
    m_note->show();
    relayout();
}

void BoxGuard::hideNote() {
    m_note->hide();
    m_box.clear();
}

void BoxGuard::relayout() {
    if (!m_box || m_note->isHidden()) return;
    m_note->resize(m_note->sizeHint());
    m_place(m_note, m_box);
    m_note->raise();
}

BoxGuard::Place BoxGuard::underFrame(const QWidget* frame) {
    return [frame](QLabel* note, const QLineEdit* box) {
        const QWidget* parent = note->parentWidget();
        const int width = std::min(note->width(), parent->width());
        const int boxLeft = box->mapTo(parent, QPoint(0, 0)).x();
        const int left = std::clamp(boxLeft, 0, parent->width() - width);
        note->setGeometry(left, frame->geometry().bottom() + 1, width, note->height());
    };
}

}  // namespace codepage
