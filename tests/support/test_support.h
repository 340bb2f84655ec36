#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

#include "core/notice.h"

namespace narabe {
inline void PrintTo(const Notice& n, std::ostream* os) {
  *os << n.title.toStdString() << " (icon " << static_cast<int>(n.icon)
      << "): " << n.text.toStdString();
}
}  // namespace narabe

namespace narabe::test {

// The folder of a named fixture under tests/fixtures.
QString fixture(const QString& name);

QByteArray readAll(const QString& path);
// Writes text as code page 932; "\n" in text becomes CR LF.
void writeCp932(const QString& path, const QString& text);
void writeBytes(const QString& path, const QByteArray& bytes);
// Copies every file of a fixture folder into dir.
void copyFolder(const QString& from, const QString& to);

// Makes a folder refuse new files for as long as the guard lives: by its
// mode for an ordinary user, by the immutable attribute for root. ok() is
// false when neither works here.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(QString path);
  ~ReadOnlyFolder();
  bool ok() const { return ok_; }

 private:
  QString path_;
  bool ok_ = false;
  bool immutable_ = false;
};

}  // namespace narabe::test
