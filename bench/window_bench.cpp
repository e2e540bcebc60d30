// Peak memory of a session of the accounting windows that read a whole month: BM_PeakMemory starts this
// program again on the generated folder and reports, as peak_MB, the peak resident size (VmHWM) of that run
// with the whole month open in the voucher window and then in the voucher list; the same on the tiny month
// (peak_MB_tiny). The windows' own timings are in voucher_window_bench and chart_window_bench.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "accounting_data.h"
#include "common/app_setup.h"
#include "vouchers/voucher_list_window.h"
#include "vouchers/voucher_window.h"

namespace {

using bench::startProgram;
using bench::trigger;

// Peak resident memory of a program of its own (this one, started with --peak-memory-in=<folder>) that
// opens the month in the voucher window, leaves it, and opens it in the voucher list: the figure of the
// whole month, and the same on the tiny month for comparison.
double peakMemoryOf(int quarters) {
  bench::useFolder(quarters);
  QProcess p;
  p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak-memory-in=") + QDir::currentPath()});
  p.waitForFinished(-1);
  return p.readAllStandardOutput().trimmed().toDouble() / 1024.0;
}

void BM_PeakMemory(benchmark::State& state) {
  double full = 0, tiny = 0;
  for (auto _ : state) {
    full = peakMemoryOf(4);
    tiny = peakMemoryOf(0);
  }
  state.counters["peak_MB"] = full;
  state.counters["peak_MB_tiny"] = tiny;
}

// The program's part of the measurement: prints the peak resident size in KB.
int openMonthAndReportPeak(const QString& folder) {
  QDir::setCurrent(folder);
  startProgram();
  trigger("cd21");
  vorn4().an3_Click();  // nothing changed: no compaction, no posting
  trigger("cd35");
  vorn8().an4_Click();
  // The peak of this program's own memory (getrusage would also count the pages of the benchmark that
  // started it, held at the fork).
  QFile status(QStringLiteral("/proc/self/status"));
  status.open(QIODevice::ReadOnly);
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) printf("%s\n", line.mid(6).trimmed().split(' ').first().constData());
  windows::resetAll();
  files().closeAll();
  return 0;
}

BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Qt's notices of the offscreen platform ("does not support raise()") say nothing about the figures.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(text));
}

int main(int argc, char** argv) {
  qInstallMessageHandler(quiet);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  setupApplication(app);
  bench::answerYesToAll();
  const QString peakOption = QStringLiteral("--peak-memory-in=");
  for (int i = 1; i < argc; ++i)
    if (QString::fromLocal8Bit(argv[i]).startsWith(peakOption))
      return openMonthAndReportPeak(QString::fromLocal8Bit(argv[i]).mid(peakOption.size()));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  setDialogHandler(nullptr);
  windows::resetAll();
  files().closeAll();
  return 0;
}
