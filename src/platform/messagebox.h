#pragma once

#include "core/notice.h"

#include <QString>

namespace narabe {

enum class Buttons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

// The program's title, used where a message names no title of its own.
QString programTitle();  // "ならべ太郎３店舗版"

// The message box: shows a text and returns the button pressed.
class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual Answer ask(const QString& text, const QString& title, Icon icon, Buttons buttons) = 0;

  // A notice with an OK button.
  void show(const Notice& notice) { ask(notice.text, notice.title, notice.icon, Buttons::Ok); }
};

}  // namespace narabe
