/*
 * Qt implementations of the program's outside services. Messages go to a modal box on screen or to
 * a line on standard error. A QPainter canvas scales user coordinates to device pixels, and a
 * recorded drawing list replays onto a painter or an image. Pages export as PDF through writePdf,
 * with QImage pixels read here. The file also sets up the Japanese locale and translations, a
 * printer loaded from a separate module on first use, the clipboard, the clock and single-shot
 * timers. QtPlatform owns the message box and the module printer, and hands out references to
 * every service as a Platform.
 */
#include "platform/qt_platform.h"

#include "platform/pdf/pdfwriter.h"

#include <QApplication>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLibrary>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <algorithm>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace narabe {

namespace {

QColor toColor(Rgb c) {
  return QColor(c.r, c.g, c.b);
}

QFont toFont(const FontSpec& design) {
  QFont font(design.family);
  font.setPointSizeF(design.pointSize);
  font.setBold(design.bold);
  font.setItalic(design.italic);
  // As the windows' fonts: see installFontSubstitutes.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace

QString wrappableText(const QString& text) {
  // Japanese text breaks anywhere, but a path is one long word: it gets a
  // break opportunity after each separator and in any long unbroken run.
  constexpr int kLongestRun = 40;
  // U+200B, a zero-width space: it adds a break opportunity without showing anything.
  const QChar mayBreak(char16_t(0x200B));
  QString out;
  // Leaves room for about one inserted break per eight characters.
  out.reserve(text.size() + text.size() / 8);
  int run = 0;
  for (const QChar c : text) {
    out += c;
    // Whitespace, and everything from U+3000 up (CJK punctuation, kana, ideographs), already
    // allows a break, so it resets the run. In 45 Latin letters with no separator, a break follows
    // the 40th.
    if (c.isSpace() || c.unicode() >= 0x3000) {
      run = 0;
      continue;
    }
    if (c == u'/' || c == u'\\' || ++run >= kLongestRun) {
      out += mayBreak;
      run = 0;
    }
  }
  return out;
}

Answer QtMessageBox::ask(const QString& text, const QString& title, Icon icon, Buttons buttons) {
  // The box belongs to the window the user works in, so that closing it
  // leaves that window in front rather than the main window.
  QPointer<QWidget> owner = QApplication::activeWindow();
  if (!owner) owner = parent_;
  QMessageBox box(owner.data());
  box.setWindowTitle(title.isEmpty() ? programTitle() : title);
  box.setText(wrappableText(text));
  box.setIcon(icon == Icon::Warning       ? QMessageBox::Warning
              : icon == Icon::Error       ? QMessageBox::Critical
              : icon == Icon::Information ? QMessageBox::Information
                                          : QMessageBox::NoIcon);
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  switch (buttons) {
    case Buttons::Ok:
      ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      box.setDefaultButton(ok);
      break;
    case Buttons::OkCancel:
      ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      cancel = box.addButton(u"キャンセル"_s, QMessageBox::RejectRole);
      box.setDefaultButton(ok);
      box.setEscapeButton(cancel);
      break;
    case Buttons::YesNo:
      yes = box.addButton(u"はい(&Y)"_s, QMessageBox::YesRole);
      no = box.addButton(u"いいえ(&N)"_s, QMessageBox::NoRole);
      box.setDefaultButton(yes);
      box.setEscapeButton(no);
      break;
  }
  // Without an active window of ours (the start-up's messages) the window
  // manager may leave the box without the keyboard; ask for it. It opens
  // centred over the window it speaks for, whole on its screen; before any
  // window shows (the start-up's messages), in the screen's centre.
  QTimer::singleShot(0, &box, [&box, owner] {
    const bool over = owner && owner->isVisible();
    if (const QScreen* screen = over ? owner->screen() : box.screen()) {
      QRect place = box.frameGeometry();
      const QRect area = screen->availableGeometry();
      place.moveCenter(over ? owner->frameGeometry().center() : area.center());
      place.moveLeft(std::clamp(place.left(), area.left(),
                                std::max(area.left(), area.right() - place.width())));
      place.moveTop(std::clamp(place.top(), area.top(),
                               std::max(area.top(), area.bottom() - place.height())));
      box.move(place.topLeft());
    }
    box.raise();
    box.activateWindow();
  });
  box.exec();
  // After the modal loop, the window the box belonged to takes the keyboard back.
  if (owner) {
    owner->raise();
    owner->activateWindow();
  }
  const QAbstractButton* clicked = box.clickedButton();
  // With only OK, closing the box any way counts as Ok. With two buttons, anything but the
  // affirmative button, Escape or the close button included, gives Cancel or No.
  if (buttons == Buttons::Ok) return Answer::Ok;
  if (buttons == Buttons::OkCancel) return clicked == ok ? Answer::Ok : Answer::Cancel;
  return clicked == yes ? Answer::Yes : Answer::No;
}

// Prints the notice as one UTF-8 line and flushes it at once. Every question gets the affirmative
// answer, Yes or Ok, with no one asked.
Answer StderrMessageBox::ask(const QString& text, const QString& title, Icon, Buttons buttons) {
  const QByteArray line =
      oneLineMessage(Notice{title.isEmpty() ? programTitle() : title, Icon::None, text}).toUtf8();
  std::fprintf(stderr, "%s\n", line.constData());
  std::fflush(stderr);
  return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

// Scale factors are device pixels per user unit, taken from the painter's device. With no device,
// the factors use a 1-pixel size.
PainterCanvas::PainterCanvas(QPainter& painter, double userWidth, double userHeight, Rgb background)
    : painter_(painter), background_(background) {
  const QPaintDevice* device = painter.device();
  const double w = device ? device->width() : 1.0;
  const double h = device ? device->height() : 1.0;
  sx_ = w / userWidth;
  sy_ = h / userHeight;
}

// The pixel size is given directly; DrawingList uses this for a painter whose own scale already
// maps pixels to logical size.
PainterCanvas::PainterCanvas(QPainter& painter, QSizeF devicePixels, double userWidth,
                             double userHeight, Rgb background)
    : painter_(painter),
      sx_(devicePixels.width() / userWidth),
      sy_(devicePixels.height() / userHeight),
      background_(background) {}

QPointF PainterCanvas::map(double x, double y) const {
  return QPointF(x * sx_, y * sy_);
}

// Fills the whole device, not only the user area.
void PainterCanvas::clear() {
  const QPaintDevice* device = painter_.device();
  if (!device) return;
  painter_.fillRect(QRect(0, 0, device->width(), device->height()), toColor(background_));
}

void PainterCanvas::line(double x1, double y1, double x2, double y2, int widthPx, Rgb colour) {
  QPen pen(toColor(colour));
  pen.setWidth(widthPx);
  // Flat caps end the line exactly at its end points.
  pen.setCapStyle(Qt::FlatCap);
  painter_.setPen(pen);
  painter_.drawLine(map(x1, y1), map(x2, y2));
}

void PainterCanvas::fillRect(double x1, double y1, double x2, double y2, Rgb colour) {
  // normalized lets the corners come in either order.
  painter_.fillRect(QRectF(map(x1, y1), map(x2, y2)).normalized(), toColor(colour));
}

void PainterCanvas::text(double x, double y, const QString& text, const FontSpec& font,
                         Rgb colour) {
  // The QFont and its ascent are rebuilt only when the spec changes. The ascent is measured
  // against the painter's device, so it is in device pixels.
  if (fontSpec_ != font) {
    const QFont qfont = toFont(font);
    painter_.setFont(qfont);
    ascent_ = QFontMetricsF(qfont, painter_.device()).ascent();
    fontSpec_ = font;
  }
  painter_.setPen(toColor(colour));
  const QPointF topLeft = map(x, y);
  // Callers give the text's top-left corner, while drawText takes the baseline, hence the ascent
  // added to y.
  painter_.drawText(QPointF(topLeft.x(), topLeft.y() + ascent_), text);
}

void PainterCanvas::image(double x1, double y1, double x2, double y2, const QImage& picture) {
  painter_.drawImage(QRectF(map(x1, y1), map(x2, y2)).normalized(), picture);
}

void DrawingList::line(double x1, double y1, double x2, double y2, int widthPx, Rgb colour) {
  items_.push_back(Item{Kind::Line, x1, y1, x2, y2, widthPx, colour, {}, {}, {}});
}

void DrawingList::fillRect(double x1, double y1, double x2, double y2, Rgb colour) {
  items_.push_back(Item{Kind::FillRect, x1, y1, x2, y2, 0, colour, {}, {}, {}});
}

void DrawingList::text(double x, double y, const QString& text, const FontSpec& font, Rgb colour) {
  items_.push_back(Item{Kind::Text, x, y, 0, 0, 0, colour, text, font, {}});
}

void DrawingList::image(double x1, double y1, double x2, double y2, const QImage& picture) {
  items_.push_back(Item{Kind::Image, x1, y1, x2, y2, 0, {}, {}, {}, picture});
}

// The ground covers the logical area. Drawing then happens at device resolution: at ratio 1.5 a
// 400×300 area is 600×450 pixels, and the painter is scaled by 2/3 so those pixels land on the
// logical size. save/restore keep that scale from outliving the call.
void DrawingList::paint(QPainter& painter, const DrawingArea& area, const QImage& base) const {
  const QRect ground(QPoint(0, 0), area.size);
  if (base.isNull())
    painter.fillRect(ground, toColor(area.background));
  else
    painter.drawImage(ground, base);
  const QSizeF pixels(qRound(area.size.width() * area.ratio),
                      qRound(area.size.height() * area.ratio));
  painter.save();
  painter.scale(area.size.width() / pixels.width(), area.size.height() / pixels.height());
  // A fresh canvas each time, so its font cache starts empty.
  PainterCanvas canvas(painter, pixels, area.userWidth, area.userHeight, area.background);
  for (const Item& item : items_) {
    switch (item.kind) {
      case Kind::Line:
        canvas.line(item.x1, item.y1, item.x2, item.y2, item.widthPx, item.colour);
        break;
      case Kind::FillRect:
        canvas.fillRect(item.x1, item.y1, item.x2, item.y2, item.colour);
        break;
      case Kind::Text:
        canvas.text(item.x1, item.y1, item.text, item.font, item.colour);
        break;
      case Kind::Image:
        canvas.image(item.x1, item.y1, item.x2, item.y2, item.picture);
        break;
    }
  }
  painter.restore();
}

QImage DrawingList::toImage(const DrawingArea& area, const QImage& base) const {
  // The image holds device pixels, and its device pixel ratio makes it draw at the logical size.
  QImage image(qRound(area.size.width() * area.ratio), qRound(area.size.height() * area.ratio),
               QImage::Format_RGB32);
  image.setDevicePixelRatio(area.ratio);
  QPainter painter(&image);
  paint(painter, area, base);
  return image;
}

PdfDocument pdfOfPage(const std::function<void(Canvas&)>& draw) {
  return pdfOfPages(1, [&](Canvas& page, int) { draw(page); });
}

PdfDocument pdfOfPages(int count, const std::function<void(Canvas&, int page)>& draw) {
  // Each picture becomes 24-bit RGB, row by row. Only width × 3 bytes of each scan line are
  // copied, dropping Qt's padding to four bytes: a row 5 pixels wide gives 15 of its 16 bytes.
  return writePdf(count, draw, [](const QImage& image) -> std::optional<PdfPicture> {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) return std::nullopt;
    PdfPicture picture{rgb.width(), rgb.height(), {}};
    picture.rgb.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
      picture.rgb.append(reinterpret_cast<const char*>(rgb.constScanLine(y)),
                         qsizetype(rgb.width()) * 3);
    return picture;
  });
}

// Registers each design font name as a Qt substitution for its installed family, so that
// QFont(design.family) in toFont finds a real face.
void installFontSubstitutes() {
  for (const auto& [design, installed] : fontSubstitutes())
    QFont::insertSubstitution(design, installed);
}

namespace {

// The few texts of Qt's file dialogs that Qt's own Japanese translations
// lack: the type column's words.
class DialogWords : public QTranslator {
 public:
  using QTranslator::QTranslator;
  // Reports itself non-empty, as it loads no file.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* = nullptr,
                    int = -1) const override {
    // An empty result means no translation here, and Qt goes on to the next translator.
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
    static const struct {
      const char* source;
      const char16_t* text;
    } words[] = {{"Folder", u"フォルダー"},      {"Directory", u"フォルダー"},
                 {"Drive", u"ドライブ"},         {"File", u"ファイル"},
                 {"%1 File", u"%1 ファイル"},    {"Shortcut", u"ショートカット"},
                 {"File Folder", u"フォルダー"}, {"Alias", u"エイリアス"}};
    for (const auto& w : words)
      if (qstrcmp(source, w.source) == 0) return QString::fromUtf16(w.text);
    return {};
  }
};

}  // namespace

// Sets LC_ALL only while QLocale::system() is read. Afterwards LC_ALL is restored to its earlier
// value, or removed if it was unset.
void useJapaneseSystemLocale() {
  const QByteArray saved = qgetenv("LC_ALL");
  const bool wasSet = qEnvironmentVariableIsSet("LC_ALL");
  qputenv("LC_ALL", "ja_JP.UTF-8");
  (void)QLocale::system().name();  // read now, from this environment
  if (wasSet)
    qputenv("LC_ALL", saved);
  else
    qunsetenv("LC_ALL");
}

// Makes Japanese the default locale and installs two translators. Qt asks the most recently
// installed translator first, so qtbase's Japanese file answers before DialogWords, which fills
// only what qtbase lacks. Returns false when no qtbase file loads; DialogWords stays installed
// even then.
bool installJapanese(QCoreApplication& app) {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  QLocale::setDefault(japanese);
  app.installTranslator(new DialogWords(&app));
  // The application owns the translator; if loading fails, it is deleted at once.
  auto* translator = new QTranslator(&app);
  if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  app.installTranslator(translator);
  return true;
}

QString QtFileDialog::saveFileName(const QString& title, const QString& proposed,
                                   const QString& filter) {
  // The dialog's parent is the active window, which may be null.
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, proposed, filter);
}

ModulePrinter::ModulePrinter(MessageBox& messages, QString defaultPdfPath, QString modulePath)
    : messages_(messages),
      defaultPdfPath_(std::move(defaultPdfPath)),
      modulePath_(std::move(modulePath)) {}

ModulePrinter::~ModulePrinter() = default;

QString ModulePrinter::installedModulePath() {
  // Beside the program in a build tree; in the program's library folder,
  // as seen from its executable's, once installed.
  const QDir folder(QCoreApplication::applicationDirPath());
  const QString beside = folder.filePath(QStringLiteral(NARABE_PRINT_MODULE));
  if (QFileInfo::exists(beside)) return beside;
  return QDir::cleanPath(
      folder.filePath(QStringLiteral(NARABE_PRINT_MODULE_FROM_BIN "/" NARABE_PRINT_MODULE)));
}

// The module is loaded once, and later calls return the same printer. While the entry point cannot
// be found, every call shows the message again and returns null.
Printer* ModulePrinter::printer() {
  if (printer_) return printer_.get();
  QLibrary module(modulePath_);
  using Make = Printer* (*)(MessageBox*, const QString*);
  const auto make = reinterpret_cast<Make>(module.resolve("narabe_make_printer"));
  if (!make) {
    messages_.show(caution(u"印刷できませんでした。\r\n印刷の部品が見つかりません。\r\n"_s +
                           QDir::toNativeSeparators(modulePath_)));
    return nullptr;
  }
  // The module stays loaded: the printer's code lives in it.
  printer_.reset(make(&messages_, &defaultPdfPath_));
  return printer_.get();
}

Canvas& ModulePrinter::beginDocument(bool colour) {
  // Set before loading, so that pages after a failed load go to nothing_ instead of trying, and
  // complaining, again.
  inDocument_ = true;
  Printer* p = printer();
  return p ? p->beginDocument(colour) : nothing_;
}

Canvas& ModulePrinter::newPage() {
  if (printer_) return printer_->newPage();
  // A page without a document begins one, as the system's printer does; the
  // pages of a document that cannot be printed go nowhere, said once.
  return inDocument_ ? nothing_ : beginDocument(true);
}

void ModulePrinter::endDocument() {
  // Cleared even when no printer loaded, so the next newPage starts a fresh attempt.
  inDocument_ = false;
  if (printer_) printer_->endDocument();
}

void ModulePrinter::discardDocument() {
  inDocument_ = false;
  if (printer_) printer_->discardDocument();
}

void QtClipboard::putImage(const QImage& image) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Cleared first, so that no older data stays on the clipboard beside the image.
  clipboard->clear();
  clipboard->setImage(image);
}

QDateTime SystemClock::nowUtc() const {
  return QDateTime::currentDateTimeUtc();
}

QDate SystemClock::today() const {
  return QDate::currentDate();
}

// Only timers still pending remain in the map; fired and stopped ones have been taken out already.
QtTimers::~QtTimers() {
  for (QTimer* timer : std::as_const(timers_)) delete timer;
}

// Ids count up from nextId_, and each timer fires once. The timer is taken out of the map before
// fn runs, so fn may start or stop timers freely. deleteLater is needed because the timer is still
// inside its own signal.
int QtTimers::start(int ms, std::function<void()> fn) {
  const int id = nextId_++;
  auto* timer = new QTimer;
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);  // the splash's 2.5 s are 2.5 s
  timer->setInterval(ms);
  QObject::connect(timer, &QTimer::timeout, timer, [this, id, fn = std::move(fn)] {
    stop(id);
    fn();
  });
  timers_.insert(id, timer);
  timer->start();
  return id;
}

// An unknown, fired or already stopped id is ignored.
void QtTimers::stop(int id) {
  QTimer* timer = timers_.take(id);
  if (!timer) return;
  timer->stop();
  timer->deleteLater();
}

QtPlatform::QtPlatform(std::unique_ptr<MessageBox> messages, const QString& pdfPath)
    : messages_(std::move(messages)), printer_(*messages_, pdfPath) {}

// Platform holds only references, so it is valid only while this QtPlatform lives.
Platform QtPlatform::platform() {
  return Platform{*messages_, clock_, timers_, clipboard_, printer_, files_};
}

}  // namespace narabe
