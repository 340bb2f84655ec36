#pragma once

#include "platform/canvas.h"

namespace narabe {

// The printer: hands out one Canvas per A4 portrait page, in twips
// (11906 x 16838) from the page's top-left corner.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual Canvas& beginDocument(bool colour) = 0;
  virtual Canvas& newPage() = 0;
  // Sends the document out.
  virtual void endDocument() = 0;
  // Drops a pending document without printing it.
  virtual void discardDocument() = 0;
};

inline constexpr double kA4WidthTwips = 11906.0;
inline constexpr double kA4HeightTwips = 16838.0;

}  // namespace narabe
