#pragma once
// One instance per window class, created on first touch and reused, reached
// by class type or class name, destroyed when unloaded.

#include "ui/Form.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <type_traits>

namespace forms {

// The loaded instance of a window class by its class name, or null.
Form* byName(const QString& className);
// All loaded windows.
QList<Form*> loaded();

namespace detail {
// Records the new window under its class name and runs the wiring of its class.
void registerInstance(Form* form, const QString& className);
void addWiring(const QString& className, std::function<void(Form*)> wire);
// Runs the window's Form_Load; when the load fails (it throws), the
// half-built window is unloaded, so that the next touch loads it afresh, and
// the failure goes on to the caller.
void runLoad(Form* form);
}  // namespace detail

// The window of class T, loaded (and its Form_Load run) when it is not yet.
template <class T>
T* get() {
    static_assert(std::is_base_of_v<Form, T>);
    const QString name = QString::fromLatin1(T::staticMetaObject.className());
    if (Form* f = byName(name)) return static_cast<T*>(f);
    T* form = new T();
    detail::registerInstance(form, name);
    detail::runLoad(form);
    return form;
}

// Runs `wire` on every window of class T as it is created, before its load:
// the place where a window's signals are connected to the windows they lead
// to (see startup/WindowWiring.h).
template <class T>
void onCreate(std::function<void(T*)> wire) {
    static_assert(std::is_base_of_v<Form, T>);
    detail::addWiring(QString::fromLatin1(T::staticMetaObject.className()),
                      [wire = std::move(wire)](Form* form) { wire(static_cast<T*>(form)); });
}

// The window of class T when it is loaded, without loading it.
template <class T>
T* ifLoaded() {
    return static_cast<T*>(byName(QString::fromLatin1(T::staticMetaObject.className())));
}

template <class T>
bool isLoaded() { return ifLoaded<T>() != nullptr; }

// Unloads a window by the program: Form_QueryUnload(Program), then
// Form_Unload, then the window is hidden and destroyed. Returns false when
// the window refused.
bool unload(Form* form);
template <class T>
bool unload() {
    if (T* f = ifLoaded<T>()) return unload(f);
    return true;
}
// Unloads every window (used at exit and by tests).
void unloadAll();

// Shows a window modally without blocking: the rest of the program is locked
// out while it is open, the event loop (and so the exam clock) keeps running,
// and `onClosed` runs once after the window has been hidden or unloaded.
void showModal(Form* form, std::function<void()> onClosed = {});
// Shows a window modeless.
void showModeless(Form* form);

}  // namespace forms
