#include "budget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>

#include "app/main_window.h"
#include "common/window.h"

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
  p.start(QCoreApplication::applicationFilePath(), {});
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
  // The program's main window is up, as it is when a user who has logged in gives the first command: what Qt
  // does once for the first window of a process is not the command's.
  showOnly(vorn2());
  QApplication::processEvents();
  const double ms = it->second();
  std::printf("%.3f %.1f\n", ms, peakMB());
  return true;
}

}  // namespace bench
