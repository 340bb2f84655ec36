/*
 * Connects the main window's buttons and menu actions, found by object name, to the subsystem
 * windows and to the print, file, option, copy, clear and help commands, and enables each item it
 * connects. Every name it looks up must already exist, so buildWindows runs after the buttons and
 * menus are built. The windows themselves are built only on first use. Each accessor hands its
 * member pointer to builtOnce, and the connected lambdas call the accessor when triggered, not at
 * connect time. The week window takes the calendar window in its constructor, so building it
 * builds the calendar window first.
 */
#include "ui/main/form1.h"

#include "core/paths.h"
#include "help/help.h"
#include "ui/copy/copy.h"
#include "ui/files/files.h"
#include "ui/headcount/form2.h"
#include "ui/help/helpwindow.h"
#include "ui/hitsuyo/hitsuyo.h"
#include "ui/ics/icswindow.h"
#include "ui/jidou/jidou.h"
#include "ui/kibou/kibou.h"
#include "ui/main/clears.h"
#include "ui/member/member.h"
#include "ui/options/ichinichi.h"
#include "ui/print/form3.h"
#include "ui/rules/rodo.h"
#include "ui/summary/yobisyukei.h"
#include "ui/timeinput/timeinputb.h"
#include "ui/week/caren.h"
#include "ui/week/weekset.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QUrl>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

// The windows of the subsystems and the buttons and menu items that open
// them.
namespace narabe::ui {

// Each table below pairs an object name with what it runs. buildButtons and buildMenus create
// these items disabled, so each loop enables its item and then connects it with this as context.
void Form1::buildWindows() {
  // Date setting and calendar each have a button and a menu item that share one opener, copied
  // into both connections.
  const struct {
    const char* button;
    const char* menu;
    std::function<void()> open;
  } openers[2] = {{"Command8", "mnu_sousa_hiduke", [this] { weekWindow()->openFromMain(); }},
                  {"Command11", "mnu_sousa_caren", [this] { calendarWindow()->openFromMain(); }}};
  for (const auto& o : openers) {
    auto* b = findChild<QPushButton*>(QString::fromLatin1(o.button));
    auto* a = findChild<QAction*>(QString::fromLatin1(o.menu));
    b->setEnabled(true);
    a->setEnabled(true);
    connect(b, &QPushButton::clicked, this, o.open);
    connect(a, &QAction::triggered, this, o.open);
  }
  const struct {
    const char* name;
    void (ShiftPrint::*command)();
  } prints[] = {{"mnu_file_insatsu", &ShiftPrint::normalPrint},
                {"mnu_file_insatsu_syo", &ShiftPrint::smallPrint},
                {"mnu_file_insatsu_kan", &ShiftPrint::simplePrint},
                {"mnu_file_clip", &ShiftPrint::copyToClipboard},
                {"mnu_file_pdf", &ShiftPrint::exportPdf}};
  for (const auto& p : prints) {
    auto* a = findChild<QAction*>(QString::fromLatin1(p.name));
    a->setEnabled(true);
    // The member pointer is copied out of the local table so the lambda holds a value, not a
    // reference into an array that ends with this function.
    const auto command = p.command;
    // shiftPrint() is called when the item is triggered, so the first print command builds the
    // print window.
    connect(a, &QAction::triggered, this, [this, command] { (shiftPrint()->*command)(); });
  }
  const struct {
    const char* name;
    int mode;
  } fileItems[] = {
      {"mnuFileOpen", ModeOpen}, {"mnuFileSave", ModeSave}, {"mnu_file_del", ModeDelete}};
  // Each mode constant goes to openFromMenu, so open, save and delete all use the one file window.
  for (const auto& f : fileItems) {
    auto* a = findChild<QAction*>(QString::fromLatin1(f.name));
    a->setEnabled(true);
    const int mode = f.mode;
    connect(a, &QAction::triggered, this, [this, mode] { fileWindow()->openFromMenu(mode); });
  }
  const char* const optionItems[3] = {"mnu_option_day", "mnu_option_print", "mnu_option_other"};
  // The index into optionItems is the mode passed to openMode: 0 for the day settings, 1 for
  // printing, 2 for the rest.
  for (int mode = 0; mode < 3; ++mode) {
    auto* a = findChild<QAction*>(QString::fromLatin1(optionItems[mode]));
    a->setEnabled(true);
    connect(a, &QAction::triggered, this, [this, mode] { optionsWindow()->openMode(mode); });
  }
  // Command10 and the menu item mnu_sousa_wariate both open the headcount window.
  for (auto* b : {findChild<QPushButton*>(QStringLiteral("Command10"))}) {
    b->setEnabled(true);
    connect(b, &QPushButton::clicked, this, [this] { headcountWindow()->openFromMain(); });
  }
  auto* wariate = findChild<QAction*>(QStringLiteral("mnu_sousa_wariate"));
  wariate->setEnabled(true);
  connect(wariate, &QAction::triggered, this, [this] { headcountWindow()->openFromMain(); });
  const char* const copyItems[2] = {"mnu_copy_row", "mnu_copy_day"};
  // Mode 0 copies a row and mode 1 a weekday, following the order of copyItems.
  for (int mode = 0; mode < 2; ++mode) {
    auto* a = findChild<QAction*>(QString::fromLatin1(copyItems[mode]));
    a->setEnabled(true);
    connect(a, &QAction::triggered, this, [this, mode] { copyWindow()->openMode(mode); });
  }
  // ClearCommands is built here at once rather than on first use, and it serves as the context of
  // the clear connections.
  clears_ = new ClearCommands(session_, *this, platform_);
  // day is the weekday, 0 for Sunday to 6 for Saturday, and matters only with Clear::Weekday; the
  // other kinds pass 0.
  const struct {
    const char* name;
    Clear kind;
    int day;
  } clearItems[] = {{"mnu_clear_all", Clear::All, 0},       {"mnu_clear_sun", Clear::Weekday, 0},
                    {"mnu_clear_mon", Clear::Weekday, 1},   {"mnu_clear_tue", Clear::Weekday, 2},
                    {"mnu_clear_wed", Clear::Weekday, 3},   {"mnu_clear_thi", Clear::Weekday, 4},
                    {"mnu_clear_fri", Clear::Weekday, 5},   {"mnu_clear_sat", Clear::Weekday, 6},
                    {"mnu_clear_work", Clear::Work, 0},     {"mnu_clear_table", Clear::Table, 0},
                    {"mnu_clear_member", Clear::Members, 0}};
  for (const auto& c : clearItems) {
    auto* a = findChild<QAction*>(QString::fromLatin1(c.name));
    a->setEnabled(true);
    const Clear kind = c.kind;
    const int day = c.day;
    connect(a, &QAction::triggered, clears_, [this, kind, day] { clears_->run(kind, day); });
  }
  // The position of each name is the page number given to openPage, so reordering the list changes
  // which page each item shows. The names, munu_Help_mem included, must match those given in
  // buildMenus.
  static const char* const helpItems[kHelpPages] = {
      "mnu_Help_kinmu", "mnu_Help_yobi",   "munu_Help_mem",  "mnu_Help_wariate", "mnu_Help_cren",
      "mnu_Help_ysyu",  "mnu_Help_kojin",  "mnu_Help_file",  "mnu_Help_Copy",    "mnu_Help_clr",
      "mnu_Help_print", "mnu_Gamen_shift", "mnu_Gamen_time", "mnu_Gamen_mem",    "mnu_Help_Cas"};
  for (int n = 0; n < kHelpPages; ++n) {
    auto* a = findChild<QAction*>(QString::fromLatin1(helpItems[n]));
    a->setEnabled(true);
    connect(a, &QAction::triggered, this, [this, n] { helpWindow()->openPage(n); });
  }
  auto* version = findChild<QAction*>(QStringLiteral("mnu_help_ver"));
  version->setEnabled(true);
  connect(version, &QAction::triggered, this, [this] {
    // Shows the version text in a message titled バージョン表示 with no icon.
    platform_.messages.show(Notice{u"バージョン表示"_s, Icon::None, versionText()});
  });
  auto* manual = findChild<QAction*>(QStringLiteral("mnu_Help_Tori"));
  manual->setEnabled(true);
  connect(manual, &QAction::triggered, this, [this] { manualNotice()->open(); });
  // The menu items that open a window of their own.
  const auto opens = [this](const char* item, auto open) {
    auto* action = findChild<QAction*>(QString::fromLatin1(item));
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, open] { (this->*open)()->openFromMain(); });
  };
  opens("mnu_file_ics", &Form1::icsWindow);
  opens("mnu_sousa_kibou", &Form1::availabilityWindow);
  opens("mnu_sousa_hitsuyo", &Form1::demandWindow);
  opens("mnu_sousa_jidou", &Form1::planWindow);
  opens("mnu_sousa_rodo", &Form1::rulesWindow);
  // The print button goes to command7 of the print window, not to one of the print menu commands.
  auto* command7 = findChild<QPushButton*>(QStringLiteral("Command7"));
  command7->setEnabled(true);
  connect(command7, &QPushButton::clicked, this, [this] { shiftPrint()->command7(); });
}

namespace {

// The window held in `window`, built on the first call.
template <typename Window, typename... Args>
Window* builtOnce(Window*& window, Args&&... args) {
  // The pointer is taken by reference, so the caller's member is set on the first call. The
  // arguments are evaluated on every call but used only while the pointer is null.
  if (!window) window = new Window(std::forward<Args>(args)...);
  return window;
}

}  // namespace

TimeInputB* Form1::timeInput() {
  return builtOnce(timeInput_, session_, *this, platform_);
}

// Reports false when the time input window was never built, without building it.
bool Form1::timeInputOpen() const {
  return timeInput_ && timeInput_->isVisible();
}

Member* Form1::memberWindow() {
  // The connection is made only when the window is first built, so it is never doubled. It keeps
  // the undo and redo items in step with the member window's pending input.
  if (!member_) {
    builtOnce(member_, session_, *this, platform_);
    connect(member_, &Member::pendingInputChanged, this, &Form1::updateUndoActions);
  }
  return member_;
}

Yobisyukei* Form1::summaryWindow() {
  return builtOnce(summary_, session_, *this, platform_);
}

Caren* Form1::calendarWindow() {
  return builtOnce(caren_, session_, *this, platform_);
}

Weekset* Form1::weekWindow() {
  // The check ahead of builtOnce keeps *calendarWindow() from being evaluated on later calls. On
  // the first call it builds the calendar window before the week window.
  return weekset_ ? weekset_ : builtOnce(weekset_, session_, *this, platform_, *calendarWindow());
}

ShiftPrint* Form1::shiftPrint() {
  return builtOnce(shiftPrint_, session_, *this, platform_);
}

Files* Form1::fileWindow() {
  return builtOnce(files_, session_, *this, platform_);
}

Ichinichi* Form1::optionsWindow() {
  return builtOnce(ichinichi_, session_, *this, platform_);
}

Copy* Form1::copyWindow() {
  return builtOnce(copy_, session_, *this, platform_);
}

Form2* Form1::headcountWindow() {
  return builtOnce(form2_, session_, *this, platform_);
}

Help* Form1::helpWindow() {
  return builtOnce(help_, session_, *this, platform_);
}

Rodo* Form1::rulesWindow() {
  return builtOnce(rodo_, session_, *this, platform_);
}

Kibou* Form1::availabilityWindow() {
  return builtOnce(kibou_, session_, *this, platform_);
}

Hitsuyo* Form1::demandWindow() {
  return builtOnce(hitsuyo_, session_, *this, platform_);
}

Jidou* Form1::planWindow() {
  return builtOnce(jidou_, session_, *this, platform_);
}

IcsWindow* Form1::icsWindow() {
  return builtOnce(ics_, session_, *this, platform_);
}

Form4* Form1::manualNotice() {
  if (form4_) return form4_;
  // The manual is manual.html in the helpPages_ folder, turned into a file URL. Form4 gets only
  // this window and that text, not the session.
  const QString manual = QDir(helpPages_).filePath(QStringLiteral("manual.html"));
  // The address as the user may copy it: whole and clean.
  return builtOnce(form4_, *this, QUrl::fromLocalFile(manual).toString());
}

}  // namespace narabe::ui
