/*
 * Keeps the test-replaceable console factory in a function-local static that setSimCtlFactory
 * swaps and simCtlFactory reads.
 */
#include "platform/SimCtl.h"

namespace {
SimCtlFactory& factory() {
    static SimCtlFactory f;
    return f;
}
}  // namespace

SimCtlFactory setSimCtlFactory(SimCtlFactory f) {
    SimCtlFactory previous = std::move(factory());
    factory() = std::move(f);
    return previous;
}

const SimCtlFactory& simCtlFactory() { return factory(); }
