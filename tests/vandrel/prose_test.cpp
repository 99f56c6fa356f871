// The foundation-types volume's own wording is spelled right: every caption marked as prose,
// on every page, passes hunspell's American English and Arabic dictionaries, with the
// volume's word list of technical terms. Fixed captions keep their own spelling and are not read.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

#include "framework/page.h"
#include "vandrel/volume.h"

namespace {

// Decodes one UTF-8 sequence at s[i], advancing i; invalid bytes come back as U+FFFD.
char32_t next(const std::string& s, std::size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = c & (0x3F >> extra);
  for (; extra > 0 && i < s.size(); --extra) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

bool latin(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\''; }
// Arabic letters with their marks and the elongation stroke.
bool arabic(char32_t c) { return c >= 0x0621 && c <= 0x0652; }

struct Words {
  std::map<std::string, std::set<int>> english, arabic;  // word -> pages
};

void split(const std::string& caption, int page, Words& out) {
  std::string word;
  int kind = 0;  // 1 Latin, 2 Arabic
  auto flush = [&] {
    // Single letters are abbreviations ("R.C.") or the Arabic decimal separator.
    if (word.size() > (kind == 2 ? 2u : 1u)) {
      while (!word.empty() && word.back() == '\'') word.pop_back();
      (kind == 1 ? out.english : out.arabic)[word].insert(page);
    }
    word.clear();
    kind = 0;
  };
  for (std::size_t i = 0; i < caption.size();) {
    const std::size_t start = i;
    const char32_t c = next(caption, i);
    const int k = latin(c) ? 1 : arabic(c) ? 2 : 0;
    if (k != kind) flush();
    if (k) {
      kind = k;
      word.append(caption, start, i - start);
    }
  }
  flush();
}

// The words hunspell does not know, one per line of its answer.
std::set<std::string> unknown(const std::map<std::string, std::set<int>>& words, const char* dictionary) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto in = dir / ("vandrel-prose-" + std::to_string(getpid()) + "-" + dictionary + ".txt");
  {
    std::ofstream f(in);
    for (const auto& [w, pages] : words) f << w << "\n";
  }
  const std::string command = std::string("hunspell -i utf-8 -d ") + dictionary + " -p '" VANDREL_WORDS "' -l < '" +
                              in.string() + "'";
  std::set<std::string> out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return {"<hunspell did not start>"};
  char buf[512];
  while (fgets(buf, sizeof buf, p)) {
    std::string w = buf;
    while (!w.empty() && (w.back() == '\n' || w.back() == '\r')) w.pop_back();
    if (!w.empty()) out.insert(w);
  }
  const int status = pclose(p);
  std::filesystem::remove(in);
  if (status != 0) out.insert("<hunspell failed: is it installed with hunspell-en-us and hunspell-ar?>");
  return out;
}

std::string report(const std::set<std::string>& bad, const std::map<std::string, std::set<int>>& words) {
  std::ostringstream o;
  for (const auto& w : bad) {
    o << "  " << w << " (page";
    if (auto it = words.find(w); it != words.end())
      for (int p : it->second) o << " " << p;
    o << ")\n";
  }
  return o.str();
}

Words proseOfTheVolume() {
  Words words;
  const tv::Volume& v = vandrel::volume();
  for (int n = 1; n <= v.pageCount(); ++n)
    for (const tv::ElementData& e : v.page(n).data().elements)
      if (e.prose) split(e.caption, n, words);
  return words;
}

TEST(Prose, EnglishWordingPassesTheSpellCheck) {
  const Words w = proseOfTheVolume();
  ASSERT_FALSE(w.english.empty());
  const auto bad = unknown(w.english, "en_US");
  EXPECT_TRUE(bad.empty()) << "unknown English words:\n" << report(bad, w.english);
}

TEST(Prose, ArabicWordingPassesTheSpellCheck) {
  const Words w = proseOfTheVolume();
  ASSERT_FALSE(w.arabic.empty());
  const auto bad = unknown(w.arabic, "ar");
  EXPECT_TRUE(bad.empty()) << "unknown Arabic words:\n" << report(bad, w.arabic);
}

// The check itself: a misspelt word is caught, a fixed caption is not read.
TEST(Prose, TheCheckFindsAMisspeltWordAndSkipsFixedCaptions) {
  Words w;
  split("The foundation is minmising loads (تتداخل) on 60ر0 متر", 3, w);
  EXPECT_EQ(unknown(w.english, "en_US"), std::set<std::string>{"minmising"});
  EXPECT_TRUE(w.english.count("loads"));
  EXPECT_TRUE(w.arabic.count("تتداخل"));
  EXPECT_FALSE(w.arabic.count("ر"));
  Words none;
  split("اساس شريطى مستمر", 5, none);
  EXPECT_EQ(unknown(none.arabic, "ar").size(), 2u);
}

}  // namespace

// One way of writing units through the volume's own text: square and cubic units with the
// figure after the letter, "t/m2" and "م2" alike, never a superscript (quoted captions keep
// their own).
TEST(Prose, UnitsAreWrittenOneWay) {
  const tv::Volume& v = vandrel::volume();
  for (int n = 1; n <= v.pageCount(); ++n)
    for (const tv::ElementData& e : v.page(n).data().elements)
      if (e.prose) {
        EXPECT_EQ(e.caption.find("²"), std::string::npos) << "page " << n << ": " << e.caption;
        EXPECT_EQ(e.caption.find("³"), std::string::npos) << "page " << n << ": " << e.caption;
      }
}
