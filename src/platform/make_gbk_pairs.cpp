// Writes the GBK module's decoding table (gbk::PairTable) as the converter of this system decodes every pair, to
// the file named by its argument, when the system is built: no start of the program spends the 32 896
// conversions.
#include <cstdio>

#include "platform/gbk_iconv.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const iconv_t cd = iconv_open("UTF-16LE", "GBK");
  if (cd == iconv_t(-1)) return 1;
  static gbk::PairTable t;
  char16_t out[4];
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    const char in = char(lead);
    t.alone[lead - 0x80] = gbk::convertAlone(cd, &in, 1, out) >= 0;
    for (int trail = 0; trail <= 0xFF; ++trail) {
      const char pair[2] = {char(lead), char(trail)};
      const int n = gbk::convertAlone(cd, pair, 2, out);
      char16_t& slot = t.chars[lead - 0x80][trail];
      if (n < 0)
        slot = gbk::NotAPair;
      else if (n == 1 && out[0] != gbk::NotAPair && out[0] != gbk::Unusual)
        slot = out[0];
      else
        slot = gbk::Unusual;
    }
  }
  iconv_close(cd);
  std::FILE* f = std::fopen(argv[1], "w");
  if (!f) return 1;
  std::fputs("// Made when the system was built (make_gbk_pairs): gbk::PairTable as this system's iconv decodes GBK.\n{{\n", f);
  for (int lead = 0; lead < 128; ++lead) {
    std::fputs(" {", f);
    for (int trail = 0; trail < 256; ++trail)
      std::fprintf(f, "%s0x%04X,", trail % 16 == 0 ? "\n  " : "", unsigned(t.chars[lead][trail]));
    std::fputs("\n },\n", f);
  }
  std::fputs("},\n{", f);
  for (int lead = 0; lead < 128; ++lead) std::fprintf(f, "%s%d,", lead % 32 == 0 ? "\n " : "", t.alone[lead] ? 1 : 0);
  std::fputs("\n}}\n", f);
  return std::fclose(f) == 0 ? 0 : 1;
}
