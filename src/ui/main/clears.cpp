#include "ui/main/clears.h"

#include "session/session.h"
#include "ui/common/mainview.h"

#include <QWidget>

namespace narabe::ui {

ClearCommands::ClearCommands(Session& session, MainView& view, const Platform& platform)
    : QObject(static_cast<QObject*>(view.mainWindow())),
      session_(session),
      view_(view),
      platform_(platform) {}

void ClearCommands::run(Clear kind, int day) {
  closeWindows({"timeinputb", "copy", "Form2", "files", "member", "weekset", "yobisyukei", "help",
                "ichinichi"});
  const ClearTexts texts = clearTexts(kind, day);
  const auto agreed = [this](const QString& question, const char* title) {
    return platform_.messages.ask(question, QString::fromUtf8(title), Icon::Warning,
                                  Buttons::YesNo) == Answer::Yes;
  };
  if (!agreed(texts.first, "警告")) return;
  if (!texts.second.isEmpty() && !agreed(texts.second, "再度の警告")) return;

  static const char* const names[5] = {"全部クリア", "曜日毎クリア", "勤務データ全クリア",
                                       "シフト勤務表全クリア", "メンバー登録情報全クリア"};
  Session::Command step(session_, QString::fromUtf8(names[static_cast<int>(kind)]),
                        Session::kWeek | Session::Roster);
  Store& store = session_.store();
  clearStore(store, kind, day);
  switch (kind) {
    case Clear::All:
      session_.showDay(0);
      break;
    case Clear::Weekday:
      session_.showDay(day);
      break;
    case Clear::Work:
    case Clear::Table:
      session_.showDay(session_.view().scr_no);
      break;
    case Clear::Members:
      break;
  }
  if (reportAll(platform_, writeWorkFiles(session_.dataDir(), store, clearFiles(kind)))) return;
  platform_.messages.show(Notice{QString::fromUtf8("確認"), Icon::Warning, texts.report});
}

}  // namespace narabe::ui
