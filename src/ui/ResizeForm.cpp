#include "ui/ResizeForm.h"

#include <QComboBox>
#include <QFrame>
#include <QLayout>
#include <QListView>
#include <QWidget>

#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "ui/Form.h"

namespace resize {

unsigned keptMeasures(const QString& controlName) {
    const qsizetype paren = controlName.indexOf(QLatin1Char('('));
    const QString base = paren < 0 ? controlName : controlName.left(paren);
    static const QHash<QString, unsigned> kept = {
        // The grade window's report boxes keep their place across the width.
        {QStringLiteral("rtfScale"), KeepLeft | KeepWidth},
        {QStringLiteral("rtfPass"), KeepLeft | KeepWidth},
        {QStringLiteral("RichTextBox1"), KeepLeft | KeepWidth},
        {QStringLiteral("rtfFail"), KeepLeft | KeepWidth},
        // Tool tips and pictures of the exam and picture windows keep their size.
        {QStringLiteral("frarevtooltip"), KeepWidth | KeepHeight},
        {QStringLiteral("lblrevtooltip"), KeepWidth | KeepHeight},
        {QStringLiteral("PicDragType1"), KeepWidth | KeepHeight},
        {QStringLiteral("piccorans"), KeepWidth | KeepHeight},
        // Answer labels laid on a picture never move.
        {QStringLiteral("lblsetans"), KeepLeft | KeepTop | KeepWidth | KeepHeight},
        {QStringLiteral("lblrevcorans"), KeepLeft | KeepTop | KeepWidth | KeepHeight},
    };
    return kept.value(base, KeepNone);
}

int percentOf(int current, int recorded) {
    if (recorded == 0) return 0;
    return int(qint64(current) * 100 / recorded);
}

namespace {
int scale(int recorded, int percent) { return int(qint64(recorded) * percent / 100); }
}  // namespace

Box scaledBox(const Box& recorded, const Box& current, Shape shape, unsigned keep, int wp, int hp) {
    Box out;
    out.left = scale(recorded.left, wp) - (current.left < 0 ? kParkedOffset : 0);
    out.top = scale(recorded.top, hp);
    out.width = scale(recorded.width, wp);
    out.height = scale(recorded.height, hp);
    switch (shape) {
    case Shape::HorizontalLine:
        out.height = current.height;
        return out;  // a line only moves its end points
    case Shape::VerticalLine:
        out.width = current.width;
        return out;
    case Shape::ComboBox:
        out.height = current.height;
        break;
    case Shape::Plain:
        break;
    }
    if (keep & KeepLeft) out.left = current.left;
    if (keep & KeepTop) out.top = current.top;
    if (keep & KeepWidth) out.width = current.width;
    if (keep & KeepHeight) out.height = current.height;
    return out;
}

bool Records::recordWindow(const QString& window, int innerWidth, int innerHeight) {
    if (m_windows.contains(window)) return true;
    if (innerWidth <= 0 || innerHeight <= 0) return false;
    WindowRecord r;
    r.scaleWidth = innerWidth;
    r.scaleHeight = innerHeight;
    m_windows.insert(window, r);
    return true;
}

void Records::recordControl(const QString& window, const QString& control, const Box& current) {
    auto w = m_windows.find(window);
    if (w == m_windows.end() || w->controls.contains(control)) return;
    if (current.width == 0 || current.height == 0) return;
    Box stored = current;
    stored.left = normLeft(current.left);
    w->controls.insert(control, stored);
}

std::optional<Percent> Records::percent(const QString& window, int innerWidth, int innerHeight) const {
    auto w = m_windows.constFind(window);
    if (w == m_windows.constEnd() || innerWidth <= 0 || innerHeight <= 0) return std::nullopt;
    return Percent{percentOf(innerWidth, w->scaleWidth), percentOf(innerHeight, w->scaleHeight)};
}

const Box* Records::control(const QString& window, const QString& control) const {
    auto w = m_windows.constFind(window);
    if (w == m_windows.constEnd()) return nullptr;
    auto c = w->controls.constFind(control);
    return c == w->controls.constEnd() ? nullptr : &c.value();
}

}  // namespace resize

namespace Modresizeform {

namespace {

bool gblnResizing = false;

resize::Records& programRecords() {
    static resize::Records records;
    return records;
}

// A widget that its container's layout places (a part of a compound
// control such as the router console): the layout sizes it with its
// container.
bool placedByLayout(const QWidget* w) {
    const QWidget* container = w->parentWidget();
    return container && container->layout() && container->layout()->indexOf(w) >= 0;
}

// The window's own controls: named widgets on its client area, without the
// inner parts of compound widgets and without pop-ups.
QList<QWidget*> controlsOf(Form* form) {
    QList<QWidget*> out;
    for (QWidget* w : form->client()->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || w->window() != form || placedByLayout(w))
            continue;
        out << w;
    }
    return out;
}

resize::Shape shapeOf(const QWidget* w) {
    if (qobject_cast<const QComboBox*>(w)) return resize::Shape::ComboBox;
    if (auto* f = qobject_cast<const QFrame*>(w)) {
        if (f->frameShape() == QFrame::HLine) return resize::Shape::HorizontalLine;
        if (f->frameShape() == QFrame::VLine) return resize::Shape::VerticalLine;
    }
    return resize::Shape::Plain;
}

// A window that has not been shown yet has not laid its client area out to
// the window's size (a window's load runs before its first show): lay it out
// now, so that the inner size read is the window's own and not the client
// area's size before any layout.
void layOutClientArea(Form* form) {
    if (form->isVisible()) return;
    if (QLayout* layout = form->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

resize::Box boxOf(const QWidget* w) {
    return {twips::left(w), twips::top(w), twips::width(w), twips::height(w)};
}

}  // namespace

void ResizeForm(Form* form) { ResizeForm(form, programRecords()); }

void forgetRecords() { programRecords() = resize::Records{}; }

void ResizeForm(Form* form, resize::Records& records) {
    if (!form || gblnResizing) return;
    gblnResizing = true;
    layOutClientArea(form);
    const QString window = form->objectName().isEmpty()
                               ? QString::fromLatin1(form->metaObject()->className())
                               : form->objectName();
    const int innerWidth = twips::width(form->client());
    const int innerHeight = twips::height(form->client());
    const QList<QWidget*> controls = controlsOf(form);
    if (!records.hasWindow(window) && records.recordWindow(window, innerWidth, innerHeight)) {
        for (QWidget* c : controls) records.recordControl(window, c->objectName(), boxOf(c));
    }
    if (const auto pct = records.percent(window, innerWidth, innerHeight)) {
        for (QWidget* c : controls) {
            const resize::Box* rec = records.control(window, c->objectName());
            if (!rec) continue;
            if (qobject_cast<QListView*>(c))
                c->setFont(namedFont(QStringLiteral("Courier New"), c->font().pointSizeF(), true));
            const resize::Box b = resize::scaledBox(*rec, boxOf(c), shapeOf(c), resize::keptMeasures(c->objectName()),
                                                    pct->wp, pct->hp);
            twips::place(c, b.left, b.top, b.width, b.height);
        }
    }
    gblnResizing = false;
}

}  // namespace Modresizeform
