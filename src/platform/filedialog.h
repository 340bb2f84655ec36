#pragma once

#include <QString>

namespace narabe {

// The standard dialog that asks where to save a file.
class FileDialog {
 public:
  virtual ~FileDialog() = default;
  // The chosen path, or an empty string when the user cancels. proposed is
  // the path shown first; filter as "PDF (*.pdf)".
  virtual QString saveFileName(const QString& title, const QString& proposed,
                               const QString& filter) = 0;
};

}  // namespace narabe
