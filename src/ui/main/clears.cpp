/*
 * Runs the main window's clear commands: run() closes the other editing windows, asks the one or
 * two confirmations that clearTexts gives for the kind and day, has the session clear, then shows
 * the closing notice.
 */
#include "ui/main/clears.h"

#include "session/session.h"
#include "ui/common/mainview.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace narabe::ui {

// Parented to the main window, so it is deleted with it.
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
  // The second warning is asked only when clearTexts supplies one.
  if (!texts.second.isEmpty() && !agreed(texts.second, "再度の警告")) return;

  // When reportAll returns true the closing notice is left out.
  if (reportAll(platform_, session_.clear(kind, day))) return;
  platform_.messages.show(Notice{u"確認"_s, Icon::Warning, texts.report});
}

}  // namespace narabe::ui
