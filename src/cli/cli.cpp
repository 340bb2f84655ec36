/*
 * Turns a command line into one command over a program folder's data and runs it, collecting
 * standard output and standard error in byte arrays instead of writing to the streams. run first
 * answers --help and --version, then takes --home, and then resolves and checks the folder. Before
 * any command that uses the folder, it makes every data read see an interrupted file group as
 * completed; a scope guard clears that view when run returns. Each command loads through
 * loadStore, loadThreeStores or its own reads and sends each notice to err as one line. Exit codes
 * are 0 for success, 1 for a failure reported on err, and 2 for arguments no command accepts.
 */
#include "cli/cli.h"

#include "autoplan/autoplan.h"
#include "core/atomicfile.h"
#include "core/paths.h"
#include "core/workfiles.h"
#include "files/export.h"
#include "files/savedfiles.h"
#include "headcount/headcount.h"
#include "ics/ics.h"
#include "pay/summarylines.h"
#include "pay/summaryprint.h"
#include "platform/pdf/pdfwriter.h"
#include "printing/shifttable.h"
#include "printing/textpage.h"
#include "rules/worktime.h"
#include "session/session.h"
#include "staffing/availability.h"
#include "staffing/demand.h"
#include "store/store.h"
#include "store/storefile.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <sys/stat.h>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace narabe::cli {

namespace {

// Written to out with exit 0 for --help alone, and to err with exit 2 for any argument list no
// branch of run accepts.
const char kUsage[] =
    "usage: narabe-cli [--home DIR] json [--store-file PATH]\n"
    "       narabe-cli [--home DIR] commission SALES\n"
    "       narabe-cli [--home DIR] summary [--member] [--detail]\n"
    "       narabe-cli [--home DIR] print shift|small|simple --pdf FILE\n"
    "       narabe-cli [--home DIR] print "
    "summary|summary-nomoney|detail|detail-nomoney|member-all\n"
    "                  [--member] --pdf FILE\n"
    "       narabe-cli [--home DIR] export [--member] [--csv] FILE\n"
    "       narabe-cli [--home DIR] check FILE\n"
    "       narabe-cli [--home DIR] headcount [--store N] [--required]\n"
    "       narabe-cli [--home DIR] rules [--week-limit 40|44]\n"
    "       narabe-cli [--home DIR] ics [--member NAME] FILE\n"
    "       narabe-cli [--home DIR] availability export|import FILE\n"
    "       narabe-cli [--home DIR] demand export|import --store N FILE\n"
    "       narabe-cli [--home DIR] plan [--stores 1,2,3] [--time-limit S] [--dry-run]\n"
    "  json        print the current store of DIR/data as JSON (messages go to standard error)\n"
    "              with --store-file, print the store file PATH (ten1.dat ..) instead\n"
    "  commission  print the commission of the sales figure SALES under the store's options\n"
    "  summary     print the weekday summary of the current store (--member: per member);\n"
    "              --detail adds an empty line and the detail list\n"
    "  print       draw the shift table of the current store (normal page, small page, or the\n"
    "              simple image on one A4 page) into the PDF FILE; the summary layouts are the\n"
    "              summary window's prints, of the weekday or (--member) the per-member mode\n"
    "  export      write the detail list of the summary to FILE as text (or CSV), as the file\n"
    "              window's export writes it\n"
    "  check       print the content check of the saved schedule FILE; exit 0 when it can be\n"
    "              opened, 1 otherwise\n"
    "  headcount   people at work per quarter hour from the day start, a line a weekday; with\n"
    "              --store N (1..3), of the store file data/tenN.dat; --required writes\n"
    "              count/required/shortfall for each quarter hour, the count not capped\n"
    "  rules       the working-time check of the week across the three stores, a finding a\n"
    "              line: date, name, stores, code and text, tab-separated; --week-limit sets\n"
    "              the weekly hours (else the check window's setting, 40 by default)\n"
    "  ics         write the week's shifts of the three stores to FILE as an iCalendar file,\n"
    "              of one member (--member NAME) or of everyone\n"
    "  availability  write each person's availability (data/kibou.dat) to FILE as CSV, or\n"
    "              replace it with FILE's; an import with a bad line writes nothing\n"
    "  demand      the same for store N's required headcount (data/hitsuyoN.dat)\n";

QString jsonString(const QString& s) {
  QString out = QStringLiteral("\"");
  for (QChar c : s) {
    switch (c.unicode()) {
      case u'"':
        out += QStringLiteral("\\\"");
        break;
      case u'\\':
        out += QStringLiteral("\\\\");
        break;
      case u'\n':
        out += QStringLiteral("\\n");
        break;
      case u'\r':
        out += QStringLiteral("\\r");
        break;
      case u'\t':
        out += QStringLiteral("\\t");
        break;
      default:
        if (c.unicode() < 0x20)
          out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  return out + u'"';
}

// Single-precision values show the digits they were written with.
// JSON has no infinity or NaN; the readers never give one, and should any
// arise the output stays JSON.
QString jsonNumber(float v) {
  // Seven significant digits round away the float's binary tail: 0.1f prints as 0.1, not
  // 0.100000001490116. A non-finite value prints as 0.
  return std::isfinite(v) ? QString::number(static_cast<double>(v), 'g', 7) : QStringLiteral("0");
}
QString jsonNumber(double v) {
  return std::isfinite(v) ? QString::number(v, 'g', 15) : QStringLiteral("0");
}
QString jsonNumber(int v) {
  return QString::number(v);
}

// Formats the first count elements through fn as a JSON array; values[0] to values[count-1] must
// exist, and the caller bounds count.
template <typename T, typename Fn>
QString jsonArray(const T& values, qsizetype count, Fn fn) {
  QStringList parts;
  for (qsizetype i = 0; i < count; ++i) parts.append(fn(values[i]));
  return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

QString rosterJson(const MemberRoster& r) {
  // The count decides how many names are printed and is clamped so a damaged count never indexes
  // past the arrays. The raw mem_count is still printed: a count of -3 gives "mem_count": -3 with
  // two empty arrays.
  const qsizetype n = std::clamp(r.mem_count, 0, kMaxMembers);
  const auto str = [](const QString& s) { return jsonString(s); };
  return QStringLiteral(
             "{\"mem_count\": %1, \"mem\": %2, \"jyoho\": %3, \"gai_time\": %4, "
             "\"gai_mashi\": %5, \"asa_st\": %6, \"asa_ed\": %7, \"yoru_st\": %8, "
             "\"yoru_ed\": %9}")
      .arg(jsonNumber(r.mem_count), jsonArray(r.mem, n, str), jsonArray(r.jyoho, n, str),
           jsonNumber(r.gai_time), jsonNumber(r.gai_mashi), jsonNumber(r.asa_st),
           jsonNumber(r.asa_ed), jsonNumber(r.yoru_st), jsonNumber(r.yoru_ed));
}

QString optionsJson(const OptionSet& o) {
  const auto num = [](auto v) { return jsonNumber(v); };
  // The first arg call fills %1 to %9; %10 is then the lowest placeholder left, so the separate
  // arg after it receives jyogen.
  return QStringLiteral(
             "{\"s_time\": %1, \"insatsu\": %2, \"tani\": %3, \"warikin\": %4, "
             "\"miman\": %5, \"shisoku\": %6, \"atai_str\": %7, \"atai\": %8, "
             "\"kagen\": %9, \"jyogen\": %10}")
      .arg(jsonNumber(o.s_time), jsonNumber(o.insatsu), jsonNumber(o.tani), jsonNumber(o.warikin),
           jsonNumber(o.miman), jsonArray(o.shisoku, 6, num),
           jsonArray(o.atai_str, 6, [](const QString& s) { return jsonString(s); }),
           jsonArray(o.atai, 6, num), jsonNumber(o.kagen))
      .arg(jsonNumber(o.jyogen));
}

// Slots are listed day by day, each day's slots in order: kDays times kSlotsPerDay objects. Each
// holds kInputs start/end pairs, read with the 1-based input index the StoreWeek accessors take.
QString storeJson(const Store& store) {
  const StoreWeek& week = store.week;
  QStringList slotTexts;
  for (int d = 0; d < kDays; ++d) {
    for (int s = 0; s < kSlotsPerDay; ++s) {
      const SlotRef ref{d, s};
      QStringList times;
      for (int j = 1; j <= kInputs; ++j)
        times.append(QStringLiteral("[%1, %2]")
                         .arg(jsonNumber(week.start(ref, j)), jsonNumber(week.end(ref, j))));
      slotTexts.append(
          QStringLiteral("{\"name\": %1, \"times\": [%2], \"teate\": %3, \"buai\": %4}")
              .arg(jsonString(week.name(ref)), times.join(QStringLiteral(", ")),
                   jsonNumber(week.teate(ref)), jsonNumber(week.buai(ref))));
    }
  }
  return QStringLiteral("{\"sun_day\": %1, \"slots\": [%2], \"roster\": %3, \"options\": %4}")
      .arg(jsonString(week.sun_day.toString(Qt::ISODate)), slotTexts.join(QStringLiteral(", ")),
           rosterJson(store.roster), optionsJson(store.options));
}

// The returned Notify keeps a reference to err, so it may be used only while err lives; each
// notice becomes one UTF-8 line.
Notify toStandardError(QByteArray& err) {
  return [&err](const Notice& n) { err += oneLineMessage(n).toUtf8() + '\n'; };
}

// The start-up load without writing; false (with the message told) when a
// data file exists but cannot be read.
bool loadStore(const QString& folder, Store& store, QByteArray& err) {
  // Notices that are not fatal go to err and the store is still filled; only loaded.fatal makes
  // the command stop.
  const StartupLoad loaded =
      loadWorkingStore(dataDirOf(folder), store, toStandardError(err), false);
  if (loaded.fatal) toStandardError(err)(*loaded.fatal);
  return !loaded.fatal;
}

// 1 with the message on standard error for a failure, else 0.
int reported(const std::optional<Notice>& failure, QByteArray& err) {
  if (!failure) return 0;
  toStandardError(err)(*failure);
  return 1;
}

// The PDF into its file, or why there is none.
int writtenPdf(const QString& path, const PdfDocument& pdf, QByteArray& err) {
  // An empty byte array is how the PDF writer signals failure, with its reason in pdf.error;
  // nothing is written to path then.
  if (pdf.bytes.isEmpty()) {
    toStandardError(err)(caution(pdf.error));
    return 1;
  }
  // writeMadeFile refuses empty bytes, removes leftover temporaries of this target, and replaces
  // the file atomically; a notice becomes exit 1.
  return reported(writeMadeFile(path, pdf.bytes), err);
}

int json(const QString& folder, QByteArray& out, QByteArray& err) {
  Store store;
  if (!loadStore(folder, store, err)) return 1;
  out += storeJson(store).toUtf8() + '\n';
  return 0;
}

// Reads one store file directly, outside the working files. A missing file and an unreadable one
// get different messages, and both give exit 1.
int storeFileJson(const QString& path, QByteArray& out, QByteArray& err) {
  const FileRead file = readDataFile(path);
  if (file.state == FileRead::State::Missing) {
    toStandardError(err)(caution(u"ファイルが見つかりません。"_s + QDir::toNativeSeparators(path)));
    return 1;
  }
  if (file.state == FileRead::State::Unreadable) {
    toStandardError(err)(unreadableNotice(path, file.reason));
    return 1;
  }
  Store store;
  // A store file with too few items still prints, with a caution on err and exit 0, as far as
  // storeFromItems filled the store.
  if (!storeFromItems(readStoreItems(file.bytes), store))
    toStandardError(err)(caution(shortFileText()));
  out += storeJson(store).toUtf8() + '\n';
  return 0;
}

int commissionOf(const QString& folder, double sales, QByteArray& out, QByteArray& err) {
  const QString optPath = dataFilePath(dataDirOf(folder), kOptFile);
  // Only probes, reading no bytes. Only an unreadable file stops the command; a missing one is
  // left to loadOptFile.
  if (const FileRead probe = probeDataFile(optPath); probe.state == FileRead::State::Unreadable) {
    toStandardError(err)(unreadableNotice(optPath, probe.reason));
    return 1;
  }
  OptionSet options;
  loadOptFile(dataDirOf(folder), options, toStandardError(err));
  const Commission c = commission(options, sales);
  // Fifteen significant digits: a commission of 1234.5 prints as 1234.5 and 2000 as 2000.
  out += QString::number(c.yen, 'g', 15).toUtf8() + '\n';
  // The result, 0 after a division by zero, is printed first, then the caution; the exit code
  // stays 0.
  if (c.divisionByZero) {
    toStandardError(err)(
        caution(u"計算式の中に、ゼロでの割算がありました。結果は０となります。"_s));
  }
  return 0;
}

int summary(const QString& folder, bool perMember, bool detail, QByteArray& out, QByteArray& err) {
  Store store;
  if (!loadStore(folder, store, err)) return 1;
  const PayResult pay = calculatePay(store.week, store.roster, store.options);
  if (pay.divisionByZero) toStandardError(err)(caution(divisionByZeroText()));
  QStringList lines =
      perMember ? memberSummaryLines(pay, store.roster) : weekdaySummaryLines(pay, store.week);
  if (detail) {
    // The empty string becomes the empty line that separates the summary from the detail list.
    lines.append(QString());
    lines += perMember ? memberDetailLines(pay, store.week, store.roster, store.options)
                       : weekdayDetailLines(pay, store.week, store.options);
  }
  for (const QString& line : lines) out += line.toUtf8() + '\n';
  return 0;
}

int printPdf(const QString& folder, const QString& layout, const QString& path, QByteArray& err) {
  Store store;
  if (!loadStore(folder, store, err)) return 1;
  const ShiftTable table = shiftTableOf(store.week, store.options.s_time);
  // One page: the simple image, or the shift table at scale 1.0 for shift and 0.9 for small.
  const PdfDocument pdf = writePdf(1, [&](Canvas& page, int) {
    if (layout == QStringLiteral("simple"))
      simpleOnPage(page, table);
    else
      f_linepain1p(page, table, layout == QStringLiteral("small") ? 0.9 : 1.0);
  });
  return writtenPdf(path, pdf, err);
}

int headcount(const QString& folder, int store, bool required, QByteArray& out, QByteArray& err) {
  SlotArray times{};
  // Store 0 is the current store from the working files; 1 to 3 read the store file data/tenN.dat
  // instead.
  if (store == 0) {
    Store current;
    if (!loadStore(folder, current, err)) return 1;
    times = current.week.f_hairetsu();
  } else {
    const QString path = storeFilePath(dataDirOf(folder), store);
    const StoreTimes read = readStoreTimes(path);
    // A damaged store file is still counted with the times that could be read, after a notice.
    if (read.damaged) toStandardError(err)(storeTimesDamaged(path));
    times = read.times;
  }
  if (!required) {
    for (const QString& line : headcountLines(countWeek(times))) out += line.toUtf8() + '\n';
    return 0;
  }
  // count/required/shortfall per quarter hour, the count not capped.
  const Headcount counts = countWeek(times, kUncapped);
  // Without --store the current store's demand is read as that of store 1.
  const Demand demand = loadDemand(dataDirOf(folder), store == 0 ? 1 : store, toStandardError(err));
  const Shortfall shortfall = shortfallOf(counts, demand);
  const QStringList plain = headcountLines(counts);
  for (int d = 0; d < kDays; ++d) {
    QStringList steps;
    for (int k = 0; k < kQuarterSteps; ++k)
      steps.append(QStringLiteral("%1/%2/%3")
                       .arg(countAt(counts, d, k))
                       .arg(demand.need[static_cast<size_t>(d)][static_cast<size_t>(k / 4)])
                       .arg(shortfall[static_cast<size_t>(d)][static_cast<size_t>(k)]));
    // Each output line starts with the first character of the plain headcount line for the same
    // day, then the triples separated by spaces.
    out += (plain[d].left(1) + u' ' + steps.join(u' ')).toUtf8() + '\n';
  }
  return 0;
}

// An import writes into the data folder: only while no program holds it,
// and only into a folder that exists.
std::optional<Notice> importRefusal(const QString& folder) {
  const QString data = dataDirOf(folder);
  // The data folder must already exist; an import never creates it.
  if (!QFileInfo(data).isDir()) return caution(u"データを保存しておくフォルダが見つかりません。"_s);
  if (folderInUse(data))
    return caution(u"ならべ太郎が起動中のため書き込めません。終了してから読み込んで下さい。"_s);
  return std::nullopt;
}

// Every bad line on standard error, and 1; 0 when there is none.
int importErrors(const QStringList& errors, QByteArray& err) {
  for (const QString& e : errors) err += e.toUtf8() + '\n';
  return errors.isEmpty() ? 0 : 1;
}

// An import: the refusal, the file read, its lines checked by `take`, which
// writes only when every line is good.
int importFrom(const QString& folder, const QString& path, QByteArray& err,
               const std::function<int(const QByteArray&)>& take) {
  // The refusal is checked before the file is read, so a folder in use gives its own message even
  // when FILE is bad.
  if (auto refusal = importRefusal(folder)) return reported(refusal, err);
  const FileRead read = readDataFile(path);
  // Every state but Ok refuses the file, Missing and TooLarge included. readFailureReason supplies
  // a text when the read gave no reason.
  if (read.state != FileRead::State::Ok)
    return reported(cannotReadNotice(path, readFailureReason(read)), err);
  return take(read.bytes);
}

int availability(const QString& folder, bool import, const QString& path, QByteArray& err) {
  const QString data = dataDirOf(folder);
  // An export only reads the data folder, so it skips importRefusal and writes FILE atomically.
  if (!import)
    return reported(
        writeFileAtomically(path, availabilityCsv(loadAvailability(data, toStandardError(err)))),
        err);
  return importFrom(folder, path, err, [&](const QByteArray& bytes) {
    const AvailabilityImport imported = importAvailabilityCsv(bytes);
    if (importErrors(imported.errors, err)) return 1;
    return reported(saveAvailability(data, imported.people), err);
  });
}

int demand(const QString& folder, int store, bool import, const QString& path, QByteArray& err) {
  const QString data = dataDirOf(folder);
  if (!import) {
    // The hours are captioned from the store's day start.
    std::optional<Store> kept = readStoreFile(storeFilePath(data, store));
    Store s = kept ? *kept : Store{};
    if (!kept)
      loadWorkingStore(
          data, s, [](const Notice&) {}, false);
    return reported(
        writeFileAtomically(
            path, demandCsv(loadDemand(data, store, toStandardError(err)), s.options.s_time)),
        err);
  }
  return importFrom(folder, path, err, [&](const QByteArray& bytes) {
    const DemandImport imported = importDemandCsv(bytes);
    if (importErrors(imported.errors, err)) return 1;
    return reported(saveDemand(data, store, imported.demand), err);
  });
}

// The lists of the summary window after "更新" in both lists.
SummaryLists summaryLists(const Store& store, bool perMember, bool& divisionByZero) {
  // Both lists are built whatever is later used, so a print and an export see the same lines.
  const PayResult pay = calculatePay(store.week, store.roster, store.options);
  divisionByZero = pay.divisionByZero;
  SummaryLists lists;
  lists.perMember = perMember;
  lists.summary =
      perMember ? memberSummaryLines(pay, store.roster) : weekdaySummaryLines(pay, store.week);
  lists.detail = perMember ? memberDetailLines(pay, store.week, store.roster, store.options)
                           : weekdayDetailLines(pay, store.week, store.options);
  lists.memCount = store.roster.mem_count;
  return lists;
}

int printSummary(const QString& folder, SummaryPrint which, bool perMember, const QString& path,
                 QByteArray& err) {
  Store store;
  if (!loadStore(folder, store, err)) return 1;
  bool byZero = false;
  // The caution about division by zero is reported before any refusal, so both can appear on err.
  const SummaryPrintJob job = summaryPrintJob(which, summaryLists(store, perMember, byZero));
  if (byZero) toStandardError(err)(caution(divisionByZeroText()));
  if (job.refusal) {
    toStandardError(err)(caution(*job.refusal));
    return 1;
  }
  const auto& pages = job.document.pages;
  // One PDF page for each page of the job's document, each drawn from its own lines.
  const PdfDocument pdf = writePdf(static_cast<int>(pages.size()),
                                   [&](Canvas& page, int i) { printLines(page, pages[i]); });
  return writtenPdf(path, pdf, err);
}

int exportSummary(const QString& folder, bool perMember, bool csv, const QString& path,
                  QByteArray& err) {
  Store store;
  if (!loadStore(folder, store, err)) return 1;
  bool byZero = false;
  const SummaryLists lists = summaryLists(store, perMember, byZero);
  if (byZero) toStandardError(err)(caution(divisionByZeroText()));
  const ExportResult result = exportDetail(path, lists.detail, perMember, csv);
  // An empty detail list is reported as nothing to export and gives exit 1 before any write
  // failure is considered.
  if (result.nothing) {
    toStandardError(err)(caution(nothingToExportText()));
    return 1;
  }
  if (result.failure) {
    toStandardError(err)(*result.failure);
    return 1;
  }
  return 0;
}

// The weeks of the three stores as the start-up would find them: the
// current one from the working files, the others from their store files.
// The store the working files hold: 2 or 3 when a program runs on it or a
// crash left it there, then taken from them; the others come from their
// store files.
int storeLoaded(const StartupLoad& loaded) {
  // A held store wins over a recovered one: held 0 and recovered 3 gives 3; with neither it is
  // store 1.
  return loaded.heldStore ? loaded.heldStore : loaded.recoveredStore ? loaded.recoveredStore : 1;
}

std::optional<ThreeStores> loadThreeStores(const QString& folder, QByteArray& err) {
  Store store;
  const StartupLoad loaded =
      loadWorkingStore(dataDirOf(folder), store, toStandardError(err), false);
  if (loaded.fatal) {
    toStandardError(err)(*loaded.fatal);
    return std::nullopt;
  }
  const int current = storeLoaded(loaded);
  ThreeStores three =
      threeStores(dataDirOf(folder), current, loaded.heldStore ? *loaded.held : store);
  // threeStores' notes are cautions only; the command goes on with the weeks it found.
  for (const QString& note : three.notes) toStandardError(err)(caution(note));
  return three;
}

int rules(const QString& folder, int limit, QByteArray& out, QByteArray& err) {
  const std::optional<ThreeStores> three = loadThreeStores(folder, err);
  if (!three) return 1;
  // 0 means no --week-limit, so the saved setting of the check window applies.
  if (limit == 0) limit = loadWeekLimit(dataDirOf(folder));
  for (const Finding& f : checkWorkingTime(three->stores, limit))
    out += findingRecord(f).toUtf8() + '\n';
  return 0;
}

int ics(const QString& folder, const std::optional<QString>& member, const QString& path,
        QByteArray& err) {
  const std::optional<ThreeStores> three = loadThreeStores(folder, err);
  if (!three) return 1;
  const CalendarWrite written =
      writeCalendar(path, three->stores, member, QDateTime::currentDateTimeUtc());
  // No shifts to write gives exit 1, with a message for one member or for everyone.
  if (written.nothing) {
    toStandardError(err)(caution(noShiftsText(member.has_value())));
    return 1;
  }
  return reported(written.failure, err);
}

// 自動作成: the planned shifts as TSV, then the unmet hours, the cost and
// the gap; written into the stores as the window writes them, unless a dry run.
int planWeek(const QString& folder, const QList<int>& stores, double seconds, bool dryRun,
             QByteArray& out, QByteArray& err) {
  std::unique_ptr<Session> session;
  PlanData data;
  // A dry run builds the plan data itself from the same files a session would read, without the
  // refusal check or a Session, so nothing is written.
  if (dryRun) {
    Store store;
    const StartupLoad loaded =
        loadWorkingStore(dataDirOf(folder), store, toStandardError(err), false);
    if (loaded.fatal) return reported(loaded.fatal, err);
    data.current = storeLoaded(loaded);
    const QString dataDir = dataDirOf(folder);
    for (int k = 1; k <= kStoreCount; ++k)
      data.stores[static_cast<size_t>(k - 1)] = k == data.current
                                                    ? (loaded.heldStore ? *loaded.held : store)
                                                    : readStoreFile(storeFilePath(dataDir, k));
    data.availability = loadAvailability(dataDir, toStandardError(err));
    for (int k = 1; k <= kStoreCount; ++k)
      data.demand[static_cast<size_t>(k - 1)] = loadDemand(dataDir, k, toStandardError(err));
    data.weekLimitHours = loadWeekLimit(dataDir);
  } else {
    // Writing the plan needs an existing data folder that no program holds, checked before the
    // Session is made.
    if (auto refusal = importRefusal(folder)) return reported(refusal, err);
    session = std::make_unique<Session>(folder);
    const StartupLoad loaded = session->load(toStandardError(err));
    if (loaded.fatal) return reported(loaded.fatal, err);
    data = session->planData();
  }
  PlanSetup setup = planSetup(data, stores);
  for (const QString& note : setup.notes) toStandardError(err)(caution(note));
  if (setup.refusal) return reported(caution(*setup.refusal), err);
  // The command's time limit overrides the one planSetup chose.
  setup.input.timeLimitSeconds = seconds;
  const planner::Result result = planner::plan(setup.input);
  // Anything other than Planned reports the planner's failure text with exit 1 and writes nothing.
  if (result.status != planner::Result::Status::Planned)
    return reported(caution(result.failure), err);
  if (session)
    for (const Notice& failure : session->applyPlan(plannedWeeks(data, setup, result)))
      return reported(failure, err);
  for (const QString& record : planRecords(data, setup, result)) out += record.toUtf8() + '\n';
  double cost = 0;
  // Only the stores actually planned are summed, their 1-based numbers indexing costByStore.
  for (int k : setup.planned) cost += result.costByStore[static_cast<size_t>(k - 1)];
  // Unmet quarters times kQuarter go through hoursMinutes, the cost is rounded to the nearest
  // integer, and the gap is 0.0 for an optimal plan or gapPercent with one decimal: 2.34 prints as
  // 2.3.
  out += QStringLiteral("total\t%1\t%2\t%3\n")
             .arg(hoursMinutes(static_cast<int>(result.unmetQuarters * planner::kQuarter)))
             .arg(std::llround(cost))
             .arg(result.optimal ? 0.0 : result.gapPercent, 0, 'f', 1)
             .toUtf8();
  return 0;
}

// Needs no program folder; the check text is printed either way, and exit 1 means the file cannot
// be opened.
int check(const QString& path, QByteArray& out) {
  const ContentCheck c = checkFile(path);
  out += c.text.toUtf8() + '\n';
  return c.valid ? 0 : 1;
}

}  // namespace

// Argument lists are matched against the command shapes in order; the first shape that fits runs,
// and nothing that fits gives usage and exit 2.
int run(const QStringList& args, QByteArray& out, QByteArray& err) {
  // Asked for, the usage and the version are the answer, not a fault.
  if (args == QStringList{QStringLiteral("--help")}) {
    out += kUsage;
    return 0;
  }
  if (args == QStringList{QStringLiteral("--version")}) {
    out += "narabe-cli " NARABE_VERSION "\n";
    return 0;
  }
  QString home;
  QStringList rest;
  // --home may stand anywhere and more than once, and the last value wins; a --home with no value
  // after it is a usage error.
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == QStringLiteral("--home")) {
      if (i + 1 >= args.size()) {
        err += kUsage;
        return 2;
      }
      home = args[++i];
    } else {
      rest.append(args[i]);
    }
  }
  // A store file named on the command line needs no program folder.
  if (rest.size() == 3 && rest[0] == QStringLiteral("json") &&
      rest[1] == QStringLiteral("--store-file"))
    return storeFileJson(rest[2], out, err);
  // As a string, not through QDir, which would lose bytes that are no UTF-8.
  QString folder = home.isEmpty()          ? programFolder()
                   : home.startsWith(u'/') ? QDir::cleanPath(home)
                                           : QDir::cleanPath(QDir::currentPath() + u'/' + home);
  // A folder named on the command line is only read, never created.
  if (!home.isEmpty()) {
    struct stat st {};
    // stat runs on the encoded bytes, so a name that is not UTF-8 is checked as given.
    if (::stat(encodePath(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      toStandardError(err)(caution(u"フォルダが見つかりません。"_s + QStringLiteral("\r\n") +
                                   QDir::toNativeSeparators(folder)));
      return 1;
    }
    // The folder is replaced by what reachableFolder returns, and an empty result refuses it with
    // exit 1.
    const QString reachable = reachableFolder(folder);
    if (reachable.isEmpty()) {
      toStandardError(err)(caution(u"このフォルダは開けません。"_s + QStringLiteral("\r\n") +
                                   QDir::toNativeSeparators(folder)));
      return 1;
    }
    folder = reachable;
  }
  // The commands read the folder as the next start will leave it: a group
  // of files a kill interrupted counts as completed.
  readThroughPendingGroup(dataDirOf(folder));
  const auto stopped = qScopeGuard([] { readThroughPendingGroup(QString()); });
  if (rest == QStringList{QStringLiteral("json")}) return json(folder, out, err);
  if (!rest.isEmpty() && rest[0] == QStringLiteral("summary")) {
    QStringList flags = rest.mid(1);
    const bool perMember = flags.contains(QStringLiteral("--member"));
    const bool detail = flags.contains(QStringLiteral("--detail"));
    // Each flag at most once, and nothing else.
    if (flags.removeDuplicates() == 0 && flags.size() == int(perMember) + int(detail))
      return summary(folder, perMember, detail, out, err);
  }
  // Exactly print, a layout, --pdf and a non-empty file; a summary layout name fails this test and
  // is tried below.
  if (rest.size() == 4 && rest[0] == QStringLiteral("print") &&
      QStringList{QStringLiteral("shift"), QStringLiteral("small"), QStringLiteral("simple")}
          .contains(rest[1]) &&
      rest[2] == QStringLiteral("--pdf") && !rest[3].isEmpty())
    return printPdf(folder, rest[1], rest[3], err);
  if (rest.size() == 2 && rest[0] == QStringLiteral("check")) return check(rest[1], out);
  if (rest.size() >= 2 && rest[0] == QStringLiteral("export")) {
    // The flags are the arguments between export and the last one, and the last must not start
    // with "--": "export FILE" has no flags.
    QStringList flags = rest.mid(1, rest.size() - 2);
    const bool perMember = flags.contains(QStringLiteral("--member"));
    const bool csv = flags.contains(QStringLiteral("--csv"));
    if (flags.removeDuplicates() == 0 && flags.size() == int(perMember) + int(csv) &&
        !rest.last().startsWith(QStringLiteral("--")))
      return exportSummary(folder, perMember, csv, rest.last(), err);
  }
  static const std::pair<const char*, SummaryPrint> summaryPrints[] = {
      {"summary", SummaryPrint::Summary},
      {"summary-nomoney", SummaryPrint::SummaryNoMoney},
      {"detail", SummaryPrint::Detail},
      {"detail-nomoney", SummaryPrint::DetailNoMoney},
      {"member-all", SummaryPrint::AllMembers}};
  // Four arguments, or five with --member third; "print shift --member --pdf F" finds no name in
  // the table and ends in usage.
  if ((rest.size() == 4 || rest.size() == 5) && rest[0] == QStringLiteral("print") &&
      rest[rest.size() - 2] == QStringLiteral("--pdf")) {
    const bool perMember = rest.size() == 5 && rest[2] == QStringLiteral("--member");
    for (const auto& [name, which] : summaryPrints)
      if (rest[1] == QLatin1String(name) && (rest.size() == 4 || perMember))
        return printSummary(folder, which, perMember, rest.last(), err);
  }
  if (!rest.isEmpty() && rest[0] == QStringLiteral("headcount")) {
    QStringList flags = rest.mid(1);
    // --required may stand before or after --store N; what remains must be nothing or exactly
    // --store and a number.
    const bool required = flags.removeAll(QStringLiteral("--required")) == 1;
    if (flags.isEmpty()) return headcount(folder, 0, required, out, err);
    // A value toInt cannot read gives 0, which lies outside 1 to 3 and falls through to usage.
    const int store =
        flags.size() == 2 && flags[0] == QStringLiteral("--store") ? flags[1].toInt() : 0;
    if (store >= 1 && store <= 3) return headcount(folder, store, required, out, err);
  }
  if (rest.size() == 3 && rest[0] == QStringLiteral("availability") &&
      (rest[1] == QStringLiteral("export") || rest[1] == QStringLiteral("import")))
    return availability(folder, rest[1] == QStringLiteral("import"), rest[2], err);
  // The one-character test rejects forms toInt would accept, such as "01" or "+1".
  if (rest.size() == 5 && rest[0] == QStringLiteral("demand") &&
      (rest[1] == QStringLiteral("export") || rest[1] == QStringLiteral("import")) &&
      rest[2] == QStringLiteral("--store") && rest[3].toInt() >= 1 && rest[3].toInt() <= 3 &&
      rest[3].size() == 1)
    return demand(folder, rest[3].toInt(), rest[1] == QStringLiteral("import"), rest[4], err);
  if (!rest.isEmpty() && rest[0] == QStringLiteral("rules")) {
    if (rest.size() == 1) return rules(folder, 0, out, err);
    // Only 40 and 44 are accepted as a week limit.
    if (rest.size() == 3 && rest[1] == QStringLiteral("--week-limit") &&
        (rest[2] == QStringLiteral("40") || rest[2] == QStringLiteral("44")))
      return rules(folder, rest[2].toInt(), out, err);
  }
  // A file name starting with '-' is taken as a mistyped option and falls through to usage.
  if (rest.size() == 2 && rest[0] == QStringLiteral("ics") && !rest[1].startsWith(u'-'))
    return ics(folder, std::nullopt, rest[1], err);
  if (rest.size() == 4 && rest[0] == QStringLiteral("ics") &&
      rest[1] == QStringLiteral("--member") && !rest[3].startsWith(u'-'))
    return ics(folder, rest[2], rest[3], err);
  if (!rest.isEmpty() && rest[0] == QStringLiteral("plan")) {
    QList<int> stores{1, 2, 3};
    double seconds = 10;
    bool dryRun = false;
    bool good = true;
    // Options come in any order and the loop stops at the first bad one. --stores replaces the
    // default 1,2,3, with each part a single digit 1 to 3 given once: "1,3" gives [1, 3], while
    // "1,1" or "1,,2" is bad.
    for (qsizetype i = 1; i < rest.size() && good; ++i) {
      if (rest[i] == QStringLiteral("--dry-run")) {
        dryRun = true;
      } else if (rest[i] == QStringLiteral("--stores") && i + 1 < rest.size()) {
        stores.clear();
        for (const QString& part : rest[++i].split(u',')) {
          const int k = part.size() == 1 ? part.toInt() : 0;
          good = good && k >= 1 && k <= 3 && !stores.contains(k);
          stores.append(k);
        }
      } else if (rest[i] == QStringLiteral("--time-limit") && i + 1 < rest.size()) {
        seconds = rest[++i].toDouble(&good);
        good = good && seconds >= 1 && seconds <= 3600;
      } else {
        good = false;
      }
    }
    if (good) return planWeek(folder, stores, seconds, dryRun, out, err);
  }
  if (rest.size() == 2 && rest[0] == QStringLiteral("commission")) {
    bool ok = false;
    const double sales = rest[1].toDouble(&ok);
    if (ok && std::isfinite(sales)) return commissionOf(folder, sales, out, err);
  }
  // Everything no branch accepted, including a command with wrong arguments, ends here.
  err += kUsage;
  return 2;
}

}  // namespace narabe::cli
