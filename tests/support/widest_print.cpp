#include "support/widest_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/recorded_print.h"

QString wideName(int n, QChar first) {
  QString s;
  for (int i = 0; i < n; ++i) s += QChar(char16_t(first.unicode() + i));
  return s;
}

QStringList textsCrossedByRules(const PrintRecording& job) {
  constexpr double Slack = 0.5;
  QStringList out;
  for (int i = 0; i < job.pageCount(); ++i) {
    const RecordedPage& page = job.page(i);
    for (const RecordedText& t : page.texts) {
      const QString inked = t.text.trimmed();
      if (inked.isEmpty()) continue;
      const double left = t.x + PrintDevice::widthOf(t.text.left(t.text.indexOf(inked)), t.fontSize);
      const double right = left + PrintDevice::widthOf(inked, t.fontSize);
      // The ink of a line lies within its em; a rule that only touches the em's top or foot strikes nothing.
      const double top = t.y + t.fontSize * 5, foot = t.y + t.fontSize * 15;
      for (const RecordedLine& l : page.lines) {
        if (std::abs(l.x1 - l.x2) > Slack) continue;  // only the vertical rules
        if (l.x1 <= left + Slack || l.x1 >= right - Slack) continue;
        if (std::max(l.y1, l.y2) <= top || std::min(l.y1, l.y2) >= foot) continue;
        out << QStringLiteral("page %1: \"%2\" at (%3, %4) crossed by the rule at x %5")
                   .arg(i + 1).arg(t.text).arg(t.x).arg(t.y).arg(l.x1);
        break;
      }
    }
  }
  return out;
}

void expectWidestReadable(int jobs) {
  EXPECT_GE(int(recordings().size()), jobs);
  for (const auto& job : recordings()) {
    EXPECT_TRUE(job->ended) << job->jobName.toStdString();
    const QStringList faults = readingFaults(*job) + textsCrossedByRules(*job);
    EXPECT_TRUE(faults.isEmpty()) << job->jobName.toStdString() << ": " << faults.size() << " faults\n"
                                  << faults.mid(0, 12).join('\n').toStdString();
  }
}
