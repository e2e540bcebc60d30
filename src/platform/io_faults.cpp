#include "platform/io_faults.h"

namespace io_faults {
namespace {
Hook& hook() {
  static Hook h;
  return h;
}
}  // namespace

void install(Hook h) { hook() = std::move(h); }
void clear() { hook() = nullptr; }

long long grant(const Request& r) {
  if (!hook()) return r.op == Op::Write ? r.bytes : 1;
  return hook()(r);
}

}  // namespace io_faults
