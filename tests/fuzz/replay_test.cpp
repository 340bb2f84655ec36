// Every input that ever made a fuzzer fail is replayed through the same entry.
#include "fuzz/targets.h"

#include "support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

namespace narabe {
namespace {

// Each target's saved findings are fed to the same function the fuzzer drives. The entries return
// nothing, so a finding shows up as a crash, abort or sanitizer report during the call.
TEST(FuzzFindings, ReplayWithoutFault) {
  const struct {
    const char* folder;
    void (*entry)(const uint8_t*, size_t);
  } targets[] = {{"linerecord", fuzz::lineRecord},
                 {"startup", fuzz::startupLoad},
                 {"storefile", fuzz::storeFile},
                 {"options", fuzz::optionsAndCommission},
                 {"sfnt", fuzz::trueTypeSubset}};
  int replayed = 0;
  for (const auto& t : targets) {
    // Findings sit in one subfolder per target under the fuzz fixtures directory.
    const QDir dir(QDir(test::fixture(QStringLiteral("fuzz"))).filePath(QLatin1String(t.folder)));
    for (const QString& name : dir.entryList(QDir::Files)) {
      SCOPED_TRACE(name.toStdString());
      const QByteArray bytes = test::readAll(dir.filePath(name));
      t.entry(reinterpret_cast<const uint8_t*>(bytes.constData()),
              static_cast<size_t>(bytes.size()));
      ++replayed;
    }
  }
  // Keeps a run that found no files at all, such as one with a wrong fixture path, from passing.
  EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace narabe
