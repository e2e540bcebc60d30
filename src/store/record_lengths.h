#pragma once
// Record lengths of the files.
namespace reclen {
constexpr int ZH = 98, PZ = 129, LBFS = 144, GZFY = 98, GZC = 250, CB = 266, LPFS = 16, CHM = 354, CHD = 90, HG = 238,
              GX = 757, GXFS = 73, CHB = 310;
}
