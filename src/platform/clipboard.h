#pragma once

class QImage;

namespace narabe {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Clears the clipboard and puts the picture on it.
  virtual void putImage(const QImage& image) = 0;
};

}  // namespace narabe
