#pragma once

#include <QWidget>

class QLabel;

namespace narabe::ui {

// The bar popup "勤務データ": the member of a row and the interval under the
// pointer, shown while the right button is held on a day panel.
class Kinmu : public QWidget {
  Q_OBJECT
 public:
  explicit Kinmu(QWidget* parent);
  void showBar(const QString& name, bool blue, const QString& interval, QPoint where);
  QString name() const;
  QString interval() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* name_ = nullptr;
  QLabel* interval_ = nullptr;
};

}  // namespace narabe::ui
