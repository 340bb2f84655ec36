#pragma once

#include "platform/canvas.h"
#include "platform/platform.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>

#include <deque>
#include <functional>

namespace narabe::fake {

// Records every message. A message with an OK button only is answered OK; a
// question takes the next scripted answer, and an unscripted question fails
// the test. Answers scripted but never asked fail the test too.
class FakeMessageBox : public MessageBox {
 public:
  struct Shown {
    QString title;
    Icon icon;
    QString text;
    Buttons buttons;
  };

  ~FakeMessageBox() override;
  Answer ask(const QString& text, const QString& title, Icon icon, Buttons buttons) override;

  void script(Answer answer) { answers_.push_back(answer); }
  // Runs during the next message, while the box would be open.
  void onNextMessage(std::function<void()> fn) { during_ = std::move(fn); }

  const QList<Shown>& shown() const { return shown_; }
  // (title, icon, text) of each message, in order.
  QList<Notice> notices() const;
  void clear() { shown_.clear(); }

 private:
  std::deque<Answer> answers_;
  QList<Shown> shown_;
  std::function<void()> during_;
};

// Records every primitive with its coordinates.
class RecordingCanvas : public Canvas {
 public:
  enum class Kind { Clear, Line, FillRect, Text, Image };
  struct Op {
    Kind kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int widthPx = 0;
    Rgb colour;
    QString text;
    FontSpec font;
    QSize imageSize;  // of a picture
  };

  void clear() override;
  void line(double x1, double y1, double x2, double y2, int widthPx, Rgb colour) override;
  void fillRect(double x1, double y1, double x2, double y2, Rgb colour) override;
  void text(double x, double y, const QString& text, const FontSpec& font, Rgb colour) override;
  void image(double x1, double y1, double x2, double y2, const QImage& picture) override;

  QList<Op> ops;
  QList<Op> of(Kind kind) const;
};

// Records each document as a list of pages.
class FakePrinter : public Printer {
 public:
  struct Document {
    bool colour = true;
    QList<RecordingCanvas> pages;
    bool ended = false;
    bool discarded = false;
  };

  Canvas& beginDocument(bool colour) override;
  Canvas& newPage() override;
  void endDocument() override;
  void discardDocument() override;

  QList<Document> documents;
};

class FakeClipboard : public Clipboard {
 public:
  void putImage(const QImage& image) override { images.append(image); }
  QList<QImage> images;
};

class FakeClock : public Clock {
 public:
  QDate today() const override { return date; }
  QDateTime nowUtc() const override { return QDateTime(date, QTime(12, 0), Qt::UTC); }
  QDate date = QDate(2026, 12, 13);
};

// Timers that fire only when a test says so.
class FakeTimers : public Timers {
 public:
  int start(int ms, std::function<void()> fn) override;
  void stop(int id) override { pending_.remove(id); }

  bool isPending(int id) const { return pending_.contains(id); }
  QList<int> pendingIntervals() const;
  // Fires every pending timer, oldest first.
  void fireAll();

 private:
  struct Entry {
    int ms;
    std::function<void()> fn;
  };
  int nextId_ = 1;
  QMap<int, Entry> pending_;
};

// Answers save dialogs with the scripted paths in order ("" cancels); an
// unscripted dialog fails the test.
class FakeFileDialog : public FileDialog {
 public:
  ~FakeFileDialog() override;
  QString saveFileName(const QString& title, const QString& proposed,
                       const QString& filter) override;
  void script(const QString& path) { answers_.push_back(path); }
  struct Asked {
    QString title;
    QString proposed;
    QString filter;
  };
  QList<Asked> asked;

 private:
  std::deque<QString> answers_;
};

struct FakePlatform {
  FakeMessageBox messages;
  FakeClock clock;
  FakeTimers timers;
  FakeClipboard clipboard;
  FakePrinter printer;
  FakeFileDialog files;
  Platform platform() { return Platform{messages, clock, timers, clipboard, printer, files}; }
};

}  // namespace narabe::fake
