#pragma once

#include "session/session.h"

#include <functional>

namespace narabe::test {

// A state no window enters directly (a time outside the lists, a roster
// written by hand) put in place as one command, the way a window's edit
// would reach the store.
inline void prepareStore(Session& session, const std::function<void(Store&)>& edit) {
  session.apply(QStringLiteral("prepare"), Session::kEverything, [&](Store& s) {
    edit(s);
    return QList<Notice>{};
  });
}

}  // namespace narabe::test
