/*
 * Builds the shared warning notice, flattens a notice into one line for text output, and supplies
 * the shared file-error text.
 */
#include "core/notice.h"

using namespace Qt::StringLiterals;

namespace narabe {

Notice caution(const QString& text) {
  return Notice{u"注意"_s, Icon::Warning, text};
}

QString oneLineMessage(const Notice& notice) {
  QString flat = notice.text;
  flat.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  return notice.title + QStringLiteral(": ") + flat;
}

QString shortFileText() {
  return u"ファイルエラーです。読み込んだデータは保証されません。"_s;
}

}  // namespace narabe
