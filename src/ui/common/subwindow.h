#pragma once

#include "platform/platform.h"
#include "ui/common/look.h"

#include <QString>
#include <QWidget>

namespace narabe {
class Session;
}

namespace narabe::ui {

class MainView;

// A window the main window opens: owned by it (it stays above it and goes
// with it), at a fixed size, closed by Esc, with the session, the view and
// the platform at hand.
class SubWindow : public QWidget {
  Q_OBJECT
 public:
  enum class Fill {
    None,     // the style's own
    Palette,  // the window's palette; children with their own colours keep them
    Sheet,    // a style sheet on the window alone, for windows whose frames use sheets
  };
  struct Head {
    const char* name;  // the object name the tests and the scripts find it by
    QString title;
    int widthTwips;
    int heightTwips;
    Fill fill = Fill::None;
    Rgb background{};
  };

 protected:
  SubWindow(Session& session, MainView& view, const Platform& platform, const Head& head);
  void keyPressEvent(QKeyEvent* event) override;

  Session& session_;
  MainView& view_;
  Platform platform_;
};

}  // namespace narabe::ui
