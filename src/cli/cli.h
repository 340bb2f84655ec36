#pragma once

#include <QByteArray>
#include <QStringList>

namespace narabe::cli {

// narabe-cli over the domain code. args exclude the program name; returns
// the exit code, with standard output and standard error in out and err.
int run(const QStringList& args, QByteArray& out, QByteArray& err);

}  // namespace narabe::cli
