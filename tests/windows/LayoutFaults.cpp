#include "LayoutFaults.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Twips are placed in whole pixels: an edge may be off by one, and so may a
// label sized in twips to its text (its line height holds its leading and its
// last letter its side bearing, so one pixel short cuts nothing).
constexpr int kRounding = 1;
// A button's caption keeps this much free space to either side of its text.
constexpr int kButtonPadding = 4;

// A control by its name, or by its kind and text when it has none.
QString nameOf(const QWidget* w) {
    if (!w->objectName().isEmpty()) return w->objectName();
    QString text;
    if (const auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), text.simplified());
}

bool isControl(const QWidget* w) { return !w->objectName().startsWith(QLatin1String("qt_")) && !w->isWindow(); }

// A drawn line: a pixel or two thick. Lines may cross other controls.
bool isLine(const QWidget* w) { return w->width() <= 2 || w->height() <= 2; }

// Widgets whose children are their own internal parts.
bool isComposite(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractButton*>(w);
}

void collect(const QWidget* parent, const QWidget* window, QList<const QWidget*>& out) {
    for (const QObject* o : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisibleTo(window)) continue;
        if (isControl(w)) out << w;
        if (!isComposite(w)) collect(w, window, out);
    }
}

QString plainCaption(QString text) {
    // "&&" shows as "&"; a single "&" marks the access key and is not drawn.
    text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0xE000), QLatin1Char('&'));
    return text;
}

QString sizeText(QSize need, QSize have) {
    return QStringLiteral("needs %1x%2, has %3x%4").arg(need.width()).arg(need.height()).arg(have.width()).arg(have.height());
}

// Whether the control's text fits it; the fault, if any.
QString textFault(const QWidget* w) {
    const QSize have = w->size();
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().trimmed().isEmpty()) return {};
        QSize need = l->sizeHint();
        if (l->wordWrap()) need = QSize(1, l->heightForWidth(l->width()));
        const int longestWord = [&] {
            int most = 0;
            for (const QString& word : l->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                most = qMax(most, l->fontMetrics().horizontalAdvance(word));
            return most + 2 * l->margin() + 2 * l->frameWidth();
        }();
        if (l->wordWrap()) need.setWidth(longestWord);
        if (need.width() > have.width() + kRounding || need.height() > have.height() + kRounding)
            return QStringLiteral("label \"%1\" does not fit: %2").arg(l->text().simplified(), sizeText(need, have));
        return {};
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        const QString text = plainCaption(b->text());
        if (text.trimmed().isEmpty()) return {};
        QSize need;
        if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
            need = b->sizeHint();
            need.setHeight(b->fontMetrics().height());
        } else {
            const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            need = QSize(b->fontMetrics().horizontalAdvance(text.trimmed()) + 2 * (frame + kButtonPadding),
                         b->fontMetrics().height() + 2 * frame);
        }
        if (need.width() > have.width() || need.height() > have.height() + kRounding)
            return QStringLiteral("button \"%1\" does not fit: %2").arg(text.simplified(), sizeText(need, have));
        return {};
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().trimmed().isEmpty()) return {};
        const int need = g->fontMetrics().horizontalAdvance(plainCaption(g->title())) + 16;
        if (need > have.width())
            return QStringLiteral("frame caption \"%1\" does not fit: needs %2 wide, has %3")
                .arg(g->title(), QString::number(need), QString::number(have.width()));
    }
    return {};
}

// The area of a frame that its caption takes, in the frame's coordinates.
QRect captionArea(const QGroupBox* g) {
    if (g->title().trimmed().isEmpty()) return {};
    QStyleOptionGroupBox option;
    option.initFrom(g);
    option.text = g->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    return g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
}

// Whether a container's content scrolls along `direction`: a scroll bar of
// that direction in it or beside it moves what the container cuts off that
// way into sight. A vertical bar brings nothing in from the side.
bool scrolls(const QWidget* container, Qt::Orientation direction) {
    for (const QWidget* around : std::initializer_list<const QWidget*>{container, container->parentWidget()}) {
        if (!around) continue;
        for (const QScrollBar* bar : around->findChildren<const QScrollBar*>(Qt::FindDirectChildrenOnly))
            if (bar->orientation() == direction && bar->isVisible() && bar->maximum() > bar->minimum()) return true;
    }
    return false;
}

// Whether a control passes the edge of its container where no scroll bar
// brings it into sight.
bool cutByEdge(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    const QRect inParent = parent->rect().adjusted(-kRounding, -kRounding, kRounding, kRounding);
    const QRect place = w->geometry();
    const bool acrossSide = place.left() < inParent.left() || place.right() > inParent.right();
    const bool acrossTopOrBottom = place.top() < inParent.top() || place.bottom() > inParent.bottom();
    return (acrossSide && !scrolls(parent, Qt::Horizontal)) || (acrossTopOrBottom && !scrolls(parent, Qt::Vertical));
}

// A control matches an entry by its name, or by the name of its control
// array ("lblsetanswer" for "lblsetanswer(2)").
bool matches(const QString& entry, const QWidget* w) {
    const QString name = nameOf(w);
    return name == entry || name.section(QLatin1Char('('), 0, 0) == entry;
}

bool allowedPair(const AllowedOverlaps& allowed, const QWidget* a, const QWidget* b) {
    for (const auto& [first, second] : allowed)
        if ((matches(first, a) && matches(second, b)) || (matches(first, b) && matches(second, a))) return true;
    return false;
}

bool overlapBeyondRounding(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.width() > kRounding && both.height() > kRounding;
}

}  // namespace

QStringList layoutFaults(const QWidget* window, const AllowedOverlaps& allowed) {
    const auto* main = qobject_cast<const QMainWindow*>(window);
    const QWidget* client = main && main->centralWidget() ? main->centralWidget() : window;
    QList<const QWidget*> controls;
    collect(client, window, controls);

    QStringList faults;
    for (const QWidget* w : controls) {
        const QString fault = textFault(w);
        if (!fault.isEmpty()) faults << nameOf(w) + QStringLiteral(": ") + fault;

        const QWidget* parent = w->parentWidget();
        if (cutByEdge(w)) faults << QStringLiteral("%1: cut by the edge of %2").arg(nameOf(w), nameOf(parent));
        if (const auto* frame = qobject_cast<const QGroupBox*>(parent)) {
            if (overlapBeyondRounding(captionArea(frame), w->geometry()))
                faults << QStringLiteral("%1: sits on the caption of %2").arg(nameOf(w), nameOf(parent));
        }
    }
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i];
            const QWidget* b = controls[j];
            if (a->parentWidget() != b->parentWidget() || isLine(a) || isLine(b)) continue;
            const QRect ra = a->geometry(), rb = b->geometry();
            if (!overlapBeyondRounding(ra, rb) || ra.contains(rb) || rb.contains(ra)) continue;
            if (allowedPair(allowed, a, b)) continue;
            faults << QStringLiteral("%1 and %2 overlap").arg(nameOf(a), nameOf(b));
        }
    }
    return faults;
}
