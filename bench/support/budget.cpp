#include "budget.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>


namespace bench {

namespace {
constexpr char StepVariable[] = "CAIWU_BENCH_STEP";

// The peak resident size of this process in MB (VmHWM).
double peakMB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  return 0;
}
}  // namespace

std::map<QString, Step>& steps() {
  static std::map<QString, Step> s;
  return s;
}

Fresh freshRun(const QString& name, const QString& dir) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(StepVariable), name);
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(dir);
  // CAIWU_BENCH_WRAPPER names a program the new process runs under (valgrind, perf), to see where its time or
  // memory goes.
  const QString wrapper = qEnvironmentVariable("CAIWU_BENCH_WRAPPER");
  if (wrapper.isEmpty()) {
    p.start(QCoreApplication::applicationFilePath(), {});
  } else {
    QStringList args = wrapper.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString program = args.takeFirst();
    p.start(program, args << QCoreApplication::applicationFilePath());
  }
  p.waitForFinished(-1);
  const QList<QByteArray> figures = p.readAllStandardOutput().trimmed().split(' ');
  if (figures.size() != 2) {
    std::fprintf(stderr, "fresh run of %s failed: %s\n", qPrintable(name), p.readAllStandardError().constData());
    return {};
  }
  return {figures[0].toDouble(), figures[1].toDouble()};
}

bool runFreshStepIfAsked() {
  const QString name = qEnvironmentVariable(StepVariable);
  if (name.isEmpty()) return false;
  const auto it = steps().find(name);
  if (it == steps().end()) {
    std::fprintf(stderr, "no step %s\n", qPrintable(name));
    return true;
  }
  // A window of the program's type is up, as the main window is when a user who has logged in gives the first
  // command: what Qt does once for the first window of a process (the platform, the font database) is not the
  // command's. A stand-in, so that no file or window of the program is touched before the step.
  {
    QWidget first;
    auto* layout = new QVBoxLayout(&first);
    layout->addWidget(new QLabel(QStringLiteral("会计核算 固定资产 存货 工资 0123456789.,")));
    layout->addWidget(new QLineEdit(QStringLiteral("记账凭证")));
    first.show();
    QApplication::processEvents();
  }
  const double ms = it->second();
  std::printf("%.3f %.1f\n", ms, peakMB());
  return true;
}

}  // namespace bench
