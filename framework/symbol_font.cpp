/*
 * Rewrites Latin letters as the Greek ones the Symbol font shows, one byte at a time: the letter's
 * distance from 'A' or 'a' indexes a table, and the code point found there is appended as UTF-8.
 */
#include "framework/symbol_font.h"

#include <array>

namespace tv {
namespace {

// Code points for 'A'..'Z' and 'a'..'z' in the Adobe Symbol encoding.
constexpr std::array<char32_t, 26> kUpper = {
    U'\u0391', U'\u0392', U'\u03A7', U'\u0394', U'\u0395', U'\u03A6', U'\u0393', U'\u0397', U'\u0399',
    U'\u03D1', U'\u039A', U'\u039B', U'\u039C', U'\u039D', U'\u039F', U'\u03A0', U'\u0398', U'\u03A1',
    U'\u03A3', U'\u03A4', U'\u03A5', U'\u03C2', U'\u03A9', U'\u039E', U'\u03A8', U'\u0396'};
constexpr std::array<char32_t, 26> kLower = {
    U'\u03B1', U'\u03B2', U'\u03C7', U'\u03B4', U'\u03B5', U'\u03C6', U'\u03B3', U'\u03B7', U'\u03B9',
    U'\u03D5', U'\u03BA', U'\u03BB', U'\u03BC', U'\u03BD', U'\u03BF', U'\u03C0', U'\u03B8', U'\u03C1',
    U'\u03C3', U'\u03C4', U'\u03C5', U'\u03D6', U'\u03C9', U'\u03BE', U'\u03C8', U'\u03B6'};

// Each table entry lies between U+0391 and U+03D6, so it takes the two-byte branch: 'a' gives
// U+03B1, written as the bytes CE B1.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string mapSymbolToGreek(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size() * 2);
  for (char ch : utf8) {
    if (ch >= 'A' && ch <= 'Z') {
      appendUtf8(out, kUpper[static_cast<std::size_t>(ch - 'A')]);
    } else if (ch >= 'a' && ch <= 'z') {
      appendUtf8(out, kLower[static_cast<std::size_t>(ch - 'a')]);
    } else {
      // The bytes of a multi-byte character fall outside both letter ranges, so such characters
      // are copied through unbroken.
      out += ch;
    }
  }
  return out;
}

}  // namespace tv
