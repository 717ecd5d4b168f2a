#pragma once
// Lists of controls built at run time: element 0 is an invisible template
// placed at design time; elements 1 and up are created for the current
// content with the template's size, font, colours and tool tip, and unloaded
// when the content changes. Element i is named "name(i)", so tests and tools
// find it as e.g. "optExamNum(2)".

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>

template <class T>
class ControlArray {
public:
    ControlArray() = default;
    // `tmpl` is element 0; it is renamed "name(0)" and left as it is.
    ControlArray(const QString& name, T* tmpl) { reset(name, tmpl); }

    void reset(const QString& name, T* tmpl) {
        m_name = name;
        m_items = {tmpl};
        tmpl->setObjectName(elementName(0));
    }

    static QString nameOf(const QString& base, int index) {
        return QStringLiteral("%1(%2)").arg(base).arg(index);
    }
    QString elementName(int index) const { return nameOf(m_name, index); }

    // Creates element `index` (which must be one past the last) from the
    // template, hidden; `init` can set what the type needs beyond the copy.
    T* load(int index, const std::function<void(T*)>& init = {}) {
        Q_ASSERT(index == count());
        T* tmpl = m_items.first();
        T* w = new T(tmpl->parentWidget());
        w->setObjectName(elementName(index));
        w->setGeometry(tmpl->geometry());
        w->setFont(tmpl->font());
        w->setPalette(tmpl->palette());
        w->setAutoFillBackground(tmpl->autoFillBackground());
        w->setToolTip(tmpl->toolTip());
        w->setEnabled(tmpl->isEnabled());
        w->hide();
        if (init) init(w);
        m_items.push_back(w);
        return w;
    }

    // Destroys every element above 0.
    void unloadAll() {
        while (m_items.size() > 1) {
            T* w = m_items.takeLast();
            if (w) {
                w->hide();
                w->setObjectName(QString());  // no longer found by name while its deletion waits
                w->deleteLater();
            }
        }
    }

    // Number of elements including the template.
    int count() const { return int(m_items.size()); }
    // Highest loaded index (0 when only the template exists).
    int ubound() const { return count() - 1; }
    bool isLoaded(int index) const { return index >= 0 && index < count() && m_items[index]; }
    T* operator[](int index) const { return m_items.value(index); }

private:
    QString m_name;
    QVector<QPointer<T>> m_items;
};
