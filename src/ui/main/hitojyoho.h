#pragma once

#include <QWidget>

#include <array>

class QLabel;

namespace narabe::ui {

// The pay popup "給与情報": a slot member's pay terms while the right mouse
// button is held on a slot button.
class HitoJyoho : public QWidget {
  Q_OBJECT
 public:
  explicit HitoJyoho(QWidget* parent = nullptr);
  void setCaptions(const std::array<QString, 6>& captions);
  QString caption(int k) const;

 private:
  std::array<QLabel*, 6> captions_{};
};

}  // namespace narabe::ui
