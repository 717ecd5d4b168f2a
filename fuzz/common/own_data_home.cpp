// Linked into every fuzz target: before anything else runs, the process gets
// a home and a data folder of its own (see tests/common/OwnDataHome.h), so
// that nothing a target runs can reach the candidate's program folder.

#include "common/OwnDataHome.h"

namespace {
const QString ownHome = useOwnDataHome();
}  // namespace
