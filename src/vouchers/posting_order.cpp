#include "vouchers/posting_order.h"

#include <algorithm>
#include <cstdint>

#include "store/voucher_line_record.h"

std::vector<int> postingOrder(const RecordBytes& lines, int currentMonth) {
  using At = VoucherLineRecord::At;
  struct Place {
    int month, day, number, record;
    std::int64_t date() const { return std::int64_t(month) * 100 + day; }
  };
  std::vector<Place> places;
  places.reserve(size_t(lines.count()));
  for (int r = 1; r <= lines.count(); ++r) {
    const int month = lines.integer(r, At::VoucherMonth);
    places.push_back({month == 0 ? currentMonth : month, lines.integer(r, At::VoucherDay),
                      lines.integer(r, At::VoucherNumber), r});
  }
  std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.date() < b.date(); });
  // A damaged day beyond 99 can give two dates the same month * 100 + day: only the lines of one month and
  // day are put in number order together.
  for (auto from = places.begin(); from != places.end();) {
    const auto to = std::find_if(from, places.end(), [&](const Place& p) { return p.month != from->month || p.day != from->day; });
    std::stable_sort(from, to, [](const Place& a, const Place& b) { return a.number < b.number; });
    from = to;
  }
  std::vector<int> order;
  order.reserve(places.size());
  for (const Place& p : places) order.push_back(p.record);
  return order;
}
