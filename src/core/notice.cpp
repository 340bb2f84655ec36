#include "core/notice.h"

namespace narabe {

Notice caution(const QString& text) {
  return Notice{QString::fromUtf8("注意"), Icon::Warning, text};
}

QString oneLineMessage(const Notice& notice) {
  QString flat = notice.text;
  flat.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  return notice.title + QStringLiteral(": ") + flat;
}

QString shortFileText() {
  return QString::fromUtf8("ファイルエラーです。読み込んだデータは保証されません。");
}

}  // namespace narabe
