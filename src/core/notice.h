#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace narabe {

// The icon of a message; matches the kinds the message box can show.
enum class Icon { None, Warning, Error, Information };

// One message for the user, as the message box shows it.
struct Notice {
  QString title;
  Icon icon = Icon::Warning;
  QString text;

  friend bool operator==(const Notice&, const Notice&) = default;
};

// Title "注意" with the warning icon: warnings, refusals and file errors.
Notice caution(const QString& text);

// Receives messages one at a time, in the order they arise, so that a caller
// can show each before the next step runs.
using Notify = std::function<void(const Notice&)>;

// "TITLE: TEXT" on one line, each CR LF inside the text as one blank: how
// unattended runs and narabe-cli report messages.
QString oneLineMessage(const Notice& notice);

// Texts shared by several loaders.
QString shortFileText();  // "ファイルエラーです。読み込んだデータは保証されません。"

}  // namespace narabe
