#include "ui/main/clears.h"

#include "ui/main/form1.h"

namespace narabe::ui {

ClearCommands::ClearCommands(Form1& form, const Platform& platform)
    : QObject(&form), form_(form), platform_(platform) {}

void ClearCommands::run(Clear kind, int day) {
  form_.closeWindows({"timeinputb", "copy", "Form2", "files", "member", "weekset", "yobisyukei",
                      "help", "ichinichi"});
  const ClearTexts texts = clearTexts(kind, day);
  const auto agreed = [this](const QString& question, const char* title) {
    return platform_.messages.ask(question, QString::fromUtf8(title), Icon::Warning,
                                  Buttons::YesNo) == Answer::Yes;
  };
  if (!agreed(texts.first, "警告")) return;
  if (!texts.second.isEmpty() && !agreed(texts.second, "再度の警告")) return;

  static const char* const names[5] = {"全部クリア", "曜日毎クリア", "勤務データ全クリア",
                                       "シフト勤務表全クリア", "メンバー登録情報全クリア"};
  UndoStep step(form_, QString::fromUtf8(names[static_cast<int>(kind)]));
  Store& store = form_.store();
  clearStore(store, kind, day);
  switch (kind) {
    case Clear::All:
      form_.showDay(0);
      break;
    case Clear::Weekday:
      form_.showDay(day);
      break;
    case Clear::Work:
    case Clear::Table:
      form_.showDay(form_.scr_no);
      break;
    case Clear::Members:
      break;
  }
  if (form_.reportAll(writeWorkFiles(form_.dataDir(), store, clearFiles(kind)))) return;
  platform_.messages.show(Notice{QString::fromUtf8("確認"), Icon::Warning, texts.report});
}

}  // namespace narabe::ui
