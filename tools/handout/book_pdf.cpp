#include "tools/handout/book_pdf.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdint>
#include <cstdio>
#include <map>
#include <regex>

namespace handout {

namespace {

using Object = QPDFObjectHandle;

// The items of one level, linked as the outline tree wants (first, last, prev, next, parent);
// the count of open descendants makes every level open in the reader's panel.
int addLevel(QPDF& pdf, Object parent, const std::vector<Bookmark>& marks, const std::vector<QPDFPageObjectHelper>& pages) {
  std::vector<Object> items;
  int open = 0;
  for (const Bookmark& b : marks) {
    if (b.page < 0 || b.page >= static_cast<int>(pages.size())) continue;
    Object item = pdf.makeIndirectObject(Object::newDictionary());
    item.replaceKey("/Title", Object::newUnicodeString(b.title));
    item.replaceKey("/Parent", parent);
    item.replaceKey("/Dest", Object::newArray({pages[static_cast<std::size_t>(b.page)].getObjectHandle(), Object::newName("/Fit")}));
    const int below = addLevel(pdf, item, b.children, pages);
    if (below > 0) item.replaceKey("/Count", Object::newInteger(below));
    open += 1 + below;
    items.push_back(item);
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) items[i].replaceKey("/Prev", items[i - 1]);
    if (i + 1 < items.size()) items[i].replaceKey("/Next", items[i + 1]);
  }
  if (!items.empty()) {
    parent.replaceKey("/First", items.front());
    parent.replaceKey("/Last", items.back());
  }
  return open;
}

// Page labels where the book's numbers do not simply go on from the page before, so a reader
// that shows labels names each page as its running header does.
Object pageLabels(const std::vector<int>& numbers) {
  std::vector<Object> nums;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0 && numbers[i] == numbers[i - 1] + 1) continue;
    Object range = Object::newDictionary();
    range.replaceKey("/S", Object::newName("/D"));
    range.replaceKey("/St", Object::newInteger(numbers[i]));
    nums.push_back(Object::newInteger(static_cast<long long>(i)));
    nums.push_back(range);
  }
  Object labels = Object::newDictionary();
  labels.replaceKey("/Nums", Object::newArray(nums));
  return labels;
}

std::u16string utf16FromHex(const std::string& hex) {
  std::u16string s;
  for (std::size_t i = 0; i + 4 <= hex.size(); i += 4) s.push_back(static_cast<char16_t>(std::stoul(hex.substr(i, 4), nullptr, 16)));
  return s;
}

std::string hexFromUtf16(const std::u16string& s) {
  std::string hex;
  char digits[5];
  for (char16_t c : s) {
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(c));
    hex += digits;
  }
  return hex;
}

// The glyph-to-text pairs of a ToUnicode CMap as Qt's PDF writer writes them: ranges with an
// array of targets, ranges of consecutive targets, and single glyphs.
std::map<unsigned, std::u16string> readToUnicode(const std::string& cmap) {
  std::map<unsigned, std::u16string> glyphs;
  static const std::regex block(R"((begin(bfrange|bfchar))([\s\S]*?)end\2)");
  static const std::regex hex(R"(<([0-9A-Fa-f]*)>)");
  static const std::regex entry(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(\[[^\]]*\]|<[0-9A-Fa-f]*>)?)");
  for (std::sregex_iterator b(cmap.begin(), cmap.end(), block), end; b != end; ++b) {
    const std::string body = (*b)[3];
    const bool range = (*b)[2] == "bfrange";
    for (std::sregex_iterator e(body.begin(), body.end(), entry); e != end; ++e) {
      const unsigned first = std::stoul((*e)[1], nullptr, 16);
      if (!range) {
        glyphs[first] = utf16FromHex((*e)[2]);
        continue;
      }
      const unsigned last = std::stoul((*e)[2], nullptr, 16);
      const std::string targets = (*e)[3];
      if (targets.empty()) continue;
      if (targets.front() == '[') {
        unsigned g = first;
        for (std::sregex_iterator t(targets.begin(), targets.end(), hex); t != end && g <= last; ++t, ++g)
          glyphs[g] = utf16FromHex((*t)[1]);
      } else {
        std::u16string target = utf16FromHex(targets.substr(1, targets.size() - 2));
        for (unsigned g = first; g <= last && !target.empty(); ++g, ++target.back()) glyphs[g] = target;
      }
    }
  }
  return glyphs;
}

std::string writeToUnicode(const std::map<unsigned, std::u16string>& glyphs) {
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  char code[8];
  auto g = glyphs.begin();
  while (g != glyphs.end()) {
    std::string entries;
    int n = 0;
    for (; g != glyphs.end() && n < 100; ++g) {
      if (g->second.empty()) continue;
      std::snprintf(code, sizeof code, "%04X", g->first);
      entries += std::string("<") + code + "> <" + hexFromUtf16(g->second) + ">\n";
      ++n;
    }
    if (n > 0) cmap += std::to_string(n) + " beginbfchar\n" + entries + "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return cmap;
}

// Qt's PDF writer sets a right-to-left run glyph by glyph in logical order, each glyph moving
// left of the one before, in one text object of this form:
//   BT
//   /F8 13 Tf 1 0 0 -1 0 0 Tm
//   359.906250 -107.765625 Td <0001> Tj
//   -3.37500000 0 Td <0002> Tj ...
//   ET
// Text extraction takes a glyph that moves back for the start of a new word, so an Arabic
// line fell apart into letters. Set left to right (the visual order), as text extractors
// expect a line, the glyphs read as words again; the glyphs land where they were.
std::string visualOrder(const std::string& content) {
  static const std::regex textObject(R"(BT\n([^\n]*Tf[^\n]*)\n((?:[-0-9.]+ [-0-9.]+ Td <[0-9A-Fa-f]+> Tj\n)+)ET)");
  static const std::regex glyph(R"(([-0-9.]+) ([-0-9.]+) Td (<[0-9A-Fa-f]+>) Tj\n)");
  std::string out;
  auto last = content.cbegin();
  for (std::sregex_iterator t(content.begin(), content.end(), textObject), end; t != end; ++t) {
    out.append(last, (*t)[0].first);
    last = (*t)[0].second;
    struct Glyph {
      double x, y;
      std::string code;
    };
    std::vector<Glyph> glyphs;
    double x = 0, y = 0;
    const std::string moves = (*t)[2];
    for (std::sregex_iterator g(moves.begin(), moves.end(), glyph); g != end; ++g) {
      x += std::stod((*g)[1]);
      y += std::stod((*g)[2]);
      glyphs.push_back({x, y, (*g)[3]});
    }
    if (glyphs.size() < 2 || glyphs.back().x >= glyphs.front().x) {
      out.append((*t)[0].first, (*t)[0].second);
      continue;
    }
    out += "BT\n" + std::string((*t)[1]) + "\n";
    double px = 0, py = 0;
    char move[64];
    for (auto g = glyphs.rbegin(); g != glyphs.rend(); ++g) {
      std::snprintf(move, sizeof move, "%.6f %.6f Td ", g->x - px, g->y - py);
      out += move + g->code + " Tj\n";
      px = g->x;
      py = g->y;
    }
    out += "ET";
  }
  out.append(last, content.cend());
  return out;
}

void setRightToLeftRunsInVisualOrder(QPDF& pdf, const std::vector<QPDFPageObjectHelper>& pages) {
  for (QPDFPageObjectHelper page : pages) {
    Pl_Buffer buffer("page");
    page.pipeContents(&buffer);
    const std::shared_ptr<Buffer> data = buffer.getBufferSharedPointer();
    const std::string content(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    page.getObjectHandle().replaceKey("/Contents", Object::newStream(&pdf, visualOrder(content)));
  }
}

// Every font's ToUnicode map, each glyph's text passed through `glyphText`.
void foldGlyphTexts(QPDF& pdf, const std::function<std::u16string(const std::u16string&)>& glyphText) {
  for (Object font : pdf.getAllObjects()) {
    if (!font.isDictionary() || !font.hasKey("/ToUnicode")) continue;
    Object map = font.getKey("/ToUnicode");
    if (!map.isStream()) continue;
    const std::shared_ptr<Buffer> data = map.getStreamData();
    std::map<unsigned, std::u16string> glyphs =
        readToUnicode(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
    for (auto& [glyph, text] : glyphs) text = glyphText(text);
    map.replaceStreamData(writeToUnicode(glyphs), Object::newNull(), Object::newNull());
  }
}

// A subset's tag (the six capitals before "+" in its name) from the bytes of the font file it
// names: Qt's writer picks the letters by the order the fonts were met in one run.
void tagSubsetsByContent(QPDF& pdf) {
  static const std::regex tagged("/([A-Z]{6})\\+(.*)");
  std::map<std::string, std::string> renamed;  // old name to new, for the fonts that quote it
  for (Object descriptor : pdf.getAllObjects()) {
    if (!descriptor.isDictionary() || !descriptor.hasKey("/FontName") || !descriptor.getKey("/FontName").isName()) continue;
    const std::string name = descriptor.getKey("/FontName").getName();
    std::smatch m;
    if (!std::regex_match(name, m, tagged)) continue;
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](const unsigned char* bytes, std::size_t n) {
      for (std::size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    const std::string base = m[2];
    mix(reinterpret_cast<const unsigned char*>(base.data()), base.size());
    for (const char* key : {"/FontFile", "/FontFile2", "/FontFile3"}) {
      if (!descriptor.hasKey(key) || !descriptor.getKey(key).isStream()) continue;
      const std::shared_ptr<Buffer> data = descriptor.getKey(key).getStreamData();
      mix(data->getBuffer(), data->getSize());
    }
    std::string tag;
    for (int i = 0; i < 6; ++i, h /= 26) tag += static_cast<char>('A' + h % 26);
    const std::string fresh = "/" + tag + "+" + base;
    descriptor.replaceKey("/FontName", Object::newName(fresh));
    renamed[name] = fresh;
  }
  for (Object font : pdf.getAllObjects()) {
    if (!font.isDictionary() || !font.hasKey("/BaseFont") || !font.getKey("/BaseFont").isName()) continue;
    const auto r = renamed.find(font.getKey("/BaseFont").getName());
    if (r != renamed.end()) font.replaceKey("/BaseFont", Object::newName(r->second));
  }
}

// A date as PDF writes it, in universal time: D:YYYYMMDDHHmmSSZ.
std::string pdfDate(std::time_t when) {
  std::tm t{};
  gmtime_r(&when, &t);
  char text[32];
  std::strftime(text, sizeof text, "D:%Y%m%d%H%M%SZ", &t);
  return text;
}

}  // namespace

std::string finishBook(const std::string& bytes, const BookInfo& info) {
  try {
    QPDF pdf;
    pdf.processMemoryFile("handout", bytes.data(), bytes.size());
    Object root = pdf.getRoot();
    if (info.glyphText) foldGlyphTexts(pdf, info.glyphText);
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    setRightToLeftRunsInVisualOrder(pdf, pages);

    root.replaceKey("/Lang", Object::newUnicodeString(info.language));
    Object viewer = Object::newDictionary();
    viewer.replaceKey("/DisplayDocTitle", Object::newBool(true));
    root.replaceKey("/ViewerPreferences", viewer);
    if (!info.pageNumbers.empty()) root.replaceKey("/PageLabels", pageLabels(info.pageNumbers));

    Object outlines = pdf.makeIndirectObject(Object::newDictionary());
    outlines.replaceKey("/Type", Object::newName("/Outlines"));
    const int open = addLevel(pdf, outlines, info.outline, pages);
    if (open > 0) {
      outlines.replaceKey("/Count", Object::newInteger(open));
      root.replaceKey("/Outlines", outlines);
      root.replaceKey("/PageMode", Object::newName("/UseOutlines"));
    }

    tagSubsetsByContent(pdf);
    Object trailer = pdf.getTrailer();
    if (trailer.hasKey("/Info")) {
      Object documentInfo = trailer.getKey("/Info");
      if (!info.author.empty()) documentInfo.replaceKey("/Author", Object::newUnicodeString(info.author));
      if (info.date) {
        documentInfo.replaceKey("/CreationDate", Object::newString(pdfDate(*info.date)));
        documentInfo.replaceKey("/ModDate", Object::newString(pdfDate(*info.date)));
      }
    }

    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setDeterministicID(true);
    writer.write();
    const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    return {reinterpret_cast<const char*>(out->getBuffer()), out->getSize()};
  } catch (const std::exception& e) {
    throw PdfError(e.what());
  }
}

}  // namespace handout
