#include "platform/NestedWait.h"

#include <QHash>

namespace nestedwait {

namespace {
struct Waits {
    int nextId = 1;
    QHash<int, std::function<void()>> running;
};
Waits& waits() {
    static Waits w;
    return w;
}
}  // namespace

Scope::Scope(std::function<void()> abort) : m_id(waits().nextId++) { waits().running.insert(m_id, std::move(abort)); }

Scope::~Scope() { waits().running.remove(m_id); }

int depth() { return int(waits().running.size()); }

void abortAll() {
    // An abort may end its wait at once and so change the list.
    const QList<std::function<void()>> aborts = waits().running.values();
    for (const auto& abort : aborts)
        if (abort) abort();
}

}  // namespace nestedwait
