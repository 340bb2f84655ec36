/*
 * Returns one fixed title string for messages without their own.
 */
#include "platform/messagebox.h"

using namespace Qt::StringLiterals;

namespace narabe {

QString programTitle() {
  return u"ならべ太郎３店舗版"_s;
}

}  // namespace narabe
