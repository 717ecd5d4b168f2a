#include "questions/BlankTextScroller.h"

#include <QFrame>
#include <QScrollBar>

#include <utility>

#include "exam/ExamLayout.h"
#include "platform/Twips.h"
#include "ui/Controls.h"

namespace {

constexpr int kStep = 360;
constexpr int kBarWidth = 255;

void placeAt(QWidget* w, const QRect& box, int value) {
    if (box.size().isEmpty())
        twips::move(w, box.x(), box.y() - value);
    else
        twips::place(w, box.x(), box.y() - value, box.width(), box.height());
}

}  // namespace

QScrollBar* BlankTextScroller::install(QFrame* frame, const QString& name, int left, int height,
                                       std::function<void()> onChange) {
    m_frame = frame;
    m_bar = newScrollBar(frame, name, Qt::Vertical, left, 0, kBarWidth, height, kStep);
    QObject::connect(m_bar, &QScrollBar::valueChanged, frame, [onChange = std::move(onChange)] { onChange(); });
    return m_bar;
}

void BlankTextScroller::reset() {
    m_bar->hide();
    m_bar->setRange(0, 0);
    lineTops = {0};
    slotTops = {0};
}

void BlankTextScroller::begin() {
    lineTops.clear();
    slotTops.clear();
    forget();
}

void BlankTextScroller::forget() {
    m_lines.clear();
    m_slots.clear();
}

void BlankTextScroller::place(QVector<Placed>& into, QVector<int>& tops, QWidget* w, const QRect& box) {
    placeAt(w, box, 0);
    into.append({w, box});
    tops.append(box.y());
}

void BlankTextScroller::placeLine(QWidget* line, const QRect& box) { place(m_lines, lineTops, line, box); }

void BlankTextScroller::placeSlot(QWidget* slot, const QRect& box) { place(m_slots, slotTops, slot, box); }

void BlankTextScroller::placeSlot(QWidget* slot, const QPoint& at) { placeSlot(slot, QRect(at, QSize())); }

void BlankTextScroller::showWhenTaller() {
    int maximum = 0;
    for (const Placed& l : std::as_const(m_lines)) {
        if (!l.widget) continue;
        const int bottom = examlayout::bottom(l.widget);
        if (bottom > twips::height(m_frame)) maximum = bottom;
    }
    if (maximum == 0) return;
    m_bar->setRange(0, maximum);
    m_bar->show();
    m_bar->raise();
}

void BlankTextScroller::scroll() {
    const int value = m_bar->value();
    const auto move = [value](const QVector<Placed>& placed, const QVector<int>& tops) {
        for (int k = 0; k < placed.size() && k < tops.size(); ++k)
            if (QWidget* w = placed[k].widget) twips::move(w, twips::left(w), tops[k] - value);
    };
    move(m_lines, lineTops);
    move(m_slots, slotTops);
}

void BlankTextScroller::relayout() {
    const int value = m_bar->value();
    for (const QVector<Placed>* placed : {&m_lines, &m_slots})
        for (const Placed& p : *placed)
            if (p.widget) placeAt(p.widget, p.box, value);
}

void BlankTextScroller::toTop() { m_bar->setValue(0); }
