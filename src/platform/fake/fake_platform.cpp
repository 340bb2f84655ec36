/*
 * Test doubles for the platform services, each recording what the code under test asked and
 * answering from queued scripts. The message box and file dialog pop scripted answers in order and
 * report a gtest failure both when a question finds no script and, on destruction, when scripts
 * are left over. The canvas and printer keep every primitive and page as plain data for
 * assertions. Timers are held by id and run only when a test calls fireAll.
 */
#include "platform/fake/fake_platform.h"

#include <QImage>

#include <gtest/gtest.h>

namespace narabe::fake {

FakeMessageBox::~FakeMessageBox() {
  // Leftover answers are reported only when the fake is destroyed, at the end of the test's scope.
  EXPECT_TRUE(answers_.empty()) << answers_.size() << " scripted answer(s) never asked for";
}

Answer FakeMessageBox::ask(const QString& text, const QString& title, Icon icon, Buttons buttons) {
  // Recorded before the hook runs, so the hook already sees this message in shown().
  shown_.append(Shown{title, icon, text, buttons});
  // std::exchange empties during_ before the call, so the hook runs once, and a hook that sets
  // another one arms it for the following message.
  if (during_) std::exchange(during_, nullptr)();
  // OK-only notices never take a scripted answer, so notices shown between questions do not shift
  // the answers.
  if (buttons == Buttons::Ok) return Answer::Ok;
  if (answers_.empty()) {
    ADD_FAILURE() << "unscripted question: " << title.toStdString() << ": " << text.toStdString();
    // An unscripted question gets the declining button: No for YesNo, Cancel for OkCancel.
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
  }
  const Answer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

QList<Notice> FakeMessageBox::notices() const {
  QList<Notice> out;
  for (const Shown& s : shown_) out.append(Notice{s.title, s.icon, s.text});
  return out;
}

void RecordingCanvas::clear() {
  // Clear carries no coordinates, colour, text or font.
  ops.append(Op{Kind::Clear, 0, 0, 0, 0, 0, {}, {}, {}, {}});
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2, int widthPx, Rgb colour) {
  ops.append(Op{Kind::Line, x1, y1, x2, y2, widthPx, colour, {}, {}, {}});
}

void RecordingCanvas::fillRect(double x1, double y1, double x2, double y2, Rgb colour) {
  ops.append(Op{Kind::FillRect, x1, y1, x2, y2, 0, colour, {}, {}, {}});
}

void RecordingCanvas::text(double x, double y, const QString& text, const FontSpec& font,
                           Rgb colour) {
  ops.append(Op{Kind::Text, x, y, 0, 0, 0, colour, text, font, {}});
}

void RecordingCanvas::image(double x1, double y1, double x2, double y2, const QImage& picture) {
  Op op{Kind::Image, x1, y1, x2, y2, 0, {}, {}, {}, {}};
  // Only the picture's size is kept, not its pixels.
  op.imageSize = picture.size();
  ops.append(op);
}

FakeFileDialog::~FakeFileDialog() {
  EXPECT_TRUE(answers_.empty()) << answers_.size() << " scripted path(s) never asked for";
}

QString FakeFileDialog::saveFileName(const QString& title, const QString& proposed,
                                     const QString& filter) {
  asked.append(Asked{title, proposed, filter});
  if (answers_.empty()) {
    ADD_FAILURE() << "unscripted save dialog: " << title.toStdString();
    // An empty path is what a cancelled save dialog returns.
    return {};
  }
  QString path = answers_.front();
  answers_.pop_front();
  return path;
}

QList<RecordingCanvas::Op> RecordingCanvas::of(Kind kind) const {
  QList<Op> out;
  for (const Op& op : ops)
    if (op.kind == kind) out.append(op);
  return out;
}

Canvas& FakePrinter::beginDocument(bool colour) {
  documents.append(Document{colour, {RecordingCanvas{}}, false, false});
  return documents.back().pages.back();
}

Canvas& FakePrinter::newPage() {
  // A page asked for with no open document starts a new colour document rather than failing.
  if (documents.isEmpty() || documents.back().ended || documents.back().discarded)
    return beginDocument(true);
  documents.back().pages.append(RecordingCanvas{});
  return documents.back().pages.back();
}

void FakePrinter::endDocument() {
  if (!documents.isEmpty()) documents.back().ended = true;
}

void FakePrinter::discardDocument() {
  if (!documents.isEmpty()) documents.back().discarded = true;
}

int FakeTimers::start(int ms, std::function<void()> fn) {
  // Ids start at 1 and are never reused, so stopping an old id removes nothing.
  const int id = nextId_++;
  pending_.insert(id, Entry{ms, std::move(fn)});
  return id;
}

QList<int> FakeTimers::pendingIntervals() const {
  QList<int> out;
  for (const Entry& e : pending_) out.append(e.ms);
  return out;
}

void FakeTimers::fireAll() {
  while (!pending_.isEmpty()) {
    auto it = pending_.begin();
    // The callback is moved out before its entry is erased; erasing first lets it start or stop
    // timers, and timers it starts are fired in this same loop.
    auto fn = std::move(it->fn);
    pending_.erase(it);
    fn();
  }
}

}  // namespace narabe::fake
