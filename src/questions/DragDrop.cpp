#include "questions/DragDrop.h"

#include <QLabel>
#include <QMouseEvent>

#include "platform/Twips.h"

namespace {

// A widget's background as a colour value (blue in the high byte).
std::uint32_t backColourOf(const QWidget* w) {
    const QColor c = w->palette().color(QPalette::Window);
    return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

// The part of `w` that its ancestors show, in global coordinates.
QRect visibleGlobalRect(const QWidget* w) {
    QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (p->isWindow()) break;
    }
    return r;
}

}  // namespace

DragDrop::DragDrop(QObject* parent) : QObject(parent) {}

DragDrop::~DragDrop() {
    onHover = nullptr;
    endDrag();
}

void DragDrop::addSource(QLabel* source) {
    if (!source || m_sources.contains(source)) return;
    m_sources.append(source);
    source->installEventFilter(this);
}

void DragDrop::addTarget(QLabel* target) {
    if (!target || m_targets.contains(target)) return;
    m_targets.append(target);
}

void DragDrop::clear() {
    cancel();
    for (const QPointer<QLabel>& s : std::as_const(m_sources))
        if (s) s->removeEventFilter(this);
    m_sources.clear();
    m_targets.clear();
    m_pressed = nullptr;
}

void DragDrop::setHoverColours(std::optional<std::uint32_t> over, std::uint32_t normal) {
    m_colours = true;
    m_over = over;
    m_normal = normal;
}

QLabel* DragDrop::targetAt(QPoint global) const {
    for (auto it = m_targets.crbegin(); it != m_targets.crend(); ++it) {
        QLabel* t = *it;
        if (!t || !t->isVisible()) continue;
        if (!t->rect().contains(t->mapFromGlobal(global))) continue;  // in the target's own coordinates
        if (visibleGlobalRect(t).contains(global)) return t;
    }
    return nullptr;
}

bool DragDrop::eventFilter(QObject* watched, QEvent* event) {
    auto* source = qobject_cast<QLabel*>(watched);
    const QEvent::Type type = event->type();
    if (!source || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
                    type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick))
        return QObject::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint global = me->globalPosition().toPoint();
    if (!source->isEnabled()) return false;

    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (dragging()) return true;
        m_pressed = source;
        m_grab = me->position().toPoint();
        if (m_startOnPress) begin(source, global);
        return true;
    case QEvent::MouseMove:
        if (!dragging() && m_pressed == source && me->buttons() == Qt::LeftButton) begin(source, global);
        else if (dragging() && m_source == source) moveTo(global);
        return true;
    default:  // release
        if (me->button() == Qt::LeftButton && dragging() && m_source == source) finish(global);
        else if (me->buttons() == Qt::NoButton && dragging() && m_source == source) cancel();
        if (me->buttons() == Qt::NoButton) m_pressed = nullptr;
        return true;
    }
}

void DragDrop::begin(QLabel* source, QPoint global) {
    m_source = source;
    QWidget* window = source->window();
    auto* f = new QLabel(window);
    f->setObjectName(QStringLiteral("dragFloating"));
    f->setTextFormat(source->textFormat());
    f->setText(source->text());
    f->setFont(source->font());
    f->setPalette(source->palette());
    f->setAutoFillBackground(true);
    f->setFrameStyle(source->frameStyle());
    f->setAlignment(source->alignment());
    f->resize(source->size());
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    f->setFocusPolicy(Qt::NoFocus);
    m_floating = f;
    f->show();
    f->raise();
    moveTo(global);
}

void DragDrop::moveTo(QPoint global) {
    if (m_floating) m_floating->move(m_floating->parentWidget()->mapFromGlobal(global) - m_grab);
    setHover(targetAt(global), global);
}

void DragDrop::setHover(QLabel* target, QPoint global) {
    if (target == m_hover) {
        if (target && onHover) onHover(target, Hover::Over, target->mapFromGlobal(global));
        return;
    }
    if (QLabel* old = m_hover) {
        if (m_colours) setBackColor(old, m_normal);
        if (onHover) onHover(old, Hover::Leave, old->mapFromGlobal(global));
    }
    m_hover = target;
    if (target) {
        if (m_colours) setBackColor(target, m_over ? *m_over : backColourOf(m_source));
        if (onHover) onHover(target, Hover::Enter, target->mapFromGlobal(global));
    }
}

void DragDrop::finish(QPoint global) {
    QLabel* source = m_source;
    QLabel* target = targetAt(global);
    endDrag();
    if (target) {
        if (onDrop) onDrop(target, source);
    } else if (onDropOutside) {
        onDropOutside(source);
    }
}

void DragDrop::cancel() { endDrag(); }

void DragDrop::endDrag() {
    QLabel* old = m_hover;
    m_hover = nullptr;
    if (old) {
        if (m_colours) setBackColor(old, m_normal);
        if (onHover) onHover(old, Hover::Leave, QPoint(-1, -1));
    }
    m_source = nullptr;
    m_pressed = nullptr;
    if (m_floating) {
        m_floating->hide();
        m_floating->deleteLater();
    }
    m_floating = nullptr;
}
