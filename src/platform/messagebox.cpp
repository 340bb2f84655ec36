#include "platform/messagebox.h"

namespace narabe {

QString programTitle() {
  return QString::fromUtf8("ならべ太郎３店舗版");
}

}  // namespace narabe
