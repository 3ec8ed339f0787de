#pragma once
// Picture files built byte by byte for tests of what outside pictures may claim: a PNG header that
// claims any size, a real PNG of any size that stays small on disk, and GIFs whose frame differs
// from their screen.
#include <cstdint>
#include <string>

namespace testsupport {

namespace picturebytes {

inline uint32_t crc32(const std::string& bytes) {
  uint32_t crc = 0xffffffffu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
  }
  return crc ^ 0xffffffffu;
}

inline void bigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

inline std::string chunk(const std::string& type, const std::string& data) {
  std::string out;
  bigEndian(out, static_cast<uint32_t>(data.size()));
  out += type + data;
  bigEndian(out, crc32(type + data));
  return out;
}

inline std::string ihdr(uint32_t w, uint32_t h, int depth, int colourType) {
  std::string d;
  bigEndian(d, w);
  bigEndian(d, h);
  d += static_cast<char>(depth);
  d += static_cast<char>(colourType);
  d += std::string(3, '\0');
  return chunk("IHDR", d);
}

// A zlib stream of `n` zero bytes in one fixed-code block: a literal 0, then matches of 258 at
// distance 1, 13 bits each, so a stream of 50 MB takes about 300 KB.
inline std::string zeros(uint64_t n) {
  std::string out = "\x78\x01";
  uint32_t acc = 0;
  int bits = 0;
  auto put = [&](uint32_t value, int count) {  // least significant bit first
    for (int i = 0; i < count; ++i) {
      acc |= ((value >> i) & 1u) << bits;
      if (++bits == 8) {
        out += static_cast<char>(acc);
        acc = 0;
        bits = 0;
      }
    }
  };
  auto code = [&](uint32_t c, int count) {  // Huffman codes go most significant bit first
    for (int i = count - 1; i >= 0; --i) put((c >> i) & 1u, 1);
  };
  put(1, 1);  // the last block
  put(1, 2);  // fixed codes
  uint64_t left = n;
  if (left > 0) {
    code(0x30, 8);  // literal 0
    --left;
  }
  for (; left >= 258; left -= 258) {
    code(0xc5, 8);  // length 258
    code(0, 5);     // distance 1
  }
  for (; left > 0; --left) code(0x30, 8);
  code(0, 7);  // end of block
  if (bits) put(0, 8 - bits);
  bigEndian(out, static_cast<uint32_t>((n % 65521) << 16 | 1));  // Adler-32 of zeros
  return out;
}

}  // namespace picturebytes

// A PNG whose header claims w x h, with next to no pixel data behind it.
inline std::string pngClaiming(uint32_t w, uint32_t h) {
  using namespace picturebytes;
  return std::string("\x89PNG\r\n\x1a\n", 8) + ihdr(w, h, 8, 6) + chunk("IDAT", zeros(100)) +
         chunk("IEND", "");
}

// A real, whole PNG of w x h black pixels (one bit grey): small on disk, w x h pixels decoded.
inline std::string blankPng(uint32_t w, uint32_t h) {
  using namespace picturebytes;
  const uint64_t raw = static_cast<uint64_t>(h) * (1 + (w + 7) / 8);
  return std::string("\x89PNG\r\n\x1a\n", 8) + ihdr(w, h, 1, 0) + chunk("IDAT", zeros(raw)) +
         chunk("IEND", "");
}

// A GIF whose screen is screenW x screenH and whose one frame is frameW x frameH (its pixels are
// not all there: only the header matters).
inline std::string gifWithFrame(uint16_t screenW, uint16_t screenH, uint16_t frameW, uint16_t frameH) {
  auto le = [](std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
  };
  std::string g = "GIF89a";
  le(g, screenW);
  le(g, screenH);
  g += std::string("\x80\x00\x00", 3);  // a global table of two colours
  g += std::string("\x00\x00\x00\xff\xff\xff", 6);
  g += std::string("\x21\xf9\x04\x00\x00\x00\x00\x00", 8);  // a graphic control extension
  g += ',';
  le(g, 0);
  le(g, 0);
  le(g, frameW);
  le(g, frameH);
  g += '\0';
  g += std::string("\x02\x02\x44\x01\x00", 5);  // code size 2, one sub-block, end
  g += ';';
  return g;
}

}  // namespace testsupport
