#pragma once

#include <QList>
#include <QString>

namespace narabe {

// One line of a printout that runs down the page like a typewriter: the
// font it is set in and its text.
struct PrintLine {
  QString fontFamily;
  double pointSize = 9.0;
  QString text;
};

}  // namespace narabe
