#include "support/recorded_print.h"

namespace {
std::vector<std::shared_ptr<const PrintRecording>>& store() {
  static std::vector<std::shared_ptr<const PrintRecording>> s;
  return s;
}
}  // namespace

void useRecordingPrinter() {
  store().clear();
  setPrintDeviceFactory([](const QString& jobName) {
    auto device = std::make_unique<RecordingPrintDevice>(jobName);
    store().push_back(device->sharedRecording());
    return std::unique_ptr<PrintDevice>(std::move(device));
  });
}

void useRealPrinter() { setPrintDeviceFactory({}); }

const std::vector<std::shared_ptr<const PrintRecording>>& recordings() { return store(); }

const PrintRecording* lastRecording() { return store().empty() ? nullptr : store().back().get(); }
