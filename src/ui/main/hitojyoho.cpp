/*
 * Builds the pay popup, a tool window that appears without taking focus. It has a column of six
 * fixed labels, and beside them six labels named Label0 to Label5 that setCaptions fills from a
 * six-entry array and caption reads back by index.
 */
#include "ui/main/hitojyoho.h"

#include "ui/common/look.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace narabe::ui {

HitoJyoho::HitoJyoho(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("hito_jyoho"));
  setWindowTitle(u"給与情報"_s);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(px(2430), px(2415));
  static const char* const fixed[6] = {"ﾒﾝﾊﾞｰ名 ・・", "給与種類・・", "基本給・・・",
                                       "時間外・・・", "早朝・・・・", "深夜・・・・"};
  const QFont font = designFont(msGothic(), 9);
  for (int k = 0; k < 6; ++k) {
    auto* label = new QLabel(QString::fromUtf8(fixed[k]), this);
    label->setFont(font);
    // Row k sits at y 120 + 360k twips; the last row, k 5, spans 1920 to 2190, inside the 2415
    // height.
    label->setGeometry(twipsRect(120, 120 + 360 * k, 1080, 270));
    captions_[k] = new QLabel(this);
    captions_[k]->setObjectName(QStringLiteral("Label%1").arg(k));
    captions_[k]->setFont(font);
    captions_[k]->setGeometry(twipsRect(1200, 120 + 360 * k, 1140, 270));
  }
}

void HitoJyoho::setCaptions(const std::array<QString, 6>& captions) {
  for (int k = 0; k < 6; ++k) captions_[k]->setText(captions[k]);
}

QString HitoJyoho::caption(int k) const {
  return captions_[k]->text();
}

}  // namespace narabe::ui
